/*
 * Keeps one typed value under a group code. The table turns the code into a type class, the class
 * picks the member that stores the value, and the accessors check the class or code before they
 * touch that member. Numbers, bools and reference handles share the 64 bits of m_bits, so narrower
 * reads cut or sign-extend them. setRestype is the one place that changes the storage; it creates
 * the point or colour that the accessors then dereference without a test, so m_code must not be
 * changed in another way.
 */
#include "db/core/OdResBuf.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "runtime/OdRxObjectImpl.h"

#include <bit>

OD_RX_DEFINE_CLASS(OdResBuf, OdRxObject)

namespace {

// Both bounds are inclusive. The ranges must stay sorted and must not overlap, because the look-up
// stops at the first one that starts beyond the code.
struct CodeRange {
    int first, last, typeClass;
};

// The group codes with a type, by range.
constexpr CodeRange kTypeClasses[] = {
    {-4, -4, 2},       {-2, -2, 15},      {-1, -1, 14},      {0, 4, 2},         {5, 5, 12},
    {6, 8, 1},         {9, 9, 2},         {10, 19, 9},       {20, 49, 7},       {50, 59, 8},
    {60, 79, 5},       {90, 99, 6},       {100, 102, 2},     {105, 105, 12},    {110, 119, 9},
    {120, 149, 7},     {160, 169, 18},    {170, 179, 5},     {210, 219, 9},     {220, 220, 7},
    {221, 223, 9},     {230, 230, 7},     {231, 233, 9},     {270, 279, 5},     {280, 289, 4},
    {290, 299, 3},     {300, 309, 2},     {310, 319, 10},    {320, 329, 13},    {330, 339, 14},
    {340, 349, 15},    {350, 359, 16},    {360, 369, 17},    {370, 389, 5},     {390, 399, 13},
    {400, 409, 5},     {410, 419, 2},     {420, 429, 6},     {430, 439, 2},     {440, 459, 6},
    {460, 469, 7},     {470, 479, 2},     {999, 1002, 2},    {1003, 1003, 11},  {1004, 1004, 10},
    {1005, 1005, 12},  {1010, 1013, 9},   {1020, 1023, 7},   {1030, 1033, 7},   {1040, 1042, 7},
    {1070, 1070, 5},   {1071, 1071, 6},   {5001, 5001, 7},   {5002, 5002, 9},   {5003, 5003, 5},
    {5004, 5004, 8},   {5005, 5005, 2},   {5006, 5006, 15},  {5008, 5008, 8},   {5009, 5009, 9},
    {5010, 5010, 6},   {5020, 5020, 2},
};

bool isTextClass(int typeClass)
{
    return typeClass == 1 || typeClass == 2 || typeClass == 11 || typeClass == 12;
}

bool isReferenceClass(int typeClass)
{
    return typeClass >= 13 && typeClass <= 17;
}

bool isIdCode(int code)
{
    return code == -1 || code == -2 || code == 5006;
}

void require(bool bAllowed)
{
    if (!bAllowed)
        throw OdError_InvalidResBuf();
}

OdInt64 signExtend16(OdUInt64 bits)
{
    return OdInt16(OdUInt16(bits));
}

}  // namespace

// For example, 80 passes the range 60 to 79, then meets the one starting at 90 and answers 0
// without scanning further.
int groupCodeTypeClass(int code)
{
    for (const CodeRange& range : kTypeClasses) {
        if (code < range.first)
            return 0;
        if (code <= range.last)
            return range.typeClass;
    }
    return 0;
}

OdResBufPtr OdResBuf::createObject()
{
    if (!desc())
        throw OdError(eNotInitializedYet);
    return OdRxObjectImpl<OdResBuf>::createObject();
}

OdResBufPtr OdResBuf::newRb(int code)
{
    OdResBufPtr p = createObject();
    p->setRestype(code);
    return p;
}

OdResBufPtr OdResBuf::newRb(int code, const OdString& value)
{
    OdResBufPtr p = newRb(code);
    p->setString(value);
    return p;
}

// The special codes are tested before the table: 5011, 5007 and 5023 have no class there, and the
// id codes have reference classes that would otherwise send them to kMemory.
OdResBuf::Storage OdResBuf::storageOf(int code)
{
    if (code == 5011)
        return kColor;
    if (code == 5007 || code == 5023)
        return kObject;
    if (isIdCode(code))
        return kId;
    const int typeClass = groupCodeTypeClass(code);
    if (isTextClass(typeClass))
        return kText;
    if (typeClass == 9)
        return kPoint;
    if (typeClass == 10)
        return kBinary;
    return kMemory;
}

// Clears every member, not just the one in use, so nothing of the old value can show up after a
// later change of code.
void OdResBuf::resetValue(Storage storage)
{
    m_bits = 0;
    m_text = OdString();
    m_pPoint.reset();
    m_binary.clear();
    m_pColor.reset();
    m_pObject.release();
    m_id = OdDbObjectId();
    if (storage == kPoint)
        m_pPoint = std::make_unique<OdGePoint3d>();
    else if (storage == kColor)
        m_pColor = std::make_unique<OdCmColor>();
}

// A shared storage keeps the raw bits, not the number: 1.0 under code 40 is 0x3FF0000000000000,
// and after a change to 70 getInt16 reads the low 16 bits and gives 0. From 1 to 40 the storage
// differs, so the value restarts at 0.0. The null tests make sure that a point or colour code has
// its object.
void OdResBuf::setRestype(int code)
{
    const Storage storage = storageOf(code);
    if (storage != storageOf(m_code) || (storage == kPoint && !m_pPoint) || (storage == kColor && !m_pColor))
        resetValue(storage);
    m_code = code;
}

bool OdResBuf::getBool() const
{
    const int cls = typeClass();
    if (cls == 3)
        return OdUInt8(m_bits) != 0;
    require(cls == 5);
    return OdUInt16(m_bits) != 0;
}

void OdResBuf::setBool(bool value)
{
    require(typeClass() == 3);
    m_bits = value ? 1 : 0;
}

// A 16-bit value is cut to its low byte without a range check: 300 is 0x12C and reads as 0x2C,
// which is 44.
OdInt8 OdResBuf::getInt8() const
{
    require(typeClass() == 4 || typeClass() == 5);
    return OdInt8(OdUInt8(m_bits));
}

void OdResBuf::setInt8(OdInt8 value)
{
    require(typeClass() == 4);
    m_bits = OdUInt8(value);
}

OdInt16 OdResBuf::getInt16() const
{
    const int cls = typeClass();
    require(cls >= 4 && cls <= 6);
    return OdInt16(OdUInt16(m_bits));
}

void OdResBuf::setInt16(OdInt16 value)
{
    require(typeClass() == 5);
    // The unsigned cast leaves the upper bits zero: -5 is stored as 0xFFFB, and the wider getters
    // restore the sign from bit 15.
    m_bits = OdUInt16(value);
}

OdInt32 OdResBuf::getInt32() const
{
    const int cls = typeClass();
    if (cls == 4 || cls == 5)
        return OdInt32(signExtend16(m_bits));
    require(cls == 6);
    return OdInt32(OdUInt32(m_bits));
}

void OdResBuf::setInt32(OdInt32 value)
{
    require(typeClass() == 6);
    m_bits = OdUInt32(value);
}

OdInt64 OdResBuf::getInt64() const
{
    const int cls = typeClass();
    if (cls == 4 || cls == 5)
        return signExtend16(m_bits);
    // The cast through OdInt32 carries the sign into 64 bits, so 0xFFFFFFF9 comes back as -7 and
    // not as 4294967289.
    if (cls == 6)
        return OdInt32(OdUInt32(m_bits));
    require(cls == 18);
    return OdInt64(m_bits);
}

void OdResBuf::setInt64(OdInt64 value)
{
    require(typeClass() == 18);
    m_bits = OdUInt64(value);
}

double OdResBuf::getDouble() const
{
    require(typeClass() == 7 || typeClass() == 8);
    return std::bit_cast<double>(m_bits);
}

void OdResBuf::setDouble(double value)
{
    require(typeClass() == 7 || typeClass() == 8);
    m_bits = std::bit_cast<OdUInt64>(value);
}

const OdGePoint3d& OdResBuf::getPoint3d() const
{
    if (typeClass() != 9)
        throw OdError(eWrongValueType);
    return *m_pPoint;
}

void OdResBuf::setPoint3d(const OdGePoint3d& value)
{
    require(typeClass() == 9);
    *m_pPoint = value;
}

const OdBinaryData& OdResBuf::getBinaryChunk() const
{
    if (typeClass() != 10)
        throw OdError(eWrongValueType);
    return m_binary;
}

void OdResBuf::setBinaryChunk(const OdBinaryData& value)
{
    require(typeClass() == 10);
    m_binary = value;
}

OdString OdResBuf::getString() const
{
    require(isTextClass(typeClass()));
    return m_text;
}

void OdResBuf::setString(const OdString& value)
{
    require(isTextClass(typeClass()));
    m_text = value;
}

const OdCmColor& OdResBuf::getColor() const
{
    require(m_code == 5011);
    return *m_pColor;
}

void OdResBuf::setColor(const OdCmColor& value)
{
    require(m_code == 5011);
    *m_pColor = value;
}

// Reading accepts more than writing: the plain text of class 2 can be read as a handle, but
// setHandle takes only classes 11 and 12 besides the references.
OdDbHandle OdResBuf::getHandle() const
{
    const int cls = typeClass();
    if (cls == 2 || cls == 11 || cls == 12)
        return OdDbHandle(m_text);
    require(isReferenceClass(cls));
    return OdDbHandle(m_bits);
}

void OdResBuf::setHandle(const OdDbHandle& value)
{
    const int cls = typeClass();
    if (cls == 11 || cls == 12) {
        m_text = value.ascii();
        return;
    }
    require(isReferenceClass(cls));
    m_bits = OdUInt64(value);
}

// Id codes ignore pDb, so it may be null for them. For other codes a missing database is reported
// before an unsuitable code, since getHandle runs after that test.
OdDbObjectId OdResBuf::getObjectId(OdDbDatabase* pDb) const
{
    if (isIdCode(m_code))
        return m_id;
    if (!pDb)
        throw OdError(eNoDatabase);
    return pDb->objectIdForHandle(getHandle());
}

// Outside the id codes only the handle is kept, so reading the id back needs a database passed in.
void OdResBuf::setObjectId(const OdDbObjectId& id)
{
    if (isIdCode(m_code)) {
        m_id = id;
        return;
    }
    setHandle(id.getHandle());
}

// Returns the new successor, not the old one, so a chain can be built by calling setNext on each
// result in turn.
OdResBufPtr OdResBuf::setNext(OdResBuf* pNext)
{
    m_pNext = pNext;
    return m_pNext;
}

void OdResBuf::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdResBuf", OdRxObject::desc());
}

void OdResBuf::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
