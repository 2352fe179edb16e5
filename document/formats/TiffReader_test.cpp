// The TIFF reader on files written out in the tests, both byte orders: pixels and palettes of
// each kind of image, each compression, strips stored apart, several images in a file, and
// damaged files refused without a crash, a hang or a bitmap left behind.
#include "document/formats/TiffDecompression.h"
#include "document/formats/TiffReader.h"
#include "document/testing/ReadOutcomeTesting.h"
#include "document/testing/TiffTesting.h"
#include "platform/testing/GdiObjectCount.h"

#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

// CMemFile takes a writable pointer, so the const bytes are copied first. The copy is declared
// before the file that reads from it and so outlives it. The image's bitmap passes to the caller,
// who must delete it.
TiffImage ReadTiffBytes(const Bytes& bytes) {
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    return ReadTiffImage(file);
}

// What a decoded DIB section holds: its header, colour table and rows (top row first, row
// padding left out).
struct DibContents {
    // A default DibContents, with zero sizes and no rows, stands for "no image". Tests that index
    // rows or colours therefore assert their size first, or compare the whole vector.
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::vector<RGBQUAD> colours;
    std::vector<Bytes> rows;
};

DibContents Contents(HBITMAP bitmap) {
    DibContents out;
    DIBSECTION section{};
    // GetObject fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
    // returns the smaller size of a BITMAP. Both that and a null handle give empty contents, so a
    // test comparing rows fails instead of reading through a null bits pointer.
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(section), &section) != sizeof(section)) return out;
    out.width = section.dsBmih.biWidth;
    out.height = section.dsBmih.biHeight;
    out.bitCount = section.dsBmih.biBitCount;
    if (out.bitCount <= 8) {
        // The table is sized from the depth alone, 2 entries for 1 bit and 256 for 8 bits, so a
        // test that checks colours.size() is really checking the depth. GetDIBColorTable reads the
        // table of whichever DIB section is selected into the device context, which is why the
        // bitmap is selected below and taken out again before the context is deleted.
        out.colours.resize(size_t{1} << out.bitCount);
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::GetDIBColorTable(dc, 0, static_cast<UINT>(out.colours.size()), out.colours.data());
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    // Rounds up to whole bytes without the DIB's padding to 4: 130 pixels of 1 bit give (130 + 7)
    // / 8 = 17 bytes, and 3 pixels of 24 bits give 9 although the stored row takes 12.
    const size_t rowBytes = (static_cast<size_t>(out.width) * out.bitCount + 7) / 8;
    const auto* bits = static_cast<const uint8_t*>(section.dsBm.bmBits);
    // A bottom-up DIB keeps its lowest row first in memory, so the walk starts at the last stored
    // row. With a height of 2 it takes row 1, the top of the picture, and then row 0.
    for (int r = out.height - 1; r >= 0; --r) {
        const uint8_t* row = bits + static_cast<size_t>(r) * static_cast<size_t>(section.dsBm.bmWidthBytes);
        out.rows.emplace_back(row, row + rowBytes);
    }
    return out;
}

// The decoded image of a file, the bitmap freed.
DibContents Decoded(const Bytes& file, uint16_t* status = nullptr) {
    const TiffImage image = ReadTiffBytes(file);
    if (status != nullptr) *status = image.status;
    // Contents copies the header, colours and pixels out, because the bits go with the bitmap when
    // it is deleted on the next line.
    DibContents out = Contents(image.bitmap);
    if (image.bitmap != nullptr) ::DeleteObject(image.bitmap);
    return out;
}

// With strips one row high the strip splitter yields single rows, top first and unpadded, the same
// form as DibContents::rows.
std::vector<Bytes> Rows(const Bytes& pixels, size_t rowBytes) { return SplitRows(pixels, rowBytes, 1); }

TEST(TiffReader, BothByteOrdersGiveTheSameImage) {
    TiffImageSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.bitsPerSample = 8;
    spec.samplesPerPixel = 3;
    spec.photometric = 2;
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    spec.strips = {pixels};
    // A short inline value and a rational make the byte order matter in the entries too.
    spec.extra = {{296, 3, {2}}, {282, 5, {72, 1}}};
    const DibContents little = Decoded(TiffFile(false, spec));
    const DibContents big = Decoded(TiffFile(true, spec));
    ASSERT_EQ(little.rows.size(), 2u);
    // Once the two byte orders are shown to agree, the literal values below need checking on only
    // one of them.
    EXPECT_EQ(little.rows, big.rows);
    EXPECT_EQ(little.width, 3);
    EXPECT_EQ(little.bitCount, 24);
    // DIB order: blue, green, red.
    EXPECT_EQ(little.rows[0], (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7}));
    EXPECT_EQ(little.rows[1], (Bytes{12, 11, 10, 15, 14, 13, 18, 17, 16}));
}

struct PaletteCase {
    const char* name;
    uint16_t bits;
    uint16_t photometric;
    std::vector<uint8_t> wantGreys;  // the colour table's levels
};

TEST(TiffReader, GreyImagesGetTheirRamp) {
    std::vector<uint8_t> ramp16;
    // Multiplying by 17 spreads 16 levels evenly over a byte: 0 stays 0, 1 becomes 17 and 15
    // becomes 255.
    for (int i = 0; i < 16; ++i) ramp16.push_back(static_cast<uint8_t>(i * 17));
    const PaletteCase cases[] = {
        {"1-bit WhiteIsZero", 1, 0, {255, 0}},
        {"1-bit BlackIsZero", 1, 1, {0, 255}},
        {"4-bit BlackIsZero", 4, 1, ramp16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool big : {false, true}) {
            TiffImageSpec spec;
            spec.width = 8;
            spec.height = 1;
            spec.bitsPerSample = c.bits;
            spec.photometric = c.photometric;
            // Eight pixels fill 1 byte at 1 bit each and 4 bytes at 4 bits each. The same 0xA5 is
            // expected back for WhiteIsZero and BlackIsZero, because the photometric value changes
            // the colour table and leaves the pixel bits as stored.
            spec.strips = {Bytes(c.bits == 1 ? 1 : 4, 0xA5)};
            const DibContents dib = Decoded(TiffFile(big, spec));
            ASSERT_EQ(dib.colours.size(), c.wantGreys.size());
            for (size_t i = 0; i < c.wantGreys.size(); ++i) {
                EXPECT_EQ(dib.colours[i].rgbRed, c.wantGreys[i]) << i;
                EXPECT_EQ(dib.colours[i].rgbBlue, c.wantGreys[i]) << i;
            }
            ASSERT_EQ(dib.rows.size(), 1u);
            EXPECT_EQ(dib.rows[0][0], 0xA5);
        }
    }
}

TEST(TiffReader, APaletteImageTakesTheHighBytesOfItsColourMap) {
    TiffImageSpec spec;
    spec.width = 2;
    spec.height = 1;
    spec.bitsPerSample = 8;
    spec.photometric = 3;
    spec.strips = {{0, 2}};
    // 256 entries: red, green and blue planes of 16-bit values.
    std::vector<uint32_t> map(768, 0);
    // Colour 0 has its red at 0, its green at 256 and its blue at 512. The low bytes tell
    // truncation from rounding: 0x12FF must give 0x12, where rounding would give 0x13. Taking the
    // wrong byte of the pair would give 0xFF.
    map[0] = 0x12FF;
    map[256] = 0x34FF;
    map[512] = 0x5600;
    map[2] = 0xAB01;
    map[256 + 2] = 0xCD02;
    map[512 + 2] = 0xEF03;
    spec.extra = {{320, 3, map}};
    for (bool big : {false, true}) {
        const DibContents dib = Decoded(TiffFile(big, spec));
        ASSERT_EQ(dib.colours.size(), 256u);
        EXPECT_EQ(dib.colours[0].rgbRed, 0x12);
        EXPECT_EQ(dib.colours[0].rgbGreen, 0x34);
        EXPECT_EQ(dib.colours[0].rgbBlue, 0x56);
        EXPECT_EQ(dib.colours[2].rgbRed, 0xAB);
        EXPECT_EQ(dib.colours[2].rgbGreen, 0xCD);
        EXPECT_EQ(dib.colours[2].rgbBlue, 0xEF);
        EXPECT_EQ(dib.rows[0], (Bytes{0, 2}));
    }
}

// A grey 8-bit test picture of width x height whose rows differ.
Bytes Picture(uint32_t width, uint32_t height, uint32_t seed = 7) {
    Bytes pixels(width * height);
    uint32_t v = seed;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Runs of repeated bytes among varied ones, so every coder has work of each kind.
        if (i % 11 < 5) {
            // The generator steps on the first 5 of every 11 pixels and then holds, so the byte
            // made at position 4 repeats through position 10, a run of 7. Unsigned arithmetic
            // wraps, so a given seed gives the same picture everywhere.
            v = v * 1103515245u + 12345u;
        }
        pixels[i] = static_cast<uint8_t>(v >> 16);
    }
    return pixels;
}

TEST(TiffReader, EachCompressionDecodesTheSamePixelsInStrips) {
    const uint32_t width = 37;
    const uint32_t height = 23;
    const Bytes pixels = Picture(width, height);
    // 23 rows in strips of 5 make four full strips and a last one of 3 rows, or 111 bytes, so the
    // short final strip is covered for each compression. The odd width of 37 also makes the DIB
    // pad its rows to 40 bytes.
    const std::vector<Bytes> plain = SplitRows(pixels, width, 5);
    std::vector<Bytes> lzw;
    std::vector<Bytes> packBits;
    for (const Bytes& strip : plain) {
        lzw.push_back(LzwEncoded(strip));
        // PackBits is given the row width because TIFF packs each row on its own. A run that
        // crosses the end of a row is an error to the reader, as the status 33 case in
        // StepsFailWithTheirStatus shows.
        packBits.push_back(PackBitsEncoded(strip, width));
    }
    struct {
        const char* name;
        uint16_t compression;
        std::vector<Bytes> strips;
    } cases[] = {{"none", 1, plain}, {"LZW", 5, lzw}, {"PackBits", 32773, packBits}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool big : {false, true}) {
            TiffImageSpec spec;
            spec.width = width;
            spec.height = height;
            spec.compression = c.compression;
            spec.rowsPerStrip = 5;
            spec.strips = c.strips;
            uint16_t status = 99;
            const DibContents dib = Decoded(TiffFile(big, spec), &status);
            EXPECT_EQ(status, 0);
            EXPECT_EQ(dib.rows, Rows(pixels, width));
        }
    }
}

TEST(TiffReader, LzwCodesWidenAndTheTableClearsOverALargeStrip) {
    // Enough distinct strings to pass 512, 1024 and 2048 entries and fill the table.
    const uint32_t width = 200;
    const uint32_t height = 150;
    Bytes pixels(width * height);
    uint32_t v = 1;
    for (auto& p : pixels) {
        v = v * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat quickly: its lowest
        // byte cycles within 256 steps. LZW would turn that cycle into long strings and need far
        // fewer codes for the 30000 pixels, so the table might never fill.
        p = static_cast<uint8_t>(v >> 24);
    }
    TiffImageSpec spec;
    spec.width = width;
    spec.height = height;
    spec.compression = 5;
    spec.strips = {LzwEncoded(pixels)};
    uint16_t status = 99;
    const DibContents dib = Decoded(TiffFile(false, spec), &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dib.rows, Rows(pixels, width));
}

TEST(TiffReader, HorizontalDifferencingIsUndone) {
    // Two RGB pixels a row: the second stores its difference from the first.
    TiffImageSpec spec;
    spec.width = 2;
    spec.height = 1;
    spec.samplesPerPixel = 3;
    spec.photometric = 2;
    spec.compression = 5;
    // Differences run per sample, not per byte: the second pixel is 10+5, 20+5, 30+5, which is 15,
    // 25, 35. In the DIB's blue, green, red order that reads 35, 25, 15.
    spec.strips = {LzwEncoded({10, 20, 30, 5, 5, 5})};
    spec.extra = {{317, 3, {2}}};
    const DibContents dib = Decoded(TiffFile(false, spec));
    ASSERT_EQ(dib.rows.size(), 1u);
    EXPECT_EQ(dib.rows[0], (Bytes{30, 20, 10, 35, 25, 15}));
}

TEST(TiffReader, StripsStoredApartAndUncompressedAreReadAtTheirOwnOffsets) {
    // Predictor 0 makes every row a strip; the writer puts 3 bytes between strips.
    TiffImageSpec spec;
    spec.width = 4;
    spec.height = 3;
    spec.strips = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    spec.extra = {{317, 3, {0}}};
    // A reader that took the strips as one stretch from the first offset would get the three gap
    // bytes and then 5 as its second row.
    const DibContents dib = Decoded(TiffFile(true, spec));
    EXPECT_EQ(dib.rows, (std::vector<Bytes>{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}));
}

// Modified Huffman rows, written out bit by bit.
Bytes Bits(const std::vector<std::string>& rows) {
    // Bits go in from the high end, and each string starts on a new byte, as modified Huffman rows
    // must. "1000111000" becomes 0x8E, 0x00, its last six bits being padding. LZW codes are not
    // aligned, so the tests that build LZW data here pass the whole stream as one string.
    Bytes out;
    for (const std::string& row : rows) {
        int bit = 0;
        for (char c : row) {
            if (bit == 0) out.push_back(0);
            if (c == '1') out.back() |= static_cast<uint8_t>(0x80 >> bit);
            bit = (bit + 1) & 7;
        }
    }
    return out;
}

TEST(TiffReader, CcittRowsAreWhiteOnesAndBlackZerosWithABlackAndWhitePalette) {
    // Row 1: white 3, black 2, white 3. Row 2: white 0, black 8. Row 3: white 8.
    const Bytes data = Bits({"1000" "11" "1000", "00110101" "000101", "10011"});
    // Both photometric values must give the same bits and the same black and white table, since
    // the decoder itself settles that white is 1.
    for (uint16_t photometric : {0, 1}) {
        TiffImageSpec spec;
        spec.width = 8;
        spec.height = 3;
        spec.bitsPerSample = 1;
        spec.compression = 2;
        spec.photometric = photometric;
        spec.strips = {data};
        uint16_t status = 99;
        const DibContents dib = Decoded(TiffFile(false, spec), &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(dib.rows, (std::vector<Bytes>{{0xE7}, {0x00}, {0xFF}}));
        ASSERT_EQ(dib.colours.size(), 2u);
        EXPECT_EQ(dib.colours[0].rgbRed, 0);
        EXPECT_EQ(dib.colours[1].rgbRed, 255);
    }
}

TEST(TiffReader, CcittMakeupCodesAddWholeSixtyFours) {
    // A 130-pixel row: white 64 (makeup) + 2, then black 64 (makeup) + 0.
    TiffImageSpec spec;
    spec.width = 130;
    spec.height = 1;
    spec.bitsPerSample = 1;
    spec.compression = 2;
    // A makeup code only adds a multiple of 64 and must be followed by a terminating code of the
    // same colour, even one for 0. Hence the black 64 is closed by the black code for 0 before the
    // row reaches 66 + 64 = 130 pixels.
    spec.strips = {Bits({"11011" "0111" "0000001111" "0000110111"})};
    uint16_t status = 99;
    const DibContents dib = Decoded(TiffFile(false, spec), &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(dib.rows.size(), 1u);
    Bytes want(17, 0x00);
    // Sets the 66 white pixels: bytes 0 to 7 become 0xFF and byte 8 becomes 0xC0.
    for (int p = 0; p < 66; ++p) want[static_cast<size_t>(p / 8)] |= static_cast<uint8_t>(0x80 >> (p % 8));
    want[16] = 0x3F;  // the pad bits past the row stay white
    EXPECT_EQ(dib.rows[0], want);
}

// Modified Huffman codes carry no length and no separator, so if one code began another, a row
// could be read in more than one way.
TEST(TiffReader, CcittCodeTablesHaveNoCodeBeginningAnother) { EXPECT_TRUE(tiff::CcittCodeTablesArePrefixFree()); }

TEST(TiffReader, AFileOfTwoImagesYieldsTheSecond) {
    TiffWriter writer(false);
    const uint32_t first = writer.Append({1, 2});
    const uint32_t second = writer.Append({7, 8, 9});
    // The entries are tag, type and values: 256 width, 257 height, 258 bits per sample, 262
    // photometric, 273 strip offsets. Byte counts (279) are left out, which an uncompressed strip
    // allows; a compressed one without them fails with status 24.
    writer.AddDirectory({{256, 3, {2}}, {257, 3, {1}}, {258, 3, {8}}, {262, 3, {1}}, {273, 4, {first}}});
    writer.AddDirectory({{256, 3, {3}}, {257, 3, {1}}, {258, 3, {8}}, {262, 3, {1}}, {273, 4, {second}}});
    const DibContents dib = Decoded(writer.bytes());
    EXPECT_EQ(dib.width, 3);
    EXPECT_EQ(dib.rows, (std::vector<Bytes>{{7, 8, 9}}));
}

TEST(TiffReader, ADirectoryThatFailsLeavesTheImageOfAnother) {
    TiffWriter writer(true);
    const uint32_t pixels = writer.Append({4, 5});
    writer.AddDirectory({{256, 3, {2}}, {257, 3, {1}}, {258, 3, {8}}, {273, 4, {pixels}}});
    // The 6-bit directory comes last and so is tried first. Its failure must not stay in the
    // status once the directory before it decodes.
    writer.AddDirectory({{256, 3, {2}}, {257, 3, {1}}, {258, 3, {6}}, {273, 4, {pixels}}});
    uint16_t status = 99;
    const DibContents dib = Decoded(writer.bytes(), &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dib.rows, (std::vector<Bytes>{{4, 5}}));
}

// A file read in memory that counts the bytes read from it.
class CountingFile : public CMemFile {
public:
    // CMemFile works on the caller's buffer without copying it, so the bytes must be a named
    // variable that outlives this object.
    explicit CountingFile(Bytes& bytes) : CMemFile(bytes.data(), static_cast<UINT>(bytes.size())) {}
    UINT Read(void* buffer, UINT count) override {
        // Counts what was delivered, not what was asked for, so a read cut short by the end of the
        // file adds only its real bytes.
        const UINT read = CMemFile::Read(buffer, count);
        m_read += read;
        return read;
    }
    uint64_t m_read = 0;
};

// An 8-bit grey directory of width x 64 pixels whose one strip is at, count bytes.
std::vector<TiffEntryValues> GreyDirectory(uint32_t at, uint32_t count, uint32_t width = 64) {
    // LZW (259 = 5) with no rows per strip entry, so the single strip covers all 64 rows. At the
    // default width it must decode to 4096 bytes.
    return {{256, 3, {width}}, {257, 3, {64}}, {258, 3, {8}}, {259, 3, {5}}, {262, 3, {1}}, {273, 4, {at}},
            {279, 4, {count}}};
}

// A directory whose strip fails to decode is passed over for the one before it; a strip shared by
// several directories is decoded once.
TEST(TiffReader, ADirectoryWhoseStripsFailToDecodeIsPassedOver) {
    Bytes pixels(64 * 64);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    // An LZW strip of the picture that runs off its end (its End code cut), and one that starts
    // with a literal code instead of Clear.
    Bytes noEnd = LzwEncoded(pixels);
    noEnd.resize(noEnd.size() - 2);
    Bytes noClear = LzwEncoded(pixels);
    // The Clear code is 256, nine bits with only the first one set. Zeroing this byte and the top
    // bit of the next turns those nine bits into code 0, a plain literal, and leaves the rest of
    // the stream as it was.
    noClear[0] = 0;
    noClear[1] &= 0x7F;
    const Bytes sound = LzwEncoded(Bytes(64 * 64, 7));
    const struct {
        const char* name;
        int sound;  // directories first with the sound strip
        // This must stay a reference: the loop below compares its address with that of the sound
        // strip to decide whether the two share one copy in the file. Held by value, the addresses
        // would differ and the sharing case would append a second copy.
        const Bytes& failing;
        int failingCount;  // then directories with the failing strip
        tiff::Status status;  // of the file
        uint32_t failingWidth = 64;
    } cases[] = {
        {"four directories sharing one strip without its end", 0, noEnd, 4, tiff::kCorruptLzw},
        {"a sound image before one whose strip runs off its end", 1, noEnd, 1, tiff::kOk},
        {"a sound image before one whose strip starts without its Clear code", 1, noClear, 1, tiff::kOk},
        {"a sound image before three failing ones sharing a strip", 1, noEnd, 3, tiff::kOk},
        // Its strip holds more than rows half as wide: failing there, it still decodes as the first.
        {"a sound image before one taking its strip as narrower rows", 1, sound, 1, tiff::kOk, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TiffWriter writer(false);
        const uint32_t soundAt = writer.Append(sound);
        // The sound strip as a failing one is the same bytes, shared.
        const uint32_t failingAt = &c.failing == &sound ? soundAt : writer.Append(c.failing);
        // The sound directories are written first because the reader goes from the last directory
        // back, so it meets every failing one before it reaches a sound one.
        for (int i = 0; i < c.sound; ++i) writer.AddDirectory(GreyDirectory(soundAt, static_cast<uint32_t>(sound.size())));
        for (int i = 0; i < c.failingCount; ++i) {
            writer.AddDirectory(GreyDirectory(failingAt, static_cast<uint32_t>(c.failing.size()), c.failingWidth));
        }
        Bytes bytes = writer.bytes();
        CountingFile file(bytes);
        const TiffImage image = ReadTiffImage(file);
        EXPECT_EQ(image.status, c.status);
        if (c.status == tiff::kOk) {
            EXPECT_EQ(image.outcome, ReadOutcome::Read());
            EXPECT_TRUE(Contents(image.bitmap).rows == Rows(Bytes(64 * 64, 7), 64)) << "not the sound image";
        } else {
            EXPECT_EQ(image.bitmap, nullptr);
            EXPECT_EQ(image.outcome, ReadOutcome::Refused(ReadRefusal::kDamaged));
        }
        // The failing strip is decoded once, not once a directory: the file is read once, and the
        // sound strip again at most (for other rows).
        EXPECT_LE(file.m_read, bytes.size() + sound.size()) << "read " << file.m_read << " of " << bytes.size();
        if (image.bitmap != nullptr) ::DeleteObject(image.bitmap);
    }
}

TEST(TiffReader, StripsThatWouldDecodeTheFileOverAndOverRefuseIt) {
    // 4096 one-row strips, each naming the same LZW row with its End code behind 20 KB of Clear codes.
    TiffWriter writer(false);
    std::string clears;
    // 18000 codes of nine bits make 20250 bytes that decode to nothing.
    for (int i = 0; i < 18000; ++i) clears += "100000000";
    const Bytes row = LzwEncoded(Bytes(64, 3));
    std::string rowBits;
    for (uint8_t b : row) {
        for (int k = 7; k >= 0; --k) rowBits += ((b >> k) & 1) != 0 ? '1' : '0';
    }
    // Joined into one string, the row's codes follow the Clear codes with no alignment between
    // them, so each strip is valid by itself and gives its 64 pixels. Only the repetition can make
    // the file fail.
    const Bytes strip = Bits({clears + rowBits});
    const uint32_t at = writer.Append(strip);
    writer.AddDirectory({{256, 3, {64}}, {257, 3, {4096}}, {258, 3, {8}}, {259, 3, {5}}, {262, 3, {1}},
                         {273, 4, std::vector<uint32_t>(4096, at)}, {278, 3, {1}},
                         {279, 4, std::vector<uint32_t>(4096, static_cast<uint32_t>(strip.size()))}});
    Bytes bytes = writer.bytes();
    CountingFile file(bytes);
    const TiffImage image = ReadTiffImage(file);
    EXPECT_EQ(image.bitmap, nullptr);
    EXPECT_EQ(image.status, tiff::kReadsPastBudget);
    EXPECT_EQ(image.outcome, ReadOutcome::Refused(ReadRefusal::kDamaged));
    // The strip and its two arrays of 4096 offsets and counts make a file of about 53 KB, while
    // decoding every strip would read over 80 MB. The refusal has to come after a handful of
    // strips.
    EXPECT_LT(file.m_read, 2 * bytes.size());
    if (image.bitmap != nullptr) ::DeleteObject(image.bitmap);
}

TEST(TiffReader, StepsFailWithTheirStatus) {
    const Bytes row = {1, 2, 3, 4};
    TiffImageSpec base;
    base.width = 4;
    base.height = 1;
    base.strips = {row};
    // Each case changes its own copy of one plain 4 x 1 picture, so the expected status can be
    // traced to that change.
    auto with = [&](auto change) {
        TiffImageSpec spec = base;
        change(spec);
        return TiffFile(false, spec);
    };
    // LZW starting with a literal code instead of Clear.
    Bytes noClear = LzwEncoded(row);
    noClear[0] = 0;
    noClear[1] &= 0x7F;
    const struct {
        const char* name;
        Bytes file;
        uint16_t status;
        ReadRefusal refusal;
    } cases[] = {
        {"LZW whose first code is not Clear", with([&](TiffImageSpec& s) {
             s.compression = 5;
             s.strips = {noClear};
         }),
         2002, ReadRefusal::kDamaged},
        // A run of 4 into a row with 2 bytes left: the run is cut and the row fails.
        {"a PackBits run past the row", with([](TiffImageSpec& s) {
             s.compression = 32773;
             // The header 1 means two literal bytes, 9 and 9. The header 0xFD is -3 as a signed
             // byte, which repeats the next byte 1 + 3 = 4 times.
             s.strips = {{1, 9, 9, 0xFD, 7}};
         }),
         33, ReadRefusal::kDamaged},
        {"6 bits per sample", with([](TiffImageSpec& s) { s.bitsPerSample = 6; }), 12, ReadRefusal::kUnsupported},
        {"4 bits with three samples", with([](TiffImageSpec& s) {
             s.bitsPerSample = 4;
             s.samplesPerPixel = 3;
             s.photometric = 2;
             // Four pixels of three 4-bit samples take 48 bits, so 6 bytes is the right strip size
             // and only the combination of depth and samples is at fault.
             s.strips = {Bytes(6, 1)};
         }),
         12, ReadRefusal::kUnsupported},
        {"two samples", with([](TiffImageSpec& s) { s.samplesPerPixel = 2; }), 7, ReadRefusal::kUnsupported},
        {"JPEG compression", with([](TiffImageSpec& s) { s.compression = 7; }), 8, ReadRefusal::kUnsupported},
        {"photometric 4", with([](TiffImageSpec& s) { s.photometric = 4; }), 9, ReadRefusal::kUnsupported},
        {"predictor 3", with([](TiffImageSpec& s) {
             s.extra = {{317, 3, {3}}};
         }),
         10, ReadRefusal::kUnsupported},
        {"planar configuration 2 with three samples", with([](TiffImageSpec& s) {
             s.samplesPerPixel = 3;
             s.photometric = 2;
             s.strips = {Bytes(12, 1)};
             s.extra = {{284, 3, {2}}};
         }),
         11, ReadRefusal::kUnsupported},
        {"rows per strip 0", with([](TiffImageSpec& s) {
             s.extra = {{278, 3, {0}}};
         }),
         29, ReadRefusal::kDamaged},
        {"width 0", with([](TiffImageSpec& s) { s.width = 0; }), 16, ReadRefusal::kDamaged},
        {"an LZW code past the table", with([](TiffImageSpec& s) {
             s.compression = 5;
             // Clear, then code 300 with no entries yet.
             s.strips = {Bits({"100000000" "100101100" "100000001"})};
         }),
         2001, ReadRefusal::kDamaged},
        {"CCITT code that is no code", with([](TiffImageSpec& s) {
             s.compression = 2;
             s.bitsPerSample = 1;
             // Modified Huffman codes are at most 13 bits long and none is all zeros, so 24 zero
             // bits cannot match one.
             s.strips = {{0, 0, 0}};
         }),
         34, ReadRefusal::kDamaged},
        {"CCITT runs longer than the row", with([](TiffImageSpec& s) {
             s.compression = 2;
             s.bitsPerSample = 1;
             // The width is still 4, so the first run, white 8, is already longer than the row.
             s.strips = {Bits({"10011" "0011"})};
         }),
         35, ReadRefusal::kDamaged},
        {"compressed strips without byte counts",
         [&] {
             // The directory is written by hand so that the byte counts entry (279) can be left
             // out.
             TiffWriter writer(false);
             const uint32_t at = writer.Append(PackBitsEncoded(row, 4));
             writer.AddDirectory({{256, 3, {4}}, {257, 3, {1}}, {259, 3, {32773}}, {258, 3, {8}}, {273, 4, {at}}});
             return writer.bytes();
         }(),
         24, ReadRefusal::kDamaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TiffImage image = ReadTiffBytes(c.file);
        EXPECT_EQ(image.bitmap, nullptr);
        EXPECT_EQ(image.status, c.status);
        EXPECT_EQ(image.outcome, ReadOutcome::Refused(c.refusal));
        if (image.bitmap != nullptr) ::DeleteObject(image.bitmap);
    }
}

TEST(TiffReader, DamagedFilesAreRefusedWithNothingLeftBehind) {
    const Bytes row = {1, 2, 3, 4};
    auto one = [&](std::vector<TiffEntryValues> extra, uint32_t width = 4, uint32_t stripOffset = 0) {
        TiffWriter writer(false);
        const uint32_t at = writer.Append(row);
        std::vector<TiffEntryValues> entries = {{256, 4, {width}}, {257, 3, {1}}, {258, 3, {8}}, {262, 3, {1}},
                                                {273, 4, {stripOffset != 0 ? stripOffset : at}}};
        // Extra entries are appended, not substituted. The "6 bits per sample" case therefore
        // names tag 258 twice and is refused as damaged, whereas a single entry of 6 is refused as
        // unsupported in StepsFailWithTheirStatus.
        entries.insert(entries.end(), extra.begin(), extra.end());
        writer.AddDirectory(entries);
        return writer.bytes();
    };
    TiffWriter loop(true);
    const uint32_t at = loop.Append(row);
    // With 6 bits per sample this directory would fail as unsupported by itself, so the expected
    // kDamaged shows that the loop in the chain refused the file.
    const uint32_t dir = loop.AddDirectory({{256, 3, {4}}, {257, 3, {1}}, {258, 3, {6}}, {273, 4, {at}}});
    loop.LinkLastTo(dir);
    TiffWriter lzwPast(false);
    // Clear, the literal 1, then code 511. The table restarts at 258 after a Clear, so 511 names
    // an entry that does not exist yet.
    const uint32_t lzwAt = lzwPast.Append(Bits({"100000000" "000000001" "111111111"}));
    lzwPast.AddDirectory({{256, 3, {4}}, {257, 3, {1}}, {258, 3, {8}}, {259, 3, {5}}, {273, 4, {lzwAt}},
                          {279, 4, {6}}});
    const struct {
        const char* name;
        Bytes file;
        ReadRefusal refusal;
    } cases[] = {
        {"a directory chain that points back to itself", loop.bytes(), ReadRefusal::kDamaged},
        {"a colour map of 999 entries", one({{320, 3, std::vector<uint32_t>(2997, 0x100)}}), ReadRefusal::kDamaged},
        {"a strip offset past the end of the file", one({}, 4, 0x7FFFFF00), ReadRefusal::kDamaged},
        {"a strip byte count past the end of the file", one({{259, 3, {5}}, {279, 4, {0x7FFFFFFF}}}),
         ReadRefusal::kDamaged},
        {"width 0x7FFFFFFF", one({}, 0x7FFFFFFF), ReadRefusal::kTooLarge},
        {"a row of more than 32 bits of bytes", one({{277, 3, {3}}}, 0xFFFFFFF0), ReadRefusal::kTooLarge},
        {"an LZW code past the table", lzwPast.bytes(), ReadRefusal::kDamaged},
        {"6 bits per sample", one({{258, 3, {6}}}), ReadRefusal::kDamaged},
        {"a file of 7 bytes", Bytes{'I', 'I', 42, 0, 8, 0, 0}, ReadRefusal::kNotThisFormat},
        {"neither II nor MM", Bytes{'I', 'M', 42, 0, 8, 0, 0, 0}, ReadRefusal::kNotThisFormat},
        {"the first directory past the end", Bytes{'M', 'M', 0, 42, 0x7F, 0, 0, 0}, ReadRefusal::kDamaged},
        {"an empty file", Bytes{}, ReadRefusal::kNotThisFormat},
    };
    // The count covers the GDI objects of the whole process, so a bitmap or device context left by
    // any one of the cases shows up in the single comparison after the loop.
    const DWORD before = ProcessGdiObjectCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TiffImage image = ReadTiffBytes(c.file);
        EXPECT_EQ(image.bitmap, nullptr);
        EXPECT_NE(image.status, 0);
        EXPECT_EQ(image.outcome, ReadOutcome::Refused(c.refusal));
        if (image.bitmap != nullptr) ::DeleteObject(image.bitmap);
    }
    EXPECT_EQ(ProcessGdiObjectCount(), before);
}

TEST(TiffReader, ImagesOfSeveralDirectoriesFreeTheBitmapsTheyReplace) {
    TiffWriter writer(false);
    const uint32_t pixels = writer.Append({1, 2, 3, 4});
    for (int i = 0; i < 5; ++i) {
        writer.AddDirectory({{256, 3, {4}}, {257, 3, {1}}, {258, 3, {8}}, {262, 3, {1}}, {273, 4, {pixels}}});
    }
    const DWORD before = ProcessGdiObjectCount();
    const TiffImage image = ReadTiffBytes(writer.bytes());
    ASSERT_NE(image.bitmap, nullptr);
    // Exactly one more object than before: the bitmap returned. One kept from another of the five
    // directories would raise the count further.
    EXPECT_EQ(ProcessGdiObjectCount(), before + 1);
    ::DeleteObject(image.bitmap);
}

TEST(TiffReader, ReadTiffFileOpensThePathAndRefusesWhatIsNoTiff) {
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "kestrane-tiff-reader.tif";
    TiffImageSpec spec;
    spec.width = 100;
    spec.height = 50;
    spec.strips = {Bytes(5000, 0x40)};
    ASSERT_TRUE(WriteFileBytes(path, TiffFile(true, spec)));
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ReadTiffFile(path.c_str(), bitmap, width, height).IsRead());
    EXPECT_NE(bitmap, nullptr);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    ::DeleteObject(bitmap);
    // Seven bytes are one short of a TIFF header, though the first four are correct.
    ASSERT_TRUE(WriteFileBytes(path, Bytes{'I', 'I', 42, 0, 8, 0, 0}));
    EXPECT_FALSE(ReadTiffFile(path.c_str(), bitmap, width, height).IsRead());
    // Before the call the variable still held the handle deleted above, so null here shows that a
    // refusal clears the caller's bitmap and leaves no stale handle to delete twice.
    EXPECT_EQ(bitmap, nullptr);
    // The caller gets the refusal with its reason.
    spec.compression = 7;
    ASSERT_TRUE(WriteFileBytes(path, TiffFile(true, spec)));
    EXPECT_EQ(ReadTiffFile(path.c_str(), bitmap, width, height), ReadOutcome::Refused(ReadRefusal::kUnsupported));
    EXPECT_EQ(bitmap, nullptr);
    ::DeleteFileA(path.c_str());
    EXPECT_FALSE(ReadTiffFile(path.c_str(), bitmap, width, height).IsRead());
    // With the file deleted the open fails, and that reason must stay distinct from those for a
    // file that opens but is no image the reader takes.
    EXPECT_EQ(ReadTiffFile(path.c_str(), bitmap, width, height), ReadOutcome::Refused(ReadRefusal::kCannotRead));
}

}  // namespace
