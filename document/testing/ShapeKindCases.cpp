/*
 * Makes one sample shape of each kind on demand, for tests that send shapes through files or undo.
 * ShapeKindCases holds named factories, not shapes, so no two tests share an object. Most
 * factories go through Made, which places the vertices, and then Finished, which sets the pen,
 * extent and datum; text and group are put together by their own steps. Coordinates come from P,
 * which keeps them off whole units.
 */
#include "document/testing/ShapeKindCases.h"

#include "annotation/VxCenterDim.h"
#include "annotation/VxDimStr.h"
#include "annotation/VxText.h"
#include "shapes/Edge.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxBitmap.h"
#include "shapes/VxCircle.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxMetaPolyShape.h"
#include "shapes/VxParallelLine.h"
#include "shapes/VxParallelPolygon.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/VxRndRectangle.h"
#include "shapes/testing/RecordTesting.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int32_t kUnit = 0x10000;

// Adds a fixed fraction to each coordinate, about 0.228 across and 0.110 down, so P(1, 2) is
// roughly (1.228, 2.110) and a form that rounds to whole units shows up as a difference. The
// fractions are the same for every point, so distances between two points remain whole: P(10, 10)
// to P(61, 10) is exactly 51 units.
LongPoint P(int x, int y) { return {x * kUnit + 0x3A7B, y * kUnit + 0x1C45}; }

// Call this once the vertices are in place, since the extent is worked out from the shape as it
// then stands. It returns the shape under its own class, so a factory can go on to set a fill,
// radii or a direction.
template <class Shape>
Shape* Finished(Shape* shape) {
    shape->SetPen(BlackPen());
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

// The points become vertices 0, 1, 2 and so on in the order listed, and the remaining arguments go
// to the constructor. The list is empty for a line, whose constructor takes its end points. Where
// a constructor is given a vertex count, as the polygons are given 4, keep it equal to the number
// of points.
template <class Shape, class... Args>
Shape* Made(std::initializer_list<LongPoint> points, Args... args) {
    auto* shape = new Shape(args...);
    int i = 0;
    for (const LongPoint& p : points) shape->SetVertex(i++, p);
    return Finished(shape);
}

CVxShape* Text() {
    auto* text = new CVxText(0);
    const LongRect frame = LongRect::FromPoints(P(5, 5), P(60, 20));
    for (int i = 0; i < 4; ++i) text->SetVertex(i, frame.GetCorner(i));
    CStyledTextStyle style;
    // Zeroed first, so that fields not set below have a known value and two runs give the same
    // style.
    std::memset(&style, 0, sizeof style);
    // A negative height asks for the height of the characters rather than of the whole line cell.
    style.font.lfHeight = -24;
    style.font.lfWeight = FW_NORMAL;
    std::strcpy(style.font.lfFaceName, "Arial");
    // Each of the six characters is appended with the same style. The cast keeps a character code
    // above 127 from turning negative, should the text be changed to hold one.
    for (char c : std::string("Turned")) text->GetText().AppendChar(static_cast<uint8_t>(c), style);
    text->UpdateExtent();
    text->SetDatumIndex(CVxShape::kDatumDefault);
    return text;
}

CVxShape* Bitmap() {
    BITMAPINFO info{};
    // A positive height means the rows are stored bottom first. At 32 bits a pixel the rows need
    // no padding, so the four pixels lie next to each other and the loop below can fill them as
    // one array.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Gives four different pixels, 0x204060, 0x4080C0, 0x60C120 and 0x810180, so that a flipped
    // picture or swapped colour channels would be noticed.
    for (int i = 0; i < 4; ++i) static_cast<uint32_t*>(bits)[i] = 0x00204060u * static_cast<uint32_t>(i + 1);
    return Finished(new CVxBitmap(RECT{0, 0, 2, 2}, LongRect::FromPoints(P(100, 100), P(140, 130)), dib));
}

ParallelModel Parallel() {
    ParallelModel parallel;
    // About 4.07 units, off a whole unit like the coordinates.
    parallel.width = 4 * kUnit + 0x1234;
    parallel.fill = FillModel(kKindColor, RGB(0x20, 0x40, 0x60));
    return parallel;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference and the
// names in it can be kept.
const std::vector<ShapeKindCase>& ShapeKindCases() {
    static const std::vector<ShapeKindCase> cases = {
        {"line", [] { return Made<CVxLineShape>({}, P(1, 2), P(30, 41), 0); }},
        {"corner rectangle",
         [] {
             auto* r = Made<CVxRectangle>({P(10, 10), P(61, 10), P(61, 43), P(10, 43)}, CVxRectangle::kCornerKind);
             r->SetFill(FillModel(kKindColor, RGB(0x12, 0x34, 0x56)));
             return r;
         }},
        {"centre rectangle", [] { return Made<CVxRectangle>({P(0, 0), P(9, 0), P(9, 5), P(0, 5)}, CVxRectangle::kCentreKind); }},
        {"rounded rectangle, circular corners",
         [] {
             auto* r = Made<CVxRndRectangle>({P(0, 0), P(51, 0), P(51, 33), P(0, 33)}, CVxRndRectangle::kCircularCorners);
             r->SetCornerRadii(P(5, 5));
             return r;
         }},
        {"rounded rectangle, elliptical corners",
         [] {
             auto* r = Made<CVxRndRectangle>({P(0, 0), P(51, 0), P(51, 33), P(0, 33)},
                                             CVxRndRectangle::kEllipticalCorners);
             // The two radii, about 7.23 and 3.11, are well apart, so a trip that swapped them or
             // kept only one would show.
             r->SetCornerRadii(P(7, 3));
             return r;
         }},
        {"rounded rectangle, growing corners",
         [] {
             auto* r = Made<CVxRndRectangle>({P(0, 0), P(51, 0), P(51, 33), P(0, 33)}, CVxRndRectangle::kGrowingCorners);
             r->SetCornerRadii(P(4, 4));
             return r;
         }},
        {"corner ellipse", [] { return Made<CVxEllipse>({P(0, 0), P(41, 0), P(41, 21), P(0, 21)}, CVxRectangle::kCornerKind); }},
        {"centre ellipse", [] { return Made<CVxEllipse>({P(0, 0), P(40, 0), P(40, 23), P(0, 23)}, CVxRectangle::kCentreKind); }},
        {"circle by centre", [] { return Made<CVxCircle>({P(50, 50), P(61, 53)}, CVxCircle::kCentreRadius); }},
        {"circle by diameter", [] { return Made<CVxCircle>({P(0, 50), P(21, 53)}, CVxCircle::kDiameter); }},
        {"circle by three points", [] { return Made<CVxCircle>({P(0, 0), P(10, 0), P(0, 11)}, CVxCircle::kThreePoints); }},
        {"centre arc",
         [] {
             auto* a = Made<CVxArcShape>({P(50, 50), P(61, 50), P(50, 39)}, CVxArcShape::kCentreArc);
             a->SetDirection(kArcCounterClockwise);
             return a;
         }},
        {"centre arc, reversed",
         [] {
             // The same points as the case before, with only the direction changed; a form that
             // lost the direction could bring back one of the two correctly, but not both.
             auto* a = Made<CVxArcShape>({P(50, 50), P(61, 50), P(50, 39)}, CVxArcShape::kCentreArc);
             a->SetDirection(kArcClockwise);
             return a;
         }},
        {"three-point arc",
         [] {
             auto* a = Made<CVxArcShape>({P(0, 0), P(10, 11), P(21, 0)}, CVxArcShape::kThreePointArc);
             a->SetDirection(kArcCounterClockwise);
             return a;
         }},
        {"elliptical arc",
         [] {
             auto* a = Made<CVxArcShape>({P(50, 50), P(70, 50), P(50, 40), P(70, 61)}, CVxArcShape::kEllipticalArc);
             a->SetDirection(kArcCounterClockwise);
             return a;
         }},
        {"polygon", [] { return Made<CVxPolygonShape>({P(0, 0), P(20, 5), P(30, 31), P(5, 25)}, CVxPolygonShape::kPolygon, 4, true); }},
        {"freehand", [] { return Made<CVxPolygonShape>({P(0, 0), P(20, 5), P(30, 31), P(5, 25)}, CVxPolygonShape::kFreehand, 4, false); }},
        {"smoothed polygon",
         [] { return Made<CVxPolygonShape>({P(0, 0), P(20, 5), P(30, 31), P(5, 25)}, CVxPolygonShape::kSmoothedPolygon, 4, true); }},
        {"smoothed freehand",
         [] { return Made<CVxPolygonShape>({P(0, 0), P(20, 5), P(30, 31), P(5, 25)}, CVxPolygonShape::kSmoothedFreehand, 4, false); }},
        {"bezier", [] { return Made<CVxBezierShape>({P(0, 0), P(5, 10), P(15, 10), P(20, 0)}, 4); }},
        {"cubic", [] { return Made<CVxCubicShape>({P(0, 0), P(10, 10), P(20, 0), P(30, 10)}, 4, false); }},
        {"parallel line", [] { return Finished(new CVxParallelLine(P(0, 0), P(50, 21), Parallel())); }},
        {"parallel polygon",
         [] { return Made<CVxParallelPolygon>({P(0, 0), P(40, 0), P(40, 30), P(10, 50)}, 4, false, Parallel()); }},
        {"path",
         [] {
             auto* path = new CVxMetaPolyShape();
             // The path is given these lines by reference and they are freed when the factory
             // returns, so it cannot rely on them afterwards. The second line starts exactly where
             // the first ends.
             const std::unique_ptr<CVxShape> first(Made<CVxLineShape>({}, P(0, 0), P(20, 0), 0));
             const std::unique_ptr<CVxShape> second(Made<CVxLineShape>({}, P(20, 0), P(20, 15), 0));
             path->AppendShape(*first);
             path->AppendShape(*second);
             return Finished(path);
         }},
        {"bitmap", [] { return Bitmap(); }},
        {"text", [] { return Text(); }},
        {"centre mark",
         [] {
             DimStandard standard;
             standard.Init(1);
             DimFormat format;
             format.InitForType(1, 1);
             auto* mark = new CVxCenterDim(standard, format, P(300, 300), 40 * kUnit, 20 * kUnit);
             // Done before Finished, so that the extent is worked out with no dimension string
             // set.
             mark->SetDimStr(static_cast<CVxDimStr*>(nullptr));
             return Finished(mark);
         }},
        {"group",
         [] {
             // The list is local, but a CObList does not delete what it lists, so the members
             // outlive it. They are finished one by one; the group itself does not go through
             // Finished.
             CObList members;
             members.AddTail(Made<CVxEllipse>({P(0, 0), P(41, 0), P(41, 21), P(0, 21)}, CVxRectangle::kCornerKind));
             members.AddTail(Made<CVxRectangle>({P(10, 10), P(61, 10), P(61, 43), P(10, 43)}, CVxRectangle::kCornerKind));
             return new CVxGroupShape(members);
         }},
    };
    return cases;
}

// 0x8000 is half a degree, and the other fractions make 137.25 and 347.75 degrees. An eleventh
// value would not compile unless kTurnAngleCount grew too, while a missing one would silently
// become a turn of 0.
const int32_t kTurnAngles[kTurnAngleCount] = {0,           0x8000,      17 * kUnit,  30 * kUnit,  45 * kUnit,
                                               90 * kUnit,  137 * kUnit + 0x4000, 180 * kUnit, 270 * kUnit,
                                               347 * kUnit + 0xC000};
