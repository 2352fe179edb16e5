/*
 * Checks the fill of a shape through a square test shape: what is painted, which points are hit,
 * what the archive holds and who owns a pattern bitmap. The drawing tests paint into a 40 x 40
 * surface and compare pixels on both sides of the square's edges. The archive tests store a shape
 * to bytes, load those bytes, whole or damaged, and compare the result or the reported failure.
 * GDI+ is started once for the suite, before the first test.
 */
#include "shapes/VxFillShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/Mapper.h"
#include "shapes/testing/TestFillShape.h"
#include "shapes/testing/TestShapeDocument.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/gtest_wine.h"

#include <memory>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Coordinates carry 16 fraction bits, so a whole unit is 65536: P(5, 35) is {327680, 2293760}.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// A square from (5, 5) to (35, 35) in drawing units, which the identity mapper makes pixels.
std::unique_ptr<CTestFillShape> Square(const FillModel& fill) {
    return std::make_unique<CTestFillShape>(std::vector<LongPoint>{P(5, 5), P(35, 5), P(35, 35), P(5, 35)}, fill);
}

// A 2 x 2 bottom-up DIB section of a, b over b, a (copies of top-down sections come out turned
// over, so the pictures compared here are bottom-up).
HBITMAP Picture(COLORREF a, COLORREF b) {
    // Rows go in from the bottom up: b, a first, then a, b, which shows a at the top left. Pixels
    // are stored blue, green, red and a zero byte; two of them make 8 bytes, so the rows need no
    // padding.
    std::vector<uint8_t> bytes;
    for (COLORREF c : {b, a, a, b}) {
        for (uint8_t v : {GetBValue(c), GetGValue(c), GetRValue(c), uint8_t{0}}) bytes.push_back(v);
    }
    return MakeSection(2, 2, 32, bytes);
}

// WriteObject puts the class of the shape before its data, which lets ReadObject create the
// derived class again although the tests ask for a CVxShape.
Bytes Stored(const CVxShape& shape) {
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&shape); });
}

class FillShapeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gdiplus.Startup(); }
    static GdiplusSession s_gdiplus;
    CMapper mapper;
};
GdiplusSession FillShapeTest::s_gdiplus;

}  // namespace

TEST_F(FillShapeTest, NewShapesHaveNoFill) {
    CVxFillShape shape;
    EXPECT_FALSE(shape.HasFill());
    EXPECT_EQ(shape.GetFill()->kind, kKindNone);
    EXPECT_EQ(shape.GetFill()->value, 0);
    // Starts at a value other than the expected 255, so that a call that left it untouched would
    // be noticed.
    int32_t opacity = 0;
    EXPECT_TRUE(shape.GetFillOpacity(opacity));
    EXPECT_EQ(opacity, 255);
    shape.SetFillOpacity(40);
    EXPECT_TRUE(shape.GetFillOpacity(opacity));
    EXPECT_EQ(opacity, 40);
}

TEST_F(FillShapeTest, TranslucentFillPaintsTheInteriorOnly) {
    DibSurface surface(40, 40);
    auto shape = Square(FillModel(kKindColor, kRed, 128));
    CDrawingContext context(&surface.Dc(), &mapper);
    shape->DrawFill(context);
    // Red at opacity 128 over white: green and blue keep 255 * (255 - 128) / 255 = 127, while red
    // is 255 in both colours and stays 255.
    EXPECT_EQ(surface.Pixel(20, 20), RGB(255, 127, 127));
    EXPECT_EQ(surface.Pixel(6, 6), RGB(255, 127, 127));
    EXPECT_EQ(surface.Pixel(2, 2), kWhite);
    EXPECT_EQ(surface.Pixel(37, 20), kWhite);
    // Counting the white pixels of the whole square also finds gaps that the single pixels above
    // would miss.
    EXPECT_EQ(surface.CountPixels(kWhite, 5, 5, 35, 35), 0);
}

TEST_F(FillShapeTest, NoFillPaintsNothingAndIsNeverHit) {
    DibSurface surface(40, 40);
    auto shape = Square(FillModel());
    CDrawingContext context(&surface.Dc(), &mapper);
    shape->DrawFill(context);
    EXPECT_EQ(surface.CountPixels(kWhite), 40 * 40);
    EXPECT_FALSE(shape->HitFill(POINT{20, 20}, mapper));
}

TEST_F(FillShapeTest, HitsArePointsInsideTheRegion) {
    auto shape = Square(FillModel(kKindColor, kRed));
    struct Case {
        POINT pt;
        bool hit;
    };
    // The points lie just inside and just outside the edges at 5 and 35, and further away, with
    // one negative coordinate among them.
    const Case cases[] = {{{20, 20}, true}, {{6, 6}, true},   {{34, 34}, true}, {{4, 20}, false},
                          {{20, 36}, false}, {{50, 50}, false}, {{-3, 20}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        EXPECT_EQ(shape->HitFill(c.pt, mapper) != FALSE, c.hit);
        // An outline hit must not widen the answer here: HitTest has to agree with HitFill at
        // these points.
        EXPECT_EQ(shape->HitTest(c.pt, mapper) != FALSE, c.hit);
    }
}

TEST_F(FillShapeTest, FillRegionFollowsTheOutline) {
    DibSurface surface(40, 40);
    auto shape = Square(FillModel(kKindColor, kRed));
    CDrawingContext context(&surface.Dc(), &mapper);
    CRgn region;
    ASSERT_TRUE(shape->GetFillRgn(region, context));
    CRect box;
    region.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 35, 35));
}

TEST_F(FillShapeTest, ArchiveRoundTripsByteIdentically) {
    HBITMAP pattern = Picture(kRed, kWhite);
    // Covers a plain colour, a colour value with its high byte set and its own opacity, a packed
    // pattern, a bitmap and no fill, since the stored form depends on the kind.
    for (const FillModel& fill : {FillModel(kKindColor, 0x01000003, 90), FillModel(kKindPacked, 7),
                                  FillModel(kKindBitmap, reinterpret_cast<intptr_t>(pattern)), FillModel()}) {
        auto shape = Square(fill);
        const Bytes first = Stored(*shape);
        CObject* loaded = nullptr;
        LoadBytes(first, [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(CVxShape)); });
        std::unique_ptr<CObject> owner(loaded);
        ASSERT_NE(loaded, nullptr);
        ASSERT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CTestFillShape)));
        auto* copy = static_cast<CTestFillShape*>(loaded);
        EXPECT_EQ(copy->GetFill()->kind, fill.kind);
        // Storing the loaded copy again compares the complete archive form, including fields that
        // have no check of their own here.
        EXPECT_EQ(Stored(*copy), first);
    }
}

TEST_F(FillShapeTest, DamagedArchivesAreRefusedWithoutLeaks) {
    const Bytes good = Stored(*Square(FillModel(kKindColor, kRed)));
    // The fill's kind byte follows the base shape's fields; find it by storing a marker value.
    const Bytes marked = Stored(*Square(FillModel(kKindColor, 0x5A5A5A)));
    // Zero stands for "not found"; the kind cannot be the first byte, because the class and the
    // base shape's fields come before it.
    size_t kindAt = 0;
    for (size_t i = 0; i + 4 < marked.size(); ++i) {
        if (marked[i + 1] == 0x5A && marked[i + 2] == 0x5A && marked[i + 3] == 0x5A) {
            kindAt = i;
            break;
        }
    }
    ASSERT_NE(kindAt, 0u);
    Bytes badKind = good;
    // The two archives differ in the colour alone, so the position found in the marked one holds
    // for the good one. Kind 4 must be refused as a bad index.
    badKind[kindAt] = 4;

    const int liveBefore = CTestFillShape::Live();
    const DWORD gdiBefore = ProcessGdiObjectCount();
    // Repeating the failing loads makes a leak of one shape or GDI object per load add up in the
    // counts compared at the end.
    for (int round = 0; round < 20; ++round) {
        auto read = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CVxShape)); };
        EXPECT_EQ(LoadFailure(badKind, read), CArchiveException::badIndex);
        // The cuts fall before the kind byte, inside the colour value and one byte before the end.
        for (size_t cut : {kindAt, kindAt + 2, good.size() - 1}) {
            SCOPED_TRACE(cut);
            EXPECT_EQ(LoadFailure(Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut)), read),
                      CArchiveException::endOfFile);
        }
    }
    EXPECT_EQ(CTestFillShape::Live(), liveBefore);
    EXPECT_EQ(ProcessGdiObjectCount(), gdiBefore);
}

TEST_F(FillShapeTest, CopiesOwnTheirFillBitmap) {
    HBITMAP pattern = Picture(kRed, kWhite);
    auto shape = Square(FillModel(kKindBitmap, reinterpret_cast<intptr_t>(pattern)));
    std::unique_ptr<CVxShape> copy(shape->Clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetFill()->kind, kKindBitmap);
    EXPECT_NE(copy->GetFill()->GetBitmap(), pattern);
    // Destroying the source first shows that the copy's bitmap does not depend on it.
    shape.reset();
    HBITMAP reference = Picture(kRed, kWhite);
    EXPECT_EQ(CompareBitmapBits(copy->GetFill()->GetBitmap(), reference), 0);
    ::DeleteObject(reference);
}
