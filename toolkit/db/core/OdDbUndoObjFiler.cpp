/*
 * Keeps an object's filed data in memory as a list of typed items instead of a byte stream, so
 * that two states can be compared value by value. Each write fills the next item: scalars go into
 * its 64-bit value, strings into its text, and points and raw bytes into side arrays that the
 * value refers to. Reads and writes move one shared position, and reads do not look at the item's
 * type, so they must follow the order of the writes. The item methods at the end work by index
 * instead: they remove items, replay them to another filer or compare them.
 */
#include "db/core/OdDbUndoObjFiler.h"

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include <cstring>

namespace {

// The number of slots made at the start; removeItems also pads the list back to this size.
constexpr size_t kInitialItems = 100;

OdUInt64 doubleBits(double value)
{
    OdUInt64 bits;
    // Copying the bytes keeps the exact bit pattern and avoids reading a double through an integer
    // pointer, which the language does not allow.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double bitsDouble(OdUInt64 bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A 32-bit value word, as the small integer kinds keep it.
OdUInt64 word(OdInt32 value)
{
    // Goes through the unsigned 32-bit type so that the upper half stays zero: -2 becomes
    // 0xFFFFFFFE. Converting straight to 64 bits would fill the upper half with ones.
    return OdUInt32(value);
}

constexpr OdUInt64 kWord = 0xFFFFFFFFu;
constexpr OdUInt64 kAll = ~OdUInt64(0);

}  // namespace

// This makes 100 empty slots, not 100 items; m_nCount tells how many were written.
OdDbUndoObjFiler::OdDbUndoObjFiler(OdDbDatabase* pDb) : m_pDb(pDb), m_items(kInitialItems) {}

OdSmartPtr<OdDbUndoObjFiler> OdDbUndoObjFiler::create(OdDbDatabase* pDb)
{
    return OdRxObjectImpl<OdDbUndoObjFiler>::createObject(pDb);
}

int OdDbUndoObjFiler::dwgVersion(int* pMaintenance) const
{
    if (pMaintenance)
        *pMaintenance = 105;
    return 31;
}

const OdDbUndoObjFiler::Item& OdDbUndoObjFiler::item(OdUInt32 index) const
{
    // The limit is the number of slots, not m_nCount, so an index past the written items can still
    // be accepted and gives an empty item.
    if (index >= m_items.size())
        throw OdError_InvalidIndex();
    return m_items[index];
}

const OdDbUndoObjFiler::Item& OdDbUndoObjFiler::nextRead()
{
    // item throws before the position moves, so a failed read leaves the position where it was.
    const Item& it = item(m_nPosition);
    ++m_nPosition;
    return it;
}

OdDbUndoObjFiler::Item& OdDbUndoObjFiler::nextWrite(ItemType type)
{
    if (m_nPosition >= m_items.size())
        m_items.resize(std::max<size_t>(m_items.size() * 2, size_t(m_nPosition) + 1));
    Item& it = m_items[m_nPosition];
    ++m_nPosition;
    ++m_nCount;
    it.type = type;
    // Clears what the slot held before, so a string item has the value 0 and an item of another
    // type has no text.
    it.value = 0;
    it.text = OdString();
    return it;
}

void OdDbUndoObjFiler::writeValue(ItemType type, OdUInt64 value)
{
    nextWrite(type).value = value;
}

const OdGePoint2d& OdDbUndoObjFiler::side2d(const Item& it) const
{
    // The value is an index into this filer's own side array. The returned reference lasts only
    // until that array grows or is cleared.
    if (it.value >= m_2d.size())
        throw OdError_InvalidIndex();
    return m_2d[size_t(it.value)];
}

const OdGePoint3d& OdDbUndoObjFiler::side3d(const Item& it) const
{
    if (it.value >= m_3d.size())
        throw OdError_InvalidIndex();
    return m_3d[size_t(it.value)];
}

// ---- reads ----

bool OdDbUndoObjFiler::readBool()
{
    return nextRead().value != 0;
}

OdString OdDbUndoObjFiler::readString()
{
    return nextRead().text;
}

void OdDbUndoObjFiler::readBytes(void* buffer, OdUInt32 numBytes)
{
    // The upper half of the value is the offset in m_bytes. The stored count in the lower half is
    // not used here, so the caller has to ask for the number of bytes that was written.
    const OdUInt64 offset = nextRead().value >> 32;
    if (offset + numBytes > m_bytes.size())
        throw OdError_InvalidIndex();
    // With nothing to copy the buffers may be null, which memcpy does not accept even for a length
    // of zero.
    if (numBytes)
        std::memcpy(buffer, m_bytes.data() + offset, numBytes);
}

OdInt8 OdDbUndoObjFiler::readInt8()
{
    return OdInt8(nextRead().value);
}

OdUInt8 OdDbUndoObjFiler::readUInt8()
{
    return OdUInt8(nextRead().value);
}

OdInt16 OdDbUndoObjFiler::readInt16()
{
    return OdInt16(nextRead().value);
}

OdInt32 OdDbUndoObjFiler::readInt32()
{
    return OdInt32(nextRead().value);
}

OdInt64 OdDbUndoObjFiler::readInt64()
{
    return OdInt64(nextRead().value);
}

OdUInt64 OdDbUndoObjFiler::readIntPtr()
{
    OdUInt64 value;
    // The write side stores this value as eight raw bytes, not as an integer item, so it has to be
    // read back the same way.
    readBytes(&value, sizeof value);
    return value;
}

double OdDbUndoObjFiler::readDouble()
{
    return bitsDouble(nextRead().value);
}

OdDbHandle OdDbUndoObjFiler::readHandle()
{
    return nextRead().value;
}

OdDbObjectId OdDbUndoObjFiler::readSoftOwnershipId()
{
    // The other three id reads share this one, since all kinds of id are stored as the stub's
    // address. The kind matters only when items are compared or replayed.
    return reinterpret_cast<OdDbStub*>(nextRead().value);
}

OdDbObjectId OdDbUndoObjFiler::readHardOwnershipId()
{
    return readSoftOwnershipId();
}

OdDbObjectId OdDbUndoObjFiler::readSoftPointerId()
{
    return readSoftOwnershipId();
}

OdDbObjectId OdDbUndoObjFiler::readHardPointerId()
{
    return readSoftOwnershipId();
}

OdGePoint2d OdDbUndoObjFiler::readPoint2d()
{
    return side2d(nextRead());
}

OdGeVector2d OdDbUndoObjFiler::readVector2d()
{
    // readPoint2d returns a copy, and binding it to a const reference keeps that copy alive to the
    // end of the method.
    const OdGePoint2d& p = readPoint2d();
    return OdGeVector2d(p.x, p.y);
}

OdGePoint3d OdDbUndoObjFiler::readPoint3d()
{
    return side3d(nextRead());
}

OdGeVector3d OdDbUndoObjFiler::readVector3d()
{
    const OdGePoint3d p = readPoint3d();
    return OdGeVector3d(p.x, p.y, p.z);
}

OdGeScale3d OdDbUndoObjFiler::readScale3d()
{
    const OdGePoint3d p = readPoint3d();
    return OdGeScale3d(p.x, p.y, p.z);
}

// ---- writes ----

void OdDbUndoObjFiler::writeBool(bool value)
{
    writeValue(kBool, value ? 1 : 0);
}

void OdDbUndoObjFiler::writeString(const OdString& value)
{
    nextWrite(kString).text = value;
}

void OdDbUndoObjFiler::writeBytes(const void* buffer, OdUInt32 numBytes)
{
    // Taken before the bytes are added, so it points at the first of them.
    const OdUInt64 offset = m_bytes.size();
    const auto* p = static_cast<const OdUInt8*>(buffer);
    if (numBytes)
        m_bytes.insert(m_bytes.end(), p, p + numBytes);
    // Packs the offset above the count: three bytes added after eight existing ones give 8 << 32 |
    // 3. The offset therefore has to fit in 32 bits.
    writeValue(kBytes, offset << 32 | numBytes);
}

void OdDbUndoObjFiler::writeInt8(OdInt8 value)
{
    writeValue(kInt8, word(value));
}

void OdDbUndoObjFiler::writeUInt8(OdUInt8 value)
{
    writeValue(kUInt8, value);
}

void OdDbUndoObjFiler::writeInt16(OdInt16 value)
{
    writeValue(kInt16, word(value));
}

void OdDbUndoObjFiler::writeInt32(OdInt32 value)
{
    writeValue(kInt32, word(value));
}

void OdDbUndoObjFiler::writeInt64(OdInt64 value)
{
    writeValue(kInt64, OdUInt64(value));
}

void OdDbUndoObjFiler::writeIntPtr(OdUInt64 value)
{
    // Makes an item of type kBytes with a count of 8, so it never compares equal to one written by
    // writeInt64.
    writeBytes(&value, sizeof value);
}

void OdDbUndoObjFiler::writeDouble(double value)
{
    writeValue(kDouble, doubleBits(value));
}

void OdDbUndoObjFiler::writeHandle(const OdDbHandle& value)
{
    writeValue(kHandle, OdUInt64(value));
}

void OdDbUndoObjFiler::writeSoftOwnershipId(const OdDbObjectId& id)
{
    writeValue(kSoftOwnershipId, reinterpret_cast<std::uintptr_t>(id.stub()));
}

void OdDbUndoObjFiler::writeHardOwnershipId(const OdDbObjectId& id)
{
    writeValue(kHardOwnershipId, reinterpret_cast<std::uintptr_t>(id.stub()));
}

void OdDbUndoObjFiler::writeSoftPointerId(const OdDbObjectId& id)
{
    writeValue(kSoftPointerId, reinterpret_cast<std::uintptr_t>(id.stub()));
}

void OdDbUndoObjFiler::writeHardPointerId(const OdDbObjectId& id)
{
    writeValue(kHardPointerId, reinterpret_cast<std::uintptr_t>(id.stub()));
}

void OdDbUndoObjFiler::writePoint2d(const OdGePoint2d& value)
{
    m_2d.push_back(value);
    // The point was just added, so its index is the size less one; the first point gets 0.
    writeValue(kPoint2d, m_2d.size() - 1);
}

void OdDbUndoObjFiler::writeVector2d(const OdGeVector2d& value)
{
    m_2d.push_back(OdGePoint2d(value.x, value.y));
    // Vectors share the array with points. Only the item type keeps them apart, and with it the
    // method used when the item is replayed.
    writeValue(kVector2d, m_2d.size() - 1);
}

void OdDbUndoObjFiler::writePoint3d(const OdGePoint3d& value)
{
    m_3d.push_back(value);
    writeValue(kPoint3d, m_3d.size() - 1);
}

void OdDbUndoObjFiler::writeVector3d(const OdGeVector3d& value)
{
    m_3d.push_back(OdGePoint3d(value.x, value.y, value.z));
    writeValue(kVector3d, m_3d.size() - 1);
}

void OdDbUndoObjFiler::writeScale3d(const OdGeScale3d& value)
{
    m_3d.push_back(OdGePoint3d(value.sx, value.sy, value.sz));
    writeValue(kScale3d, m_3d.size() - 1);
}

// ---- items ----

void OdDbUndoObjFiler::clear()
{
    // Only the used slots are reset and the list keeps its size, so the filer can be filled again
    // without new allocation of slots.
    for (OdUInt32 i = 0; i < m_nCount && i < m_items.size(); ++i)
        m_items[i] = Item();
    m_nPosition = 0;
    m_nCount = 0;
    // The items that referred to these arrays are already reset, so no index into them is left.
    m_2d.clear();
    m_3d.clear();
    m_bytes.clear();
}

void OdDbUndoObjFiler::removeItems(OdUInt32 start, OdUInt32 n)
{
    // The sum is made in 64 bits, since in 32 bits a start of 0xFFFFFFFF and n of 2 would wrap to
    // 1 and pass the check.
    if (OdUInt64(start) + n > m_nCount)
        throw OdError_InvalidIndex();
    // Later items move down: removing one item at 0 from three makes the old item 1 the new item
    // 0. The side arrays are left alone, because the remaining items still refer to them by index.
    m_items.erase(m_items.begin() + start, m_items.begin() + start + n);
    m_items.resize(std::max(m_items.size(), kInitialItems));
    m_nCount -= n;
}

void OdDbUndoObjFiler::writeItemTo(OdUInt32 index, OdDbDwgFiler* pFiler) const
{
    const Item& it = item(index);
    // The type byte goes first so that a reader can tell how to read the value that follows. An
    // int32 item of 7 becomes its type and then the four bytes of 7.
    pFiler->writeInt8(OdInt8(it.type));
    switch (it.type) {
    case kBool: pFiler->writeBool(it.value != 0); break;
    case kInt8: pFiler->writeInt8(OdInt8(it.value)); break;
    case kUInt8: pFiler->writeUInt8(OdUInt8(it.value)); break;
    case kInt16: pFiler->writeInt16(OdInt16(it.value)); break;
    case kInt32: pFiler->writeInt32(OdInt32(it.value)); break;
    case kInt64: pFiler->writeInt64(OdInt64(it.value)); break;
    case kSoftOwnershipId: pFiler->writeSoftOwnershipId(reinterpret_cast<OdDbStub*>(it.value)); break;
    case kHardOwnershipId: pFiler->writeHardOwnershipId(reinterpret_cast<OdDbStub*>(it.value)); break;
    case kSoftPointerId: pFiler->writeSoftPointerId(reinterpret_cast<OdDbStub*>(it.value)); break;
    case kHardPointerId: pFiler->writeHardPointerId(reinterpret_cast<OdDbStub*>(it.value)); break;
    case kString: pFiler->writeString(it.text); break;
    case kBytes: {
        // The cast keeps the lower half of the value, which holds the count.
        const OdUInt32 count = OdUInt32(it.value);
        const OdUInt64 offset = it.value >> 32;
        if (offset + count > m_bytes.size())
            throw OdError_InvalidIndex();
        // Raw bytes have no length of their own in the output, so the count is written ahead of
        // them. For the other types the type byte is enough.
        pFiler->writeInt32(OdInt32(count));
        pFiler->writeBytes(m_bytes.data() + offset, count);
        break;
    }
    case kDouble: pFiler->writeDouble(bitsDouble(it.value)); break;
    case kHandle: pFiler->writeHandle(it.value); break;
    case kPoint2d: pFiler->writePoint2d(side2d(it)); break;
    case kPoint3d: pFiler->writePoint3d(side3d(it)); break;
    case kVector2d: {
        const OdGePoint2d& p = side2d(it);
        // The side array holds points, so the vector is built again for the target to receive it
        // through the method of its own kind.
        pFiler->writeVector2d(OdGeVector2d(p.x, p.y));
        break;
    }
    case kVector3d: {
        const OdGePoint3d& p = side3d(it);
        pFiler->writeVector3d(OdGeVector3d(p.x, p.y, p.z));
        break;
    }
    case kScale3d: {
        const OdGePoint3d& p = side3d(it);
        pFiler->writeScale3d(OdGeScale3d(p.x, p.y, p.z));
        break;
    }
    // For a type not listed above, only the type byte has been written.
    default: break;
    }
}

bool OdDbUndoObjFiler::itemsEqual(OdUInt32 index, const OdDbUndoObjFiler* pOther, OdUInt32 otherIndex) const
{
    const Item& a = item(index);
    const Item& b = pOther->item(otherIndex);
    // Items of different types are never equal, even when the numbers agree: an int16 of 7 differs
    // from an int32 of 7.
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case kBool: case kInt8: case kUInt8: case kInt16: case kInt32:
        return (a.value & kWord) == (b.value & kWord);
    case kInt64: case kHandle:
    case kSoftOwnershipId: case kHardOwnershipId: case kSoftPointerId: case kHardPointerId:
        return a.value == b.value;
    case kString:
        return a.text.compare(b.text) == 0;
    case kBytes: {
        const OdUInt32 count = OdUInt32(a.value);
        if (count != OdUInt32(b.value))
            return false;
        // The same bytes can lie at different offsets in the two filers, so the packed values
        // cannot be compared directly. Each offset is used with its own filer's array.
        const OdUInt64 offA = a.value >> 32, offB = b.value >> 32;
        if (offA + count > m_bytes.size() || offB + count > pOther->m_bytes.size())
            throw OdError_InvalidIndex();
        return count == 0 || std::memcmp(m_bytes.data() + offA, pOther->m_bytes.data() + offB, count) == 0;
    }
    case kDouble:
        // Compared as numbers, not as bits: 0.0 equals -0.0, and a NaN is not equal even to
        // itself.
        return bitsDouble(a.value) == bitsDouble(b.value);
    case kPoint2d: case kVector2d:
        // As with bytes, the indexes may differ between the filers, so each point is fetched from
        // its own filer first.
        return side2d(a).isEqualTo(pOther->side2d(b));
    case kPoint3d: case kVector3d: case kScale3d:
        return side3d(a).isEqualTo(pOther->side3d(b));
    default:
        return false;
    }
}

bool OdDbUndoObjFiler::itemIs(OdUInt32 index, ItemType type, OdUInt64 value, OdUInt64 mask) const
{
    const Item& it = item(index);
    // The mask limits the comparison to the bits that count for the type. A wrong type gives
    // false, while an index outside the list throws in item.
    return it.type == type && (it.value & mask) == (value & mask);
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, bool value) const
{
    return itemIs(index, kBool, value ? 1 : 0, 0xFF);
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, OdInt8 value) const
{
    // word gives the same form as writeInt8 stored, so -2 is compared as 0xFFFFFFFE on both sides.
    return itemIs(index, kInt8, word(value), kWord);
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, OdUInt8 value) const
{
    return itemIs(index, kUInt8, value, 0xFF);
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, OdInt16 value) const
{
    return itemIs(index, kInt16, word(value), kWord);
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, OdInt32 value) const
{
    return itemIs(index, kInt32, word(value), kWord);
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, OdInt64 value) const
{
    return itemIs(index, kInt64, OdUInt64(value), kAll);
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, double value) const
{
    const Item& it = item(index);
    // The type is tested first, so the bits of another kind of item are never taken for a double.
    return it.type == kDouble && bitsDouble(it.value) == value;
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, const OdString& value) const
{
    const Item& it = item(index);
    return it.type == kString && it.text.compare(value) == 0;
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, const OdDbHandle& value) const
{
    return itemIs(index, kHandle, OdUInt64(value), kAll);
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, ItemType idType, const OdDbObjectId& value) const
{
    // The id kinds must stay together in ItemType for this range test to hold. With any other type
    // the result is false before the index is looked at, so even a bad index does not throw.
    return idType >= kSoftOwnershipId && idType <= kHardPointerId &&
           itemIs(index, idType, reinterpret_cast<std::uintptr_t>(value.stub()), kAll);
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, const OdGePoint2d& value) const
{
    const Item& it = item(index);
    return it.type == kPoint2d && side2d(it).isEqualTo(value);
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, const OdGeVector2d& value) const
{
    const Item& it = item(index);
    // The vector becomes a point for the comparison because that is the form in the side array. A
    // point item with the same coordinates still gives false because of its type.
    return it.type == kVector2d && side2d(it).isEqualTo(OdGePoint2d(value.x, value.y));
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, const OdGePoint3d& value) const
{
    const Item& it = item(index);
    return it.type == kPoint3d && side3d(it).isEqualTo(value);
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, const OdGeVector3d& value) const
{
    const Item& it = item(index);
    return it.type == kVector3d && side3d(it).isEqualTo(OdGePoint3d(value.x, value.y, value.z));
}

bool OdDbUndoObjFiler::isItemEqual(OdUInt32 index, const OdGeScale3d& value) const
{
    const Item& it = item(index);
    return it.type == kScale3d && side3d(it).isEqualTo(OdGePoint3d(value.sx, value.sy, value.sz));
}
