/*
 * Tests the container's writing and reading against each other and against bytes spelled out by
 * hand. The helpers build entries and whole containers in memory with the real writers; tests then
 * damage chosen bytes and check whether loading refuses the file or the lookup stops early. The
 * header swap and the in-place strings are tested on plain arrays, without a file.
 */
#include "document/formats/DrawingFileContainer.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <string>

namespace {

// Reads from the start wherever the position was and leaves it at the end, so a test that checks
// the position must do so first.
Bytes FileBytes(CMemFile& file) {
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// Built by shifts and not by the swap routines, so that expected bytes do not depend on the code
// under test.
Bytes BigEndian32(uint32_t v) {
    return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
            static_cast<uint8_t>(v)};
}

// A container of some data bytes, the given entries and a trailer.
Bytes Container(const Bytes& entries, const Bytes& data = Bytes(10, 0xEE)) {
    // The data in front puts the block at offset 10, so its distance from the end differs from the
    // file's length.
    CMemFile file;
    file.Write(data.data(), static_cast<UINT>(data.size()));
    if (!entries.empty()) file.Write(entries.data(), static_cast<UINT>(entries.size()));
    // The trailer is made from the byte count alone, so entries with broken heads still get a
    // sound trailer.
    WriteTrailer(file, static_cast<uint32_t>(entries.size()));
    return FileBytes(file);
}

Bytes Entries(std::initializer_list<std::pair<const char*, uint32_t>> list) {
    CMemFile file;
    uint32_t running = 0;
    // Each entry holds its own place in the list three times over, 1 1 1 then 2 2 2, which shows
    // which of two equal types was found. Every entry is 16 + 3 = 19 bytes.
    uint8_t value = 1;
    for (const auto& [type, id] : list) {
        const uint8_t data[3] = {value, value, value};
        ++value;
        const auto* t = reinterpret_cast<const uint8_t*>(type);
        // FourCC takes only an array of five characters, so the code is put together here from the
        // pointer's bytes.
        const uint32_t code = (uint32_t{t[0]} << 24) | (uint32_t{t[1]} << 16) | (uint32_t{t[2]} << 8) | t[3];
        WriteResource(file, running, data, sizeof(data), code, id);
    }
    return FileBytes(file);
}

bool LoadBlock(const Bytes& bytes, ResourceBlock& block) {
    // The copy gives CMemFile a buffer it may write to. It ends with this call, but the block
    // keeps bytes of its own, so pointers from Find stay good.
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    return block.Load(file);
}

TEST(DrawingFileContainer, EntryLayoutAndTrailer) {
    CMemFile file;
    uint32_t running = 0;
    const uint8_t data[2] = {0xAB, 0xCD};
    WriteResource(file, running, data, sizeof(data), FourCC("LAYI"), 0x0102);
    EXPECT_EQ(running, 18u);
    const Bytes entry = FileBytes(file);
    // 18 is the 16-byte head plus two data bytes; after the id come the zero byte and a name
    // length of 0.
    const Bytes want = Cat({BigEndian32(18), BigEndian32(2), Text("LAYI"), {0x01, 0x02, 0, 0, 0xAB, 0xCD}});
    EXPECT_EQ(entry, want);

    CMemFile trailerFile;
    WriteTrailer(trailerFile, 18);
    EXPECT_EQ(FileBytes(trailerFile), Cat({BigEndian32(46), BigEndian32(18), Text("RSRC"), BigEndian32(0x00010000),
                                           BigEndian32(28), Text("RBAL"), Text("RPH ")}));
}

TEST(DrawingFileContainer, EmptyMemoryFileWritesNoEntry) {
    CMemFile file;
    CMemFile empty;
    // Starts at 7 and not 0, so that a reset would show as well as an addition.
    uint32_t running = 7;
    WriteResourceFromFile(file, running, empty, FourCC("GRAD"), 128);
    EXPECT_EQ(running, 7u);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(DrawingFileContainer, LookUpComparesIdsAsSixteenBitsAndTakesTheFirstMatch) {
    ResourceBlock block;
    ASSERT_TRUE(LoadBlock(Container(Entries({{"pltt", 128}, {"PATL", 128}, {"PATL", 128}})), block));
    uint32_t size = 0;
    const uint8_t* byShortId = block.Find(FourCC("PATL"), 128, &size);
    // 0x10080 cut to 16 bits is 0x0080, which is 128, so both lookups must give the same address.
    const uint8_t* byLongId = block.Find(FourCC("PATL"), 0x10080, nullptr);
    ASSERT_NE(byShortId, nullptr);
    EXPECT_EQ(byShortId, byLongId);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(byShortId[0], 2);  // the first PATL, not the second
    EXPECT_EQ(block.Find(FourCC("PATL"), 129, nullptr), nullptr);

    CMemFile memory;
    EXPECT_TRUE(block.LoadResourceToFile(memory, FourCC("pltt"), 128));
    EXPECT_EQ(memory.GetPosition(), 0u);
    EXPECT_EQ(FileBytes(memory), (Bytes{1, 1, 1}));
    EXPECT_FALSE(block.LoadResourceToFile(memory, FourCC("DASH"), 128));
    EXPECT_EQ(block.LoadResourceData(FourCC("DASH"), 128, nullptr), nullptr);
}

// The file is 10 data bytes, one entry of 19 and the trailer of 28: 57 bytes, with a distance of
// 47.
TEST(DrawingFileContainer, TrailerConstants) {
    const Bytes good = Container(Entries({{"LAYI", 0}}));
    struct Case {
        const char* name;
        size_t fromEnd;  // where the changed byte lies, counted from the end
        bool accepted;
    };
    const Case cases[] = {
        {"value 4 is not tested", 12, true},     {"RSRC", 20, false},
        {"0x00010000", 14, false},               {"RBAL", 8, false},
        {"RPH ", 4, false},                      {"block longer than its room", 21, false},
        {"distance beyond the file", 25, false}, {"huge distance", 28, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = good;
        // Flipping this bit always changes the byte. The block length's low byte goes from 19 to
        // 83, and 10 + 83 passes the trailer's start at 29; the distance's goes from 47 to 111,
        // more than the file's 57.
        bytes[bytes.size() - c.fromEnd] ^= 0x40;
        ResourceBlock block;
        EXPECT_EQ(LoadBlock(bytes, block), c.accepted);
    }
    ResourceBlock block;
    EXPECT_FALSE(LoadBlock(Bytes(20, 0), block));  // shorter than a trailer
}

TEST(DrawingFileContainer, WalkEndsAtUnsoundEntries) {
    const Bytes entries = Entries({{"LAYI", 0}, {"DASH", 128}});
    struct Case {
        const char* name;
        uint32_t firstLength;
    };
    // Each value fails a different test of the walk: below the 16-byte head, past the 38-byte
    // block, and less than the 19 bytes that its parts need.
    const Case cases[] = {{"length 0", 0}, {"huge length", 0xFFFFFFF0u}, {"shorter than its data", 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes broken = entries;
        const Bytes length = BigEndian32(c.firstLength);
        std::copy(length.begin(), length.end(), broken.begin());
        ResourceBlock block;
        // Load still succeeds, since it judges the trailer and not the entries.
        ASSERT_TRUE(LoadBlock(Container(broken), block));
        EXPECT_EQ(block.Find(FourCC("LAYI"), 0, nullptr), nullptr);
        // The second entry is whole, but its place is known only through the first one's length,
        // so it is lost too.
        EXPECT_EQ(block.Find(FourCC("DASH"), 128, nullptr), nullptr);
    }
}

TEST(DrawingFileContainer, HeaderMapConvertsUnitsByOffset) {
    uint8_t header[kMappedHeaderSize] = {};
    const uint32_t signature = FourCC("QZDC");
    std::memcpy(header, &signature, 4);
    header[4] = 0x30;  // u16 12848
    header[5] = 0x32;
    // 612 is 0x0264 and 792 is 0x0318. Because the map treats them as one unit, they also change
    // places when swapped.
    header[20] = 0x64;  // u16 612 and 792 inside one u32 unit
    header[21] = 0x02;
    header[22] = 0x18;
    header[23] = 0x03;
    // Byte 38 lies between the run that ends there and the next one at 40, so it must stay put.
    header[38] = 0x11;  // raw
    header[414] = 1;    // a point: eight bytes reversed
    SwapFileHeader(header);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 4), "QZDC");
    EXPECT_EQ(header[4], 0x32);
    EXPECT_EQ(header[5], 0x30);
    EXPECT_EQ((Bytes{header[20], header[21], header[22], header[23]}), (Bytes{0x03, 0x18, 0x02, 0x64}));
    EXPECT_EQ(header[38], 0x11);
    EXPECT_EQ(header[421], 1);
    SwapFileHeader(header);
    EXPECT_EQ(header[20], 0x64);  // its own inverse
    EXPECT_EQ(header[414], 1);
}

TEST(DrawingFileContainer, PascalStrings) {
    uint8_t field[40] = {5, 'a', 'b', 'c', 0xA5, 0xAF, 'x', 'y'};
    uint8_t* cursor = field;
    // The two bytes above 0x7F go through the read table, and x and y lie beyond the stored length
    // of 5. The cursor still crosses the whole field of 32.
    EXPECT_STREQ(ReadPString(cursor, 32), "abc\x95\xD8");
    EXPECT_EQ(cursor, field + 32);

    uint8_t bare[8] = {5, 'h', 'e', 'l', 'l', 'o', 'z'};
    cursor = bare;
    EXPECT_STREQ(ReadPString(cursor, 0), "hello");
    // One length byte and five characters; the closing zero falls on bare[5], so the z after the
    // string is not touched.
    EXPECT_EQ(cursor, bare + 6);

    // A stored length beyond its field is cut to the field.
    uint8_t shortField[4] = {200, 'a', 'b', 'c'};
    cursor = shortField;
    // 200 is cut to 4 - 1 = 3 characters, and the zero takes the field's last byte.
    EXPECT_STREQ(ReadPString(cursor, 4), "abc");
    EXPECT_EQ(ReadTableByte(0x41), 0x41);
    EXPECT_EQ(ReadTableByte(0xAF), 0xD8);
}

}  // namespace
