/*
 * Tests that write values to an in-memory undo filer and check what comes back: the item types,
 * the values in order, the growth of the item array, removal, comparison, and the bytes an item
 * gives to another filer. Every test starts with a new filer from the fixture and rewinds it
 * before reading back from the first item. Calls that reach past the items or side arrays must
 * throw an invalid index error, which odErrorCodeOf turns into a code to compare.
 */
#include "db/core/OdDbUndoObjFiler.h"

#include "db/core/OdDbUndoFiler.h"
#include "db/core/testing/DbTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class UndoObjFiler : public DbTest {
protected:
    // The DbTest base is constructed before this member, so its database is ready when the filer
    // is created.
    OdDbUndoObjFilerPtr pFiler = OdDbUndoObjFiler::create(pDb);
};

TEST_F(UndoObjFiler, ValuesBecomeTypedItemsAndReadBackInOrder)
{
    pFiler->writeBool(true);
    pFiler->writeInt8(-5);
    pFiler->writeUInt8(250);
    pFiler->writeInt16(-2);
    pFiler->writeInt32(123456);
    // The low 32 bits of this value are all zero, so a path that kept only 32 bits would read back
    // 0.
    pFiler->writeInt64(-(OdInt64(3) << 40));
    pFiler->writeSoftOwnershipId(OdDbObjectId());
    pFiler->writeString(u"text");
    pFiler->writeDouble(-1.5);
    pFiler->writeHandle(OdDbHandle(0x1234567890u));
    pFiler->writePoint2d(OdGePoint2d(1, 2));
    pFiler->writePoint3d(OdGePoint3d(3, 4, 5));
    pFiler->writeIntPtr(0xDEADBEEFCAFEu);
    // The last code is 12, a bytes item: writeIntPtr does not make an Int64 item, although
    // readIntPtr gives the same 64-bit number back.
    const int want[] = {1, 2, 3, 4, 5, 6, 7, 11, 13, 14, 15, 16, 12};
    EXPECT_EQ(pFiler->itemCount(), std::size(want));
    for (OdUInt32 i = 0; i < std::size(want); ++i)
        EXPECT_EQ(pFiler->itemType(i), want[i]) << i;

    pFiler->rewind();
    EXPECT_TRUE(pFiler->readBool());
    EXPECT_EQ(pFiler->readInt8(), -5);
    EXPECT_EQ(pFiler->readUInt8(), 250);
    EXPECT_EQ(pFiler->readInt16(), -2);
    EXPECT_EQ(pFiler->readInt32(), 123456);
    EXPECT_EQ(pFiler->readInt64(), -(OdInt64(3) << 40));
    EXPECT_TRUE(pFiler->readSoftOwnershipId().isNull());
    EXPECT_EQ(pFiler->readString(), OdString(u"text"));
    EXPECT_EQ(pFiler->readDouble(), -1.5);
    EXPECT_EQ(OdUInt64(pFiler->readHandle()), 0x1234567890u);
    EXPECT_TRUE(pFiler->readPoint2d().isEqualTo(OdGePoint2d(1, 2)));
    EXPECT_TRUE(pFiler->readPoint3d().isEqualTo(OdGePoint3d(3, 4, 5)));
    EXPECT_EQ(pFiler->readIntPtr(), 0xDEADBEEFCAFEu);
    EXPECT_EQ(pFiler->tell(), 0u);
}

TEST_F(UndoObjFiler, TheItemArrayDoublesWhenFull)
{
    // 250 items need two doublings, from 100 slots to 200 and then to 400; the loop below shows
    // that growth keeps values and order.
    for (OdInt32 i = 0; i < 250; ++i)
        pFiler->writeInt32(i);
    EXPECT_EQ(pFiler->itemCount(), 250u);
    pFiler->rewind();
    for (OdInt32 i = 0; i < 250; ++i)
        ASSERT_EQ(pFiler->readInt32(), i);
    // Slots past the count read as free slots up to the array's end (400), then fail.
    for (int i = 250; i < 400; ++i)
        pFiler->readInt32();
    // The position is now 250 + 150 = 400, the first index past the array.
    EXPECT_EQ(odErrorCodeOf([&] { pFiler->readInt32(); }), eInvalidIndex);
}

TEST_F(UndoObjFiler, ReadsOfAnotherKindStayInsideTheSideArrays)
{
    // Reads do not look at the type, so readPoint3d takes 1000 as an index into a side array that
    // is empty here. The -1 has every bit set, which makes a byte count and offset far outside the
    // empty byte buffer.
    pFiler->writeInt32(1000);
    pFiler->writeInt64(-1);
    pFiler->rewind();
    OdUInt8 buffer[8];
    EXPECT_EQ(odErrorCodeOf([&] { pFiler->readPoint3d(); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { pFiler->readBytes(buffer, 8); }), eInvalidIndex);
}

TEST_F(UndoObjFiler, ClearAndRemoveItems)
{
    pFiler->writeString(u"a");
    pFiler->writeInt32(2);
    pFiler->writeString(u"c");
    pFiler->removeItems(0, 2);
    EXPECT_EQ(pFiler->itemCount(), 1u);
    EXPECT_TRUE(pFiler->isItemEqual(0, OdString(u"c")));
    // One item is left, so a range of two runs past the count although the array still has slots
    // there.
    EXPECT_EQ(odErrorCodeOf([&] { pFiler->removeItems(0, 2); }), eInvalidIndex);
    pFiler->clear();
    EXPECT_EQ(pFiler->itemCount(), 0u);
    EXPECT_EQ(pFiler->position(), 0u);
    // Index 0 is still valid after clear because the array keeps its length; the slot reads as
    // free instead of throwing.
    EXPECT_EQ(pFiler->itemType(0), OdDbUndoObjFiler::kFree);
}

TEST_F(UndoObjFiler, AnInt64ItemWrittenToAnotherFilerIsFollowedByItsEightBytes)
{
    // Eight different bytes, so the expected stream below shows their order: the lowest byte, 8,
    // comes first.
    pFiler->writeInt64(0x0102030405060708);
    pFiler->writeBytes("xyz", 3);
    pFiler->writeString(u"q");
    OdDbUndoFilerPtr pOut = OdDbUndoFiler::create(pDb);
    for (OdUInt32 i = 0; i < 3; ++i)
        pFiler->writeItemTo(i, pOut);
    pFiler->writeItemTo(3, pOut);  // a free slot: its type code alone

    // Type 6 and eight bytes; type 12, a four-byte count of 3 and the bytes; type 11, a two-byte
    // length of 1 and the two bytes of 'q'; the final 0 is the free slot's type code.
    std::vector<OdUInt8> want = {6, 8, 7, 6, 5, 4, 3, 2, 1, 12, 3, 0, 0, 0, 'x', 'y', 'z', 11, 1, 0, 'q', 0, 0};
    std::vector<OdUInt8> got(size_t(pOut->stream()->length()));
    pOut->stream()->rewind();
    pOut->stream()->getBytes(got.data(), OdUInt32(got.size()));
    EXPECT_EQ(got, want);
    EXPECT_EQ(odErrorCodeOf([&] { pFiler->writeItemTo(100, pOut); }), eInvalidIndex);
}

TEST_F(UndoObjFiler, ItemsCompareByTypeAndValue)
{
    OdDbUndoObjFilerPtr pOther = OdDbUndoObjFiler::create(pDb);
    // Large enough to change the stored coordinates near 1 and 3, yet below the tolerance used for
    // points.
    const double tiny = 1e-12;
    pFiler->writeString(u"Name");
    pOther->writeString(u"name");
    pFiler->writePoint3d(OdGePoint3d(1, 2, 3));
    pOther->writePoint3d(OdGePoint3d(1 + tiny, 2, 3 - tiny));
    pFiler->writeInt16(5);
    pOther->writeInt32(5);
    pFiler->writeDouble(0.1);
    // Doubles near 0.1 are about 1.4e-17 apart, so this sum rounds to the next double. The check
    // below compares with the same expression and so follows the platform's own rounding.
    pOther->writeDouble(0.1 + 1e-17);
    pFiler->writeBytes("ab", 2);
    pOther->writeBytes("ab", 2);

    EXPECT_FALSE(pFiler->itemsEqual(0, pOther, 0));  // case matters
    EXPECT_TRUE(pFiler->itemsEqual(1, pOther, 1));   // within the tolerance
    EXPECT_FALSE(pFiler->itemsEqual(2, pOther, 2));  // another type
    EXPECT_EQ(pFiler->itemsEqual(3, pOther, 3), 0.1 == 0.1 + 1e-17);
    EXPECT_TRUE(pFiler->itemsEqual(4, pOther, 4));
    EXPECT_FALSE(pFiler->itemsEqual(5, pOther, 5));  // free slots never equal

    EXPECT_TRUE(pFiler->isItemEqual(0, OdString(u"Name")));
    EXPECT_FALSE(pFiler->isItemEqual(0, OdString(u"NAME")));
    EXPECT_TRUE(pFiler->isItemEqual(1, OdGePoint3d(1, 2, 3 + tiny)));
    EXPECT_FALSE(pFiler->isItemEqual(1, OdGeVector3d(1, 2, 3)));  // a point, not a vector
    EXPECT_TRUE(pFiler->isItemEqual(2, OdInt16(5)));
    EXPECT_FALSE(pFiler->isItemEqual(2, OdInt32(5)));
    // An index past the item array throws; it does not count as merely unequal.
    EXPECT_EQ(odErrorCodeOf([&] { pFiler->isItemEqual(1000, true); }), eInvalidIndex);
}

}  // namespace
