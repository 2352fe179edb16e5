#pragma once
// OdFieldValue: the typed value of a field with its display format, and the
// formatter that turns it into display text. Data types: 1 32-bit integer,
// 2 real, 4 text, 8 date and time (seconds since 1970, universal time),
// 16 2D point, 32 3D point, 64 object id; no other type formats.
//
// Formats are the codes of OdFieldFormat.h ("%lu2%pr3", "%bl2", ...) or, for
// dates, strftime-style texts and date/time pictures. The drawing's unit
// settings come from the database when one is given, fixed defaults otherwise.
//
// Formatting flags: 0x02 plain mode (no prefix, suffix or conversion, full
// precision, points in brackets), 0x04 full precision.

#include "runtime/OdString.h"
#include "runtime/OdVariant.h"

class OdDbDatabase;
class OdDbObjectId;
class OdGePoint2d;
class OdGePoint3d;

class OdFieldValueImpl : public OdVariant {
public:
    enum DataType : OdInt32 {
        kUnknown = 0,
        kLong = 1,
        kDouble = 2,
        kString = 4,
        kDate = 8,
        kPoint = 16,
        kPoint3d = 32,
        kObjectId = 64
    };
    enum Flags : OdUInt32 {
        kEmptyText = 0x01,   // the value displays as the empty text
        kFormatSet = 0x04    // a format was given through setFormat
    };
    enum FormatFlags : OdUInt32 {
        kPlain = 0x02,
        kFullPrecision = 0x04
    };

    // Formats the value into result (expected empty); false when this data type
    // or a unit mode of the format cannot be formatted. A variant of another
    // type than the data type reads throws OdError_InvalidVariantType.
    bool formatValue(const OdString& format, OdString& result, OdUInt32 flags, OdDbDatabase* pDb) const;

    // The value's own setters: each sets the data type and the variant.
    void setLong(OdInt32 value);
    void setReal(double value);
    void setText(const OdString& value);
    void setDateSeconds(OdInt64 seconds);
    void setPoint2d(const OdGePoint2d& value);
    void setPoint3d(const OdGePoint3d& value);
    void setObjectId(const OdDbObjectId& value);
    // Any variant type code (10 to 16 included): for readers that trust the
    // stored data type and type apart.
    void setVariantType(int type) { setVarType(type); }

    OdInt32 m_dataType = kUnknown;
    OdInt32 m_unitType = 0;  // 2: an angle
    OdString m_format;
    OdString m_formattedText;
    OdUInt32 m_flags = 0;
};

class OdFieldValue {
public:
    OdFieldValue();
    ~OdFieldValue();
    OdFieldValue(const OdFieldValue&) = delete;
    OdFieldValue& operator=(const OdFieldValue&) = delete;

    OdInt32 dataType() const { return m_pImpl->m_dataType; }
    OdInt32 unitType() const { return m_pImpl->m_unitType; }
    void setUnitType(OdInt32 unitType) { m_pImpl->m_unitType = unitType; }
    OdString getFormat() const { return m_pImpl->m_format; }
    void setFormat(const OdString& format);

    // The value formatted with the format; the empty text when formatting fails.
    OdString formatWith(const OdString& format, OdUInt32 flags, OdDbDatabase* pDb) const;
    // Formats with the stored format into the formatted text and gives it; a real
    // without a format in plain mode is written at full precision.
    OdString format(OdUInt32 flags, OdDbDatabase* pDb);
    // Formats with the stored format into the formatted text (left as far as it
    // got when formatting fails) and gives it.
    OdString formattedText(OdDbDatabase* pDb);

    OdFieldValueImpl* impl() const { return m_pImpl; }

private:
    OdFieldValueImpl* m_pImpl;
};
