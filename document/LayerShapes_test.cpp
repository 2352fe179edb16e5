// Lines, polygons and rectangles drawn as a layer draws them: pen, fill and end-mark pixels.
#include "document/Layer.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <vector>

namespace {

// Coordinates are fixed point with 16 fraction bits: P(20, 20) gives 0x140000 for each part, and
// shifting right by 16 gives the pixel back.
constexpr int32_t kUnit = 0x10000;
constexpr int32_t kDegree = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

PenModel RedPen(uint8_t width = 1) {
    PenModel pen;
    pen.value = kRed;
    pen.width = width;
    return pen;
}

// Each test gets a fresh white surface, mapper and layer, while the GDI+ session is static and
// started once, before the first test of the suite. Shapes go through Add first and Draw
// afterwards, since pixels appear on the surface only when Draw runs.
class LayerShapesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gdiplus.Startup(); }

    // Hands the shape to the layer and returns the same pointer, so a test can still read its
    // vertices; the tests themselves delete no shape. The fill is left alone unless asked for.
    template <typename Shape>
    Shape* Add(Shape* shape, const PenModel& pen, bool fill = false) {
        shape->SetPen(pen);
        if (fill) shape->SetFill(FillModel(kKindColor, kBlue, 255));
        shape->UpdateExtent();
        shape->SetDatumIndex(CVxShape::kDatumDefault);
        layer.AddShape(shape);
        return shape;
    }
    CVxRectangle* AddRect(LongPoint a, LongPoint b, int32_t angle) {
        auto* rect = new CVxRectangle(1);
        const LongRect frame = LongRect::FromPoints(a, b);
        // The corners are turned about a, so that corner keeps its place whatever the angle. The
        // vertices are stored already turned, and the angle is recorded beside them.
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, RotatePoint(frame.GetCorner(i), angle, a));
        rect->SetAngle(angle);
        return Add(rect, RedPen(), true);
    }
    CVxPolygonShape* AddPolygon(int32_t kind, const std::vector<LongPoint>& points, const PenModel& pen, bool fill) {
        auto* polygon = new CVxPolygonShape(kind, static_cast<int>(points.size()), true);
        for (size_t i = 0; i < points.size(); ++i) polygon->SetVertex(static_cast<int>(i), points[i]);
        return Add(polygon, pen, fill);
    }
    void Draw() {
        CDrawingContext dc(&surface.Dc(), &mapper);
        layer.Draw(dc, true, false, nullptr);
    }
    // Whether a pixel of the colour lies within one pixel of the point.
    bool Near(COLORREF colour, const LongPoint& p) const {
        // The shift drops the fraction. For P(70, 35) the box runs from (69, 34) up to but not
        // including (72, 37), nine pixels, which absorbs rounding of edges and curves.
        const int x = p.x >> 16;
        const int y = p.y >> 16;
        return surface.CountPixels(colour, x - 1, y - 1, x + 2, y + 2) > 0;
    }

    static GdiplusSession s_gdiplus;
    DibSurface surface{100, 100};
    CMapper mapper;
    CLayer layer;
};
GdiplusSession LayerShapesTest::s_gdiplus;

}  // namespace

TEST_F(LayerShapesTest, RectangleWithRedPenAndBlueFill) {
    AddRect(P(20, 20), P(70, 50), 0);
    Draw();
    EXPECT_EQ(surface.Pixel(45, 20), kRed);
    EXPECT_EQ(surface.Pixel(20, 35), kRed);
    // The right and bottom edges are looked for with a pixel of tolerance, the left and top ones
    // at their exact pixel.
    EXPECT_TRUE(Near(kRed, P(70, 35)));
    EXPECT_TRUE(Near(kRed, P(45, 50)));
    EXPECT_EQ(surface.Pixel(45, 35), kBlue);
    EXPECT_EQ(surface.Pixel(10, 10), kWhite);
    EXPECT_EQ(surface.Pixel(75, 35), kWhite);
    EXPECT_EQ(surface.CountPixels(kBlue, 0, 0, 100, 19), 0) << "the fill stays inside";
}

TEST_F(LayerShapesTest, TurnedRectangleDrawsItsTurnedOutlineAndFill) {
    CVxRectangle* rect = AddRect(P(30, 40), P(80, 60), 30 * kDegree);
    Draw();
    // The corners are read back from the shape, so the expected sides follow the stored vertices
    // instead of a second rotation worked out here.
    LongPoint c[4];
    for (int i = 0; i < 4; ++i) rect->GetVertex(c[i], i);
    for (int i = 0; i < 4; ++i) {
        // The remainder closes the outline: side 3 runs from c[3] back to c[0].
        EXPECT_TRUE(Near(kRed, HalfwayPoint(c[i], c[(i + 1) % 4]))) << "side " << i;
    }
    // Opposite corners are averaged, which gives the middle of a rectangle at any angle.
    const LongPoint centre = HalfwayPoint(c[0], c[2]);
    EXPECT_EQ(surface.Pixel(centre.x >> 16, centre.y >> 16), kBlue);
    EXPECT_EQ(surface.Pixel(80, 60), kWhite) << "the unturned corner lies outside";
}

TEST_F(LayerShapesTest, ClosedSmoothedPolygonDrawsItsCurve) {
    AddPolygon(3, {P(20, 20), P(80, 20), P(80, 80), P(20, 80)}, RedPen(), true);
    Draw();
    EXPECT_TRUE(Near(kRed, P(50, 20))) << "the curve passes the middles of the sides";
    EXPECT_TRUE(Near(kRed, P(20, 50)));
    // A circle of radius 30 about (50, 50) would cross the diagonal near 50 - 21.2 = 28.8, so (29,
    // 29) is on a rounded corner, while (22, 22) lies between that curve and the unsmoothed
    // vertex.
    EXPECT_TRUE(Near(kRed, P(29, 29))) << "and cuts the corners";
    EXPECT_EQ(surface.Pixel(50, 50), kBlue);
    EXPECT_EQ(surface.Pixel(22, 22), kWhite);
    EXPECT_EQ(surface.Pixel(78, 78), kWhite);
}

TEST_F(LayerShapesTest, LineWithArrowMarks) {
    PenModel pen = RedPen();
    pen.ends = 0x22;  // filled arrows at both ends
    Add(new CVxLineShape(P(20, 50), P(80, 50), 0), pen);
    Draw();
    EXPECT_EQ(surface.Pixel(50, 50), kRed);
    // The line is clear of this pixel at its middle, so red two pixels off the axis near the ends
    // can come only from the marks.
    EXPECT_EQ(surface.Pixel(50, 48), kWhite);
    EXPECT_EQ(surface.Pixel(76, 48), kRed) << "the arrowhead at the end spreads beside the line";
    EXPECT_EQ(surface.Pixel(76, 52), kRed);
    EXPECT_EQ(surface.Pixel(24, 48), kRed) << "and the one at the start";
    EXPECT_EQ(surface.Pixel(24, 52), kRed);
    // The mark must not reach four pixels beyond the end point at x = 80.
    EXPECT_EQ(surface.Pixel(84, 50), kWhite);
}

TEST_F(LayerShapesTest, WidePenLeavesNoGapAtTheClosingCorner) {
    AddPolygon(1, {P(30, 30), P(70, 30), P(70, 70), P(30, 70)}, RedPen(6), false);
    Draw();
    // Both boxes are 9 by 9 pixels and reach 6 outwards and 3 inwards from their corner, (30, 30)
    // and (70, 30). Equal counts show that the closing corner is joined like an ordinary one.
    const int closing = surface.CountPixels(kRed, 24, 24, 33, 33);
    EXPECT_EQ(closing, surface.CountPixels(kRed, 67, 24, 76, 33)) << "joined as the corner at vertex 1";
    EXPECT_EQ(surface.Pixel(28, 30), kRed) << "the two sides meet at the closing vertex";
    EXPECT_EQ(surface.Pixel(30, 28), kRed);
    EXPECT_EQ(surface.Pixel(50, 50), kWhite);
}
