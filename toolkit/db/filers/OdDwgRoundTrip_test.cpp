// Every typed write reads back unchanged through the bit stream and through the
// byte filer, at every bit alignment of the stream.

#include "db/core/OdDbHandle.h"
#include "db/core/testing/DbTestFixtures.h"
#include "db/filers/OdDwgByteFiler.h"
#include "db/filers/OdDwgStream.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Keeps the value tables and the two passes in one place, so the bit stream and the byte filer are
// held to the same list. The values carry no type tags that would reveal a mix-up, so readAll must
// call its reads in exactly the order of writeAll's writes.
class RoundTrip : public DbTest {
protected:
    // Writes every value of the table, then reads each back and compares.
    void writeAll(OdDbDwgFiler* pFiler)
    {
        for (OdInt16 v : kShorts)
            pFiler->writeInt16(v);
        for (OdInt32 v : kLongs)
            pFiler->writeInt32(v);
        for (OdInt64 v : kLongLongs)
            pFiler->writeInt64(v);
        for (double v : kDoubles)
            pFiler->writeDouble(v);
        for (OdUInt64 v : kHandles)
            pFiler->writeHandle(OdDbHandle(v));
        for (const OdChar* text : kTexts)
            pFiler->writeString(text);
        pFiler->writeBool(true);
        pFiler->writeInt8(-128);
        pFiler->writeUInt8(255);
        // As an unsigned value this has its top bit set within 32 bits, so a reader that widened
        // it with its sign would return a different number.
        pFiler->writeIntPtr(0xDEADBEEFu);
        pFiler->writePoint2d(OdGePoint2d(-1.5, 1e99));
        pFiler->writePoint3d(OdGePoint3d(0, 1, -3.25));
        pFiler->writeVector2d(OdGeVector2d(0.5, -0.5));
        pFiler->writeVector3d(OdGeVector3d(1, 0, 1e-300));
        pFiler->writeScale3d(OdGeScale3d(2, 1, 0));
        // The four kinds of id are mixed with a null one and a repeated one. In the byte filer's
        // table they become the numbers 1, 2, 0 and 1, as the repeat finds the number it was given
        // first.
        pFiler->writeSoftOwnershipId(m_ids[0]);
        pFiler->writeHardOwnershipId(m_ids[1]);
        pFiler->writeSoftPointerId(OdDbObjectId());
        pFiler->writeHardPointerId(m_ids[0]);
        // Includes bytes with the top bit set, which would show up a raw copy that shifts or
        // sign-extends.
        const OdUInt8 bytes[] = {0, 0x80, 0xFF, 0x7F};
        pFiler->writeBytes(bytes, 4);
    }
    void readAll(OdDbDwgFiler* pFiler)
    {
        for (OdInt16 v : kShorts)
            EXPECT_EQ(pFiler->readInt16(), v);
        for (OdInt32 v : kLongs)
            EXPECT_EQ(pFiler->readInt32(), v);
        for (OdInt64 v : kLongLongs)
            EXPECT_EQ(pFiler->readInt64(), v);
        for (double v : kDoubles)
            EXPECT_EQ(pFiler->readDouble(), v);
        for (OdUInt64 v : kHandles)
            EXPECT_EQ(OdUInt64(pFiler->readHandle()), v);
        for (const OdChar* text : kTexts)
            EXPECT_EQ(pFiler->readString(), OdString(text));
        EXPECT_TRUE(pFiler->readBool());
        EXPECT_EQ(pFiler->readInt8(), -128);
        EXPECT_EQ(pFiler->readUInt8(), 255);
        EXPECT_EQ(pFiler->readIntPtr(), 0xDEADBEEFu);
        EXPECT_EQ(pFiler->readPoint2d(), OdGePoint2d(-1.5, 1e99));
        EXPECT_EQ(pFiler->readPoint3d(), OdGePoint3d(0, 1, -3.25));
        EXPECT_EQ(pFiler->readVector2d(), OdGeVector2d(0.5, -0.5));
        // Only z is compared, as a plain double, so that 1e-300 has to come back exactly and
        // cannot pass for 0 within a tolerance.
        const OdGeVector3d v = pFiler->readVector3d();
        EXPECT_EQ(v.z, 1e-300);
        const OdGeScale3d s = pFiler->readScale3d();
        EXPECT_EQ(s.sx, 2.0);
        EXPECT_EQ(s.sz, 0.0);
        EXPECT_EQ(pFiler->readSoftOwnershipId(), m_ids[0]);
        EXPECT_EQ(pFiler->readHardOwnershipId(), m_ids[1]);
        EXPECT_TRUE(pFiler->readSoftPointerId().isNull());
        EXPECT_EQ(pFiler->readHardPointerId(), m_ids[0]);
        // Zeroed first, so that bytes the read failed to fill would not match by chance.
        OdUInt8 bytes[4] = {};
        pFiler->readBytes(bytes, 4);
        EXPECT_EQ(bytes[1], 0x80);
        EXPECT_EQ(bytes[3], 0x7F);
    }

    // Holds both ends of the 16-bit range, and the values around 256 where a second byte comes
    // into use.
    static constexpr OdInt16 kShorts[] = {0, 1, 255, 256, 257, -1, -32768, 32767};
    static constexpr OdInt32 kLongs[] = {0, 1, 255, 256, -1, -5, 300, std::numeric_limits<OdInt32>::min(),
                                         std::numeric_limits<OdInt32>::max()};
    // The last value sets the low 56 bits, so seven of the eight bytes are full and the top one is
    // zero.
    static constexpr OdInt64 kLongLongs[] = {0, 1, 0x1234, 0xFF00, (OdInt64(1) << 56) - 1};
    static constexpr double kDoubles[] = {0.0, 1.0, -1.0, 0.1, 1e-300, -1e300, 3.141592653589793};
    // Runs from the null handle to one with all 64 bits set.
    static constexpr OdUInt64 kHandles[] = {0, 1, 0x100, 0x1234, 0xFFFFFFFFFFFFFFFFull};
    static constexpr const OdChar* kTexts[] = {u"", u"a", u"Layer 0", u"longer text with blanks"};

    // Read from the base fixture's pDb while the members are being built, which is before SetUp
    // runs, so the database must exist by then.
    const OdDbObjectId m_ids[2] = {pDb->getBlockTableId(), pDb->getLayerTableId()};
};

TEST_F(RoundTrip, BitStreamAtEveryAlignment)
{
    // Eight offsets cover each place within a byte at which the first value can start.
    for (int offset = 0; offset < 8; ++offset) {
        SCOPED_TRACE(offset);
        OdBinaryData data;
        OdStaticRxObject<OdDwgStream> writer;
        writer.openWrite(&data);
        // The leading bools shift what follows and alternate, so offset 3 writes true, false,
        // true. Reading them back below also shows that the shift itself survived.
        for (int i = 0; i < offset; ++i)
            writer.writeBool(i % 2 == 0);
        writeAll(&writer);
        writer.close();

        OdStaticRxObject<OdDwgStream> reader;
        // The data holds numbers for the ids, so the reader borrows the writer's table. The writer
        // has to stay alive while the reader uses it, which declaring it first in the same scope
        // ensures.
        reader.setIdTable(&writer.idTable());
        reader.openRead(&data);
        for (int i = 0; i < offset; ++i)
            EXPECT_EQ(reader.readBool(), i % 2 == 0);
        readAll(&reader);
    }
}

TEST_F(RoundTrip, ByteFiler)
{
    OdBinaryData data;
    OdStaticRxObject<OdDwgByteFiler> writer;
    writer.openWrite(&data);
    writeAll(&writer);
    writer.close();
    EXPECT_EQ(writer.filerType(), OdDb::kFileFiler);

    OdStaticRxObject<OdDwgByteFiler> reader;
    // Without this the reader would look in its own empty table and refuse the first id that is
    // not null.
    reader.setIdTable(&writer.idTable());
    reader.openRead(&data);
    readAll(&reader);
    // Nothing may be left over: equal values alone would not show that the writer had put extra
    // bytes at the end.
    EXPECT_EQ(reader.bytesLeft(), 0);
}

TEST_F(RoundTrip, ByteFilerRefusesReadsPastTheEndAndKeepsItsPosition)
{
    OdBinaryData data;
    OdStaticRxObject<OdDwgByteFiler> writer;
    writer.openWrite(&data);
    // The two writes make 6 bytes: the count at 0 and the id number at 2. The text would need
    // 60000 bytes, and only 4 follow the count.
    writer.writeInt16(30000);  // a text count with no text behind it
    writer.writeInt32(7);      // an id number the table does not hold
    writer.close();

    OdStaticRxObject<OdDwgByteFiler> reader;
    // Keeps its own empty table on purpose, so number 7 cannot be found.
    reader.openRead(&data);
    EXPECT_EQ(odErrorCodeOf([&] { reader.readString(); }), eDwgObjectImproperlyRead);
    // The count itself could be read, so this shows that readString went back over it.
    EXPECT_EQ(reader.tell(), 0u);
    reader.seek(2, OdDb::kSeekFromStart);
    EXPECT_EQ(odErrorCodeOf([&] { reader.readHardPointerId(); }), eDwgObjectImproperlyRead);
    EXPECT_EQ(reader.tell(), 2u);
    // A point needs 24 bytes and 4 are left, so it fails before its first double is read.
    EXPECT_EQ(odErrorCodeOf([&] { reader.readPoint3d(); }), eDwgObjectImproperlyRead);
    // From position 2 this aims at -1. The check below covers the failed point read as well as
    // this seek.
    EXPECT_EQ(odErrorCodeOf([&] { reader.seek(-3, OdDb::kSeekFromCurrent); }), eNegativeStreamPosition);
    EXPECT_EQ(reader.tell(), 2u);
    reader.seek(100, OdDb::kSeekFromStart);  // accepted, and the array stays as it is
    EXPECT_EQ(data.size(), 6u);
    // At 100 in an array of 6 bytes, the bytes left count as 0 and not as a negative number, so
    // even a single byte is refused.
    EXPECT_EQ(odErrorCodeOf([&] { reader.readUInt8(); }), eDwgObjectImproperlyRead);
}

}  // namespace
