#pragma once
// OdDbTextStyleTableRecord: a named text style, kept as the text-style data that
// drawing code uses (font file, big-font file, typeface, size, flags). A style
// that names a typeface keeps it in its extended data as well, under "ACAD": the
// typeface (1000) and the packed typeface descriptor (1071). Getters begin with
// the read guard, setters with the write guard.

#include "db/objects/OdDbSymbolTable.h"
#include "runtime/OdGiTextStyleData.h"

class OdDbDatabase;

class OdDbTextStyleTableRecordImpl : public OdDbSymbolTableRecordImpl {
public:
    OdGiTextStyleData m_data;
    // Moves on every change through a setter, so that laid-out texts see the change.
    OdUInt32 m_changeCounter = 0;
    // The height last used with the style.
    double m_dPriorSize = 0.0;

    // The big-font file, completed as a shape font (".shx" unless it has an extension).
    static OdString bigFontFileName(const OdGiTextStyleData& style);
    // For a TrueType typeface the file the database's host services find for it (else the
    // stored font file as it stands); otherwise the stored font file completed as a shape
    // font. pDb may be null.
    static OdString fontFileName(const OdGiTextStyleData& style, OdDbDatabase* pDb);
};

class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
    OD_RX_DECLARE_CLASS(OdDbTextStyleTableRecord)

    static OdSmartPtr<OdDbTextStyleTableRecord> createObject();

    OdString fileName() const;
    OdString bigFontFileName() const;
    // Bit 0x04 of the style's font flags.
    bool styleFlag0x04() const;
    // The font file. The data keeps no typeface beside a font file, so the
    // typeface the style named (if any) is kept in the extended data's
    // description; without one an earlier description is removed.
    void setFileName(const OdString& fileName);
    void setBigFontFileName(const OdString& fileName);
    double textSize() const;
    void setTextSize(double size);

    // Takes the typeface of the "ACAD" extended data into the style's data (write
    // guard). A description cut short or of the wrong types changes nothing;
    // true when it was taken.
    bool applyFontDescription();

    // The style of the id (erased ones too) as drawing code wants it: its data,
    // with the fonts loaded when the font services are there, and its name.
    static void giTextStyle(const OdDbObjectId& styleId, OdGiTextStyleData& style, OdString* pName = nullptr);

    // Moves on every setter's change (read guard).
    OdUInt32 changeCounter() const;

    // The text-style data itself, for loaders; no guard.
    OdGiTextStyleData& textStyleData() const { return styleImpl()->m_data; }

protected:
    OdDbTextStyleTableRecord();

private:
    OdDbTextStyleTableRecordImpl* styleImpl() const { return static_cast<OdDbTextStyleTableRecordImpl*>(impl()); }
    // Writes the typeface description into the extended data, or the bare
    // application (which removes an earlier one) for no typeface.
    void writeFontDescription(const OdString& typeface, OdUInt32 descriptor);
    // The drawing code's cached font goes with a changed font.
    void fontChanged();
};
typedef OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecordPtr;
