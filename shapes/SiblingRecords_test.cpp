/*
 * Checks the byte layout of the sibling format's records by converting small hand-built models and
 * comparing the results with literal bytes or fields. The swap routines and character tables need
 * no state and are called directly. The fixture tests share a document with a painted palette, a
 * memory file and a writer's context joined to both: a model goes in, the context supplies
 * palette, pattern and font numbers, and a record comes out. The last group drives the context
 * itself, mostly by reading back what reached the file. Each test gets a fresh fixture, so
 * numbering starts over.
 */
#include "shapes/SiblingRecords.h"

#include "shapes/DrawingFileContext.h"
#include "shapes/FillModel.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"
#include "shapes/TextModel.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/testing/TestFillShape.h"
#include "shapes/testing/TestShapeDocument.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/gtest_wine.h"

#include <CBufferedFile.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The defaults give alignment 1 (high four bits of the style), dash 0 (low four bits), width code
// 1 and no end marks, so a case names only what differs.
PenModel Pen(uint8_t kind, intptr_t value, uint8_t style = 0x10, uint8_t width = 1, uint8_t ends = 0) {
    PenModel pen;
    pen.kind = kind;
    pen.value = value;
    pen.style = style;
    pen.width = width;
    pen.ends = ends;
    return pen;
}

Bytes Contents(CMemFile& file) {
    Bytes out(static_cast<size_t>(file.GetLength()));
    // The read starts at the front and the position goes back to the end afterwards, so that a
    // later write appends instead of overwriting.
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    file.SeekToEnd();
    return out;
}

// The cause of the CFileException f raises, or -1.
template <typename F>
int FileCause(F&& f) {
    try {
        f();
    } catch (CFileException* e) {
        // The cause is copied out first, because Delete releases the exception object that MFC
        // throws by pointer.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// Palette entries 0 black, 1 white, 2 red; the other 13 black as well.
bool PaintPalette(CTestShapeDocument& document) {
    document.SetPaletteColor(0, RGB(0, 0, 0));
    document.SetPaletteColor(1, RGB(255, 255, 255));
    document.SetPaletteColor(2, RGB(255, 0, 0));
    // The result carries no information; it lets the fixture run this as a member initialiser.
    return true;
}

class SiblingRecordsTest : public ::testing::Test {
protected:
    CTestShapeDocument document;
    // Members are initialised in declaration order, so the palette is painted before the context
    // is built on the document. Moving this below the context would break that.
    bool painted = PaintPalette(document);
    CMemFile file;
    DrawingFileContext context{&file, &document};
};

}  // namespace

// -- Byte order ---------------------------------------------------------------------------------

TEST(SiblingSwap, HeadIsBigEndianWithTheDatumYFirst) {
    uint8_t head[kShapeHeadSize];
    // Each byte holds its own offset, so the expected array shows where every output byte came
    // from: 33, the first byte of the stored datum, is the high byte of the native y at 30 to 33.
    for (int i = 0; i < kShapeHeadSize; ++i) head[i] = static_cast<uint8_t>(i);
    uint8_t* cursor = head;
    SwapShapeHeader(cursor);
    EXPECT_EQ(cursor, head + kShapeHeadSize);
    const uint8_t want[kShapeHeadSize] = {
        3,  2,  1,  0,                  // identity
        5,  4,                          // type
        9,  8,  7,  6,  13, 12, 11, 10, 17, 16, 15, 14,  // owner, angle, attachment
        19, 18, 20, 21, 23, 22, 25, 24,  // pen: width, two bytes as they are, flags, value
        33, 32, 31, 30, 29, 28, 27, 26,  // datum: y, then x
        35, 34, 39, 38, 37, 36,          // flags, information
    };
    EXPECT_EQ(Bytes(head, head + kShapeHeadSize), Bytes(want, want + kShapeHeadSize));
}

TEST(SiblingSwap, RoutinesAdvanceByWhatTheyConvert) {
    uint8_t bytes[20];
    for (int i = 0; i < 20; ++i) bytes[i] = static_cast<uint8_t>(i);
    // One cursor runs through all three calls, 4 + 4 + 10 bytes. The flagged entry leaves bytes 8
    // and 9 alone and reverses 10 to 17; the last two bytes of the array are never reached.
    uint8_t* cursor = bytes;
    SwapShorts(cursor, 2);
    EXPECT_EQ(cursor, bytes + 4);
    SwapLongs(cursor, 1);
    EXPECT_EQ(cursor, bytes + 8);
    SwapFlaggedPoints(cursor, 1);
    EXPECT_EQ(cursor, bytes + 18);
    const uint8_t want[18] = {1, 0, 3, 2, 7, 6, 5, 4, 8, 9, 17, 16, 15, 14, 13, 12, 11, 10};
    EXPECT_EQ(Bytes(bytes, bytes + 18), Bytes(want, want + 18));
}

// -- Strings ------------------------------------------------------------------------------------

// A string saved and opened again keeps every character the read table can give, and any other
// is changed once: saved again, it writes the same bytes.
TEST(SiblingStrings, TheWriteTableUndoesTheReadTable) {
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const auto byte = static_cast<uint8_t>(c);
        const uint8_t back = ReadTableByte(WriteTableByte(byte));
        bool readable = false;
        // Searches the whole read table for an entry that gives this byte. Only such bytes can be
        // required to come back unchanged; the others may change on the first save.
        for (int m = 0; m < 256; ++m) readable = readable || ReadTableByte(static_cast<uint8_t>(m)) == byte;
        if (readable) {
            EXPECT_EQ(back, byte);
        }
        EXPECT_EQ(WriteTableByte(back), WriteTableByte(ReadTableByte(WriteTableByte(back))));
        // Saved, opened and saved again: the same byte in the file.
        EXPECT_EQ(WriteTableByte(back), WriteTableByte(byte));
    }
    EXPECT_EQ(WriteTableByte('A'), 'A');
    EXPECT_EQ(WriteTableByte(0xE9), 0x8E);  // e acute
    EXPECT_EQ(WriteTableByte(0xF8), 0xBF);  // o slash
}

TEST(SiblingStrings, PascalStringsAreCutAndTranslated) {
    uint8_t buffer[8];
    // The hex escape ends at z, which is no hex digit, so the text has four characters. The answer
    // 5 includes the length byte.
    EXPECT_EQ(MakePascalString("ab\xD8z", buffer, 8), 5);
    const uint8_t want[] = {4, 'a', 'b', 0xAF, 'z'};
    EXPECT_EQ(Bytes(buffer, buffer + 5), Bytes(want, want + 5));
    // Size 4 leaves room for three characters after the length byte, so d to j are dropped and the
    // stored length is 3, not 10.
    EXPECT_EQ(MakePascalString("abcdefghij", buffer, 4), 4);
    EXPECT_EQ(buffer[0], 3);
    EXPECT_EQ(buffer[3], 'c');
    // An empty text still writes its length byte, so the answer is 1 and not 0.
    EXPECT_EQ(MakePascalString("", buffer, 4), 1);
    EXPECT_EQ(buffer[0], 0);
}

TEST(SiblingStrings, ACutNeverLeavesALoneLeadByte) {
    uint8_t buffer[8];
    // Two Shift-JIS characters after "a": cuts at 2 and 4 bytes would split one of them.
    EXPECT_EQ(MakePascalString("a\x82\xA0\x82\xA2", buffer, 3, 932), 2);
    // Size 3 leaves two bytes for a and the lead byte 0x82. The lead byte is dropped, so the
    // length is 1 and two bytes are used.
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(MakePascalString("a\x82\xA0\x82\xA2", buffer, 4, 932), 4);
    EXPECT_EQ(buffer[0], 3);
    // Size 5 leaves four bytes, the last of them a lead byte, so the result is the same as for
    // size 4.
    EXPECT_EQ(MakePascalString("a\x82\xA0\x82\xA2", buffer, 5, 932), 4);
    EXPECT_EQ(buffer[0], 3);
    EXPECT_EQ(MakePascalString("a\x82\xA0\x82\xA2", buffer, 6, 932), 6);
    // A trail byte that looks like a lead byte is not taken for one.
    EXPECT_EQ(MakePascalString("\x82\x82z", buffer, 3, 932), 3);
    // The two 0x82 bytes are one character. Judging by the last byte alone would take it for a
    // lead byte and leave a length of 1.
    EXPECT_EQ(buffer[0], 2);
}

// -- Attribute records --------------------------------------------------------------------------

TEST_F(SiblingRecordsTest, PenRecords) {
    struct Case {
        const char* name;
        PenModel pen;
        PenFileRecord want;
    };
    // Style 0x13 with end marks 0x21 gives alignment 1 + 1 = 2 and flags 0x0321, the dash 3 above
    // the end marks. Width code 161 is 0xA1: its low five bits give width 1, the next two are 01
    // and give 0x1000, and the special-width bit adds 0x8000, together 0x9000. Code 193 is 0xC1,
    // with 10 in those two bits, hence 0xA000. Pattern 75 is written as a solid colour instead,
    // white at palette index 2.
    const Case cases[] = {
        {"palette entry 2", Pen(kKindColor, 0x01000002, 0x13, 2, 0x21), {2, 2, 1, 0x0321, 3}},
        {"exact RGB entry", Pen(kKindColor, RGB(255, 255, 255)), {1, 2, 1, 0, 2}},
        {"no pen", Pen(kKindNone, 0, 0x00, 3), {3, 1, 0, 0, 0}},
        {"standard pattern", Pen(kKindPacked, 12), {1, 2, 3, 0, 13}},
        {"pattern above 70", Pen(kKindPacked, 75), {1, 2, 1, 0, 2}},
        {"position counted modulo 256", Pen(kKindPacked, 256 + 5), {1, 2, 3, 0, 6}},
        {"width code 161", Pen(kKindColor, 0x01000000, 0x10, 161), {1, 2, 1, 0x9000, 1}},
        {"width code 193", Pen(kKindColor, 0x01000000, 0x10, 193), {1, 2, 1, 0xA000, 1}},
        {"outside alignment", Pen(kKindColor, 0x01000000, 0x20, 4), {4, 3, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PenFileRecord got;
        PenModelToFileRecord(context, c.pen, got);
        // The packed record has no padding, so comparing raw memory covers exactly its 8 bytes of
        // fields.
        EXPECT_EQ(std::memcmp(&got, &c.want, sizeof got), 0)
            << got.width << " " << int(got.alignment) << " " << int(got.kind) << " " << got.flags << " " << got.value;
    }
}

TEST_F(SiblingRecordsTest, NewColoursGrowThePaletteOnce) {
    // The size is also the 0-based index the next new colour will get, which is why the records
    // below hold size + 1.
    const int size = context.GetPaletteSize();
    PenFileRecord first;
    PenModelToFileRecord(context, Pen(kKindColor, RGB(1, 2, 3)), first);
    EXPECT_EQ(first.value, size + 1);
    FillFileRecord again;
    FillModelToFileRecord(context, FillModel(kKindColor, RGB(1, 2, 3)), again);
    // The fill finds the colour the pen has just added, so pens and fills draw on the same palette
    // and it grows by one entry, not two.
    EXPECT_EQ(again.value, size + 1);
    EXPECT_EQ(context.GetPaletteSize(), size + 1);
    PALETTEENTRY entry{};
    ASSERT_EQ(::GetPaletteEntries(context.GetPalette(), static_cast<UINT>(size), 1, &entry), 1u);
    EXPECT_EQ(RGB(entry.peRed, entry.peGreen, entry.peBlue), RGB(1, 2, 3));
    // The document's own palette is left as it was.
    WORD documentSize = 0;
    ::GetObjectA(document.GetPaletteHandle(), sizeof documentSize, &documentSize);
    // GetObject reports a palette's entry count as a WORD; it must still equal the context's size
    // from before the new colour.
    EXPECT_EQ(documentSize, size);
}

TEST_F(SiblingRecordsTest, FillRecords) {
    struct Case {
        const char* name;
        FillModel fill;
        FillFileRecord want;
    };
    // Stored values are 1-based: entry 0 becomes 1, and red, found at entry 2, becomes 3. Pattern
    // 70 is still written as a pattern, while 75 becomes solid black; a pen with the same pattern
    // becomes white.
    const Case cases[] = {
        {"none", FillModel(), {0, 0}},
        {"palette entry 0", FillModel(kKindColor, 0x01000000), {1, 1}},
        {"red", FillModel(kKindColor, RGB(255, 0, 0)), {1, 3}},
        {"standard pattern", FillModel(kKindPacked, 70), {2, 71}},
        {"pattern above 70", FillModel(kKindPacked, 75), {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillFileRecord got;
        FillModelToFileRecord(context, c.fill, got);
        EXPECT_EQ(got.kind, c.want.kind);
        EXPECT_EQ(got.value, c.want.value);
    }
}

TEST_F(SiblingRecordsTest, BitmapsBecomeExtraPatternsEveryTime) {
    // With the count set to 71, the first bitmap must become pattern 72 and the second 73.
    context.m_patternCount = 71;
    HBITMAP bitmap = MakeSolidDib(2, 2, 0x00FF0000);
    PenModel pen;
    pen.AdoptBitmap(bitmap);
    PenFileRecord penRecord;
    PenModelToFileRecord(context, pen, penRecord);
    EXPECT_EQ(penRecord.kind, 3);
    EXPECT_EQ(penRecord.value, 72);
    FillModel fill;
    // The pen has already adopted the first handle, so the fill is given a bitmap of its own with
    // the same picture.
    fill.AdoptBitmap(CopyBitmapToDIBSection(bitmap));
    FillFileRecord fillRecord;
    FillModelToFileRecord(context, fill, fillRecord);
    EXPECT_EQ(fillRecord.kind, 2);
    EXPECT_EQ(fillRecord.value, 73) << "the same picture is appended again";
    ASSERT_EQ(context.GetExtraPatterns().size(), 2u);
    EXPECT_NE(context.GetExtraPatterns()[0], bitmap) << "the context keeps its own copy";
}

TEST_F(SiblingRecordsTest, ParallelRecordPacksItsSettings) {
    ParallelModel parallel(kKindColor);
    parallel.alignment = 0;
    parallel.endCaps = 2;
    parallel.joints = 1;
    parallel.width = 0x48000;
    ParallelFileRecord record;
    ParallelModelToFileRecord(context, parallel, record);
    EXPECT_EQ(record.fill.kind, 1);
    EXPECT_EQ(record.fill.value, 1);
    EXPECT_EQ(record.width, 0x48000u);
    // Alignment 0 gives 3 - 0 = 3, end caps 2 give 8 and joints 1 give 64, 75 in all. The width
    // 0x48000 is 4.5 in 16.16 and passes through unchanged.
    EXPECT_EQ(record.packed, (1 << 6) | (2 << 2) | 3);
}

TEST_F(SiblingRecordsTest, TextModelsNameFontsSizesAndStyles) {
    HDC screen = ::GetDC(nullptr);
    // The expected size depends on the screen the test runs on. At 96 pixels per inch, for
    // example, a height of -16 gives 16 * 72 / 96 = 12 points.
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    TextModel text;
    text.font.lfHeight = -16;
    text.font.lfWeight = 600;
    text.font.lfItalic = 1;
    int16_t font = 0;
    int16_t size = 0;
    uint8_t style = 0;
    TextModelToFileRecord(context, text, font, size, style);
    EXPECT_EQ(font, 1);
    EXPECT_EQ(size, ::MulDiv(16, 72, dpi));
    EXPECT_EQ(style, 2) << "weight 600 is not bold";

    TextModel bold = text;
    // A positive height is already taken as points, so 20 stays 20 whatever the screen's
    // resolution.
    bold.font.lfHeight = 20;
    bold.font.lfWeight = FW_BOLD;
    bold.font.lfItalic = 0;
    bold.font.lfUnderline = 1;
    TextModelToFileRecord(context, bold, font, size, style);
    EXPECT_EQ(font, 1) << "the same face and character set";
    EXPECT_EQ(size, 20);
    EXPECT_EQ(style, 1 | 4);

    TextModel other = text;
    // Only the character set differs from the first model, and that alone is enough to need a
    // second font entry.
    other.font.lfCharSet = ANSI_CHARSET;
    TextModelToFileRecord(context, other, font, size, style);
    EXPECT_EQ(font, 2);
    EXPECT_EQ(context.GetFontCount(), 2);
    EXPECT_STREQ(context.GetFontName(1).GetString(), "MS PGothic");
}

TEST_F(SiblingRecordsTest, TextSettingsMapJustificationSpacingAndCase) {
    TextModel text;
    // Justification 2 is right, stored as 0xFFFF; spacing 1 is one and a half, stored as 254; case
    // -1 leaves the text unchanged, stored as 1.
    text.hJustify = 2;
    text.lineSpacing = 1;
    text.textCase = -1;
    TextSettingsFileRecord record;
    TextSettingsToFileRecord(context, text, record);
    EXPECT_EQ(record.alignment, 0xFFFF);
    EXPECT_EQ(record.lineSpacing, 254);
    EXPECT_EQ(record.textCase, 1);
    // 7 and 9 lie outside their sets. The record is reused on purpose of the check: 0xFFFF and 254
    // from the first call must be overwritten with 0, not merely left alone.
    text.hJustify = 7;
    text.lineSpacing = 9;
    text.textCase = 2;
    TextSettingsToFileRecord(context, text, record);
    EXPECT_EQ(record.alignment, 0);
    EXPECT_EQ(record.lineSpacing, 0);
    EXPECT_EQ(record.textCase, 4);
}

// -- The writer's context -----------------------------------------------------------------------

TEST_F(SiblingRecordsTest, IdentitiesAreStableAndSpacedByTwo) {
    CTestVertexShape a;
    CTestVertexShape b;
    // Identity 0 stands for no shape, as in the owner field of a top-level record, so real shapes
    // start at 2.
    EXPECT_EQ(context.GetShapeId(nullptr), 0u);
    EXPECT_EQ(context.GetShapeId(&a), 2u);
    EXPECT_EQ(context.GetShapeId(&b), 4u);
    EXPECT_EQ(context.GetShapeId(&a), 2u);
    // Ordinals count from 0 in the order of entry and are independent of identities: b has the
    // higher identity, 4, but is entered first and gets 0.
    EXPECT_EQ(context.EnterShape(&b), 0);
    EXPECT_EQ(context.EnterShape(&a), 1);
    EXPECT_EQ(context.GetOrdinal(&b), 0);
    EXPECT_EQ(context.GetOrdinal(nullptr), -1);
}

TEST_F(SiblingRecordsTest, RecordsAreFramedByABigEndianLength) {
    const uint8_t record[3] = {7, 8, 9};
    // The length takes two bytes and counts only the payload, so 3 is stored as 0, 3 ahead of the
    // data.
    context.WriteRecord(record, 3);
    const uint8_t want[] = {0, 3, 7, 8, 9};
    EXPECT_EQ(Contents(file), Bytes(want, want + 5));
}

// Records and blocks written through a buffered file, whose buffer takes them whole while it has
// room and hands them to the file once it has not: the file gets what a context writing to it
// directly gives it, at every buffer size.
TEST_F(SiblingRecordsTest, ABufferedFileGetsWhatTheFileItselfGets) {
    const auto writeAll = [](DrawingFileContext& to) {
        // Neighbouring bytes differ, so a lost, repeated or displaced byte shows up in the
        // comparison.
        std::vector<uint8_t> piece(300);
        for (size_t k = 0; k < piece.size(); ++k) piece[k] = static_cast<uint8_t>(k * 7);
        // The lengths run 1, 14, 27 and so on up to exactly 300. The block of 1 to 9 bytes after
        // each record makes the next one start at a shifting place in the buffer.
        for (size_t length = 1; length <= piece.size(); length += 13) {
            to.WriteRecord(piece.data(), length);
            to.Write(piece.data() + 1, length % 9 + 1);
        }
    };
    writeAll(context);
    // Size 1 cannot hold even a record's length, 301 is one byte short of the longest record with
    // its length (302), and 4096 exceeds the whole output.
    for (const UINT bufferSize : {1u, 2u, 7u, 64u, 301u, 4096u}) {
        SCOPED_TRACE(bufferSize);
        CMemFile target;
        {
            CBufferedFile buffered(target, bufferSize);
            DrawingFileContext through(&buffered, &document);
            writeAll(through);
            // Whatever the buffer still holds must reach the target before its contents are
            // compared.
            buffered.FlushBuffer();
        }
        EXPECT_EQ(Contents(target), Contents(file));
    }
}

TEST_F(SiblingRecordsTest, RecordsTooLongForTheirLengthAreRefused) {
    // 0x10000 is one more than a 16-bit length can express; 0xFFFF is the largest that fits and
    // must pass.
    std::vector<uint8_t> big(0x10000, 1);
    EXPECT_EQ(FileCause([&] { context.WriteRecord(big.data(), big.size()); }), CFileException::genericException);
    EXPECT_EQ(file.GetLength(), 0u) << "nothing of it is written";
    EXPECT_EQ(FileCause([&] { context.WriteRecord(big.data(), 0xFFFF); }), -1);
}

TEST_F(SiblingRecordsTest, PendingBytesStopAtTheirLimit) {
    // Going five past the limit raises nothing: the extra bytes are dropped and the count stays at
    // the limit.
    for (int i = 0; i < DrawingFileContext::kMaxPending + 5; ++i) context.AppendPending(static_cast<uint8_t>(i));
    EXPECT_EQ(context.GetPendingCount(), DrawingFileContext::kMaxPending);
    context.ClearPending();
    EXPECT_EQ(context.GetPendingCount(), 0);
}

TEST_F(SiblingRecordsTest, TemporaryShapesGoWithTheContext) {
    const int before = CTestFillShape::Live();
    {
        DrawingFileContext local(&file, nullptr);
        local.AddTemporaryShape(new CTestFillShape);
        local.AddTemporaryShape(new CTestFillShape);
        EXPECT_EQ(CTestFillShape::Live(), before + 2);
        // The explicit call must also forget the two shapes, or the context's destructor would
        // delete them again. The third, added afterwards, is left for that destructor.
        local.DeleteTemporaryShapes();
        EXPECT_EQ(CTestFillShape::Live(), before);
        local.AddTemporaryShape(new CTestFillShape);
    }
    EXPECT_EQ(CTestFillShape::Live(), before);
}
