/*
 * Pins down the byte layout the xdata iterators read and write: one byte holding the group code
 * less 1000, then a value whose size follows from that code. Setters write at the current position
 * without moving it, appending at the end of the data or replacing the item found there, and
 * advance() then steps over whatever is stored. The older, R21 and R12 iterators share this
 * protocol and differ in how values are encoded; the R12 one is also given a file context to turn
 * names and handles into table indexes.
 */
#include "db/iterators/OdR12FileContext.h"
#include "db/iterators/OdXDataIteratorImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Each value is narrowed to one byte, so callers keep to 0..255.
OdBinaryData xdataBytes(std::initializer_list<int> values)
{
    OdBinaryData data;
    for (int v : values)
        data.append(OdUInt8(v));
    return data;
}

std::vector<int> xdataContents(const OdBinaryData& data)
{
    return std::vector<int>(data.begin(), data.end());
}

TEST(OdXDataIterator, BraceItemsReadAndWriteOneByte)
{
    OdBinaryData data = xdataBytes({2, 0, 2, 7});
    OdXDataIteratorImpl it;
    it.setData(&data);
    EXPECT_EQ(it.getString(), OdString(u"{"));
    it.advance();
    EXPECT_EQ(it.getString(), OdString(u"}"));

    OdBinaryData written;
    OdXDataR21IteratorImpl w;
    w.setData(&written);
    // Just the text that is exactly a closing brace is stored as 1 here; the empty text and "x}"
    // both become 0, the byte of an opening brace.
    const char16_t* texts[] = {u"}", u"{", u"", u"x}"};
    for (const char16_t* t : texts) {
        w.setString(1002, OdString(t));
        w.advance();
    }
    EXPECT_EQ(xdataContents(written), (std::vector<int>{2, 1, 2, 0, 2, 0, 2, 0}));
}

TEST(OdXDataIterator, DoublesWithExponentAllZeroOrAllOneReadAsZero)
{
    const double kept[] = {1.5, -2.25e300, 4.9e-300};
    // In order: minus zero, the smallest denormal, infinity, a quiet NaN and a signalling NaN.
    const OdUInt64 zeroed[] = {0x8000000000000000ull, 0x0000000000000001ull, 0x7FF0000000000000ull,
        0xFFF8000000000000ull, 0x7FF0000000000001ull};
    OdBinaryData data;
    OdXDataIteratorImpl it;
    it.setData(&data);
    for (double d : kept) {
        it.setDouble(1040, d);
        // The + 1 steps over the code byte. Comparing bits rather than values would also catch a
        // change that == does not see.
        EXPECT_EQ(std::memcmp(&d, data.getPtr() + it.position() + 1, 8), 0);  // stored unchanged
        const double back = it.getDouble();
        EXPECT_EQ(std::memcmp(&back, &d, 8), 0);
        it.advance();
    }
    for (OdUInt64 bits : zeroed) {
        double d;
        std::memcpy(&d, &bits, 8);
        it.setPoint3d(1010, OdGePoint3d(d, 3.0, d));
        const OdGePoint3d p = it.getPoint3d();
        EXPECT_EQ(p.x, 0.0);
        EXPECT_EQ(p.y, 3.0);
        EXPECT_EQ(p.z, 0.0);
        // Minus zero also equals 0.0, so the sign needs a check of its own.
        EXPECT_FALSE(std::signbit(p.x));
        it.advance();
    }
}

TEST(OdXDataIterator, HandlesAreStoredMostSignificantByteFirst)
{
    OdBinaryData data;
    OdXDataIteratorImpl it;
    it.setData(&data);
    it.setHandle(1005, 0x12AB3);
    // 0x12AB3 ends in the bytes 01 2A B3 after five zero bytes. Int16 values and string lengths go
    // the other way, low byte first.
    EXPECT_EQ(xdataContents(data), (std::vector<int>{5, 0, 0, 0, 0, 0, 0x01, 0x2A, 0xB3}));
    EXPECT_EQ(it.getHandle(), 0x12AB3u);
}

TEST(OdXDataIterator, SizesOfTheOlderEncoding)
{
    OdBinaryData data;
    OdXDataIteratorImpl it;
    it.setData(&data);
    it.setInt16(1070, -3);
    EXPECT_EQ(it.valueSize(), 2);
    it.advance();
    it.setPoint3d(1010, OdGePoint3d(1, 2, 3));
    EXPECT_EQ(it.valueSize(), 24);
    it.advance();
    it.setInt32(1071, 7);
    it.advance();
    it.setString(1000, OdString(u"abc"));
    it.advance();
    // Code byte plus value for each item: 2 for the int16, 24 for the point, 4 for the int32, and
    // for "abc" three bytes ahead of the text plus three characters.
    EXPECT_EQ(data.size(), 3u + 25u + 5u + 7u);

    it.rewind();
    EXPECT_EQ(it.groupCode(), 1070);
    EXPECT_EQ(it.getInt16(), -3);
    it.advance();
    it.advance();
    EXPECT_EQ(it.getInt32(), 7);
    it.advance();
    EXPECT_EQ(it.getString(), OdString(u"abc"));
    it.advance();
    EXPECT_TRUE(it.atEnd());
}

TEST(OdXDataIterator, R21StringsAreUnitsWithoutATerminator)
{
    OdBinaryData data;
    OdXDataR21IteratorImpl it;
    it.setData(&data);
    it.setString(1000, OdString(u"ab"));
    // The count is in 16-bit units, not bytes: 2 here, followed by four bytes of text.
    EXPECT_EQ(xdataContents(data), (std::vector<int>{0, 2, 0, 'a', 0, 'b', 0}));
    EXPECT_EQ(it.getString(), OdString(u"ab"));

    OdBinaryData stored = xdataBytes({0, 3, 0, 'x', 0, 'y', 0, 0, 0});
    it.setData(&stored);
    EXPECT_EQ(it.getString(), OdString(u"xy"));  // one stored terminating zero is no text
    // The terminator is dropped from the text but still counts in the size, 2 + 3 * 2 = 8;
    // otherwise advance() would stop two bytes short of the next item.
    EXPECT_EQ(it.valueSize(), 8);
}

TEST(OdXDataIterator, AppendingAndResizingInTheMiddle)
{
    OdBinaryData data;
    OdXDataIteratorImpl it;
    it.setData(&data);
    it.setString(1000, OdString(u"a"));
    // Writing leaves the iterator on the new item, which is why an advance() has to come before
    // the next append.
    EXPECT_EQ(it.position(), 0u);
    it.advance();
    it.setInt16(1070, 0x1234);
    it.rewind();
    // The item grows from 5 bytes to 10, so the int16 behind it has to move from offset 5 to
    // offset 10.
    it.setString(1000, OdString(u"longer"));  // grows in place
    it.advance();
    EXPECT_EQ(it.groupCode(), 1070);
    EXPECT_EQ(it.getInt16(), 0x1234);
    it.rewind();
    it.setString(1000, OdString());  // and shrinks
    it.advance();
    EXPECT_EQ(it.getInt16(), 0x1234);
    EXPECT_EQ(data.size(), 4u + 3u);
}

// A replacement may change the group code along with the size. The bytes behind it close up: the
// 1071 item moves from offset 25 to offset 3.
TEST(OdXDataIterator, ReplacingAnItemByOneOfAnotherSizeKeepsTheNext)
{
    OdBinaryData data;
    OdXDataIteratorImpl it;
    it.setData(&data);
    it.setPoint3d(1010, OdGePoint3d(1, 2, 3));
    it.advance();
    it.setInt32(1071, 99);
    it.rewind();
    it.setInt16(1070, 5);  // 24 bytes become 2
    it.advance();
    EXPECT_EQ(it.groupCode(), 1071);
    EXPECT_EQ(it.getInt32(), 99);
    EXPECT_EQ(data.size(), 3u + 5u);
}

TEST(OdXDataIterator, WritingSharesNothingWithACopyOfTheBlock)
{
    OdBinaryData data = xdataBytes({70, 1, 0});
    const OdBinaryData copy = data;
    OdXDataIteratorImpl it;
    it.setData(&data);
    it.setInt16(1070, 9);
    // The copy was taken before the write, so a write into storage still shared by the two would
    // show up here.
    EXPECT_EQ(xdataContents(copy), (std::vector<int>{70, 1, 0}));
    EXPECT_EQ(xdataContents(data), (std::vector<int>{70, 9, 0}));
}

TEST(OdXDataIterator, R12LayoutUsesTheFileTables)
{
    OdR12FileContext context;
    context.appNames().append(OdString(u"FIRST"));
    context.appNames().append(OdString(u"SECOND"));
    OdBinaryData data;
    OdDwgR12XDataIteratorImpl it;
    it.setContext(&context);
    it.setData(&data);
    it.setString(1001, OdString(u"SECOND"));
    // The name's zero-based index in the table is stored, as two bytes with the low one first.
    EXPECT_EQ(xdataContents(data), (std::vector<int>{1, 1, 0}));
    it.advance();
    // A name the table lacks is stored as index 0, and so is an empty one, giving the same bytes
    // as the table's first entry.
    it.setString(1001, OdString(u"MISSING"));
    it.advance();
    it.setString(1001, OdString());
    it.advance();
    it.setHandle(1003, 0);
    EXPECT_EQ(xdataContents(data), (std::vector<int>{1, 1, 0, 1, 0, 0, 1, 0, 0, 3, 0, 0}));

    it.rewind();
    // Writing the name did not mark its entry as used; reading it back does.
    EXPECT_FALSE(context.appNames().isUsed(1));
    EXPECT_EQ(it.getString(), OdString(u"SECOND"));
    EXPECT_TRUE(context.appNames().isUsed(1));

    OdBinaryData past = xdataBytes({1, 2, 0});  // index equal to the table's length
    it.setData(&past);
    EXPECT_EQ(odErrorCodeOf([&] { it.getString(); }), eInvalidIndex);
}

TEST(OdXDataIterator, R12StringsAreCutAt255Bytes)
{
    OdR12FileContext context;
    OdBinaryData data;
    OdDwgR12XDataIteratorImpl it;
    it.setContext(&context);
    it.setData(&data);
    const OdString text(std::string(300, 'q').c_str());
    it.setString(1000, text);
    // The length field is a single byte, so 300 characters are cut to 255 and the setter does not
    // throw.
    ASSERT_EQ(data.size(), 1u + 1u + 255u);
    EXPECT_EQ(data[1], 255);
    EXPECT_EQ(it.getString(), OdString(std::string(255, 'q').c_str()));
}

TEST(OdXDataIterator, AppNameTable)
{
    OdR12AppNameTable table;
    table.append(OdString(u"Acme"));
    EXPECT_EQ(table.indexOf(OdString(u"Acme")), 0);
    EXPECT_EQ(table.indexOf(OdString(u"ACME")), -1);  // exact comparison
    // The table reports a miss as -1; it is the iterator that turns this into a stored index of 0.
    EXPECT_EQ(table.indexOf(OdString()), -1);
    EXPECT_THROW(table.nameAt(1), OdError_InvalidIndex);
    EXPECT_THROW(table.nameAt(-1), OdError_InvalidIndex);
}

// One damaged item, given from its code byte on, and the error that stepping over it must raise.
struct XDataBadBlock {
    const char* name;
    std::vector<int> bytes;
    int layout;  // 0 pre-R21, 1 R21
    OdResult code;
};
// Lengths are low byte first: FF 7F is 32767, and FE FF taken as a signed 16-bit number is -2. A
// length is tested against the bytes that remain before it is used.
const XDataBadBlock kXDataBadBlocks[] = {
    {"code 1006 has no value layout", {6, 0, 0}, 0, eWrongValueType},
    {"string length 0x7FFF with 10 bytes left", {0, 0xFF, 0x7F, 45, 1, 2, 3, 4, 5, 6, 7}, 0, eInvalidIndex},
    {"negative string length", {0, 0xFE, 0xFF, 45}, 0, eInvalidIndex},
    {"R21 count 0xFFFF with 4 bytes left", {0, 0xFF, 0xFF, 1, 2}, 1, eInvalidIndex},
    {"length field cut short", {0, 5}, 0, eInvalidIndex},
    {"double cut short", {40, 1, 2, 3}, 0, eInvalidIndex},
    {"binary chunk longer than the data", {4, 9, 1, 2}, 0, eInvalidIndex},
};

TEST(OdXDataIterator, DamagedItemsThrowAndReadNothingPastTheData)
{
    for (const auto& c : kXDataBadBlocks) {
        SCOPED_TRACE(c.name);
        OdBinaryData data;
        for (int b : c.bytes)
            data.append(OdUInt8(b));
        OdXDataIteratorImpl older;
        OdXDataR21IteratorImpl newer;
        // The reference binds to the chosen object itself, so the calls below reach the R21
        // overrides when newer is picked.
        OdXDataIteratorImpl& it = c.layout == 0 ? older : newer;
        it.setData(&data);
        EXPECT_EQ(odErrorCodeOf([&] { it.advance(); }), c.code);
        // Both calls must meet the same item, wherever the failed advance() left the position.
        it.rewind();
        EXPECT_EQ(odErrorCodeOf([&] { it.valueSize(); }), c.code);
        EXPECT_EQ(data.size(), c.bytes.size());
    }
}

TEST(OdXDataIterator, GroupCodeAtTheEndAndRangeEnd)
{
    OdBinaryData data = xdataBytes({70, 1, 0, 70, 2, 0});
    OdXDataIteratorImpl it;
    // The range covers just the first item, so its end is reached while the data still goes on.
    it.setData(&data, 0, 3);
    it.advance();
    EXPECT_TRUE(it.atRangeEnd());
    EXPECT_FALSE(it.atEnd());
    it.setData(&data, 3);
    it.advance();
    EXPECT_TRUE(it.atEnd());
    EXPECT_THROW(it.groupCode(), OdError_InvalidIndex);

    // An iterator that was never given data counts as being at both ends.
    OdXDataIteratorImpl none;
    EXPECT_TRUE(none.atEnd());
    EXPECT_TRUE(none.atRangeEnd());

    // An item that runs past the range end does not fit its block.
    it.setData(&data, 0, 2);
    EXPECT_EQ(odErrorCodeOf([&] { it.valueSize(); }), eInvalidIndex);
}

TEST(OdXDataIterator, WritersRefuseLengthsTheLayoutCannotStore)
{
    OdBinaryData data = xdataBytes({70, 1, 0});
    OdXDataIteratorImpl it;
    // Starting at the end of the data makes the setters below append.
    it.setData(&data, 3);
    OdBinaryData chunk;
    chunk.resize(256);
    EXPECT_EQ(odErrorCodeOf([&] { it.setBytes(1004, chunk); }), eInvalidInput);
    // 40000 is above 32767, the largest length the signed 16-bit field holds; for the chunk above
    // the limit is the 255 of a one-byte length.
    const OdString narrow(std::string(40000, 'n').c_str());
    EXPECT_EQ(odErrorCodeOf([&] { it.setString(1000, narrow); }), eInvalidInput);
    // A refused write leaves no partial item behind, not even its code byte.
    EXPECT_EQ(data.size(), 3u);
    chunk.resize(255);
    it.setBytes(1004, chunk);
    EXPECT_EQ(it.getBytes().size(), 255u);
}

}  // namespace
