/*
 * Checks walking, writing and conversion of extended-data blocks by comparing whole byte arrays
 * with lists worked out by hand. Most tests start from one two-block sample or from a few
 * hand-written bytes, run a block walker or a conversion over them and compare what is left in the
 * buffer. Failures are checked by error code, and where a throw must leave the buffer alone its
 * bytes are compared again afterwards.
 */
#include "db/core/OdDbXDataBuffer.h"

#include "db/iterators/OdXDataIteratorImpl.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each value is cut to its low byte, so the lists can mix numbers and character literals without
// casts.
OdBinaryData bufferBytes(std::initializer_list<int> values)
{
    OdBinaryData data;
    for (int v : values)
        data.append(OdUInt8(v));
    return data;
}

// The bytes are widened to int so that they compare with plain lists and a failed comparison
// prints numbers.
std::vector<int> bufferContents(const OdBinaryData& data)
{
    return std::vector<int>(data.begin(), data.end());
}

// A name-form buffer of the older encoding holding "AB" with 1070 = 0x0102 and "C"
// with 1000 "x".
OdDbXDataBuffer twoBlocks()
{
    OdDbXDataBuffer buffer;
    buffer.m_bOlder = 1;
    // The first block takes 2 + 2 + 2 + 3 = 9 bytes (name length, name, data size, data) and the
    // second 2 + 1 + 2 + 5 = 10, so the blocks start at 0 and 9 and the array ends at 19. An
    // item's code byte is its group code less 1000: 70 for 1070, 0 for 1000.
    buffer.m_data = bufferBytes({2, 0, 'A', 'B', 3, 0, 70, 2, 1,  //
                                 1, 0, 'C', 5, 0, 0, 1, 0, 45, 'x'});
    return buffer;
}

class XDataBuffer : public testing::Test {
protected:
    // The services member is constructed before this body and destroyed after the destructor's, so
    // both calls run while the fake services exist.
    XDataBuffer() { OdResBuf::rxInit(); }
    ~XDataBuffer() override { OdResBuf::rxUninit(); }
    FakeSystemServices toolkit;
};

TEST_F(XDataBuffer, BlocksAreReadInOrderWithTheirNamesAndData)
{
    OdDbXDataBuffer buffer = twoBlocks();
    OdDbXDataBlock block(&buffer);
    ASSERT_TRUE(block.next());
    EXPECT_EQ(block.app().name(), OdString(u"AB"));
    EXPECT_EQ(bufferContents(block.dataCopy()), (std::vector<int>{70, 2, 1}));
    EXPECT_EQ(block.position(), 9u);
    ASSERT_TRUE(block.next());
    EXPECT_EQ(block.app().name(), OdString(u"C"));
    EXPECT_EQ(block.dataSize(), 5);
    EXPECT_FALSE(block.next());
    EXPECT_EQ(buffer.blockSize(0), 9u);
    EXPECT_EQ(buffer.blockSize(9), 10u);
    // 19 is the array's length: the end is a valid place to ask about and holds no block.
    EXPECT_EQ(buffer.blockSize(19), 0u);
    EXPECT_FALSE(OdDbXDataBlock(nullptr).next());
}

TEST_F(XDataBuffer, ABlockGivenDataSizeZeroDisappears)
{
    OdDbXDataBuffer buffer = twoBlocks();
    OdDbRegAppRef app(OdString(u"AB"));
    OdDbXDataBlock block(&buffer);
    // Position 0 holds the 9-byte "AB" block. It is erased and nothing takes its place, so there
    // is no data address to give and "C" moves to the front.
    EXPECT_EQ(block.setAppData(app, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(bufferContents(buffer.m_data), (std::vector<int>{1, 0, 'C', 5, 0, 0, 1, 0, 45, 'x'}));
}

TEST_F(XDataBuffer, SetAppDataReplacesTheBlockAtThePositionAndMovesOn)
{
    OdDbXDataBuffer buffer = twoBlocks();
    const OdBinaryData data = bufferBytes({4, 9});
    OdDbRegAppRef app(OdString(u"LONGER"));
    OdDbXDataBlock block(&buffer);
    // The 9-byte block gives way to one of 2 + 6 + 2 + 2 = 12 bytes, so the "C" block shifts from
    // offset 9 to 12, which is also where the position ends.
    block.setAppData(app, 2, data.getPtr(), nullptr);
    EXPECT_EQ(block.position(), 12u);
    EXPECT_EQ(bufferContents(buffer.m_data),
              (std::vector<int>{6, 0, 'L', 'O', 'N', 'G', 'E', 'R', 2, 0, 4, 9,  //
                                1, 0, 'C', 5, 0, 0, 1, 0, 45, 'x'}));
    // Data taken from the buffer itself is copied before the buffer moves.
    OdDbXDataBlock again(&buffer);
    // After this step data() points into the buffer's own array, at offset 2 + 6 + 2 = 10.
    again.next();
    OdDbRegAppRef same(OdString(u"LONGER"));
    OdDbXDataBlock at(&buffer);
    at.setAppData(same, 2, again.data(), nullptr);
    // Name and size are the same as before, so the length stays 12 + 10 = 22.
    EXPECT_EQ(bufferContents(buffer.m_data).size(), 22u);
    EXPECT_EQ(buffer.m_data[10], 4);
}

TEST_F(XDataBuffer, TheFirstBlockFixesTheApplicationForm)
{
    OdDbXDataBuffer buffer;
    // The buffer is still empty, so this preset does not bind: a first write without a database
    // turns it to the name form.
    buffer.m_appForm = OdDbXDataBuffer::kById;
    const OdBinaryData data = bufferBytes({0, 1, 0, 'a'});
    OdDbRegAppRef app(OdString(u"N"));
    OdDbXDataBlock(&buffer).setAppData(app, 4, data.getPtr(), nullptr);
    EXPECT_EQ(buffer.m_appForm, OdDbXDataBuffer::kByName);
    // 2 + 1 + 2 + 4 bytes; an id form block would have a pointer in place of the name and its
    // length.
    EXPECT_EQ(buffer.blockSize(0), 9u);
}

TEST_F(XDataBuffer, AnApplicationWithoutNameIsRefused)
{
    OdDbXDataBuffer buffer = twoBlocks();
    const OdDbXDataBuffer before = twoBlocks();
    const OdBinaryData data = bufferBytes({0, 1, 0, 'a'});
    OdDbRegAppRef unnamed{OdString()};
    // The refusal has to come before the block at position 0 is touched, which the comparison
    // below shows.
    EXPECT_EQ(odErrorCodeOf([&] { OdDbXDataBlock(&buffer).setAppData(unnamed, 4, data.getPtr(), nullptr); }),
              eUnknownApplication);
    EXPECT_EQ(bufferContents(buffer.m_data), bufferContents(before.m_data));
}

TEST_F(XDataBuffer, ConversionChangesTheEncodingAndKeepsTheItems)
{
    OdDbXDataBuffer buffer = twoBlocks();
    buffer.convert(false, nullptr);
    EXPECT_EQ(buffer.m_bOlder, 0);
    // Only the string item differs. The older form has a code page byte and narrow characters (45,
    // 'x'), the newer one 16-bit characters ('x', 0). With one character both take 5 bytes, so the
    // data sizes happen to stay equal.
    EXPECT_EQ(bufferContents(buffer.m_data), (std::vector<int>{2, 0, 'A', 'B', 3, 0, 70, 2, 1,  //
                                                               1, 0, 'C', 5, 0, 0, 1, 0, 'x', 0}));
    const std::vector<int> newer = bufferContents(buffer.m_data);
    buffer.convert(false, nullptr);  // twice to one encoding changes nothing
    EXPECT_EQ(bufferContents(buffer.m_data), newer);
    buffer.convert(true, nullptr);
    EXPECT_EQ(bufferContents(buffer.m_data), bufferContents(twoBlocks().m_data));
}

TEST_F(XDataBuffer, OlderEncodingSizesOfShortAndPointItems)
{
    // 1070 has 2 data bytes and 1010 has 24.
    OdDbXDataBuffer buffer;
    OdBinaryData data;
    // The items are written in the newer encoding, which agrees with the flag of a fresh buffer
    // (m_bOlder 0); otherwise the conversion below would misread them.
    OdXDataR21IteratorImpl writer;
    writer.setData(&data);
    writer.setInt16(1070, 5);
    writer.advance();
    writer.setPoint3d(1010, OdGePoint3d(1, 2, 3));
    writer.advance();
    OdDbRegAppRef app(OdString(u"P"));
    OdDbXDataBlock(&buffer).setAppData(app, OdUInt16(data.size()), data.getPtr(), nullptr);
    buffer.convert(true, nullptr);
    OdDbXDataBlock block(&buffer);
    ASSERT_TRUE(block.next());
    // Each item is a code byte and its value, so the 1070 item fills bytes 0 to 2 and the 1010
    // item starts at 3.
    EXPECT_EQ(block.dataSize(), 1 + 2 + 1 + 24);
    EXPECT_EQ(block.data()[0], 70);
    EXPECT_EQ(block.data()[3], 10);
}

struct DamagedBuffer {
    const char* name;
    OdUInt8 appForm;
    std::vector<int> bytes;
    // The code conversion must throw; what a plain walk must give is derived from it in the test.
    OdResult want;
};

const DamagedBuffer kDamagedBuffers[] = {
    {"name form header cut after 1 of its 2 bytes", OdDbXDataBuffer::kByName, {2}, eInvalidIndex},
    {"name longer than the bytes left", OdDbXDataBuffer::kByName, {9, 0, 'A'}, eInvalidIndex},
    {"data size cut after the name", OdDbXDataBuffer::kByName, {1, 0, 'A', 3}, eInvalidIndex},
    {"data size larger than the bytes left", OdDbXDataBuffer::kByName, {1, 0, 'A', 4, 0, 70, 1, 0}, eInvalidIndex},
    {"id form header cut after 6 of its 10 bytes", OdDbXDataBuffer::kById, {0, 0, 0, 0, 0, 0}, eInvalidIndex},
    {"older item with code byte 6 (class 0)", OdDbXDataBuffer::kByName, {1, 0, 'A', 2, 0, 6, 0}, eWrongValueType},
    {"string length 0x7FFF with 10 bytes left", OdDbXDataBuffer::kByName,
     {1, 0, 'A', 13, 0, 0, 0xFF, 0x7F, 45, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, eInvalidIndex},
};

TEST_F(XDataBuffer, DamagedBuffersThrowAndStayAsTheyWere)
{
    for (const DamagedBuffer& c : kDamagedBuffers) {
        SCOPED_TRACE(c.name);
        OdDbXDataBuffer buffer;
        buffer.m_appForm = c.appForm;
        buffer.m_bOlder = 1;
        for (int b : c.bytes)
            buffer.m_data.append(OdUInt8(b));
        const std::vector<int> before = bufferContents(buffer.m_data);
        EXPECT_EQ(odErrorCodeOf([&] { buffer.convert(false, nullptr); }), c.want);
        EXPECT_EQ(bufferContents(buffer.m_data), before);
        EXPECT_EQ(buffer.m_bOlder, 1);
        // Walking the blocks alone reads no item.
        EXPECT_EQ(odErrorCodeOf([&] {
                      OdDbXDataBlock block(&buffer);
                      while (block.next()) {
                      }
                  }),
                  c.want == eWrongValueType ? eOk : eInvalidIndex);
    }
}

TEST_F(XDataBuffer, ABlockThatOutgrowsItsSizeFieldDoesNotConvert)
{
    // 200 strings of 250 narrow bytes fit the older encoding (50,600 bytes) but not
    // the newer one (over 100,000).
    OdBinaryData data;
    OdXDataIteratorImpl writer;
    writer.setData(&data);
    OdString text;
    for (int i = 0; i < 250; ++i)
        text += u"q";
    for (int i = 0; i < 200; ++i) {
        writer.setString(1000, text);
        writer.advance();
    }
    OdDbXDataBuffer buffer;
    buffer.m_bOlder = 1;
    OdDbRegAppRef app(OdString(u"BIG"));
    // The cast loses nothing, as the older data stays below 65,536 bytes.
    OdDbXDataBlock(&buffer).setAppData(app, OdUInt16(data.size()), data.getPtr(), nullptr);
    const std::vector<int> before = bufferContents(buffer.m_data);
    // The block's data size field has 16 bits and ends at 65,535, so the doubled characters cannot
    // be stored and the conversion gives up before it replaces anything.
    EXPECT_EQ(odErrorCodeOf([&] { buffer.convert(false, nullptr); }), eInvalidInput);
    EXPECT_EQ(bufferContents(buffer.m_data), before);
}

TEST_F(XDataBuffer, SixtyThousandOneByteBlocksAreWalkedToTheEnd)
{
    OdDbXDataBuffer buffer;
    buffer.m_bOlder = 1;
    // A block is 2 + 1 + 2 + 1 = 6 bytes and the array 360,000, so positions must go beyond 16
    // bits although each size field has only 16. The data byte 70 opens a 1070 item whose two
    // value bytes are absent.
    for (int i = 0; i < 60000; ++i) {
        for (int b : {1, 0, int('A'), 1, 0, 70})
            buffer.m_data.append(OdUInt8(b));
    }
    OdDbXDataBlock block(&buffer);
    int count = 0;
    while (block.next())
        ++count;
    EXPECT_EQ(count, 60000);
    // Each block holds a cut item: conversion stops at the first one.
    EXPECT_EQ(odErrorCodeOf([&] { buffer.convert(false, nullptr); }), eInvalidIndex);
}

}  // namespace
