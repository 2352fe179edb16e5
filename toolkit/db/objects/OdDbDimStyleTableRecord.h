#pragma once
// OdDbDimStyleTableRecord: a named dimension style, whose variables are kept in
// an OdDbDimStyleData by their group codes. Each code has one kind of value:
//   text:       3, 4, 296, 298
//   real:       40 to 50, 140 to 148, 295, 297
//   integer:    69, 77, 79, 90, 171, 179, 271 to 280, 289, 371, 372
//   on/off:     71 to 76, 170, 172 to 175, 281, 282, 288, 290, 294
//   byte:       78, 283 to 286
//   colour:     70, 176, 177, 178
//   object id:  340 to 347
// A variable never set reads as its default: 1 for the scale (40), 0.09 for the
// gap (147), by-block for the colours, 0 or empty otherwise.

#include "db/core/OdCmColor.h"
#include "db/core/OdResBuf.h"
#include "db/objects/OdDbSymbolTable.h"

#include <map>

class OdDbDimStyleData {
public:
    enum Kind { kNone, kText, kReal, kInteger, kOnOff, kByte, kColor, kObjectId };
    // The kind of value a group code holds; kNone for a code that names no variable.
    static Kind kindOf(int code);

    // The variable as the result buffer an override of it is stored in: text
    // (1000), real (1040), 16-bit integer (1070; on/off as 1 or 0, bytes zero-
    // extended, colours as their colour index) or handle (1005); null for a code
    // that names no variable.
    OdResBufPtr variableByCode(int code) const;

    // Typed values, defaults for variables never set; each getter throws OdError
    // 5 for a code of another kind (getInt16 takes integers, on/off and bytes).
    OdString getString(int code) const;
    double getDouble(int code) const;
    OdInt16 getInt16(int code) const;
    OdInt16 getColorIndex(int code) const;
    // The whole colour, true colours included (the index above loses them).
    OdCmColor getColor(int code) const;
    OdDbObjectId getObjectId(int code) const;

    // Each setter throws OdError 5 for a code of another kind.
    void setString(int code, const OdString& value);
    void setDouble(int code, double value);
    void setInt16(int code, OdInt16 value);
    void setFlag(int code, bool value);
    void setByte(int code, OdUInt8 value);
    void setColor(int code, const OdCmColor& value);
    void setObjectId(int code, const OdDbObjectId& value);

private:
    void checkKind(int code, Kind kind) const;

    std::map<int, OdString> m_strings;
    std::map<int, double> m_doubles;
    std::map<int, OdInt16> m_integers;  // integers, on/off flags and bytes
    std::map<int, OdCmColor> m_colors;
    std::map<int, OdDbObjectId> m_ids;
};

class OdDbDimStyleTableRecordImpl : public OdDbSymbolTableRecordImpl {
public:
    OdDbDimStyleData m_data;
};

class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
    OD_RX_DECLARE_CLASS(OdDbDimStyleTableRecord)

    static OdSmartPtr<OdDbDimStyleTableRecord> createObject();

    // The style's variables (read guard).
    const OdDbDimStyleData& dimStyleData() const;
    // The variables for change (write guard).
    OdDbDimStyleData& dimStyleDataForWrite();

protected:
    OdDbDimStyleTableRecord();

private:
    OdDbDimStyleTableRecordImpl* dimStyleImpl() const { return static_cast<OdDbDimStyleTableRecordImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbDimStyleTableRecord> OdDbDimStyleTableRecordPtr;
