// The curved shapes drawn through the real drawing context, compared pixel for pixel with
// reference pictures made under Wine by this code and looked at when they were made.
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxCircle.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRndRectangle.h"
#include "shapes/testing/RecordTesting.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/ReferencePicture.h"
#include "platform/testing/gtest_wine.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace {

// Coordinates are whole units shifted up 16 bits, so 32 is held as 2097152. The point helper below
// takes plain integers, which keeps the table readable.
constexpr int32_t kUnit = 0x10000;
constexpr int32_t kDegree = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }

// Each shape gets its vertices, pen, fill, extent and default datum here.
template <typename Shape>
std::unique_ptr<CVxShape> Finished(std::unique_ptr<Shape> shape, std::initializer_list<LongPoint> vertices,
                                   COLORREF fill) {
    // The position in the list is the vertex index, so reordering the points of a table entry
    // changes the shape.
    int i = 0;
    for (const LongPoint& v : vertices) shape->SetVertex(i++, v);
    shape->SetPen(BlackPen());
    // CLR_INVALID stands for "leave the fill alone"; the two open curves pass it.
    if (fill != CLR_INVALID) shape->SetFill(FillModel(kKindColor, static_cast<intptr_t>(fill), 255));
    // The extent is worked out only once the vertices and pen are in place. Calling it earlier
    // would leave it describing an unfinished shape.
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

// A box shape on the rectangle from a to b, turned by angle about a.
template <typename Shape>
std::unique_ptr<CVxShape> Boxed(std::unique_ptr<Shape> shape, LongPoint a, LongPoint b, int32_t angle,
                                COLORREF fill) {
    const LongRect frame = LongRect::FromPoints(a, b);
    // The angle is set while this function still owns the shape, because the move into Finished
    // leaves the pointer empty. The corners are turned here too, so angle and vertices describe
    // the same box.
    shape->SetAngle(angle);
    return Finished(std::move(shape),
                    {RotatePoint(frame.GetCorner(0), angle, a), RotatePoint(frame.GetCorner(1), angle, a),
                     RotatePoint(frame.GetCorner(2), angle, a), RotatePoint(frame.GetCorner(3), angle, a)},
                    fill);
}

struct PictureCase {
    const char* picture;
    // A function rather than a ready shape: nothing is built until the test body runs, by which
    // time the suite has started GDI+.
    std::function<std::unique_ptr<CVxShape>()> make;
};

const PictureCase kPictures[] = {
    {"ArcSector.png",
     [] {
         // Three quarters counter-clockwise from the right, filled as a sector.
         auto arc = std::make_unique<CVxArcShape>(0);
         // The direction decides the picture. From 18 units right of the centre to 18 units below
         // it, the other way round would sweep only a quarter.
         arc->SetDirection(kArcCounterClockwise);
         return Finished(std::move(arc), {P(32, 24), P(50, 24), P(32, 42)}, RGB(0, 0, 255));
     }},
    {"BezierTwoSegments.png",
     [] {
         // Two cubic segments need 3 x 2 + 1 = 7 points, with P(32, 24) ending the first and
         // starting the second. The curve arrives there along (0, 20) and leaves along (8, 20), so
         // the join is slightly bent.
         return Finished(std::make_unique<CVxBezierShape>(7),
                         {P(4, 40), P(4, 4), P(32, 4), P(32, 24), P(40, 44), P(56, 44), P(60, 8)}, CLR_INVALID);
     }},
    {"CubicOpen.png",
     [] {
         return Finished(std::make_unique<CVxCubicShape>(5, false),
                         {P(4, 24), P(16, 6), P(32, 40), P(48, 6), P(60, 24)}, CLR_INVALID);
     }},
    {"RoundedRectangle.png",
     [] {
         auto rect = std::make_unique<CVxRndRectangle>(0);
         // The radii differ, so swapping them would change the picture.
         rect->SetCornerRadii({10 * kUnit, 6 * kUnit});
         return Boxed(std::move(rect), P(6, 6), P(58, 42), 0, RGB(255, 255, 0));
     }},
    {"RotatedEllipse.png",
     [] { return Boxed(std::make_unique<CVxEllipse>(1), P(8, 30), P(56, 50), 30 * kDegree, RGB(0, 160, 0)); }},
    {"Circle.png",
     [] {
         // The second point lies 18 units from the centre, so the circle spans 14 to 50 across and
         // 6 to 42 down.
         return Finished(std::make_unique<CVxCircle>(CVxCircle::kCentreRadius), {P(32, 24), P(50, 24)},
                         RGB(255, 0, 0));
     }},
    {"SmoothedPolygon.png",
     [] {
         // P(30, 26) cuts into the outline from below, so the smoothing is also tried on a concave
         // corner.
         return Finished(std::make_unique<CVxPolygonShape>(CVxPolygonShape::kSmoothedPolygon, 5, true),
                         {P(8, 8), P(56, 6), P(58, 40), P(30, 26), P(6, 42)}, RGB(255, 128, 0));
     }},
};

class CurvedShapePictures : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. It is static, so the session it starts has to
    // be a static member.
    static void SetUpTestSuite() { s_gdiplus.Startup(); }
    static GdiplusSession s_gdiplus;
};
GdiplusSession CurvedShapePictures::s_gdiplus;

TEST_F(CurvedShapePictures, EachShapeMatchesItsReferencePicture) {
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.picture);
        std::unique_ptr<CVxShape> shape = c.make();
        DibSurface surface(64, 48);
        // A failed assertion ends the whole test, while the expectations below let the remaining
        // shapes still be drawn and compared.
        ASSERT_TRUE(surface.IsValid());
        CMapper mapper;
        // The context is given pointers to the surface's DC and to the mapper, so both are
        // declared before it and outlive it. All three are new for each shape, so no drawing state
        // carries over.
        CDrawingContext dc(&surface.Dc(), &mapper);
        shape->Draw(dc);
        // None of the fills is black, so a filled area alone cannot reach this count.
        EXPECT_GT(surface.CountPixels(RGB(0, 0, 0)), 20) << "the outline is drawn";
        EXPECT_EQ(CompareWithReferencePicture(surface, "shapes", c.picture), 0);
    }
}

}  // namespace
