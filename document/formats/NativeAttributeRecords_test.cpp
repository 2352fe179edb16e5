// Pens, fills, parallel-line and text settings and dimension records written into their native
// records and read back.
#include "document/KestraneDoc.h"
#include "document/formats/DrawingFileReader.h"
#include "document/testing/QuietPromptsTest.h"
#include "shapes/DimFileRecords.h"
#include "shapes/DimFormat.h"
#include "shapes/DimStandard.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/NativeRecords.h"
#include "shapes/SiblingRecords.h"

#include "platform/testing/gtest_wine.h"

#include <cstring>

namespace {

// An 8 x 8 section of 32 bits per pixel whose pixels are all value.
HBITMAP SolidBitmap(uint32_t value) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    // Eight 4-byte pixels fill a 32-byte row, which needs no padding, so the 64 pixels lie one
    // after another. The section's bottom-up row order does not matter, because all pixels are
    // equal.
    for (int i = 0; i < 64; ++i) pixels[i] = value;
    return bitmap;
}

// A writer's context on the drawing and a reader that knows what the writer produced.
struct RecordRoundTrip {
    // Must stay declared before context: members are initialised in order, and context's
    // initialiser calls NewDrawing, which fills this document and hands over its address.
    CKestraneDoc doc;
    DrawingFileContext context{nullptr, NewDrawing(doc)};
    DrawingFileReader reader;

    // Tells the context how many patterns the document has, so that extra ones are numbered after
    // them: with 71 patterns the first extra becomes number 72 in a record.
    RecordRoundTrip() { context.m_patternCount = doc.GetPatternCount(); }
    // The drawing filled as a new one (factory settings) before the context copies its palette.
    static const CKestraneDoc* NewDrawing(CKestraneDoc& drawing) {
        drawing.FillNewDocument(true);
        return &drawing;
    }
    // Call it after the records are written. The palette and counts it copies then include
    // whatever colours, patterns and items the writing appended, so their numbers are within the
    // reader's limits. Called before any write, as in NumbersOutsideTheTablesAreRefused, it sets
    // the limits of the bare document.
    void PrepareReader() {
        reader.m_palette = context.GetPalette();
        reader.m_patternCount = doc.GetPatternCount() + static_cast<int>(context.GetExtraPatterns().size());
        reader.m_itemCount = doc.GetPackedItemCount() + static_cast<int>(context.GetExtraItems().size());
    }
};

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using NativeAttributeRecords = QuietPromptsTest;
using SiblingAttributeRecords = QuietPromptsTest;

// Writes a pen into a native record, checks the raw fields, then reads the record into a fresh
// pen. The two checks are separate because an error made alike by writer and reader would cancel
// out in the round trip.
TEST_F(NativeAttributeRecords, Pens) {
    struct Case {
        const char* name;
        uint8_t width;
        intptr_t value;
        uint16_t wantWidth, wantFlagsHigh, wantIndex;
        intptr_t readValue;
    };
    // A value of 0x01000000 plus n names palette entry n, and the record holds n + 1, so 5 is
    // stored as 6. A colour matching none of the 83 entries is appended as number 84 and comes
    // back as plain RGB. Width code 161 is stored as width 1 with 0x90 in the high flag byte; code
    // 3 is stored as it is.
    const Case cases[] = {
        {"half-point width code", 161, 0x01000000, 1, 0x90, 1, 0x01000000},
        {"plain width code", 3, 0x01000000, 3, 0x00, 1, 0x01000000},
        {"palette index 5", 1, 0x01000005, 1, 0x00, 6, 0x01000005},
        {"unmatched colour", 1, RGB(1, 2, 3), 1, 0x00, 84, RGB(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordRoundTrip t;
        PenModel pen;
        pen.width = c.width;
        pen.value = c.value;
        pen.ends = 0x21;
        pen.style = 0x23;  // alignment 2, dash 3
        pen.opacity = 128;
        NativePenRecord record;
        NativePenToFileRecord(t.context, pen, record);
        EXPECT_EQ(record.width, c.wantWidth);
        // The style is split up: dash 3 goes into the low bits of the high flag byte, giving 0x90
        // | 0x03 = 0x93 in the first case, and alignment 2 goes into a field of its own, one
        // higher, as 3. The low flag byte is the ends value unchanged.
        EXPECT_EQ(record.flags >> 8, c.wantFlagsHigh | 0x03);
        EXPECT_EQ(record.flags & 0xFF, 0x21);
        EXPECT_EQ(record.alignment, 3);
        EXPECT_EQ(record.kind, 1);
        EXPECT_EQ(record.index, c.wantIndex);
        EXPECT_EQ(record.opacity, 128);
        t.PrepareReader();
        PenModel read;
        ASSERT_TRUE(t.reader.FileRecordToPenModel(record, read));
        EXPECT_EQ(read.width, c.width);
        EXPECT_EQ(read.value, c.readValue);
        EXPECT_EQ(read.style, 0x23);
        EXPECT_EQ(read.ends, 0x21);
        EXPECT_EQ(read.opacity, 128);
    }
}

// The context remembers the colours it has appended. The third fill repeats the first one's colour
// and must get 84 again, while a colour that differs by one in blue gets a number of its own, 85.
TEST_F(NativeAttributeRecords, UnmatchedColoursAreAppendedOnce) {
    RecordRoundTrip t;
    NativeFillRecord first, second, again;
    NativeFillToFileRecord(t.context, FillModel(kKindColor, RGB(9, 8, 7)), first);
    NativeFillToFileRecord(t.context, FillModel(kKindColor, RGB(9, 8, 6)), second);
    NativeFillToFileRecord(t.context, FillModel(kKindColor, RGB(9, 8, 7)), again);
    EXPECT_EQ(first.index, 84);
    EXPECT_EQ(second.index, 85);
    EXPECT_EQ(again.index, 84);
    t.PrepareReader();
    FillModel read;
    ASSERT_TRUE(t.reader.FileRecordToFillModel(second, read));
    EXPECT_EQ(read.kind, kKindColor);
    EXPECT_EQ(read.value, RGB(9, 8, 6));
    EXPECT_EQ(t.doc.GetPalette().GetEntryCount(), 83);  // the document is not changed
}

// Grey is kind 3 in a fill record but kind 2 in a pen record, and both must turn the same index
// into the same colour.
TEST_F(NativeAttributeRecords, GreyShadesOfOlderFiles) {
    RecordRoundTrip t;
    t.PrepareReader();
    struct Case {
        uint16_t index;
        uint8_t grey;
    };
    // Index 99 and all the larger ones tried here give grey 25: a grey index past the end is read
    // as a shade, not refused as a colour or item number would be.
    for (const Case& c : {Case{20, 204}, Case{0, 0}, Case{99, 25}, Case{100, 25}, Case{0xFFFF, 25}}) {
        SCOPED_TRACE(c.index);
        FillModel fill;
        ASSERT_TRUE(t.reader.FileRecordToFillModel(NativeFillRecord{3, c.index, 255}, fill));
        EXPECT_EQ(fill.kind, kKindColor);
        EXPECT_EQ(fill.value, RGB(c.grey, c.grey, c.grey));
        PenModel pen;
        NativePenRecord record;
        record.kind = 2;
        record.index = c.index;
        ASSERT_TRUE(t.reader.FileRecordToPenModel(record, pen));
        EXPECT_EQ(pen.kind, kKindColor);
        EXPECT_EQ(pen.value, RGB(c.grey, c.grey, c.grey));
    }
}

TEST_F(NativeAttributeRecords, PatternNumbers) {
    RecordRoundTrip t;
    PenModel tablePen;
    tablePen.kind = kKindPacked;
    tablePen.value = 300;  // whole indexes, not their low byte
    NativePenRecord penRecord;
    NativePenToFileRecord(t.context, tablePen, penRecord);
    EXPECT_EQ(penRecord.kind, 3);
    // Pens hold the pattern number plus one. The writer does not hold it against the document's 71
    // patterns; the reader makes that check.
    EXPECT_EQ(penRecord.index, 301);

    // Bitmaps equal to document pattern 5 take its numbers; new ones are listed once.
    NativeFillRecord fills[4];
    FillModel equal(kKindBitmap, reinterpret_cast<intptr_t>(t.doc.CreatePatternBitmap(5)));
    FillModel own(kKindBitmap, reinterpret_cast<intptr_t>(SolidBitmap(0x00FF0000)));
    FillModel other(kKindBitmap, reinterpret_cast<intptr_t>(SolidBitmap(0x0000FF00)));
    NativeFillToFileRecord(t.context, equal, fills[0]);
    NativeFillToFileRecord(t.context, own, fills[1]);
    NativeFillToFileRecord(t.context, other, fills[2]);
    NativeFillToFileRecord(t.context, own, fills[3]);
    for (const NativeFillRecord& r : fills) EXPECT_EQ(r.kind, 2);
    EXPECT_EQ(fills[0].index, 6);   // the item on pattern 5
    EXPECT_EQ(fills[1].index, 80);  // after the 79 items of the document
    EXPECT_EQ(fills[2].index, 81);
    EXPECT_EQ(fills[3].index, 80);
    // A fill record numbers items, a pen record numbers patterns directly. So this bitmap, equal
    // to the one in own, is 72 here though the fill got 80.
    PenModel ownPen;
    ownPen.AdoptBitmap(SolidBitmap(0x00FF0000));
    NativePenToFileRecord(t.context, ownPen, penRecord);
    EXPECT_EQ(penRecord.index, 72);  // the first extra pattern
    // Four writes used new bitmaps, but just two different ones, so two patterns are listed. The
    // extra items hold zero-based pattern numbers, 71 and 72, for the item numbers 80 and 81 in
    // the records.
    ASSERT_EQ(t.context.GetExtraPatterns().size(), 2u);
    EXPECT_EQ(t.context.GetExtraItems(), (std::vector<int32_t>{71, 72}));
    EXPECT_EQ(t.doc.GetPatternCount(), 71);
    EXPECT_EQ(t.doc.GetPackedItemCount(), 79);

    // The limits now include the two extras: item 81 of 79 + 2 and pattern 72 of 71 + 2 are
    // accepted, and each comes back as a zero-based index, one lower.
    t.PrepareReader();
    FillModel read;
    ASSERT_TRUE(t.reader.FileRecordToFillModel(fills[2], read));
    EXPECT_EQ(read.kind, kKindPacked);
    EXPECT_EQ(read.value, 80);
    PenModel readPen;
    ASSERT_TRUE(t.reader.FileRecordToPenModel(penRecord, readPen));
    EXPECT_EQ(readPen.kind, kKindPacked);
    EXPECT_EQ(readPen.value, 71);
}

// Nothing has been appended here, so the limits are the document's own 83 colours, 79 items and 71
// patterns. Numbers start at 1, which makes 0 as wrong as one past the end.
TEST_F(NativeAttributeRecords, NumbersOutsideTheTablesAreRefused) {
    RecordRoundTrip t;
    t.PrepareReader();
    struct Case {
        const char* name;
        NativeFillRecord record;
    };
    const Case fills[] = {
        {"colour 0", {1, 0, 255}},    {"colour 500", {1, 500, 255}}, {"item 0", {2, 0, 255}},
        {"item 80", {2, 80, 255}},    {"kind 7", {7, 1, 255}},
    };
    for (const Case& c : fills) {
        SCOPED_TRACE(c.name);
        // Starts with a colour that no record here could give, to show that a refused record
        // leaves the fill's value as it was.
        FillModel fill(kKindColor, RGB(1, 1, 1));
        EXPECT_FALSE(t.reader.FileRecordToFillModel(c.record, fill));
        EXPECT_EQ(fill.value, RGB(1, 1, 1));
    }
    NativePenRecord pen;
    pen.kind = 3;
    pen.index = 72;  // 71 patterns
    PenModel model;
    EXPECT_FALSE(t.reader.FileRecordToPenModel(pen, model));
    pen.kind = 1;
    pen.index = 84;  // 83 colours
    EXPECT_FALSE(t.reader.FileRecordToPenModel(pen, model));
}

TEST_F(NativeAttributeRecords, ParallelSettings) {
    RecordRoundTrip t;
    ParallelModel parallel;
    parallel.alignment = 0;
    parallel.endCaps = 2;
    parallel.joints = 1;
    // 4.5 times 0x10000, so that the fraction has to survive as well as the whole part.
    parallel.width = 0x48000;
    NativeParallelRecord record;
    NativeParallelToFileRecord(t.context, parallel, record);
    EXPECT_EQ(record.packed, 0x004B);
    t.PrepareReader();
    ParallelModel read;
    ASSERT_TRUE(t.reader.FileRecordToParallelModel(record, read));
    EXPECT_EQ(read.alignment, 0);
    EXPECT_EQ(read.endCaps, 2);
    EXPECT_EQ(read.joints, 1);
    EXPECT_EQ(read.width, 0x48000);
    EXPECT_EQ(read.fill.value, parallel.fill.value);
}

// Checks the coded text fields, then reads them back with a font table: the record holds just a
// font number, and the face name and character set come from the table.
TEST_F(NativeAttributeRecords, TextSettings) {
    RecordRoundTrip t;
    TextModel text;
    text.font.lfHeight = -16;
    text.font.lfWeight = 600;
    text.font.lfItalic = 1;
    text.hJustify = 2;
    text.lineSpacing = 2;
    text.textCase = 1;
    TextSettingsFileRecord record;
    TextSettingsToFileRecord(t.context, text, record);
    // 16 pixels * 72 / 96 = 12 points; reading turns 12 back into a height of -16.
    EXPECT_EQ(record.size, 12);   // at the screen's 96 pixels per inch
    EXPECT_EQ(record.style, 2);   // 600 is not bold
    EXPECT_EQ(record.alignment, 0xFFFF);
    EXPECT_EQ(record.lineSpacing, 255);
    EXPECT_EQ(record.font, 1);

    // A font table by hand: the count 1 as a big-endian word, then the entry's length and its
    // text. "MS PGothic|128" is 14 characters, so the literal's closing zero is not copied.
    std::vector<uint8_t> fonts = {0, 1, 14};
    const char entry[] = "MS PGothic|128";
    fonts.insert(fonts.end(), entry, entry + 14);
    ASSERT_TRUE(t.reader.ReadFontTable(fonts.data(), static_cast<uint32_t>(fonts.size())));
    TextModel read;
    // A different face and character set beforehand, so the checks below show that the table's
    // entry replaced them.
    std::strcpy(read.font.lfFaceName, "Other");
    read.font.lfCharSet = 0;
    t.reader.FileRecordToTextSettings(record, read);
    EXPECT_EQ(read.font.lfHeight, -16);
    // The record keeps no exact weight, so the 600 comes back as normal.
    EXPECT_EQ(read.font.lfWeight, FW_NORMAL);
    EXPECT_EQ(read.font.lfItalic, 1);
    EXPECT_STREQ(read.font.lfFaceName, "MS PGothic");
    EXPECT_EQ(read.font.lfCharSet, 128);
    EXPECT_EQ(read.hJustify, 2);
    EXPECT_EQ(read.lineSpacing, 2);
    EXPECT_EQ(read.textCase, 1);

    // Announces two fonts, the first 20 characters long, but ends after one character. The reader
    // must stop at the given size and refuse.
    const uint8_t cut[] = {0, 2, 20, 'A'};
    EXPECT_FALSE(t.reader.ReadFontTable(cut, sizeof(cut)));
}

TEST_F(NativeAttributeRecords, DimensionRecords) {
    DimFormat format;
    format.InitForType(1, 0);
    format.tolerance1 = 0.5;
    format.tolerance2 = -0.25;
    format.useLabel = 1;
    format.labelText = "R";
    format.roundOff = 3;
    DimFormatFileRecord record;
    DimFormatToFileRecord(format, record);
    EXPECT_EQ(record.dimType, 1);
    // Tolerances are stored as multiples of 1/65536: 0.5 gives 32768 and -0.25 gives -16384, both
    // exact, so they can be compared for equality after reading.
    EXPECT_EQ(record.tolerance1, 32768);
    EXPECT_EQ(record.tolerance2, -16384);
    EXPECT_EQ(record.hasLabel, 1u);
    DimFormat read;
    FileRecordToDimFormat(record, read);
    EXPECT_EQ(read.tolerance2, -0.25);
    EXPECT_TRUE(read.labelText.IsEmpty());
    EXPECT_EQ(read.roundOff, 0);
    // The record says that there is a label but carries neither its text nor the rounding. With
    // these two put back by hand, Compare shows that the other fields it looks at survived.
    read.labelText = "R";
    read.roundOff = 3;
    EXPECT_EQ(read.Compare(format), 0);

    DimStandard standard;
    standard.Init(1);
    DimStandardFileRecord standardRecord;
    DimStandardToFileRecord(standard, standardRecord);
    DimStandard readStandard;
    FileRecordToDimStandard(standardRecord, readStandard);
    EXPECT_FALSE(readStandard.Differs(standard));
}

}  // namespace

namespace {

TEST_F(SiblingAttributeRecords, ReadBack) {
    RecordRoundTrip t;
    PenModel pen;
    pen.width = 161;
    pen.style = 0xC3;  // bits 6 and 7 belong to the shape head
    pen.ends = 0x12;
    pen.value = 0x01000007;
    PenFileRecord record;
    PenModelToFileRecord(t.context, pen, record);
    t.PrepareReader();
    PenModel read;
    // The shape head's bits are set beforehand. Reading must replace the low bits and leave this
    // one: 0x40 | 0x03 = 0x43, and the 0x80 from the written pen does not appear.
    read.style = 0x40;
    ASSERT_TRUE(t.reader.SiblingRecordToPenModel(record, read));
    EXPECT_EQ(read.width, 161);
    EXPECT_EQ(read.style, 0x43);
    EXPECT_EQ(read.ends, 0x12);
    EXPECT_EQ(read.value, 0x01000007);

    struct Case {
        const char* name;
        FillFileRecord record;
        bool read;
        uint8_t kind;
        intptr_t value;
    };
    // One entry, for the first pattern number after the document's 71: record number 72 becomes
    // pattern 75. Number 73 would need a second entry and is refused.
    t.reader.m_patternTranslation = {75};
    // Record numbers are one-based, so colour 83 is palette entry 82 (0x52) and pattern 71 is
    // index 70. Grey 50 comes out as 127.
    const Case fills[] = {
        {"grey 50", {3, 50}, true, kKindColor, RGB(127, 127, 127)},
        {"colour 83", {1, 83}, true, kKindColor, 0x01000052},
        {"pattern 71", {2, 71}, true, kKindPacked, 70},
        {"pattern 72 translated", {2, 72}, true, kKindPacked, 75},
        {"pattern 73 untranslated", {2, 73}, false, 0, 0},
        {"colour 84 beyond the palette", {1, 84}, false, 0, 0},
        {"kind 9", {9, 1}, false, 0, 0},
    };
    for (const Case& c : fills) {
        SCOPED_TRACE(c.name);
        FillModel fill;
        EXPECT_EQ(t.reader.SiblingRecordToFillModel(c.record, fill), c.read);
        // For a refused record the outcome alone is checked, so the zeros in those rows are
        // fillers.
        if (!c.read) continue;
        EXPECT_EQ(fill.kind, c.kind);
        EXPECT_EQ(fill.value, c.value);
        EXPECT_EQ(fill.opacity, 255);
    }

    ParallelModel parallel;
    parallel.alignment = 2;
    parallel.endCaps = 1;
    parallel.joints = 0;
    ParallelFileRecord parallelRecord;
    ParallelModelToFileRecord(t.context, parallel, parallelRecord);
    ParallelModel readParallel;
    ASSERT_TRUE(t.reader.SiblingRecordToParallelModel(parallelRecord, readParallel));
    EXPECT_EQ(readParallel.alignment, 2);
    EXPECT_EQ(readParallel.endCaps, 1);
    EXPECT_EQ(readParallel.width, parallel.width);
}

}  // namespace
