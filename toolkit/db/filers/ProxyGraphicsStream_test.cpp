/*
 * Checks the stream's typed reads at the edges of its buffer: exact fits, values cut short and the
 * end of the data. StreamOver sets the public fields directly, so a case can start at any distance
 * from the end without reading up to it. Failing reads are checked twice, for the error code and
 * for a position that did not move. The handle tests also need a database, which their fixture
 * supplies.
 */
#include "db/filers/ProxyGraphicsStream.h"

#include "db/core/OdDbFilerErrors.h"
#include "db/core/OdDbHandle.h"
#include "db/core/testing/DbTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

// A stream over bytes, positioned so that left bytes remain.
struct StreamOver {
    // left must not exceed the size of data, or the unsigned subtraction for the position wraps.
    // The stream points into this object's own bytes, so a copy's stream would still read the
    // source's buffer.
    explicit StreamOver(std::vector<OdUInt8> data, OdUInt64 left, OdDbDatabase* pDb = nullptr) : bytes(std::move(data))
    {
        stream.m_pData = bytes.data();
        stream.m_nLength = bytes.size();
        stream.m_nPosition = bytes.size() - left;
        stream.m_pDb = pDb;
    }
    std::vector<OdUInt8> bytes;
    OdStaticRxObject<ProxyGraphicsStream> stream;
};

std::vector<OdUInt8> handleBytes(OdUInt64 handle)
{
    std::vector<OdUInt8> bytes(8);
    // Copies the native layout, which has the low word first on a little endian host, as
    // readObjectId() expects.
    std::memcpy(bytes.data(), &handle, 8);
    return bytes;
}

struct TakeCase {
    const char* name;
    OdUInt32 n;
    OdUInt64 left;
    OdUInt64 taken;  // bytes consumed; ~0 for OdError 46
};
// No case can take this many bytes, so the value is free to mark failure.
constexpr OdUInt64 kFails = ~OdUInt64(0);
// Three values need 6 bytes, and (6 + 3) & ~3 = 8, so 6 or 7 bytes left must fail although the
// values themselves fit. For 2^31 values, 2n in 32 bits would wrap to 0 and pass the check; the
// 64-bit sum fails it.
const TakeCase kTakes[] = {
    {"none, nothing left", 0, 0, 0},
    {"none, bytes left", 0, 5, 0},
    {"one value takes its padding", 1, 4, 4},
    {"two values fill a word", 2, 8, 4},
    {"three values take two words", 3, 8, 8},
    {"three values, padding short by two", 3, 6, kFails},
    {"three values, padding short by one", 3, 7, kFails},
    {"2^31 values", 0x80000000u, 16, kFails},
    {"2^32 - 1 values", 0xFFFFFFFFu, 16, kFails},
};

TEST(ProxyGraphicsStream, TakeInt16ArrayTakesPaddedBlocksInPlace)
{
    for (const TakeCase& c : kTakes) {
        SCOPED_TRACE(c.name);
        StreamOver s(std::vector<OdUInt8>(16, 0xAB), c.left);
        const OdUInt64 start = s.stream.m_nPosition;
        if (c.taken == kFails) {
            EXPECT_EQ(odErrorCodeOf([&] { s.stream.takeInt16Array(c.n); }), eEndOfFile);
            EXPECT_EQ(s.stream.m_nPosition, start);
            continue;
        }
        const OdUInt16* p = s.stream.takeInt16Array(c.n);
        // The same address proves that the values were not copied.
        EXPECT_EQ(static_cast<const void*>(p), static_cast<const void*>(s.bytes.data() + start));
        EXPECT_EQ(s.stream.m_nPosition, start + c.taken);
    }
    // Three values and two padding bytes: the read ends at 8, not at 6.
    StreamOver s({1, 0, 2, 0, 3, 0, 0, 0}, 8);
    const OdUInt16* p = s.stream.takeInt16Array(3);
    OdUInt16 values[3];
    std::memcpy(values, p, sizeof values);
    EXPECT_EQ(values[0], 1u);
    EXPECT_EQ(values[2], 3u);
    EXPECT_EQ(s.stream.bytesLeft(), 0u);
}

TEST(ProxyGraphicsStream, OptionalInt32IsZeroOnlyAtTheEnd)
{
    StreamOver atEnd({1, 2, 3, 4}, 0);
    EXPECT_EQ(atEnd.stream.readOptionalInt32(), 0);
    EXPECT_EQ(atEnd.stream.m_nPosition, 4u);

    StreamOver shortWord({1, 2, 3, 4}, 3);
    EXPECT_EQ(odErrorCodeOf([&] { shortWord.stream.readOptionalInt32(); }), eEndOfFile);
    EXPECT_EQ(shortWord.stream.m_nPosition, 1u);

    // The word before the position is -1, so a read from the wrong place cannot give 7.
    StreamOver word({0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0}, 4);
    EXPECT_EQ(word.stream.readOptionalInt32(), 7);
    EXPECT_TRUE(word.stream.isEof());
}

class ProxyGraphicsStreamIds : public DbTest {};

TEST_F(ProxyGraphicsStreamIds, ReadObjectIdFindsKnownHandlesAndMakesNoStub)
{
    const OdDbObjectId known = pDb->addNewObject(newTestObject());
    const OdUInt64 knownHandle = OdUInt64(known.getHandle());

    StreamOver stored(handleBytes(knownHandle), 8, pDb.get());
    EXPECT_EQ(stored.stream.readObjectId(), known);
    EXPECT_EQ(stored.stream.m_nPosition, 8u);

    StreamOver zero(handleBytes(0), 8, pDb.get());
    EXPECT_TRUE(zero.stream.readObjectId().isNull());
    // A null handle is still a stored field and takes its 8 bytes.
    EXPECT_EQ(zero.stream.m_nPosition, 8u);

    // The high word counts: a handle only its low word matches is unknown.
    const OdUInt64 unknown = knownHandle | (OdUInt64(1) << 40);
    StreamOver missing(handleBytes(unknown), 8, pDb.get());
    EXPECT_TRUE(missing.stream.readObjectId().isNull());
    // Asked again after the read, the database still has no id for the handle.
    EXPECT_TRUE(pDb->objectIdForHandle(OdDbHandle(unknown)).isNull());

    StreamOver cut(handleBytes(knownHandle), 8, pDb.get());
    // The vector still holds 8 bytes; only the stream's length decides what may be read.
    cut.stream.m_nLength = 7;
    EXPECT_EQ(odErrorCodeOf([&] { cut.stream.readObjectId(); }), eEndOfFile);
    EXPECT_EQ(cut.stream.m_nPosition, 0u);

    StreamOver lastByte(handleBytes(knownHandle), 1, pDb.get());
    EXPECT_EQ(odErrorCodeOf([&] { lastByte.stream.readObjectId(); }), eEndOfFile);
    EXPECT_EQ(lastByte.stream.m_nPosition, 7u);
}

}  // namespace
