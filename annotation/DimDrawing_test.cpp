// Every dimension kind drawn through the real drawing context into a small DIB section.
#include "annotation/VxAngularDim.h"
#include "annotation/VxCenterDim.h"
#include "annotation/VxLineDim.h"
#include "annotation/VxRadialDim.h"
#include "annotation/testing/DimTesting.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/testing/RecordTesting.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class DimDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gdiplus.Startup(); }
    static GdiplusSession s_gdiplus;

    // Draws the shape with a black one-point pen.
    void Draw(CVxShape& shape) {
        shape.SetPen(BlackPen());
        CDrawingContext dc(&surface.Dc(), &mapper);
        shape.Draw(dc);
    }
    bool Ink(int x, int y) const { return surface.Pixel(x, y) != kWhite; }
    // Any ink within one pixel of (x, y): strokes may round to either side.
    bool InkNear(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Ink(x + dx, y + dy)) return true;
        return false;
    }

    // With the default mapper a drawing point falls on a pixel of the same number, so the tests
    // probe at the coordinates they hand to P.
    DibSurface surface{200, 120};
    CMapper mapper;
};
GdiplusSession DimDrawingTest::s_gdiplus;

}  // namespace

TEST_F(DimDrawingTest, ALinearDimensionKeepsItsLinesOutOfAnUnfilledText) {
    CVxLineDim dim(MetricStandard(), MetricFormat(0), 0, 0, CVxLineDim::kHorizontal, 0);
    dim.SetVertex(0, P(20, 100));
    dim.SetVertex(1, P(180, 100));
    dim.SetVertex(2, P(100, 40));
    dim.UpdateLayout(mapper);
    // A text box 40 by 14 without characters, so only lines could ink it.
    dim.GetValueText()->SetSize(P(40, 14));
    // Laid out again because the first layout was made before the text had this size.
    dim.UpdateLayout(mapper);
    Draw(dim);
    EXPECT_TRUE(InkNear(20, 70)) << "first witness line";
    EXPECT_TRUE(InkNear(180, 70)) << "second witness line";
    // Tested as a single pixel: InkNear would also reach y 98, where the line may already have
    // begun.
    EXPECT_FALSE(Ink(20, 99)) << "the witness gap";
    EXPECT_TRUE(InkNear(50, 40)) << "the dimension line";
    EXPECT_TRUE(InkNear(150, 40));
    // A 40 by 14 box centred on (100, 40) spans x 80 to 120 and y 33 to 47. The count covers 39
    // columns and 13 rows inside it, through which the dimension line at y 40 would run.
    EXPECT_EQ(surface.CountPixels(kWhite, 81, 34, 120, 47), 39 * 13) << "the text's box";
}

TEST_F(DimDrawingTest, AFilledTextLetsTheLineRunUnderIt) {
    CVxLineDim dim(MetricStandard(), MetricFormat(0), 0, 0, CVxLineDim::kHorizontal, 0);
    dim.SetVertex(0, P(20, 100));
    dim.SetVertex(1, P(180, 100));
    dim.SetVertex(2, P(100, 40));
    dim.GetValueText()->SetSize(P(40, 14));
    dim.UpdateLayout(mapper);
    dim.SetFill(FillModel(kKindColor, RGB(255, 255, 0)));
    Draw(dim);
    // Four pixels above the line at y 40 and still inside the box, so the fill shows here without
    // the line's ink.
    EXPECT_EQ(surface.Pixel(100, 36), RGB(255, 255, 0));
}

TEST_F(DimDrawingTest, AnAngularDimensionDrawsItsArcAndWitnessLines) {
    CVxAngularDim dim(MetricStandard(), MetricFormat(2), 0, 0, 1);
    dim.SetVertex(12, P(100, 100));
    dim.SetVertex(0, P(190, 100));
    dim.SetVertex(1, P(100, 10));
    dim.SetVertex(2, P(100, 100) + RotateVector(P(60, 0), 45 * kUnit));
    dim.UpdateLayout(mapper);
    Draw(dim);
    const LongPoint onArc = P(100, 100) + RotateVector(P(60, 0), 20 * kUnit);
    EXPECT_TRUE(InkNear(onArc.x >> 16, onArc.y >> 16)) << "the arc";
    const LongPoint offArc = P(100, 100) + RotateVector(P(60, 0), 160 * kUnit);
    EXPECT_FALSE(InkNear(offArc.x >> 16, offArc.y >> 16)) << "the other side of the circle";
    // The text point 60 away gives the arc its radius, so the arc ends at (160, 100) and (100,
    // 40). Both probes lie between those ends and the measured points, where only a witness line
    // can leave ink.
    EXPECT_TRUE(InkNear(170, 100)) << "the first witness line";
    EXPECT_TRUE(InkNear(100, 30)) << "the second witness line";
}

TEST_F(DimDrawingTest, ARadialDimensionRunsFromTheCentreToAnOutsideText) {
    CVxRadialDim dim(MetricStandard(), MetricFormat(1), 0, 1, 0, P(60, 60), 40 * kUnit, P(150, 60));
    dim.UpdateLayout(mapper);
    dim.GetValueText()->SetSize(P(2, 2));
    Draw(dim);
    // The circle crosses y 60 at x 100: 80 lies inside it and 130 between it and the text at 150.
    EXPECT_TRUE(InkNear(80, 60)) << "the radius";
    EXPECT_TRUE(InkNear(130, 60)) << "the extension to the text";
    EXPECT_FALSE(InkNear(40, 60)) << "behind the centre";
    // Rows 55 to 58 stay above the line at y 60, so ink in this 8 by 4 window comes from the head.
    EXPECT_GT(8 * 4 - surface.CountPixels(kWhite, 92, 55, 100, 59), 0) << "the arrow head at the circle";
}

TEST_F(DimDrawingTest, ACentreMarkDrawsItsCrossAndArmsWithGaps) {
    DimStandard standard = MetricStandard();
    standard.centerMarkGap = 4.0;
    CVxCenterDim mark(standard, MetricFormat(0), P(100, 60), 40 * kUnit, 40 * kUnit);
    mark.UpdateLayout(mapper);  // length 6, gap 4, extension 3
    Draw(mark);
    // The cross reaches 3 to each side, to x 103, and the gap runs on to 107. The outline at 140
    // and the extension end the arm at 143.
    EXPECT_TRUE(Ink(100, 60)) << "the cross";
    EXPECT_TRUE(Ink(102, 60));
    EXPECT_FALSE(Ink(105, 60)) << "the gap";
    EXPECT_TRUE(Ink(108, 60));
    EXPECT_TRUE(Ink(120, 60)) << "the right arm";
    EXPECT_TRUE(Ink(142, 60)) << "past the outline";
    EXPECT_FALSE(Ink(145, 60));
    EXPECT_TRUE(Ink(100, 19)) << "the upper arm";
    EXPECT_FALSE(Ink(120, 20));
}
