/*
 * Stores a dimension style's variables in one map per storage type, keyed by group code, and
 * supplies a default for those never set. kindOf alone decides what a code holds, and the typed
 * getters and setters check against it before they touch a map. The text, real, 16-bit and colour
 * index getters then read through variableByCode, so defaults and conversions sit in one place.
 * Whole colours and object ids come straight from their maps, because the buffer form reduces them
 * to an index and a handle. The table record puts the open-mode guards in front of this data.
 */
#include "db/objects/OdDbDimStyleTableRecord.h"

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord)

namespace {

// Codes of the result buffers handed out, not to be confused with the variables' own group codes
// that callers pass in.
constexpr int kStringCode = 1000;
constexpr int kRealCode = 1040;
constexpr int kInteger16Code = 1070;
constexpr int kHandleCode = 1005;

// Both ends belong to the range.
bool dimCodeIn(int code, int first, int last)
{
    return code >= first && code <= last;
}

}  // namespace

// The lists do not overlap, so the order of the tests does not matter; a code entered in two of
// them would get the kind tested first. Neighbours can differ: 170 is on/off, 171 an integer, 176
// a colour, and 287 falls through to kNone.
OdDbDimStyleData::Kind OdDbDimStyleData::kindOf(int code)
{
    if (code == 3 || code == 4 || code == 296 || code == 298)
        return kText;
    if (dimCodeIn(code, 40, 50) || dimCodeIn(code, 140, 148) || code == 295 || code == 297)
        return kReal;
    if (code == 69 || code == 77 || code == 79 || code == 90 || code == 171 || code == 179 ||
        dimCodeIn(code, 271, 280) || code == 289 || code == 371 || code == 372)
        return kInteger;
    if (dimCodeIn(code, 71, 76) || code == 170 || dimCodeIn(code, 172, 175) || code == 281 || code == 282 ||
        code == 288 || code == 290 || code == 294)
        return kOnOff;
    if (code == 78 || dimCodeIn(code, 283, 286))
        return kByte;
    if (code == 70 || dimCodeIn(code, 176, 178))
        return kColor;
    if (dimCodeIn(code, 340, 347))
        return kObjectId;
    return kNone;
}

// No caller passes kNone, so a code that names no variable throws here as well.
void OdDbDimStyleData::checkKind(int code, Kind kind) const
{
    if (kindOf(code) != kind)
        throw OdError(eInvalidInput);
}

OdResBufPtr OdDbDimStyleData::variableByCode(int code) const
{
    switch (kindOf(code)) {
    case kText: {
        // Looks up with find, here and below, so that reading a variable never set does not store
        // its default.
        const auto it = m_strings.find(code);
        return OdResBuf::newRb(kStringCode, it == m_strings.end() ? OdString() : it->second);
    }
    case kReal: {
        const auto it = m_doubles.find(code);
        double value = code == 40 ? 1.0 : code == 147 ? 0.09 : 0.0;
        if (it != m_doubles.end())
            value = it->second;
        OdResBufPtr pRb = OdResBuf::newRb(kRealCode);
        pRb->setDouble(value);
        return pRb;
    }
    case kInteger:
    case kOnOff:
    case kByte: {
        const auto it = m_integers.find(code);
        OdResBufPtr pRb = OdResBuf::newRb(kInteger16Code);
        pRb->setInt16(it == m_integers.end() ? OdInt16(0) : it->second);
        return pRb;
    }
    case kColor: {
        // getColor supplies by-block for a colour never set, which comes out as index 0.
        const OdCmColor color = getColor(code);
        OdResBufPtr pRb = OdResBuf::newRb(kInteger16Code);
        pRb->setInt16(OdInt16(color.colorIndex()));
        return pRb;
    }
    case kObjectId: {
        const auto it = m_ids.find(code);
        OdResBufPtr pRb = OdResBuf::newRb(kHandleCode);
        pRb->setHandle(it == m_ids.end() ? OdDbHandle() : it->second.getHandle());
        return pRb;
    }
    case kNone:
        break;
    }
    // Reached only for kNone, so the getters may use the result unchecked once checkKind has
    // passed.
    return OdResBufPtr();
}

OdString OdDbDimStyleData::getString(int code) const
{
    checkKind(code, kText);
    return variableByCode(code)->getString();
}

double OdDbDimStyleData::getDouble(int code) const
{
    checkKind(code, kReal);
    return variableByCode(code)->getDouble();
}

OdInt16 OdDbDimStyleData::getInt16(int code) const
{
    const Kind kind = kindOf(code);
    // Three kinds share m_integers, so checkKind, which compares with one, does not serve here.
    if (kind != kInteger && kind != kOnOff && kind != kByte)
        throw OdError(eInvalidInput);
    return variableByCode(code)->getInt16();
}

OdInt16 OdDbDimStyleData::getColorIndex(int code) const
{
    checkKind(code, kColor);
    return variableByCode(code)->getInt16();
}

OdCmColor OdDbDimStyleData::getColor(int code) const
{
    checkKind(code, kColor);
    const auto it = m_colors.find(code);
    if (it != m_colors.end())
        return it->second;
    OdCmColor byBlock;
    byBlock.setColorIndex(0);
    return byBlock;
}

OdDbObjectId OdDbDimStyleData::getObjectId(int code) const
{
    checkKind(code, kObjectId);
    const auto it = m_ids.find(code);
    return it == m_ids.end() ? OdDbObjectId() : it->second;
}

void OdDbDimStyleData::setString(int code, const OdString& value)
{
    checkKind(code, kText);
    m_strings[code] = value;
}

void OdDbDimStyleData::setDouble(int code, double value)
{
    checkKind(code, kReal);
    m_doubles[code] = value;
}

// Narrower than getInt16: flags and bytes have their own setters, which keep them to 0 or 1 and 0
// to 255.
void OdDbDimStyleData::setInt16(int code, OdInt16 value)
{
    checkKind(code, kInteger);
    m_integers[code] = value;
}

void OdDbDimStyleData::setFlag(int code, bool value)
{
    checkKind(code, kOnOff);
    m_integers[code] = value ? 1 : 0;
}

void OdDbDimStyleData::setByte(int code, OdUInt8 value)
{
    checkKind(code, kByte);
    // The source is unsigned, so 200 is stored as 200 and not as -56.
    m_integers[code] = OdInt16(value);
}

void OdDbDimStyleData::setColor(int code, const OdCmColor& value)
{
    checkKind(code, kColor);
    m_colors[code] = value;
}

void OdDbDimStyleData::setObjectId(int code, const OdDbObjectId& value)
{
    checkKind(code, kObjectId);
    m_ids[code] = value;
}

// dimStyleImpl casts without checking and relies on the implementation type passed here.
OdDbDimStyleTableRecord::OdDbDimStyleTableRecord() : OdDbSymbolTableRecord(new OdDbDimStyleTableRecordImpl) {}

OdSmartPtr<OdDbDimStyleTableRecord> OdDbDimStyleTableRecord::createObject()
{
    return OdSmartPtr<OdDbDimStyleTableRecord>(new OdRxObjectImpl<OdDbDimStyleTableRecord>(), kOdRxObjAttach);
}

const OdDbDimStyleData& OdDbDimStyleTableRecord::dimStyleData() const
{
    assertReadEnabled();
    return dimStyleImpl()->m_data;
}

// The guard runs only when the reference is taken. The setters reached through it do not check the
// open mode, so a caller should not keep the reference after the record is closed.
OdDbDimStyleData& OdDbDimStyleTableRecord::dimStyleDataForWrite()
{
    assertWriteEnabled();
    return dimStyleImpl()->m_data;
}
