/*
 * Decodes hand-built streams and compares the error code and the logged draw calls with what each
 * stream must give. GrStreamBuilder opens a record with begin() and fixes its size with end(),
 * which also accepts a false size for the damaged cases. The log and the transform depth belong to
 * the fixture and last through a test, so a test that decodes several streams clears the log or
 * expects it to be empty. The GrDataDrawerReads tests leave the decoder out and read from a drawer
 * placed directly over the builder's bytes.
 */
#include "db/filers/ProxyGraphicsDecoder.h"

#include "db/core/OdDbFilerErrors.h"
#include "db/filers/GrDataDrawer.h"
#include "db/filers/testing/ProxyGraphicsTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ProxyGraphics = ProxyGraphicsTest;

// Both points must be read before the extents are passed on, so a record one byte short makes no
// call at all.
TEST_F(ProxyGraphics, ExtentsRecordShortOfItsPointsSetsNothing)
{
    GrStreamBuilder s;
    s.begin(1).point(0, 0, 0).point(1, 1, 1).end();
    s.bytes.pop_back();  // 47 bytes of the two points left
    // Sets the size again to match the shortened buffer, 8 + 47 = 55. With the old 56 the decoder
    // would stop at the size check and the handler would never run.
    s.end(s.bytes.size());
    EXPECT_EQ(decode(s), eEndOfFile);
    EXPECT_TRUE(draw.calls.empty());

    GrStreamBuilder whole;
    whole.begin(1).point(0, 0, 0).point(1, 2, 3).end();
    EXPECT_EQ(decode(whole), eOk);
    ASSERT_EQ(draw.ops(), std::vector<std::string>{"setExtents"});
    EXPECT_EQ(draw.calls[0].points[1], OdGePoint3d(1, 2, 3));
}

// A zero normal drops the circle without an error. Any other is passed on at its stored length, 5
// here, and is not brought to length 1.
TEST_F(ProxyGraphics, CircleWithoutNormalIsNotDrawnAndANormalPassesAsStored)
{
    GrStreamBuilder s;
    s.begin(2).point(1, 1, 0).real(2.0).point(0, 0, 0).end();
    s.begin(2).point(1, 1, 0).real(2.0).point(0, 0, 5).end();
    ASSERT_EQ(decode(s), eOk);
    ASSERT_EQ(draw.ops(), std::vector<std::string>{"circle"});
    EXPECT_EQ(draw.calls[0].normal, OdGeVector3d(0, 0, 5));
    // The log keeps a circle's radius in its height field.
    EXPECT_EQ(draw.calls[0].height, 2.0);
}

// A count of 0 is valid and still makes a draw call. Code 6 passes no normal, code 32 reads one
// after the points.
TEST_F(ProxyGraphics, EmptyPolylineIsDrawnAndCode32PassesItsNormal)
{
    GrStreamBuilder s;
    s.begin(6).int32(0).end();
    s.begin(32).int32(0).point(0, 1, 0).end();
    s.begin(6).int32(2).point(1, 0, 0).point(2, 0, 0).end();
    ASSERT_EQ(decode(s), eOk);
    ASSERT_EQ(draw.calls.size(), 3u);
    EXPECT_TRUE(draw.calls[0].points.empty());
    EXPECT_FALSE(draw.calls[0].hasNormal);
    // The field that holds the marker of a polyline with one; -1 means none was given.
    EXPECT_EQ(draw.calls[0].value, -1);
    EXPECT_TRUE(draw.calls[1].hasNormal);
    EXPECT_EQ(draw.calls[1].normal, OdGeVector3d(0, 1, 0));
    EXPECT_EQ(draw.calls[2].points.size(), 2u);
}

// The top byte selects the method: 197 gives colour index 7, 195 sets the index in the low bits,
// and 194 takes the low three bytes as a colour. 198 makes no call, so four records leave three
// entries.
TEST_F(ProxyGraphics, TrueColourMethods)
{
    GrStreamBuilder s;
    // 197 << 24 is about 3.3 billion, more than a signed 32-bit number holds, so the shift is done
    // in 64 bits.
    s.begin(22).int32(OdInt64(197) << 24).end();
    s.begin(22).int32(OdInt64(198) << 24 | 5).end();
    s.begin(22).int32(OdInt64(195) << 24 | 3).end();
    s.begin(22).int32(OdInt64(194) << 24 | 0x102030).end();
    ASSERT_EQ(decode(s), eOk);
    ASSERT_EQ(draw.ops(), (std::vector<std::string>{"setTrueColor", "setColor", "setTrueColor"}));
    EXPECT_EQ(draw.calls[0].color.colorIndex(), 7);
    EXPECT_EQ(draw.calls[1].value, 3);
    // 0xC2 is 194, the method byte, kept above the colour.
    EXPECT_EQ(draw.calls[2].color.color(), 0xC2102030u);
}

// The two tables differ past their end: a layer index that is too high makes no call, while a
// linetype index that is too high sets a null id.
TEST_F(ProxyGraphics, LayerAndLinetypeIndicesPastTheirTables)
{
    GrStreamBuilder s;
    s.begin(16).int32(0).end();
    s.begin(16).int32(7).end();
    s.begin(18).int32(2).end();
    s.begin(18).int32(9).end();
    ASSERT_EQ(decode(s), eOk);
    ASSERT_EQ(draw.ops(), (std::vector<std::string>{"setLayer", "setLineType", "setLineType"}));
    const auto& ids = draw.traits().ids;
    EXPECT_EQ(ids[0], static_cast<OdDbStub*>(pDb->getLayerZeroId()));
    EXPECT_EQ(ids[1], static_cast<OdDbStub*>(pDb->getLinetypeContinuousId()));
    EXPECT_EQ(ids[2], nullptr);
}

// One code-49 body: n points, the flag byte, the normal when the flag is 0, a marker.
void markerBody(GrStreamBuilder& s, int n, bool withNormal, OdUInt64 marker)
{
    s.int32(n);
    for (int i = 0; i < n; ++i)
        s.point(i, 0, 0);
    // The flag is inverted, 0 meaning that a normal follows. Three more bytes fill it up to four.
    s.byte(withNormal ? 0 : 1).byte(0).byte(0).byte(0);
    if (withNormal)
        s.point(0, 0, 1);
    s.int64(marker);
}

// A code-50 record has no count of its polylines; the handler reads bodies until the record is
// used up. The three records give 1 + 3 + 1 calls.
TEST_F(ProxyGraphics, PolylinesWithMarkersRunToTheirRecordEnd)
{
    GrStreamBuilder s;
    s.begin(50);
    // The marker is stored in 64 bits but passed on as its low 32, so 0x100000007 arrives as 7.
    markerBody(s, 2, true, 0x100000007ull);
    s.end();
    s.begin(50);
    markerBody(s, 2, false, 8);
    markerBody(s, 3, true, 9);
    markerBody(s, 1, false, 10);
    s.end();
    s.begin(49);
    markerBody(s, 2, false, 11);
    s.end();
    ASSERT_EQ(decode(s), eOk);
    ASSERT_EQ(draw.calls.size(), 5u);
    const OdInt32 markers[] = {7, 8, 9, 10, 11};
    const bool normals[] = {true, false, true, false, false};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draw.calls[i].value, markers[i]);
        EXPECT_EQ(draw.calls[i].hasNormal, normals[i]);
    }
}

// A count of 0 or below draws nothing, so both calls come from the last record. Dot i lies at
// start + i * step, here (1,0,0) and (1,2,0), and is drawn as a line whose two ends are the same
// point.
TEST_F(ProxyGraphics, RowOfDots)
{
    GrStreamBuilder s;
    s.begin(43).int32(0).point(0, 0, 0).point(1, 0, 0).end();
    s.begin(43).int32(-3).point(0, 0, 0).point(1, 0, 0).end();
    s.begin(43).int32(2).point(1, 0, 0).point(0, 2, 0).end();
    ASSERT_EQ(decode(s), eOk);
    ASSERT_EQ(draw.calls.size(), 2u);
    EXPECT_EQ(draw.calls[0].points, (std::vector<OdGePoint3d>{{1, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(draw.calls[1].points, (std::vector<OdGePoint3d>{{1, 2, 0}, {1, 2, 0}}));
}

// The first pop finds nothing pushed and must not reach the geometry, or it would take a transform
// of the caller's. Of the 40 pushes one is popped by the stream and 39 by the decoder at the end.
TEST_F(ProxyGraphics, TransformsLeftPushedArePoppedAndAStrayPopIsSkipped)
{
    GrStreamBuilder s;
    s.begin(31).end();
    for (int i = 0; i < 40; ++i)
        s.begin(30).point(0, 0, 1).end();
    s.begin(31).end();
    ASSERT_EQ(decode(s), eOk);
    EXPECT_EQ(geometry().depth, 0);
    EXPECT_EQ(geometry().pops, 40);
    EXPECT_EQ(draw.calls.front().op, "push");
}

// Codes 29, 39, 40, 41, 46 and 47 each push one transform, and the broken polyline then ends the
// decoding. All six must be popped although the error is passed on.
TEST_F(ProxyGraphics, EveryPushKindCountsAndIsPoppedAfterAnError)
{
    GrStreamBuilder s;
    s.begin(29);
    // Indices 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix, so this is the identity.
    for (int i = 0; i < 16; ++i)
        s.real(i % 5 == 0 ? 1.0 : 0.0);
    s.end();
    s.begin(39).int32(0).real(1).real(2).end();
    s.begin(40).int32(0).real(1).real(2).end();
    s.begin(41).int32(0).end();
    s.begin(46).int32(0).point(1, 2, 3).end();
    s.begin(47).int32(0).point(1, 2, 3).end();
    s.begin(6).int32(5).end();  // points missing
    EXPECT_EQ(decode(s), eEndOfFile);
    EXPECT_EQ(geometry().pops, 6);
    EXPECT_EQ(geometry().depth, 0);
}

TEST_F(ProxyGraphics, CodesOutsideTheTableAreSkippedBySize)
{
    GrStreamBuilder s;
    s.begin(200).int32(1).int32(2).end();
    // The code is compared as an unsigned number, which turns -1 into the largest value and lets
    // one upper limit cover negative codes. 52 is the first code past the table.
    s.begin(-1).end();
    s.begin(52).end();
    s.begin(14).int32(5).end();
    ASSERT_EQ(decode(s), eOk);
    ASSERT_EQ(draw.ops(), std::vector<std::string>{"setColor"});
}

TEST_F(ProxyGraphics, AHandlerNeverReadsTheNextRecord)
{
    // A colour record whose size leaves out its value: the value is not taken
    // from the circle after it.
    GrStreamBuilder s;
    // A size of 8 is the header alone, the least the decoder accepts.
    s.begin(14).end(8);
    s.begin(14).int32(9).end();
    EXPECT_EQ(decode(s), eEndOfFile);
    EXPECT_TRUE(draw.calls.empty());

    // Bytes a handler leaves unread are skipped.
    GrStreamBuilder t;
    // The handler takes the 4; the next record is found from the size, 20, not from where the
    // handler stopped.
    t.begin(14).int32(4).int32(99).int32(99).end();
    t.begin(14).int32(5).end();
    ASSERT_EQ(decode(t), eOk);
    ASSERT_EQ(draw.calls.size(), 2u);
    EXPECT_EQ(draw.calls[1].value, 5);
}

// A damaged stream, the error it must give and the number of calls that must remain from the
// records before the damage. make is a plain function pointer, which a lambda without captures
// converts to.
struct BadStream {
    const char* name;
    GrStreamBuilder (*make)();
    OdResult want;
    std::size_t drawnBefore;
};

// A valid record placed first in each damaged stream; its one call shows that earlier drawing is
// kept.
GrStreamBuilder goodColour()
{
    GrStreamBuilder s;
    s.begin(14).int32(1).end();
    return s;
}

// Header 8, value 4 and filler 88 make the true size 100, so 101 is the smallest size that reaches
// past the stream.
GrStreamBuilder withRecordSize(OdInt64 size)
{
    GrStreamBuilder s = goodColour();
    // 100 bytes from this record on
    s.begin(14).int32(2).raw(std::vector<OdUInt8>(88).data(), 88).end(size);
    return s;
}

const BadStream kBadStreams[] = {
    {"record size 0", [] { return withRecordSize(0); }, eEndOfFile, 1},
    {"record size 7", [] { return withRecordSize(7); }, eEndOfFile, 1},
    {"record size 2^31", [] { return withRecordSize(OdInt64(1) << 31); }, eEndOfFile, 1},
    {"record size one past the stream", [] { return withRecordSize(101); }, eEndOfFile, 1},
    {"a header cut short",
     [] {
         // Four bytes remain where a header needs eight.
         GrStreamBuilder s = goodColour();
         s.int32(12);
         return s;
     },
     eEndOfFile, 1},
    {"polyline count 2^31 - 1",
     [] {
         // At 24 bytes a point this count asks for some 51 GB. It must be held against the
         // record's length before memory is requested, as the expected error is the end of data
         // and not a lack of memory.
         GrStreamBuilder s = goodColour();
         s.begin(6).int32(0x7FFFFFFF).point(0, 0, 0).end();
         return s;
     },
     eEndOfFile, 1},
    {"polygon count 2^31 - 1",
     [] {
         GrStreamBuilder s = goodColour();
         s.begin(7).int32(0x7FFFFFFF).point(0, 0, 0).end();
         return s;
     },
     eEndOfFile, 1},
    {"negative polyline count",
     [] {
         GrStreamBuilder s = goodColour();
         s.begin(6).int32(-1).end();
         return s;
     },
     eEndOfFile, 1},
    {"shell face list naming vertex 10 of 4",
     [] {
         // The list is a loop of three vertices, 0, 1 and 10, of which the last must be below 4.
         GrStreamBuilder s = goodColour();
         s.begin(9).int32(4).point(0, 0, 0).point(1, 0, 0).point(1, 1, 0).point(0, 1, 0);
         s.int32(4).int32(3).int32(0).int32(1).int32(10).end();
         return s;
     },
     eEndOfFile, 1},
    {"shell loop count running past the list",
     [] {
         // After the first loop, -4 announces four more indices, but the five entries are used up.
         GrStreamBuilder s = goodColour();
         s.begin(9).int32(4).point(0, 0, 0).point(1, 0, 0).point(1, 1, 0).point(0, 1, 0);
         s.int32(5).int32(3).int32(0).int32(1).int32(2).int32(-4).end();
         return s;
     },
     eEndOfFile, 1},
    {"shell loop count of the least 32-bit value",
     [] {
         // -2^31 has no positive counterpart in 32 bits, so negating it to get the loop's length
         // would overflow.
         GrStreamBuilder s = goodColour();
         s.begin(9).int32(1).point(0, 0, 0).int32(1).int32(OdInt64(-2147483647) - 1).end();
         return s;
     },
     eEndOfFile, 1},
    {"mesh rows x columns overflowing 32 bits",
     [] {
         // 65536 x 65537 is 2^32 + 65536, which 32 bits would cut down to 65536.
         GrStreamBuilder s = goodColour();
         s.begin(8).int32(0x10000).int32(0x10001).point(0, 0, 0).end();
         return s;
     },
     eEndOfFile, 1},
    {"narrow text without a terminator",
     [] {
         GrStreamBuilder s = goodColour();
         s.begin(10).point(0, 0, 0).point(0, 0, 1).point(1, 0, 0).real(1).real(1).real(0);
         s.raw("abcd", 4).end();
         s.begin(14).int32(0).end();  // a zero after the record is not its terminator
         return s;
     },
     eEndOfFile, 1},
    {"wide text without a terminator",
     [] {
         GrStreamBuilder s = goodColour();
         s.begin(36).point(0, 0, 0).point(0, 0, 1).point(1, 0, 0).real(1).real(1).real(0);
         s.raw(u"abcd", 8).end();
         s.begin(14).int32(0).end();
         return s;
     },
     eEndOfFile, 1},
    {"image width x height past the record",
     [] {
         // 65536 x 65536 is exactly 2^32, which 32 bits would cut to 0 and make look like an empty
         // image that fits.
         GrStreamBuilder s = goodColour();
         s.begin(42).int32(0x10000).int32(0x10000).int32(0).end();
         return s;
     },
     eEndOfFile, 1},
    {"polygon counts whose sum overflows 32 bits",
     [] {
         // The sum is 4294967294, which as a signed 32-bit number would be -2 and pass for a small
         // count.
         GrStreamBuilder s = goodColour();
         s.begin(48).int32(2).int32(0).int32(0).point(0, 0, 0).point(0, 0, 0);
         s.int32(0x7FFFFFFF).int32(0x7FFFFFFF).point(0, 0, 0).end();
         return s;
     },
     eEndOfFile, 1},
    {"code-33 data followed by fewer than three bytes",
     [] {
         GrStreamBuilder s = goodColour();
         s.begin(33).int32(4).int32(0).byte(0).byte(0).end();
         return s;
     },
     eEndOfFile, 1},
    {"code-33 embedded polyline data short",
     [] {
         // This error comes from reading the embedded data, not from the stream around it, so its
         // code differs from the other rows.
         GrStreamBuilder s = goodColour();
         s.begin(33).int32(1).byte(0).byte(0).byte(0).byte(0).end();
         return s;
     },
     eDwgObjectImproperlyRead, 1},
    {"true colour cut after two bytes",
     [] {
         GrStreamBuilder s = goodColour();
         s.begin(22).byte(1).byte(2).end();
         return s;
     },
     eEndOfFile, 1},
};

TEST_F(ProxyGraphics, BadStreamsFailAtTheirRecordAndKeepWhatCameBefore)
{
    for (const auto& c : kBadStreams) {
        SCOPED_TRACE(c.name);
        // The log would otherwise still hold the call of the case before.
        draw.calls.clear();
        const GrStreamBuilder s = c.make();
        EXPECT_EQ(decode(s), c.want);
        EXPECT_EQ(draw.calls.size(), c.drawnBefore);
        EXPECT_EQ(geometry().depth, 0);
    }
}

// NaN, infinities and numbers too small for the normal range read as 0. The zero is also written
// back into the buffer, which is why the decoder hands its handlers a copy.
TEST(GrDataDrawerReads, NonFiniteDoublesReadAsZeroAndAreZeroedInTheBuffer)
{
    GrStreamBuilder s;
    s.real(std::numeric_limits<double>::quiet_NaN()).real(2.5).real(-std::numeric_limits<double>::infinity());
    s.real(std::numeric_limits<double>::denorm_min());
    GrDataDrawer drawer(s.bytes.data(), s.bytes.size(), nullptr);
    EXPECT_EQ(drawer.readPoint3d(), OdGePoint3d(0.0, 2.5, 0.0));
    EXPECT_EQ(drawer.readDouble(), 0.0);
    const double* stored = reinterpret_cast<const double*>(s.bytes.data());
    EXPECT_EQ(stored[0], 0.0);
    EXPECT_EQ(stored[1], 2.5);
    EXPECT_EQ(stored[2], 0.0);
    // 0.0 and -0.0 compare equal, so the sign is checked apart: negative infinity must become
    // plain zero.
    EXPECT_FALSE(std::signbit(stored[2]));
    EXPECT_EQ(stored[3], 0.0);
}

// The terminator counts, and the total is rounded up to a multiple of 4: 4 bytes and a zero take
// 8, 3 and a zero take 4. Wide units are two bytes, so "ab" needs 6 and takes 8.
TEST(GrDataDrawerReads, StringsTakeTheirPaddedSize)
{
    struct Case {
        const char* name;
        bool wide;
        std::string text;
        OdUInt64 want;
    };
    const Case cases[] = {
        {"narrow of 5 bytes", false, "abcde", 8},
        {"narrow of 3 bytes", false, "abc", 4},
        {"narrow of 4 bytes", false, "abcd", 8},
        {"empty narrow", false, "", 4},
        {"wide of 3 units", true, "abc", 8},
        {"wide of 2 units", true, "ab", 8},
        {"wide of 1 unit", true, "a", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GrStreamBuilder s;
        if (c.wide)
            s.wide(std::u16string(c.text.begin(), c.text.end()));
        else
            s.narrow(c.text);
        // A value behind the padding; reading it back as -1 shows that the string ended at the
        // right place.
        s.int32(-1);
        GrDataDrawer drawer(s.bytes.data(), s.bytes.size(), nullptr);
        if (c.wide)
            EXPECT_EQ(drawer.readWideString(), OdString(std::u16string(c.text.begin(), c.text.end()).c_str()));
        else
            EXPECT_EQ(drawer.readNarrowBytes(), c.text);
        EXPECT_EQ(drawer.m_stream.tell(), c.want);
        EXPECT_EQ(drawer.readInt32(), -1);
    }
}

// From position 4 of 8, a step of -5 or +5 would leave the stream; it fails and the position stays
// at 4. A step to 8, the very end, is allowed, and an optional read there gives 0 instead of an
// error.
TEST(GrDataDrawerReads, SeeksOutsideTheStreamFailAndStay)
{
    OdUInt8 bytes[8] = {};
    GrDataDrawer drawer(bytes, 8, nullptr);
    drawer.readInt32();
    EXPECT_EQ(odErrorCodeOf([&] { drawer.m_stream.seek(-5, OdDb::kSeekFromCurrent); }), eEndOfFile);
    EXPECT_EQ(odErrorCodeOf([&] { drawer.m_stream.seek(5, OdDb::kSeekFromCurrent); }), eEndOfFile);
    EXPECT_EQ(drawer.m_stream.tell(), 4u);
    EXPECT_EQ(drawer.m_stream.seek(4, OdDb::kSeekFromCurrent), 8u);
    EXPECT_TRUE(drawer.m_stream.isEof());
    EXPECT_EQ(drawer.m_stream.readOptionalInt32(), 0);
}

}  // namespace
