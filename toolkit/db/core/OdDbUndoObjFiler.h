#pragma once
// OdDbUndoObjFiler: an in-memory snapshot of what an object files out. Every value
// written becomes one typed item in an array (points and vectors go to side
// arrays, bytes to a byte buffer, so that items have one fixed size); items are
// read back in the same order, compared item by item with another snapshot, and
// written out to another filer item by item.
//
// The item array starts with 100 slots and doubles when it is full; it is kept at
// its full length, so slots past the item count read as free slots (or what a
// removal left there). Reads do not check the item's type; an item position at or
// past the end of the array, and a side-array index or byte range an item does not
// own, throw OdError_InvalidIndex.

#include "db/core/OdDbFiler.h"

#include <vector>

class OdDbUndoObjFiler : public OdDbDwgFiler {
public:
    // Item type codes.
    enum ItemType {
        kFree = 0, kBool = 1, kInt8 = 2, kUInt8 = 3, kInt16 = 4, kInt32 = 5, kInt64 = 6,
        kSoftOwnershipId = 7, kHardOwnershipId = 8, kSoftPointerId = 9, kHardPointerId = 10,
        kString = 11, kBytes = 12, kDouble = 13, kHandle = 14,
        kPoint2d = 15, kPoint3d = 16, kVector2d = 17, kVector3d = 18, kScale3d = 19
    };

    // An empty snapshot filer for the database, with its one reference.
    static OdSmartPtr<OdDbUndoObjFiler> create(OdDbDatabase* pDb);

    OdDb::FilerType filerType() const override { return OdDb::kUndoFiler; }
    OdDbDatabase* database() const override { return m_pDb; }
    // 31 and maintenance release 105 (asks the controller when there is one).
    int dwgVersion(int* pMaintenance = nullptr) const override;
    // Positions are item positions: seek does nothing and tell is always 0.
    void seek(OdInt64, OdDb::FilerSeekType) override {}
    OdUInt64 tell() const override { return 0; }

    bool readBool() override;
    OdString readString() override;
    void readBytes(void* buffer, OdUInt32 numBytes) override;
    OdInt8 readInt8() override;
    OdUInt8 readUInt8() override;
    OdInt16 readInt16() override;
    OdInt32 readInt32() override;
    OdInt64 readInt64() override;
    OdUInt64 readIntPtr() override;
    double readDouble() override;
    OdDbHandle readHandle() override;
    OdDbObjectId readSoftOwnershipId() override;
    OdDbObjectId readHardOwnershipId() override;
    OdDbObjectId readSoftPointerId() override;
    OdDbObjectId readHardPointerId() override;
    OdGePoint2d readPoint2d() override;
    OdGePoint3d readPoint3d() override;
    OdGeVector2d readVector2d() override;
    OdGeVector3d readVector3d() override;
    OdGeScale3d readScale3d() override;

    void writeBool(bool value) override;
    void writeString(const OdString& value) override;
    void writeBytes(const void* buffer, OdUInt32 numBytes) override;
    void writeInt8(OdInt8 value) override;
    void writeUInt8(OdUInt8 value) override;
    void writeInt16(OdInt16 value) override;
    void writeInt32(OdInt32 value) override;
    void writeInt64(OdInt64 value) override;
    void writeIntPtr(OdUInt64 value) override;
    void writeDouble(double value) override;
    void writeHandle(const OdDbHandle& value) override;
    void writeSoftOwnershipId(const OdDbObjectId& id) override;
    void writeHardOwnershipId(const OdDbObjectId& id) override;
    void writeSoftPointerId(const OdDbObjectId& id) override;
    void writeHardPointerId(const OdDbObjectId& id) override;
    void writePoint2d(const OdGePoint2d& value) override;
    void writePoint3d(const OdGePoint3d& value) override;
    void writeVector2d(const OdGeVector2d& value) override;
    void writeVector3d(const OdGeVector3d& value) override;
    void writeScale3d(const OdGeScale3d& value) override;

    OdUInt32 itemCount() const { return m_nCount; }
    OdUInt32 position() const { return m_nPosition; }
    void rewind() { m_nPosition = 0; }
    void setPosition(OdUInt32 position) { m_nPosition = position; }
    int itemType(OdUInt32 index) const { return item(index).type; }

    // Frees the items (their type becomes 0), empties the side arrays, and sets the
    // position and the count to 0; the item array keeps its length.
    void clear();
    // Erases n items from start on; the position and the side arrays stay.
    void removeItems(OdUInt32 start, OdUInt32 n);
    // Writes item index to another filer: its type code (writeInt8), then its value
    // with the write of its type; a free slot writes only the type code.
    void writeItemTo(OdUInt32 index, OdDbDwgFiler* pFiler) const;
    // Same type and equal values; strings compare case-sensitively, doubles
    // exactly, points and vectors under the global tolerance; free slots never equal.
    bool itemsEqual(OdUInt32 index, const OdDbUndoObjFiler* pOther, OdUInt32 otherIndex) const;

    // Whether item index has the type of the value and equals it.
    bool isItemEqual(OdUInt32 index, bool value) const;
    bool isItemEqual(OdUInt32 index, OdInt8 value) const;
    bool isItemEqual(OdUInt32 index, OdUInt8 value) const;
    bool isItemEqual(OdUInt32 index, OdInt16 value) const;
    bool isItemEqual(OdUInt32 index, OdInt32 value) const;
    bool isItemEqual(OdUInt32 index, OdInt64 value) const;
    bool isItemEqual(OdUInt32 index, double value) const;
    bool isItemEqual(OdUInt32 index, const OdString& value) const;
    bool isItemEqual(OdUInt32 index, const OdDbHandle& value) const;
    // An id item of the given id type (7 to 10).
    bool isItemEqual(OdUInt32 index, ItemType idType, const OdDbObjectId& value) const;
    bool isItemEqual(OdUInt32 index, const OdGePoint2d& value) const;
    bool isItemEqual(OdUInt32 index, const OdGeVector2d& value) const;
    bool isItemEqual(OdUInt32 index, const OdGePoint3d& value) const;
    bool isItemEqual(OdUInt32 index, const OdGeVector3d& value) const;
    bool isItemEqual(OdUInt32 index, const OdGeScale3d& value) const;

protected:
    explicit OdDbUndoObjFiler(OdDbDatabase* pDb);

private:
    // One filed value: the type code, a 64-bit value (integers, the double's bits,
    // a stub reference, a side-array index, or byte count and offset), and the text
    // of a string item.
    struct Item {
        OdInt32 type = kFree;
        OdUInt64 value = 0;
        OdString text;
    };

    const Item& item(OdUInt32 index) const;
    // The item at the position, which then advances.
    const Item& nextRead();
    Item& nextWrite(ItemType type);
    void writeValue(ItemType type, OdUInt64 value);
    const OdGePoint2d& side2d(const Item& it) const;
    const OdGePoint3d& side3d(const Item& it) const;
    bool itemIs(OdUInt32 index, ItemType type, OdUInt64 value, OdUInt64 mask) const;

    OdDbDatabase* m_pDb;
    std::vector<Item> m_items;
    std::vector<OdGePoint2d> m_2d;
    std::vector<OdGePoint3d> m_3d;
    std::vector<OdUInt8> m_bytes;
    OdUInt32 m_nPosition = 0;
    OdUInt32 m_nCount = 0;
};
typedef OdSmartPtr<OdDbUndoObjFiler> OdDbUndoObjFilerPtr;
