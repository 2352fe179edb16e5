/*
 * Checks that result buffers survive being filed and read back, and that damaged records are
 * refused with the right error code. The tests share one filer over a memory stream. A good record
 * goes through roundTrip, which writes it, rewinds, reads it and requires the stream to be used
 * up. A damaged one is put together from raw bytes and goes through readFails. Both helpers
 * replace what the stream held before, so a test can call them repeatedly.
 */
#include "db/core/OdResBufFiling.h"

#include "db/core/testing/DbTestFixtures.h"
#include "db/core/testing/MemoryDwgFiler.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class ResBufFiling : public DbTest {
protected:
    // The buffer class must be registered before newRb or readResBuf can make a buffer. The base
    // fixture has started the toolkit by the time this body runs, and it stops it after the
    // destructor below.
    ResBufFiling() { OdResBuf::rxInit(); }
    ~ResBufFiling() override { OdResBuf::rxUninit(); }

    // pRb written, then read back from the start.
    OdResBufPtr roundTrip(const OdResBuf* pRb)
    {
        // Truncating cuts the stream at its current position, so the rewind has to come first.
        // Otherwise bytes of an earlier, longer record would stay behind the new one and the
        // end-of-stream check below would fail.
        pFiler->stream()->rewind();
        pFiler->stream()->truncate();
        writeResBuf(pFiler, pRb);
        pFiler->stream()->rewind();
        OdResBufPtr pBack = readResBuf(pFiler);
        // The reader must take exactly the bytes the writer produced. A value filed wider than it
        // is read would leave bytes here even if the value itself compared equal.
        EXPECT_TRUE(pFiler->stream()->isEof());
        return pBack;
    }
    // The result of reading bytes, which must fail with an error; the code of it.
    OdResult readFails(const std::string& bytes)
    {
        pFiler->load(bytes);
        return odErrorCodeOf([&] { readResBuf(pFiler); });
    }

    // Created from pDb, which the base fixture has already built, so ids read back are resolved
    // against the same database they were written from.
    MemoryDwgFilerPtr pFiler = MemoryDwgFiler::create(pDb.get());
};

// The bytes of a value as they lie in memory. The width comes from T, so callers cast to the exact
// filed type: OdInt16 for a code gives 2 bytes, OdInt32 for a length gives 4.
template <class T>
std::string filedBytesOf(T value)
{
    std::string s(sizeof(T), '\0');
    std::memcpy(s.data(), &value, sizeof(T));
    return s;
}

TEST_F(ResBufFiling, ValuesOfEveryTypeClassRoundTrip)
{
    // The id cases need an id that belongs to the filer's database, since that is where a filed id
    // is resolved on reading.
    const OdDbObjectId id = pDb->addNewObject(newTestObject());
    struct Case {
        int code;
        void (*set)(OdResBuf*, const OdDbObjectId&);
        bool (*same)(const OdResBuf*, const OdResBuf*, OdDbDatabase*);
    };
    auto sameText = [](const OdResBuf* a, const OdResBuf* b, OdDbDatabase*) { return a->getString() == b->getString(); };
    auto sameInt = [](const OdResBuf* a, const OdResBuf* b, OdDbDatabase*) { return a->getInt64() == b->getInt64(); };
    // Ids are compared through the database because some codes, such as 1005, keep a handle that
    // has to be looked up there.
    auto sameId = [](const OdResBuf* a, const OdResBuf* b, OdDbDatabase* p) {
        return a->getObjectId(p) == b->getObjectId(p);
    };
    // Each row sets a value and names the comparison for it. The integers do not fit the next
    // narrower type: -300 needs more than 8 bits, -70000 more than 16 and -(1 << 40) more than 32.
    // A value filed too narrow would therefore come back changed, and the negative signs also show
    // a missing sign extension.
    const Case cases[] = {
        {6, [](OdResBuf* p, const OdDbObjectId&) { p->setString(u"DASHED"); }, sameText},      // class 1
        {1, [](OdResBuf* p, const OdDbObjectId&) { p->setString(u"text"); }, sameText},        // class 2
        {2, [](OdResBuf* p, const OdDbObjectId&) { p->setString(u"name"); }, sameText},        // class 2
        {1003, [](OdResBuf* p, const OdDbObjectId&) { p->setString(u"Walls"); }, sameText},   // class 11
        {290, [](OdResBuf* p, const OdDbObjectId&) { p->setBool(true); },
         [](const OdResBuf* a, const OdResBuf* b, OdDbDatabase*) { return a->getBool() == b->getBool(); }},
        {280, [](OdResBuf* p, const OdDbObjectId&) { p->setInt8(-7); }, sameInt},
        {70, [](OdResBuf* p, const OdDbObjectId&) { p->setInt16(-300); }, sameInt},
        {90, [](OdResBuf* p, const OdDbObjectId&) { p->setInt32(-70000); }, sameInt},
        {160, [](OdResBuf* p, const OdDbObjectId&) { p->setInt64(-(OdInt64(1) << 40)); }, sameInt},
        {40, [](OdResBuf* p, const OdDbObjectId&) { p->setDouble(2.5); },
         [](const OdResBuf* a, const OdResBuf* b, OdDbDatabase*) { return a->getDouble() == b->getDouble(); }},
        {10, [](OdResBuf* p, const OdDbObjectId&) { p->setPoint3d(OdGePoint3d(1, -2, 3)); },
         [](const OdResBuf* a, const OdResBuf* b, OdDbDatabase*) { return a->getPoint3d() == b->getPoint3d(); }},
        {390, [](OdResBuf* p, const OdDbObjectId&) { p->setHandle(OdDbHandle(0x1234)); },
         [](const OdResBuf* a, const OdResBuf* b, OdDbDatabase*) { return a->getHandle() == b->getHandle(); }},
        {1005, [](OdResBuf* p, const OdDbObjectId& i) { p->setObjectId(i); }, sameId},  // class 12
        {330, [](OdResBuf* p, const OdDbObjectId& i) { p->setObjectId(i); }, sameId},
        {340, [](OdResBuf* p, const OdDbObjectId& i) { p->setObjectId(i); }, sameId},
        {350, [](OdResBuf* p, const OdDbObjectId& i) { p->setObjectId(i); }, sameId},
        {360, [](OdResBuf* p, const OdDbObjectId& i) { p->setObjectId(i); }, sameId},
        {-1, [](OdResBuf* p, const OdDbObjectId& i) { p->setObjectId(i); }, sameId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        OdResBufPtr pRb = OdResBuf::newRb(c.code);
        c.set(pRb.get(), id);
        const OdResBufPtr pBack = roundTrip(pRb);
        EXPECT_EQ(pBack->restype(), c.code);
        EXPECT_TRUE(c.same(pRb, pBack, pDb.get()));
    }
}

TEST_F(ResBufFiling, AColourRoundTripsItsMethodAndValue)
{
    OdResBufPtr pRb = OdResBuf::newRb(5011);
    OdCmColor color;
    color.setRGB(10, 20, 30);
    pRb->setColor(color);
    const OdResBufPtr pBack = roundTrip(pRb);
    // Method and value are compared separately, as the same number can mean different colours
    // under different methods.
    EXPECT_EQ(pBack->getColor().colorMethod(), color.colorMethod());
    EXPECT_EQ(pBack->getColor().color(), color.color());
}

TEST_F(ResBufFiling, ChunksKeepTheirLengthAnEmptyOneToo)
{
    OdResBufPtr pRb = OdResBuf::newRb(310);
    pFiler->stream()->truncate();
    writeResBuf(pFiler, pRb);
    // 2 bytes for the code plus 4 for the length make 6, so an empty chunk still files its length.
    EXPECT_EQ(pFiler->stream()->length(), 6u);  // the code and the length 0
    EXPECT_TRUE(roundTrip(pRb)->getBinaryChunk().isEmpty());

    OdBinaryData bytes;
    for (int i = 0; i < 70000; ++i)  // longer than one reading step
        bytes.append(OdUInt8(i * 7));
    // The buffer already used for the empty chunk is given the long one, and roundTrip clears the
    // stream between the two.
    pRb->setBinaryChunk(bytes);
    EXPECT_TRUE(roundTrip(pRb)->getBinaryChunk() == bytes);
}

TEST_F(ResBufFiling, CodesWithoutValueReadAsEmptyBuffers)
{
    // Of the codes -6 to 0 this leaves -6, -5 and -3.
    for (int code = -6; code <= 0; ++code) {
        if (groupCodeTypeClass(code) != 0)
            continue;  // -4, -2, -1 and 0 carry values
        SCOPED_TRACE(code);
        // The stream holds just the 2 bytes of the code, so an attempt to read a value would run
        // past the end and throw.
        pFiler->load(filedBytesOf(OdInt16(code)));
        EXPECT_EQ(readResBuf(pFiler)->restype(), code);
        EXPECT_TRUE(pFiler->stream()->isEof());
    }
    // A code without value class is written alone.
    pFiler->stream()->rewind();
    pFiler->stream()->truncate();
    writeResBuf(pFiler, OdResBuf::newRb(-3));
    EXPECT_EQ(pFiler->stream()->length(), 2u);
}

TEST_F(ResBufFiling, DamagedRecordsAreRefused)
{
    // Each record starts with a 16-bit code, and what follows is missing, too short or not allowed
    // for that code. For code 90, a 32-bit value, 2 of the 4 bytes are there. The long chunk
    // claims 2147483647 bytes and has 10.
    const struct {
        const char* name;
        std::string bytes;
        OdResult want;
    } cases[] = {
        {"code 2000 has no value class", filedBytesOf(OdInt16(2000)), eWrongValueType},
        {"code -7 has no value class", filedBytesOf(OdInt16(-7)), eWrongValueType},
        {"chunk longer than the data", filedBytesOf(OdInt16(310)) + filedBytesOf(OdInt32(0x7FFFFFFF)) + std::string(10, 'x'),
         eEndOfFile},
        {"negative chunk length", filedBytesOf(OdInt16(310)) + filedBytesOf(OdInt32(-1)) + std::string(10, 'x'), eEndOfFile},
        {"string cut inside its characters", filedBytesOf(OdInt16(1)) + filedBytesOf(OdUInt16(5)) + "a\0b", eEndOfFile},
        {"value missing", filedBytesOf(OdInt16(90)) + "ab", eEndOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readFails(c.bytes), c.want);
    }
}

}  // namespace
