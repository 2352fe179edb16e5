/*
 * Checks the pen, fill, text, parallel and attribute-set records: their defaults, how SetParts
 * copies the fields a mask selects, who owns a pattern bitmap, and the exact bytes each record
 * takes in an archive. Most archive tests store a record to a byte vector with StoreBytes, load it
 * into a fresh record with LoadBytes and compare fields; damaged input goes through LoadFailure,
 * which yields the exception's cause. Tests of older layouts pass a CTestShapeDocument, whose
 * version selects the format. The literal masks, sizes and byte lists pin the stored format, so a
 * change that breaks them also breaks existing documents.
 */
#include "shapes/AttributeSet.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/FillModel.h"
#include "shapes/OwnedBitmap.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"
#include "shapes/TextModel.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibTesting.h"
#include "shapes/testing/TestShapeDocument.h"

#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {


// The default style 0x10 has its dash bits (0-3) and pen style bits (6-7) clear and only an
// alignment bit set, which is why IsRoundPen is false.
TEST(PenModelTest, Defaults) {
    const PenModel pen;
    EXPECT_EQ(pen.kind, 1);
    EXPECT_EQ(pen.style, 0x10);
    EXPECT_EQ(pen.ends, 0);
    EXPECT_EQ(pen.width, 1);
    EXPECT_EQ(pen.value, 0x01000001);
    EXPECT_EQ(pen.opacity, 255);
    EXPECT_FALSE(pen.IsRoundPen());
}

// Sets the plain fields directly and gives the pen no bitmap, so it suits kinds 0 to 2; a pattern
// pen that owns a bitmap is made with AdoptBitmap instead.
PenModel MakePen(uint8_t kind, uint8_t style, uint8_t ends, uint8_t width, int32_t value, int32_t opacity) {
    PenModel p;
    p.kind = kind;
    p.style = style;
    p.ends = ends;
    p.width = width;
    p.value = value;
    p.opacity = opacity;
    return p;
}

// One mask and the fields the target must hold after a single SetParts with it. Kind is not listed
// because source and target are both kind 1.
struct PenPartsCase {
    const char* name;
    uint8_t mask;
    uint8_t style, ends, width;
    int32_t value, opacity;
};

// Target 0x25 style, 0x12 ends, width 1, value 7, opacity 255; source 0x9A, 0x34, 5, 9, 128.
const PenPartsCase kPenParts[] = {
    {"kind and value", 0x01, 0x25, 0x12, 1, 9, 255},
    {"dash only", 0x02, 0x2A, 0x12, 1, 7, 255},
    {"first end mark only", 0x04, 0x25, 0x14, 1, 7, 255},
    {"last end mark only keeps the first", 0x08, 0x25, 0x32, 1, 7, 255},
    {"both end marks", 0x0C, 0x25, 0x34, 1, 7, 255},
    {"alignment", 0x10, 0x15, 0x12, 1, 7, 255},
    {"width", 0x20, 0x25, 0x12, 5, 7, 255},
    {"pen style bits", 0x40, 0xA5, 0x12, 1, 7, 255},
    {"opacity", 0x80, 0x25, 0x12, 1, 7, 128},
    {"everything", 0xFF, 0x9A, 0x34, 5, 9, 128},
};

// The style byte is shared by three parts: dash in bits 0-3, alignment in bits 4-5 and pen style
// in bits 6-7. With target 0x25 and source 0x9A, the alignment mask takes 0x10 from the source and
// keeps 0x05, giving 0x15; the pen style mask takes 0x80 and keeps 0x25, giving 0xA5. The target
// is rebuilt for each row so that no copy leaks into the next one.
TEST(PenModelTest, SetPartsCopiesOnlyTheMaskedParts) {
    const PenModel source = MakePen(1, 0x9A, 0x34, 5, 9, 128);
    for (const auto& c : kPenParts) {
        SCOPED_TRACE(c.name);
        PenModel target = MakePen(1, 0x25, 0x12, 1, 7, 255);
        target.SetParts(source, c.mask);
        EXPECT_EQ(target.style, c.style);
        EXPECT_EQ(target.ends, c.ends);
        EXPECT_EQ(target.width, c.width);
        EXPECT_EQ(target.value, c.value);
        EXPECT_EQ(target.opacity, c.opacity);
    }
}

// Each named part is the mask bit that copies it.
TEST(PenModelTest, NamedPartsAreTheirMaskBits) {
    const struct {
        const char* name;
        uint8_t part;
        uint8_t bits;
    } kParts[] = {
        {"kind and value", PenModel::kPartKindValue, 0x01},
        {"dash", PenModel::kPartDash, 0x02},
        {"first mark", PenModel::kPartFirstMark, 0x04},
        {"last mark", PenModel::kPartLastMark, 0x08},
        {"both marks", PenModel::kPartMarks, 0x0C},
        {"alignment", PenModel::kPartAlignment, 0x10},
        {"width", PenModel::kPartWidth, 0x20},
        {"pen style", PenModel::kPartPenStyle, 0x40},
        {"opacity", PenModel::kPartOpacity, 0x80},
        {"all", PenModel::kAllParts, 0xFF},
        {"all but the marks", PenModel::kPartsWithoutMarks, 0xF3},
    };
    // The source differs from the target in every field but kind, so a named part that selected
    // too much or too little would show up in the tuples compared below.
    const PenModel source = MakePen(1, 0x9A, 0x34, 5, 9, 128);
    for (const auto& c : kParts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.part, c.bits);
        PenModel named = MakePen(1, 0x25, 0x12, 1, 7, 255);
        PenModel bare = named;
        named.SetParts(source, c.part);
        bare.SetParts(source, c.bits);
        auto fields = [](const PenModel& p) {
            return std::make_tuple(p.kind, p.style, p.ends, p.width, p.value, p.opacity);
        };
        EXPECT_EQ(fields(named), fields(bare));
    }
}

// The ends byte holds the first end's mark in its low four bits and the last end's in its high
// four; a mark past 15 keeps its low four bits and never reaches the other end.
TEST(PenModelTest, EndMarksPackIntoTheEndsByte) {
    // The last row shows the cut: 17 is 0x11 and keeps 1, 0x25 keeps 5, so the packed byte is
    // 0x51. Without the masking, the fifth bit of 17 would land in the last end's half.
    const struct {
        int first, last;
        uint8_t ends;
    } kMarks[] = {{0, 0, 0x00}, {6, 0, 0x06}, {0, 6, 0x60}, {3, 12, 0xC3}, {15, 15, 0xFF}, {17, 0x25, 0x51}};
    for (const auto& c : kMarks) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.last);
        EXPECT_EQ(PenModel::PackedMarks(c.first, c.last), c.ends);
        PenModel pen;
        pen.ends = c.ends;
        EXPECT_EQ(pen.FirstMark(), c.first & 0x0F);
        EXPECT_EQ(pen.LastMark(), c.last & 0x0F);
    }
}

// The width menu's eleven items, top to bottom: the three fractions, then whole points.
TEST(PenModelTest, TheWidthMenuCodes) {
    // Comparing whole vectors checks the count and the order as well as the codes. The list is not
    // ascending: the fraction codes are the large ones and come first.
    const std::vector<uint8_t> codes(std::begin(PenModel::kMenuWidthCodes), std::end(PenModel::kMenuWidthCodes));
    EXPECT_EQ(codes, (std::vector<uint8_t>{129, 161, 193, 1, 2, 3, 5, 7, 9, 11, 13}));
}

// Round is the value 01 in bits 6-7 of the style, so 0x13 becomes 0x53 and the dash and alignment
// bits stay. Copying the pen style part onto 0x25 takes only the 0x40, giving 0x65.
TEST(PenModelTest, RoundAndBladePens) {
    PenModel pen;
    pen.style = 0x13;
    pen.SetRoundPen();
    EXPECT_TRUE(pen.IsRoundPen());
    EXPECT_EQ(pen.style, 0x53);
    PenModel blade;
    blade.style = 0x25;
    blade.SetBladePen();
    EXPECT_FALSE(blade.IsRoundPen());
    blade.SetParts(pen, 0x40);  // Round onto Blade keeps bits 0-5
    EXPECT_EQ(blade.style, 0x65);
    EXPECT_TRUE(blade.IsRoundPen());
}

TEST(PenModelTest, PatternBitmapIsDuplicatedAndOwned) {
    PenModel pen;
    // AdoptBitmap hands the bitmap over to the pen, so the test must not delete it. The copy has
    // to hold a different handle, or both destructors would delete the same one.
    pen.AdoptBitmap(MakeSolidDib(2, 2, 0x112233));
    PenModel copy(pen);
    ASSERT_NE(copy.GetBitmap(), nullptr);
    EXPECT_NE(copy.GetBitmap(), pen.GetBitmap());
    EXPECT_EQ(FirstPixel(copy.GetBitmap()), 0x112233u);
    // Self-assignment duplicates before deleting: the record still holds a live bitmap.
    PenModel& alias = pen;
    pen = alias;
    EXPECT_EQ(FirstPixel(pen.GetBitmap()), 0x112233u);
    // Assigning a pen without a bitmap over a pattern pen must drop the old handle as well as
    // change the kind; a leftover handle would outlive its meaning.
    PenModel colour;
    pen = colour;
    EXPECT_EQ(pen.kind, 1);
    EXPECT_EQ(pen.GetBitmap(), nullptr);
}

TEST(PenModelTest, PatternPensCopyAndArchiveTheirBitmaps) {
    PenModel pen;
    // A paletted picture, so the colour table has to survive too: the row holds two 8-bit pixels,
    // indexes 1 and 0, padded to four bytes. CompareBitmapBits compares after conversion to 32-bit
    // colour and returns 0 only when both bitmaps can be read and match.
    pen.AdoptBitmap(MakeSection(2, 1, 8, {1, 0, 0, 0}, {{0, 0, 0, 0}, {10, 20, 30, 0}}));
    PenModel copy(pen);
    ASSERT_NE(copy.GetBitmap(), nullptr);
    EXPECT_NE(copy.GetBitmap(), pen.GetBitmap());
    EXPECT_EQ(CompareBitmapBits(copy.GetBitmap(), pen.GetBitmap()), 0);

    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << pen; });
    PenModel back;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    ASSERT_NE(back.GetBitmap(), nullptr);
    EXPECT_EQ(CompareBitmapBits(back.GetBitmap(), pen.GetBitmap()), 0);

    // A colour read over the pattern pen gives up its bitmap and takes every field.
    const Bytes colour = StoreBytes([&](CArchive& ar) { ar << MakePen(1, 0x15, 0x21, 3, 0x01000005, 200); });
    LoadBytes(colour, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back.GetBitmap(), nullptr);
    EXPECT_EQ(back.kind, 1);
    EXPECT_EQ(back.style, 0x15);
    EXPECT_EQ(back.value, 0x01000005);
    EXPECT_EQ(back.opacity, 200);
}

// Saving makes a pattern of a pen's or fill's bitmap, so a bitmap read back is held to a
// pattern's size: one pixel to 32 a side.
TEST(PenModelTest, ArchivedPatternBitmapsAreHeldToAPatternsSize) {
    struct SizeCase {
        int width;
        int height;
        bool read;
    };
    // Both limits are inclusive and hold for each side on its own, so 32 x 1 loads while 33 x 1
    // does not, small as its area is. Storing has no such limit here: the oversized pictures are
    // written without complaint and refused on loading.
    const SizeCase kSizes[] = {{1, 1, true}, {32, 32, true}, {32, 1, true}, {33, 1, false}, {1, 33, false},
                               {9984, 1, false}, {1, 9984, false}};
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PenModel pen;
        pen.AdoptBitmap(MakeSolidDib(c.width, c.height, 0x112233));
        FillModel fill;
        fill.AdoptBitmap(MakeSolidDib(c.width, c.height, 0x445566));
        const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << pen << fill; });
        PenModel penBack;
        FillModel fillBack;
        bool read = true;
        try {
            LoadBytes(bytes, [&](CArchive& ar) { ar >> penBack >> fillBack; });
        } catch (CArchiveException* e) {
            // MFC throws its exceptions by pointer, so the handler has to call Delete once it has
            // read the cause.
            EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
            e->Delete();
            read = false;
        }
        EXPECT_EQ(read, c.read);
        if (read) {
            EXPECT_EQ(CompareBitmapBits(penBack.GetBitmap(), pen.GetBitmap()), 0);
            EXPECT_EQ(CompareBitmapBits(fillBack.GetBitmap(), fill.GetBitmap()), 0);
        } else {
            // The pen comes first in the stream, so its refusal ends the load before the fill is
            // reached. Neither record may be left with a bitmap.
            EXPECT_EQ(penBack.GetBitmap(), nullptr);
            EXPECT_EQ(fillBack.GetBitmap(), nullptr);
        }
    }
}

// For a device-dependent bitmap GetObject cannot fill a DIBSECTION, so CopyBitmapToDIBSection
// returns null for it. The copy constructor must throw then, as a pattern pen without its bitmap
// would be a broken record.
TEST(PenModelTest, CopyingAPatternThatCannotBeDuplicatedIsRefused) {
    PenModel pen;
    pen.AdoptBitmap(::CreateBitmap(1, 1, 1, 1, nullptr));  // no DIB section: no copy can be made
    bool refused = false;
    try {
        PenModel copy(pen);
    } catch (CInvalidArgException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST(PenModelTest, ArchiveLayout) {
    const PenModel pen = MakePen(1, 0x15, 0x21, 3, 0x01000005, 200);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << pen; });
    // Twelve bytes: kind, style, ends and width take one each, then value and opacity follow as
    // little-endian 32-bit integers. The value 0x01000005 is therefore stored as 05 00 00 01.
    const Bytes want = {1, 0x15, 0x21, 3, 0x05, 0, 0, 0x01, 200, 0, 0, 0};
    EXPECT_EQ(bytes, want);
    PenModel back;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back.style, 0x15);
    EXPECT_EQ(back.ends, 0x21);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.value, 0x01000005);
    EXPECT_EQ(back.opacity, 200);
}

// A version 1 pen stops after the value: four single bytes and one 32-bit integer make 8. The
// document is passed to both the store and the load, since the version decides the layout on each
// side.
TEST(PenModelTest, VersionOneHasNoOpacity) {
    CTestShapeDocument doc(1);
    const PenModel pen = MakePen(1, 0x10, 0, 1, 0x01000002, 9);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << pen; }, &doc);
    EXPECT_EQ(bytes.size(), 8u);
    PenModel back;
    // 77 is neither the default 255 nor the 9 of the stored pen, so finding it afterwards proves
    // that the load left the field alone.
    back.opacity = 77;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; }, &doc);
    EXPECT_EQ(back.value, 0x01000002);
    EXPECT_EQ(back.opacity, 77);  // absent: the record keeps its own
}

// Pens are read whole from the archive's buffer when it holds them: records that straddle the
// buffer's edge at every position read the same (an opacity below 0 as 0 either way).
TEST(PenModelTest, RecordsAcrossTheBufferEdge) {
    // The values sit at the edges of what a record may hold: 511 is the last pattern index
    // accepted for kind 2, and the kind 0 pen carries a value of -1, a width of 255 and a negative
    // opacity.
    const PenModel pens[] = {MakePen(1, 0x15, 0x21, 3, 0x01000005, 200), MakePen(2, 0x10, 0, 1, 511, 9),
                             MakePen(0, 0x9A, 0xF0, 255, -1, -7)};
    const Bytes records = StoreBytes([&](CArchive& ar) {
        for (const PenModel& pen : pens) ar << pen;
    });
    // The three records take 36 bytes, and each further lead byte shifts them by one, so the cut
    // between two buffer fills moves through the fields one byte at a time.
    for (size_t lead = 100; lead <= 130; ++lead) {
        SCOPED_TRACE(lead);
        LoadBytesAfter(lead, records, [&](CArchive& ar) {
            for (const PenModel& want : pens) {
                PenModel back;
                ar >> back;
                EXPECT_EQ(back.kind, want.kind);
                EXPECT_EQ(back.style, want.style);
                EXPECT_EQ(back.ends, want.ends);
                EXPECT_EQ(back.width, want.width);
                EXPECT_EQ(back.value, want.value);
                EXPECT_EQ(back.opacity, SettledOpacity(want.opacity));
            }
            // An empty buffer after the last pen shows that the three reads took exactly the
            // stored bytes, with nothing skipped or left over.
            EXPECT_TRUE(ar.IsBufferEmpty());
        });
    }
}

// The test never sets the kind: adopting a bitmap makes the pen kind 3, and that kind tells the
// load to expect a picture.
TEST(PenModelTest, PatternBitmapRoundTrips) {
    PenModel pen;
    pen.AdoptBitmap(MakeSolidDib(3, 2, 0xABCDEF));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << pen; });
    PenModel back;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back.kind, 3);
    EXPECT_EQ(FirstPixel(back.GetBitmap()), 0xABCDEFu);
}

TEST(PenModelTest, DamagedRecordsAreRefused) {
    struct Case { const char* name; Bytes bytes; int cause; };
    // Each row breaks a different check. The pattern row stores 00 02 00 00, which is 512, one
    // past the last index; the last row has only two of the opacity's four bytes, so it fails
    // after every other field has been read.
    const Case cases[] = {
        {"unknown kind", {7, 0x10, 0, 1, 1, 0, 0, 1, 255, 0, 0, 0}, CArchiveException::badIndex},
        {"ends early", {1, 0x10, 0, 1, 1, 0}, CArchiveException::endOfFile},
        {"pattern past the tables", {2, 0x10, 0, 1, 0x00, 0x02, 0, 0, 255, 0, 0, 0}, CArchiveException::badIndex},
        {"opacity cut short", {1, 0x10, 0, 1, 1, 0, 0, 1, 255, 0}, CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PenModel pen;
        EXPECT_EQ(LoadFailure(c.bytes, [&](CArchive& ar) { ar >> pen; }), c.cause);
        EXPECT_EQ(pen.kind, 1);  // nothing taken from a damaged record
        EXPECT_EQ(pen.value, 0x01000001);
    }
}

// The fill's mask bits are its own: opacity is 0x02 here but 0x80 in a pen, so a pen's mask cannot
// be reused. A stored fill takes nine bytes: the kind, then value and opacity as 32-bit integers.
TEST(FillModelTest, SetPartsAndArchive) {
    FillModel a(1, 0xFF, 255);
    const FillModel b(2, 4, 100);
    a.SetParts(b, 0x02);
    EXPECT_EQ(a.kind, 1);
    EXPECT_EQ(a.opacity, 100);
    a.SetParts(b, 0x01);
    EXPECT_EQ(a.kind, 2);
    EXPECT_EQ(a.value, 4);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << a; });
    const Bytes want = {2, 4, 0, 0, 0, 100, 0, 0, 0};
    EXPECT_EQ(bytes, want);
}

// A fill number from a version 1 document and what it must become on loading: the same index under
// kind 2, or a bitmap under kind 3.
struct OldFillCase {
    const char* name;
    int32_t value;
    uint8_t kind;
    uint32_t pixel;  // the pattern bitmap's colour for kind 3
};

// The rows sit on both sides of the boundary, 71 and 72, and at the table's last entry. Each
// bitmap's colour equals its index, so the pixel read back tells which entry was used.
const OldFillCase kOldFills[] = {
    {"built-in pattern stays an index", 71, 2, 0},
    {"above 71 takes the document's pattern", 72, 3, 72},
    {"last table entry", 511, 3, 511},
};

TEST(FillModelTest, VersionOneFillsAboveTheBuiltInPatterns) {
    CTestShapeDocument doc(1);
    for (const auto& c : kOldFills) {
        if (c.kind == 3) {
            // The picture is deleted as soon as it has been put in the table, so the pixel
            // expected later must come from a bitmap that the table holds for itself.
            HBITMAP picture = MakeSolidDib(2, 2, c.pixel);
            doc.GetPatternTable()[c.value].SetBitmap(picture);
            ::DeleteObject(picture);
        }
        SCOPED_TRACE(c.name);
        // A version 1 fill is only five bytes, the kind and the value; no opacity is stored, and
        // the loaded fill must end up opaque at 255.
        Bytes bytes = {2};
        AppendInt32(bytes, c.value);
        FillModel fill;
        LoadBytes(bytes, [&](CArchive& ar) { ar >> fill; }, &doc);
        EXPECT_EQ(fill.kind, c.kind);
        EXPECT_EQ(fill.opacity, 255);
        if (c.kind == 3) {
            EXPECT_EQ(FirstPixel(fill.GetBitmap()), c.pixel);
        } else {
            EXPECT_EQ(fill.value, c.value);
        }
    }
    // Version 2 documents keep the number as it is.
    CTestShapeDocument current(2);
    Bytes bytes = {2};
    AppendInt32(bytes, 72);
    AppendInt32(bytes, 255);
    FillModel fill;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> fill; }, &current);
    EXPECT_EQ(fill.kind, 2);
    EXPECT_EQ(fill.value, 72);
}

// 512 is one past the last entry, so the index must be checked before the document is asked for
// its table. The fill keeps its default kind 0.
TEST(FillModelTest, VersionOnePatternBeyondTheTableIsRefused) {
    CTestShapeDocument doc(1);
    Bytes bytes = {2};
    AppendInt32(bytes, 512);
    FillModel fill;
    EXPECT_EQ(LoadFailure(bytes, [&](CArchive& ar) { ar >> fill; }, &doc), CArchiveException::badIndex);
    EXPECT_EQ(fill.kind, 0);
    EXPECT_EQ(doc.patternTableReads, 0);  // refused before the table is read
}

TEST(TextModelTest, DefaultsAndRoundTrip) {
    TextModel text;
    EXPECT_EQ(text.font.lfHeight, -16);
    EXPECT_EQ(text.font.lfWeight, 400);
    EXPECT_EQ(text.font.lfCharSet, 128);
    EXPECT_EQ(text.font.lfOutPrecision, 7);
    EXPECT_EQ(text.font.lfQuality, 2);
    EXPECT_EQ(text.font.lfPitchAndFamily, 0x22);
    EXPECT_STREQ(text.font.lfFaceName, "MS PGothic");
    EXPECT_EQ(text.textCase, -1);
    // Bytes after the face name's terminator survive.
    text.font.lfFaceName[30] = 'Z';
    text.hJustify = 2;
    text.lineSpacing = 1;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << text; });
    // LOGFONTA takes 60 bytes, and the remaining 6 hold the justification, spacing and case
    // fields.
    ASSERT_EQ(bytes.size(), 66u);
    TextModel back;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(std::memcmp(&back.font, &text.font, sizeof(LOGFONTA)), 0);
    EXPECT_EQ(back.hJustify, 2);
    EXPECT_EQ(back.lineSpacing, 1);
    EXPECT_EQ(back.textCase, -1);
}

// All 32 characters are filled, leaving no room for a terminator. The load must give up the last
// one, so 31 letters come back; strnlen keeps the check inside the array even if that fails.
TEST(TextModelTest, AFaceNameWithoutItsTerminatorIsCutToFit) {
    TextModel text;
    std::memset(text.font.lfFaceName, 'A', LF_FACESIZE);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << text; });
    TextModel back;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(std::string(back.font.lfFaceName, strnlen(back.font.lfFaceName, LF_FACESIZE)),
              std::string(LF_FACESIZE - 1, 'A'));
    EXPECT_EQ(back.font.lfHeight, text.font.lfHeight);
}

TEST(TextModelTest, SetParts) {
    TextModel a;
    TextModel b;
    b.font.lfHeight = -30;
    b.hJustify = 1;
    b.vJustify = 2;
    b.lineSpacing = 2;
    b.textCase = 0;
    // The mask joins the vertical and case parts, so b's height, horizontal justification and line
    // spacing must not come across until their own bits are given.
    a.SetParts(b, 0x04 | 0x10);
    EXPECT_EQ(a.font.lfHeight, -16);
    EXPECT_EQ(a.hJustify, 0);
    EXPECT_EQ(a.vJustify, 2);
    EXPECT_EQ(a.lineSpacing, 0);
    EXPECT_EQ(a.textCase, 0);
    a.SetParts(b, 0x01);
    EXPECT_EQ(a.font.lfHeight, -30);
}

// Each named text part copies its own field and nothing else; the fill's two parts likewise.
TEST(TextModelTest, NamedPartsCopyTheirField) {
    // Each value differs from that of a new TextModel, so the comparisons below can tell a copied
    // field from one left alone.
    TextModel from;
    from.font.lfHeight = -30;
    from.hJustify = 2;
    from.vJustify = 1;
    from.lineSpacing = 2;
    from.textCase = 1;
    const struct {
        const char* name;
        uint8_t part;
        uint8_t bits;
        bool font, h, v, spacing, textCase;
    } kParts[] = {
        {"font", TextModel::kPartFont, 0x01, true, false, false, false, false},
        {"horizontal", TextModel::kPartHJustify, 0x02, false, true, false, false, false},
        {"vertical", TextModel::kPartVJustify, 0x04, false, false, true, false, false},
        {"spacing", TextModel::kPartSpacing, 0x08, false, false, false, true, false},
        {"case", TextModel::kPartCase, 0x10, false, false, false, false, true},
    };
    for (const auto& c : kParts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.part, c.bits);
        TextModel to;
        to.SetParts(from, c.part);
        EXPECT_EQ(to.font.lfHeight == -30, c.font);
        EXPECT_EQ(to.hJustify == 2, c.h);
        EXPECT_EQ(to.vJustify == 1, c.v);
        EXPECT_EQ(to.lineSpacing == 2, c.spacing);
        EXPECT_EQ(to.textCase == 1, c.textCase);
    }
    FillModel fill(1, 0x21, 200);
    // The two sources carry different opacities, 90 and 40. The 90 taken first must survive the
    // second call, which copies only kind and value.
    fill.SetParts(FillModel(2, 5, 90), FillModel::kPartOpacity);
    EXPECT_EQ(fill.kind, 1);
    EXPECT_EQ(fill.opacity, 90);
    fill.SetParts(FillModel(2, 5, 40), FillModel::kPartKindValue);
    EXPECT_EQ(fill.kind, 2);
    EXPECT_EQ(fill.value, 5);
    EXPECT_EQ(fill.opacity, 90);
}

TEST(ParallelModelTest, DefaultsAndRoundTrip) {
    ParallelModel p(1);
    EXPECT_EQ(p.alignment, 1);
    EXPECT_EQ(p.endCaps, 3);
    EXPECT_EQ(p.joints, 0);
    EXPECT_EQ(p.fill.kind, 1);
    EXPECT_EQ(p.fill.value, 0x01000000);
    EXPECT_EQ(p.width, 0x90000);
    p.joints = 1;
    p.width = 0x48000;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << p; });
    // The nine bytes in the middle are a whole fill record, so a change to the fill's layout also
    // changes this one; the last four are the width.
    EXPECT_EQ(bytes.size(), 6u + 9u + 4u);
    ParallelModel back;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back.joints, 1);
    EXPECT_EQ(back.fill.kind, 1);
    EXPECT_EQ(back.width, 0x48000);
}

// Both fills start as kind 0 while the three states start at 1. Index 4 is the last of the five
// information strings.
TEST(AttributeSetTest, Defaults) {
    const CAttributeSet set;
    EXPECT_EQ(set.fillState, 1);
    EXPECT_EQ(set.penState, 1);
    EXPECT_EQ(set.fill.kind, 0);
    EXPECT_EQ(set.fill.opacity, 255);
    EXPECT_EQ(set.pen.value, 0x01000001);
    EXPECT_TRUE(set.info[4].IsEmpty());
    EXPECT_EQ(set.parallelFillState, 1);
    EXPECT_EQ(set.parallelFill.kind, 0);
}

}  // namespace
