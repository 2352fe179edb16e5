/*
 * Reads and writes packed items, each a code byte followed by its value, directly in a byte array
 * owned by the caller. A getter checks bounds through valueBytes and decodes at the current
 * position; a setter calls reserveValue to size the item, then setGroupCode, then stores the
 * value. readResBuf and writeResBuf choose the getter or setter by type class and finish with
 * advance, which uses the value size to find the next item. The R21 and R12 classes override
 * sizing and strings, and R12 also handles, so one walk serves the three layouts.
 */
#include "db/iterators/OdXDataIteratorImpl.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdLittleEndian16.h"
#include "db/iterators/OdR12FileContext.h"
#include "db/objects/OdDbSymbolTable.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBraceCode = 1002;
constexpr int kAppNameCode = 1001;
constexpr int kLayerCode = 1003;
constexpr OdUInt8 kFreshByte = 0xCD;

template <class T>
T loadLittle(const OdUInt8* p)
{
    // Gathers the bytes in an unsigned word, highest first, and narrows at the end, so a signed T
    // gets its sign back: FE FF gives 0xFFFE, which is -2 as OdInt16.
    OdUInt64 v = 0;
    for (int i = int(sizeof(T)) - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return T(v);
}

template <class T>
void storeLittle(OdUInt8* p, T value)
{
    // A negative value is sign-extended to 64 bits, but only its low sizeof(T) bytes are stored,
    // so -2 as OdInt16 becomes FE FF.
    OdUInt64 v = OdUInt64(value);
    for (std::size_t i = 0; i < sizeof(T); ++i, v >>= 8)
        p[i] = OdUInt8(v);
}

// Zero and subnormal numbers, infinities and NaNs read as 0.0.
double loadDouble(const OdUInt8* p)
{
    const OdUInt64 bits = loadLittle<OdUInt64>(p);
    // The mask leaves out the sign bit, so negative zero also reads as plain 0.0.
    const OdUInt64 exponent = bits >> 52 & 0x7FF;
    if (exponent == 0 || exponent == 0x7FF)
        return 0.0;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

void storeDouble(OdUInt8* p, double d)
{
    OdUInt64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    storeLittle(p, bits);
}

bool isStringClass(int typeClass)
{
    return typeClass == 1 || typeClass == 2;
}

}  // namespace

void OdXDataIteratorImpl::setData(OdBinaryData* pData, OdUInt32 position, OdUInt32 rangeEnd)
{
    m_pData = pData;
    m_nPosition = position;
    m_nRangeEnd = rangeEnd;
    clearCache();
}

void OdXDataIteratorImpl::setPosition(OdUInt32 position)
{
    m_nPosition = position;
    // The cached size and class describe the item at the old position and would otherwise be
    // applied to the new one.
    clearCache();
}

OdUInt32 OdXDataIteratorImpl::limit() const
{
    const OdUInt32 length = m_pData ? m_pData->size() : 0;
    // The range end can only shorten the data: with 100 bytes, a range end of 40 gives 40, while 0
    // or 200 gives 100.
    return m_nRangeEnd != 0 && m_nRangeEnd < length ? m_nRangeEnd : length;
}

bool OdXDataIteratorImpl::atEnd() const
{
    return !m_pData || m_nPosition >= m_pData->size();
}

bool OdXDataIteratorImpl::atRangeEnd() const
{
    return !m_pData || m_nPosition >= m_pData->size() || (m_nRangeEnd != 0 && m_nPosition >= m_nRangeEnd);
}

int OdXDataIteratorImpl::groupCode() const
{
    // The sum is made in 64 bits because a position near 0xFFFFFFFF would wrap in 32 and pass the
    // test.
    if (!m_pData || OdUInt64(m_nPosition) + OdUInt64(codeFieldSize()) > m_pData->size())
        throw OdError_InvalidIndex();
    return 1000 + m_pData->getPtr()[m_nPosition];
}

void OdXDataIteratorImpl::setGroupCode(int code)
{
    if (!m_pData || OdUInt64(m_nPosition) + 1 > m_pData->size())
        throw OdError_InvalidIndex();
    // Adding 24 equals subtracting 1000 once the result is cut to a byte, since 1024 is a multiple
    // of 256: 1071 + 24 = 1095, which leaves 71.
    m_pData->at(m_nPosition) = OdUInt8(code + 24);
}

int OdXDataIteratorImpl::typeClass()
{
    // 0 means not looked up yet, but it is also the class of a code without a layout, so such a
    // code is looked up again on each call.
    if (m_nTypeClass == 0)
        m_nTypeClass = groupCodeTypeClass(groupCode());
    return m_nTypeClass;
}

const OdUInt8* OdXDataIteratorImpl::valueBytes(int n) const
{
    const OdUInt64 start = OdUInt64(m_nPosition) + OdUInt64(codeFieldSize());
    if (!m_pData || n < 0 || start + OdUInt64(n) > m_pData->size())
        throw OdError_InvalidIndex();
    return m_pData->getPtr() + start;
}

int OdXDataIteratorImpl::fitted(int size)
{
    const OdUInt64 end = OdUInt64(m_nPosition) + OdUInt64(codeFieldSize()) + OdUInt64(size);
    if (size < 0 || end > limit())
        throw OdError_InvalidIndex();
    // The size is cached only after the check, so an item that does not fit leaves no size behind
    // for advance to use.
    m_nValueSize = size;
    return size;
}

int OdXDataIteratorImpl::valueSize()
{
    // 0 can stand for "not measured" because the smallest value in these layouts takes one byte.
    if (m_nValueSize != 0)
        return m_nValueSize;
    const int cls = typeClass();
    switch (cls) {
    case 0: throw OdError(eWrongValueType);
    case 1:
    case 2:
        if (groupCode() == kBraceCode)
            return fitted(1);
        {
            // The length is read as signed, so a stored 0x8000 or more is refused. A length of 5
            // gives a value of 8 bytes: two for the length, one for the code page and five of
            // text.
            const OdInt16 n = OdInt16(odLoadU16(valueBytes(2)));
            if (n < 0)
                throw OdError_InvalidIndex();
            return fitted(n + 3);
        }
    case 3:
    case 4: return fitted(1);
    case 5: return fitted(2);
    case 6: return fitted(4);
    case 9: return fitted(24);
    // The length byte does not count itself, so a stored 3 means 4 bytes of value.
    case 10: return fitted(*valueBytes(1) + 1);
    // Doubles, handles and 64-bit integers share this size.
    default: return fitted(8);
    }
}

// A position equal to the array's length appends a whole item, code byte included, filled with
// kFreshByte until the setter overwrites it. Otherwise the current value is resized in place and
// the items behind it shift.
OdUInt8* OdXDataIteratorImpl::reserveValue(int n)
{
    if (!m_pData || n < 0)
        throw OdError_InvalidIndex();
    const OdUInt32 length = m_pData->size();
    const OdUInt32 start = m_nPosition + OdUInt32(codeFieldSize());
    if (m_nPosition == length) {
        m_pData->insertAt(length, OdUInt32(codeFieldSize() + n), kFreshByte);
    } else if (m_nPosition > length) {
        throw OdError_InvalidIndex();
    } else {
        // The old size is measured by the code still stored in the item. That is why setters call
        // setGroupCode only afterwards: with the new code in place, the old bytes would be
        // measured by the wrong layout. An old value of 8 bytes rewritten as 5 loses its last 3.
        const int old = valueSize();
        if (n > old)
            m_pData->insertAt(start + OdUInt32(old), OdUInt32(n - old), kFreshByte);
        else if (n < old)
            m_pData->removeSubArray(start + OdUInt32(n), start + OdUInt32(old) - 1);
    }
    // With the new size cached, advance can step past the item without measuring it again.
    m_nValueSize = n;
    // The pointer is taken after the resize, since an insertion may move the array's storage.
    return m_pData->asArrayPtr() + start;
}

void OdXDataIteratorImpl::advance()
{
    const int size = valueSize();
    setPosition(m_nPosition + OdUInt32(codeFieldSize() + size));
}

OdString OdXDataIteratorImpl::getBrace()
{
    const OdUInt8 b = *valueBytes(1);
    // The size is recorded here because this path does not go through valueSize.
    m_nValueSize = 1;
    return OdString(b != 0 ? u"}" : u"{");
}

void OdXDataIteratorImpl::setBrace(int code, const OdString& value)
{
    OdUInt8* p = reserveValue(1);
    setGroupCode(code);
    *p = !value.isEmpty() && value.getAt(0) == u'}' ? 1 : 0;
}

OdString OdXDataIteratorImpl::getString()
{
    if (groupCode() == kBraceCode)
        return getBrace();
    return narrowText();
}

OdString OdXDataIteratorImpl::narrowText()
{
    // valueSize has already checked the length field and the whole item, so size - 3 cannot be
    // negative.
    const int size = valueSize();
    const OdUInt8* p = valueBytes(size);
    return OdString(OdAnsiString(reinterpret_cast<const char*>(p + 3), size - 3, OdCodePageId(p[2])));
}

void OdXDataIteratorImpl::setString(int code, const OdString& value)
{
    if (code == kBraceCode) {
        setBrace(code, value);
        return;
    }
    setNarrowText(code, value);
}

void OdXDataIteratorImpl::setNarrowText(int code, const OdString& value)
{
    const OdAnsiString text(value, kOdStringNarrowCodePage);
    const int n = text.getLength();
    // The reader takes the length as signed, so 0x7FFF is the largest it accepts. Testing before
    // reserveValue keeps the old item intact when the text is refused.
    if (n > 0x7FFF)
        throw OdError(eInvalidInput);
    OdUInt8* p = reserveValue(n + 3);
    setGroupCode(code);
    odStoreU16(p, OdUInt16(n));
    p[2] = OdUInt8(kOdStringNarrowCodePage);
    std::memcpy(p + 3, text.c_str(), std::size_t(n));
}

OdUInt64 OdXDataIteratorImpl::getBigEndianHandle()
{
    const OdUInt8* p = valueBytes(8);
    OdUInt64 h = 0;
    // The first byte ends up highest, so six zero bytes followed by 01 A2 give 0x1A2.
    for (int i = 0; i < 8; ++i)
        h = h << 8 | p[i];
    return h;
}

void OdXDataIteratorImpl::setBigEndianHandle(int code, OdUInt64 handle)
{
    OdUInt8* p = reserveValue(8);
    setGroupCode(code);
    for (int i = 7; i >= 0; --i, handle >>= 8)
        p[i] = OdUInt8(handle);
}

OdUInt64 OdXDataIteratorImpl::getHandle()
{
    return getBigEndianHandle();
}

void OdXDataIteratorImpl::setHandle(int code, OdUInt64 handle)
{
    setBigEndianHandle(code, handle);
}

OdInt8 OdXDataIteratorImpl::getInt8()
{
    return OdInt8(*valueBytes(1));
}

OdInt16 OdXDataIteratorImpl::getInt16()
{
    return loadLittle<OdInt16>(valueBytes(2));
}

OdInt32 OdXDataIteratorImpl::getInt32()
{
    return loadLittle<OdInt32>(valueBytes(4));
}

OdInt64 OdXDataIteratorImpl::getInt64()
{
    return loadLittle<OdInt64>(valueBytes(8));
}

double OdXDataIteratorImpl::getDouble()
{
    return loadDouble(valueBytes(8));
}

OdGePoint3d OdXDataIteratorImpl::getPoint3d()
{
    const OdUInt8* p = valueBytes(24);
    return OdGePoint3d(loadDouble(p), loadDouble(p + 8), loadDouble(p + 16));
}

OdBinaryData OdXDataIteratorImpl::getBytes()
{
    // The length byte is checked by itself first, then together with the n bytes it announces.
    const int n = *valueBytes(1);
    const OdUInt8* p = valueBytes(n + 1);
    OdBinaryData bytes;
    bytes.insertRange(0, p + 1, p + 1 + n);
    return bytes;
}

void OdXDataIteratorImpl::setInt8(int code, OdInt8 value)
{
    OdUInt8* p = reserveValue(1);
    setGroupCode(code);
    *p = OdUInt8(value);
}

void OdXDataIteratorImpl::setInt16(int code, OdInt16 value)
{
    OdUInt8* p = reserveValue(2);
    setGroupCode(code);
    storeLittle(p, value);
}

void OdXDataIteratorImpl::setInt32(int code, OdInt32 value)
{
    OdUInt8* p = reserveValue(4);
    setGroupCode(code);
    storeLittle(p, value);
}

void OdXDataIteratorImpl::setInt64(int code, OdInt64 value)
{
    OdUInt8* p = reserveValue(8);
    setGroupCode(code);
    storeLittle(p, value);
}

void OdXDataIteratorImpl::setDouble(int code, double value)
{
    OdUInt8* p = reserveValue(8);
    setGroupCode(code);
    storeDouble(p, value);
}

void OdXDataIteratorImpl::setPoint3d(int code, const OdGePoint3d& value)
{
    OdUInt8* p = reserveValue(24);
    setGroupCode(code);
    storeDouble(p, value.x);
    storeDouble(p + 8, value.y);
    storeDouble(p + 16, value.z);
}

void OdXDataIteratorImpl::setBytes(int code, const OdBinaryData& value)
{
    const OdUInt32 n = value.size();
    if (n > 255)
        throw OdError(eInvalidInput);
    const OdBinaryData keep(value);  // value may share the block being written
    OdUInt8* p = reserveValue(int(n) + 1);
    setGroupCode(code);
    p[0] = OdUInt8(n);
    if (n != 0)
        std::memcpy(p + 1, keep.getPtr(), n);
}

// Converts the item by its type class and moves on only at the end, so an exception on the way
// leaves the position on the same item. getString and getHandle are virtual, so the derived
// layouts decode their own forms here.
OdResBufPtr OdXDataIteratorImpl::readResBuf(OdDbDatabase* pDb)
{
    const int code = groupCode();
    OdResBufPtr pRb = OdResBuf::newRb(code);
    switch (typeClass()) {
    case 0: break;  // the step below refuses it
    case 1:
    case 2: pRb->setString(getString()); break;
    case 3: pRb->setBool(getBool()); break;
    case 4: pRb->setInt8(getInt8()); break;
    case 5: pRb->setInt16(getInt16()); break;
    case 6: pRb->setInt32(getInt32()); break;
    case 7:
    case 8: pRb->setDouble(getDouble()); break;
    case 9: pRb->setPoint3d(getPoint3d()); break;
    case 10: pRb->setBinaryChunk(getBytes()); break;
    case 11:
        if (!m_bLayerHandles) {
            const OdUInt64 handle = getHandle();
            OdString name;
            // The name stays empty for a zero handle, without a database, or when the handle leads
            // to no symbol table record.
            if (pDb && handle != 0) {
                const OdDbObjectId id = pDb->objectIdForHandle(OdDbHandle(handle));
                const OdDbSymbolTableRecordPtr pRecord = OdDbSymbolTableRecord::query(id.openObject().get());
                if (pRecord)
                    name = pRecord->getName();
            }
            pRb->setString(name);
            break;
        }
        [[fallthrough]];
    // Also reached by class 11 when layer handles are on; the buffer then carries the handle as
    // text instead of the layer's name.
    case 12: pRb->setString(OdDbHandle(getHandle()).ascii()); break;
    case 18: pRb->setInt64(getInt64()); break;
    default: pRb->setHandle(OdDbHandle(getHandle())); break;
    }
    advance();
    return pRb;
}

// Mirrors readResBuf: class 0 is refused before the block is touched, and the step at the end
// leaves the position behind the new item. Repeated calls that start at the array's end therefore
// append one item after another.
void OdXDataIteratorImpl::writeResBuf(const OdResBuf* pRb, OdDbDatabase* pDb)
{
    if (!pRb)
        throw OdError(eInvalidInput);
    const int code = pRb->restype();
    switch (groupCodeTypeClass(code)) {
    case 0: throw OdError(eWrongValueType);
    case 1:
    case 2: setString(code, pRb->getString()); break;
    case 3: setInt8(code, pRb->getBool() ? 1 : 0); break;
    case 4: setInt8(code, pRb->getInt8()); break;
    case 5: setInt16(code, pRb->getInt16()); break;
    case 6: setInt32(code, pRb->getInt32()); break;
    case 7:
    case 8: setDouble(code, pRb->getDouble()); break;
    case 9: setPoint3d(code, pRb->getPoint3d()); break;
    case 10: setBytes(code, pRb->getBinaryChunk()); break;
    case 11:
        if (!m_bLayerHandles) {
            if (!pDb)
                throw OdError(eNoDatabase);
            const OdDbSymbolTablePtr pLayers(pDb->getLayerTableId().safeOpenObject());
            const OdDbObjectId id = pLayers->getAt(pRb->getString());
            // A layer name missing from the table is stored as handle 0, which readResBuf turns
            // into an empty name.
            setHandle(code, id.isNull() ? 0 : OdUInt64(id.getHandle()));
            break;
        }
        [[fallthrough]];
    case 12: setHandle(code, OdUInt64(OdDbHandle(pRb->getString()))); break;
    case 18: setInt64(code, pRb->getInt64()); break;
    default: setHandle(code, OdUInt64(pRb->getHandle())); break;
    }
    advance();
}

// ---- R21 ----

int OdXDataR21IteratorImpl::valueSize()
{
    if (m_nValueSize != 0)
        return m_nValueSize;
    // The field counts 16-bit units, not bytes, so 5 units give 2 * 5 + 2 = 12 bytes. The control
    // string keeps its single byte and is left to the base class.
    if (isStringClass(typeClass()) && groupCode() != kBraceCode)
        return fitted(2 * int(odLoadU16(valueBytes(2))) + 2);
    return OdXDataIteratorImpl::valueSize();
}

OdString OdXDataR21IteratorImpl::getString()
{
    if (groupCode() == kBraceCode)
        return getBrace();
    return wideText(true);
}

OdString OdXDataIteratorImpl::wideText(bool dropLastZero)
{
    const int size = valueSize();
    const OdUInt8* p = valueBytes(size);
    // Removing the 2-byte count leaves the units: a size of 8 gives 3. If the third is 0 and
    // dropLastZero is set, the text has 2; only one zero is dropped.
    int n = (size - 2) / 2;
    if (dropLastZero && n > 0 && odLoadU16(p + 2 + 2 * (n - 1)) == 0)
        --n;
    OdString text;
    OdChar* out = text.getBuffer(n);
    for (int i = 0; i < n; ++i)
        out[i] = OdChar(odLoadU16(p + 2 + 2 * i));
    text.releaseBuffer(n);
    return text;
}

void OdXDataR21IteratorImpl::setString(int code, const OdString& value)
{
    if (code == kBraceCode) {
        setBrace(code, value);
        return;
    }
    setWideText(code, value);
}

void OdXDataIteratorImpl::setWideText(int code, const OdString& value)
{
    const int n = value.getLength();
    // The count field has 16 bits; a longer text is refused before reserveValue changes the block.
    if (n > 0xFFFF)
        throw OdError(eInvalidInput);
    const OdString keep(value);
    OdUInt8* p = reserveValue(2 * n + 2);
    setGroupCode(code);
    odStoreU16(p, OdUInt16(n));
    const OdChar* units = keep.c_str();
    for (int i = 0; i < n; ++i)
        odStoreU16(p + 2 + 2 * i, units[i]);
}

// ---- R12 ----

int OdDwgR12XDataIteratorImpl::valueSize()
{
    if (m_nValueSize != 0)
        return m_nValueSize;
    const int code = groupCode();
    // These two codes hold a 16-bit table index, so they must be caught before the string test and
    // the base class would size them as text or handle.
    if (code == kAppNameCode || code == kLayerCode)
        return fitted(2);
    if (code == kBraceCode)
        return fitted(1);
    // Text here has a one-byte length and no code-page byte, so 5 characters take 6 bytes.
    if (isStringClass(typeClass()))
        return fitted(*valueBytes(1) + 1);
    return OdXDataIteratorImpl::valueSize();
}

OdString OdDwgR12XDataIteratorImpl::getString()
{
    const int code = groupCode();
    if (code == kBraceCode)
        return getBrace();
    if (code == kAppNameCode) {
        const int index = odLoadU16(valueBytes(2));
        m_nValueSize = 2;
        // The index comes from an unsigned 16-bit field and cannot be negative, so only the upper
        // bound needs a test.
        if (!m_pContext || index >= m_pContext->appNames().length())
            throw OdError_InvalidIndex();
        // nameAt also sets the application's used flag, so reading the item changes the context's
        // table.
        return m_pContext->appNames().nameAt(index);
    }
    const int size = valueSize();
    const OdUInt8* p = valueBytes(size);
    return OdString(OdAnsiString(reinterpret_cast<const char*>(p + 1), size - 1, 0));
}

void OdDwgR12XDataIteratorImpl::setString(int code, const OdString& value)
{
    if (code == kBraceCode) {
        setBrace(code, value);
        return;
    }
    if (code == kAppNameCode) {
        const int index = m_pContext ? m_pContext->appNames().indexOf(value) : -1;
        OdUInt8* p = reserveValue(2);
        setGroupCode(code);
        // An index above 0xFFFF does not fit the field and is written as 0, the same as an absent
        // name.
        odStoreU16(p, OdUInt16(index < 0 || index > 0xFFFF ? 0 : index));
        return;
    }
    const OdAnsiString text(value, kOdStringNarrowCodePage);
    // The length must fit one byte, so longer text is shortened here, where the other two layouts
    // throw.
    const int n = std::min(text.getLength(), 255);
    OdUInt8* p = reserveValue(n + 1);
    setGroupCode(code);
    p[0] = OdUInt8(n);
    std::memcpy(p + 1, text.c_str(), std::size_t(n));
}

OdUInt64 OdDwgR12XDataIteratorImpl::getHandle()
{
    if (groupCode() != kLayerCode)
        return OdXDataIteratorImpl::getHandle();
    const int index = odLoadU16(valueBytes(2));
    m_nValueSize = 2;
    // An index outside the layer table gives the null id, and so handle 0 instead of an exception.
    const OdDbObjectId id = m_pContext ? m_pContext->layerIdAt(index) : OdDbObjectId();
    return id.isNull() ? 0 : OdUInt64(id.getHandle());
}

void OdDwgR12XDataIteratorImpl::setHandle(int code, OdUInt64 handle)
{
    if (code != kLayerCode) {
        OdXDataIteratorImpl::setHandle(code, handle);
        return;
    }
    int index = -1;
    // The handle becomes an object id through the database and then an index through the layer
    // table; if either step finds nothing, index stays -1 and 0 is stored below.
    if (handle != 0 && m_pContext && m_pContext->database())
        index = m_pContext->layerIndexOf(m_pContext->database()->objectIdForHandle(OdDbHandle(handle)));
    OdUInt8* p = reserveValue(2);
    setGroupCode(code);
    odStoreU16(p, OdUInt16(index < 0 || index > 0xFFFF ? 0 : index));
}
