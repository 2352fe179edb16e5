/*
 * Checks how dimension texts and area read-outs lay out, measure, move, hit-test and store
 * themselves. Many cases set size, alignment and anchor by hand, so the expected corners follow by
 * plain arithmetic; the cases that need font metrics or a clip region use a fixture with a drawing
 * context over a small bitmap. The record cases write into a memory file and read big-endian
 * fields back at fixed offsets, and the archive case damages chosen bytes of a good image.
 * Coordinates go through P, which counts in steps of kUnit; the default mapper shows one such step
 * as one pixel.
 */
#include "annotation/VxDimStr.h"

#include "annotation/VxDimLine.h"
#include "annotation/testing/DimTesting.h"
#include "annotation/testing/TestDimDocument.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/RecordTesting.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <memory>

namespace {

// Builds a text with a hand-set box, so no font has to be measured. SetSize and SetAlignKind only
// store their values, so they must come before the calls that lay out the corners.
std::unique_ptr<CVxDimStr> Box(int32_t align, LongPoint anchor, LongPoint size, int32_t angle = 0) {
    auto text = std::make_unique<CVxDimStr>(1, nullptr);
    text->SetAngle(angle);
    text->SetSize(size);
    text->SetAlignKind(align);
    text->SetVertex(0, anchor);
    text->UpdateExtent();
    return text;
}

class DimTextTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the session is static, so the tests share it.
    static void SetUpTestSuite() { s_gdiplus.Startup(); }
    static GdiplusSession s_gdiplus;
    DibSurface surface{120, 80};
    CMapper mapper;
    // Has to stay the last member: its initializer uses the surface and the mapper, and members
    // are built in the order they are declared.
    CDrawingContext dc{&surface.Dc(), &mapper};
};
GdiplusSession DimTextTest::s_gdiplus;

}  // namespace

TEST(DimText, BoxesLieByAlignmentAroundTheAnchor) {
    const struct {
        int32_t align;
        LongRect box;
    } cases[] = {{0, {P(-5, 0).x, P(0, -2).y, P(5, 0).x, P(0, 2).y}},
                 {1, {0, P(0, -2).y, P(10, 0).x, P(0, 2).y}},
                 {2, {P(-10, 0).x, P(0, -2).y, 0, P(0, 2).y}},
                 {3, {P(-5, 0).x, 0, P(5, 0).x, P(0, 4).y}},
                 {4, {P(-5, 0).x, P(0, -4).y, P(5, 0).x, 0}}};
    // Corner 0 is the box's smallest x and y and corner 2 its largest. For kind 1 the 10 by 4 box
    // starts at the anchor and is centred across it, giving x 0 to 10 and y -2 to 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        auto text = Box(c.align, P(0, 0), P(10, 4));
        EXPECT_EQ(text->GetCorner(0), (LongPoint{c.box.left, c.box.top}));
        EXPECT_EQ(text->GetCorner(2), (LongPoint{c.box.right, c.box.bottom}));
        EXPECT_EQ(*text->GetExtent(), c.box);
    }
    // Turned about the anchor: a quarter turn stands the left-aligned box up the page.
    auto turned = Box(1, P(0, 0), P(10, 4), kQuarterTurn);
    // Corner 1 is (10, -2) before the turn. A quarter turn takes (x, y) to (y, -x), which gives
    // (-2, -10).
    EXPECT_EQ(turned->GetCorner(1), P(-2, -10));
}

TEST_F(DimTextTest, MeasuresValueAndTolerancesWithTheGapAndAMargin) {
    CVxDimStr text(1, nullptr);
    text.SetStrings(dc, "12.5", "", "");
    LongPoint value;
    dc.MeasureText(value, "12.5", &text.GetFont(), false);
    // With no standard and no tolerances the box is the value's own size plus 4 units each way.
    EXPECT_EQ(text.GetSize(), (LongPoint{value.x + 4 * kUnit, value.y + 4 * kUnit}));
    // A standard gives the gap (1 mm through the identity mapper) and spaces the tolerances.
    DimStandard standard = MetricStandard();
    standard.toleranceSpaceScale = 200;
    // Sets the standard for the rest of the test, so only the second SetStrings measures with its
    // gap and scales.
    CDimStandardScope scope(dc, &standard);
    text.SetStrings(dc, "12.5", "+0.5", "-0.2");
    LongPoint upper, lower;
    dc.MeasureText(upper, "+0.5", &text.GetFont(), true);
    dc.MeasureText(lower, "-0.2", &text.GetFont(), true);
    // At a space scale of 200 each tolerance takes one and a half times its height: two texts 10
    // high need 15 + 15 = 30. The box height then follows the larger of this sum and the value's
    // height.
    const int32_t spaced = upper.y + (upper.y >> 1) + lower.y + (lower.y >> 1);
    EXPECT_EQ(text.GetSize().x, value.x + 2 * kUnit + std::max(upper.x, lower.x));
    EXPECT_EQ(text.GetSize().y, std::max(value.y, spaced) + 4 * kUnit);
    CString v, u, l;
    text.GetStrings(v, u, l);
    EXPECT_STREQ(u.GetString(), "+0.5");
}

TEST(DimText, MirroredTextNeverReadsUpsideDownAndTracksOnlyAsAWhole) {
    auto text = Box(1, P(10, 0), P(10, 4));
    // The mirror line is the y axis, so an angle of 0 would become a half turn; the text turns
    // back by 180 and stays at 0. The box is still left-aligned, so it runs from the new anchor at
    // x -10 to 0 instead of being a true mirror image.
    text->Mirror(P(0, 0), P(0, 10));
    EXPECT_EQ(text->GetAngle(), 0);
    EXPECT_EQ(VertexOf(*text, 0), P(-10, 0));
    EXPECT_EQ(text->GetCorner(0), P(-10, -2));
    CMapper mapper;
    EXPECT_EQ(text->CreateTrackContext(CTrackContext::kRotation, nullptr, mapper), nullptr);
    // A corner handle does get a context, but tracking with it leaves the corners where they were.
    std::unique_ptr<CTrackContext> corner(text->CreateTrackContext(0, nullptr, mapper));
    text->Track(kUnit, kUnit, *corner);
    text->EndTrack(*corner);
    EXPECT_EQ(text->GetCorner(0), P(-10, -2));
    std::unique_ptr<CTrackContext> whole(text->CreateTrackContext(CTrackContext::kWholeShape, nullptr, mapper));
    text->Track(3 * kUnit, kUnit, *whole);
    text->EndTrack(*whole);
    // The box moved, the anchor did not: laying out again puts the box back.
    EXPECT_EQ(text->GetCorner(0), P(-7, -1));
    EXPECT_EQ(VertexOf(*text, 0), P(-10, 0));
    text->ComputeCorners();
    EXPECT_EQ(text->GetCorner(0), P(-10, -2));
}

TEST_F(DimTextTest, OnlyAnUnfilledTextGivesAClipRegionAndItsOwnTextModel) {
    auto text = Box(0, P(50, 40), P(20, 10));
    // The box covers x 40 to 60 and y 35 to 45, so (50, 40) lies inside it and (70, 40) lies 10
    // pixels past its right edge.
    auto region = text->GetClipRegion(dc);
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(region->PtInRegion(50, 40));
    EXPECT_FALSE(region->PtInRegion(70, 40));
    text->SetFill(FillModel(kKindColor, RGB(255, 255, 0)));
    EXPECT_EQ(text->GetClipRegion(dc), nullptr);
    // Each text answers a model of its own.
    CVxDimStr other(1, nullptr);
    TextModel big;
    big.font.lfHeight = -40;
    // The null context means the font is taken without measuring the box again.
    text->SetTextAttrParts(big, 0x01, nullptr);
    EXPECT_EQ(text->GetTextAttr()->font.lfHeight, -40);
    EXPECT_EQ(other.GetTextAttr()->font.lfHeight, -16);
    EXPECT_NE(text->GetTextAttr(), other.GetTextAttr());
    EXPECT_TRUE(text->HasTextAttr(0x01));
    EXPECT_FALSE(text->HasTextAttr(0x02));
}

TEST(DimText, HitsInsideTheBoxAndNearItsCorners) {
    auto text = Box(0, P(50, 40), P(20, 10));
    CMapper mapper;
    EXPECT_TRUE(text->HitTest({50, 40}, mapper));
    // The nearest corner is (60, 45). This point is 4 across and 3 down from it, a distance of
    // exactly 5, so it still hits although it lies outside the box.
    EXPECT_TRUE(text->HitTest({64, 48}, mapper));
    EXPECT_FALSE(text->HitTest({70, 40}, mapper));
}

TEST(AreaText, StaysUprightWhenRotatedMirroredOrFlipped) {
    CVxArea area(1, nullptr);
    EXPECT_EQ(area.GetFont().lfCharSet, ANSI_CHARSET);
    area.SetSize(P(10, 4));
    area.SetVertex(0, P(20, 10));
    area.UpdateExtent();
    const LongPoint origin = P(0, 0);
    // Rotation leaves the anchor too, although the centre given here is not the anchor.
    area.Rotate(30 * kUnit, 2, &origin);
    EXPECT_EQ(area.GetAngle(), 0);
    EXPECT_EQ(VertexOf(area, 0), P(20, 10));
    area.Mirror(P(0, 0), P(0, 10));
    EXPECT_EQ(area.GetAngle(), 0);
    EXPECT_EQ(VertexOf(area, 0), P(-20, 10));
    const LongPoint axis = P(0, 40);
    // The axis point acts as a sum, not as the line itself: the new y is 40 - 10 = 30, a
    // reflection about y = 20. The centred 10 by 4 box then has its first corner at (-25, 28).
    area.Flip(1, &axis);
    EXPECT_EQ(area.GetAngle(), 0);
    EXPECT_EQ(VertexOf(area, 0), P(-20, 30));
    EXPECT_EQ(area.GetCorner(0), P(-25, 28));
}

TEST(AreaText, WritesItsOwnRecordAndATextRecordWithTheNextIdentity) {
    CVxRectangle owner;
    CVxArea area(1, &owner);
    area.SetVertex(0, P(3, 4));
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    const uint32_t ownerId = context.GetShapeId(&owner);
    EXPECT_EQ(area.WriteRecord(context, RecordForm::kSibling), 2);
    const Bytes b = Contents(file);
    // Each record is preceded by its length in two bytes. The check must be an ASSERT, because the
    // reads below index up to the last record.
    ASSERT_EQ(b.size(), 2u + 62 + 2 + 98);
    EXPECT_EQ(BigEndian32(b, 0) >> 16, 62u);
    const uint32_t id = BigEndian32(b, 2);
    EXPECT_EQ(BigEndian32(b, 6) >> 16, 0x805Eu);
    EXPECT_EQ(BigEndian32(b, 2 + 40) >> 16, 1u);  // shown
    EXPECT_EQ(BigEndian32(b, 2 + 54), ownerId);
    // The two records point at each other: the read-out holds its text's identity here, and the
    // text holds the read-out's identity at its offset 70.
    EXPECT_EQ(BigEndian32(b, 2 + 58), id + 1);
    const size_t text = 2 + 62;
    EXPECT_EQ(BigEndian32(b, text) >> 16, 98u);
    EXPECT_EQ(BigEndian32(b, text + 2), id + 1);
    EXPECT_EQ(BigEndian32(b, text + 6) >> 16, 99u);
    EXPECT_EQ(BigEndian32(b, text + 2 + 44) >> 16, 7u);  // area text, shown
    EXPECT_EQ(b[text + 2 + 50], 0x00);
    EXPECT_EQ(b[text + 2 + 51], 0x81);
    // The text record stores y before x.
    EXPECT_EQ(BigEndian32(b, text + 2 + 52), static_cast<uint32_t>(P(0, 4).y));
    EXPECT_EQ(BigEndian32(b, text + 2 + 56), static_cast<uint32_t>(P(3, 0).x));
    EXPECT_EQ(BigEndian32(b, text + 2 + 70), id);
}

TEST_F(DimTextTest, ADimensionTextRecordHasKindThreeOwnerZeroAndItsValue) {
    CVxDimStr text(1, nullptr);
    text.SetStrings(dc, "123456789012345678901234567", "", "");
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    EXPECT_EQ(text.WriteRecord(context, RecordForm::kSibling), 1);
    const Bytes b = Contents(file);
    ASSERT_EQ(b.size(), 2u + 98);
    EXPECT_EQ(BigEndian32(b, 2 + 44) >> 16, 3u);
    EXPECT_EQ(BigEndian32(b, 2 + 70), 0u);
    // The value has 27 characters but the record keeps 23: the length byte is at offset 74, and
    // the characters from 75 to 97 fill the 98 bytes exactly.
    EXPECT_EQ(b[2 + 74], 23);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[2 + 75]), 23), "12345678901234567890123");
}

TEST_F(DimTextTest, ShowAreaOnARectangleShowsItsAreaInTheDocumentsUnits) {
    CTestDimDocument document;
    document.SetUnits(1, 28, 2);  // centimetres, two places
    CTestShapeView view;
    view.m_document = &document;
    auto rectangle = std::make_unique<CVxRectangle>();
    const LongPoint corners[] = {P(0, 0), P(280, 0), P(280, 140), P(0, 140)};
    for (int i = 0; i < 4; ++i) rectangle->SetVertex(i, corners[i]);
    rectangle->UpdateExtent();
    rectangle->ShowArea(TRUE, view);
    auto* text = dynamic_cast<CVxArea*>(rectangle->GetAttachedText());
    ASSERT_NE(text, nullptr);
    CString value, upper, lower;
    text->GetStrings(value, upper, lower);
    // 280 by 140 units are 10 by 5 centimetres.
    CString want;
    // One centimetre is 28 units, so 280 by 140 units give 10 * 5 = 50 square centimetres, which
    // is 50 * 28 * 28 = 39200 square units.
    document.units.FormatArea(want, 50.0 * 28.0 * 28.0);
    EXPECT_STREQ(value.GetString(), want.GetString());
    EXPECT_NE(value.Find("50.00"), -1) << value.GetString();
    EXPECT_EQ(text->GetOwner(), rectangle.get());
    EXPECT_EQ(text->GetDimStr(), rectangle.get());
    // The read-out is anchored at the middle of the rectangle.
    EXPECT_EQ(VertexOf(*text, 0), P(140, 70));
    rectangle->ShowArea(FALSE, view);
    EXPECT_TRUE(document.layer.empty());
}

TEST(DimText, ArchiveRoundTripsByteIdenticallyAndRefusesBadForms) {
    auto text = Box(3, P(7, 8), P(12, 6), 30 * kUnit);
    text->SetFill(FillModel(kKindColor, RGB(1, 2, 3)));
    CVxArea area(0, nullptr);
    area.SetVertex(0, P(1, 2));
    // Reading through the base type must still give back a CVxArea for the second shape, hence the
    // comparison of runtime classes.
    for (CVxShape* shape : {static_cast<CVxShape*>(text.get()), static_cast<CVxShape*>(&area)}) {
        const Bytes bytes = ObjectBytes(*shape);
        auto back = ReadBack<CVxDimStr>(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetRuntimeClass(), shape->GetRuntimeClass());
        EXPECT_EQ(ObjectBytes(*back), bytes);
    }
    auto back = ReadBack<CVxDimStr>(ObjectBytes(area));
    EXPECT_FALSE(back->IsTextShown());

    const Bytes good = StoreBytes([&](CArchive& ar) { text->Serialize(ar); });
    // The qualified call stores only the base part, whose size tells where the text's own fields
    // begin.
    const Bytes fill = StoreBytes([&](CArchive& ar) { text->CVxFillShape::Serialize(ar); });
    // Three empty strings, anchor and size, then the alignment kind.
    const size_t align = fill.size() + 3 + 16;
    Bytes badAlign = good;
    // The kind was 3, stored low byte first, so changing this byte makes it 5, one past the last
    // valid kind.
    badAlign[align] = 5;
    Bytes badOwner = good;
    badOwner.back() = 0x7F;  // a class tag that names nothing
    // The third image loses its last 3 bytes, the shown flag and the two-byte null owner
    // reference, so the archive ends too early.
    for (const Bytes& bytes : {badAlign, badOwner, Bytes(good.begin(), good.end() - 3)}) {
        CVxDimStr target(1, nullptr);
        // 2 differs both from the default 0 and from the stored 3, so a partly loaded text would
        // show up in the check below.
        target.SetAlignKind(2);
        EXPECT_NE(LoadFailure(bytes, [&](CArchive& ar) { target.Serialize(ar); }), -1);
        EXPECT_EQ(target.GetAlignKind(), 2);
    }
}
