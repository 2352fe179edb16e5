/*
 * Builds small arcs of the three kinds with known geometry and checks what they derive, draw, hit,
 * store and export. Coordinates are fixed point with y growing downward, so P(0, -10) lies above
 * the origin and angle 90 points to the top. The anonymous-namespace helpers create a finished
 * shape, read a vertex back or collect the bytes of a record, and the tests then work through the
 * shape's public methods. Drags follow one order: CreateTrackContext for a handle, Track for each
 * pointer position, then EndTrack, after which the arc itself is read.
 */
#include "shapes/VxArcShape.h"

#include "shapes/CoordRecord.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/testing/TestShapeView.h"

#include "shapes/testing/RecordTesting.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace {

// One drawing unit is 65536 raw steps and one degree uses the same scale, so a tolerance of 2 or 8
// in the tests is a tiny fraction of a unit.
constexpr int32_t kUnit = 0x10000;
constexpr int32_t kDegree = 0x10000;
// The product is a 32-bit int, so whole units must stay within -32768 to 32767; 32768 * 65536
// would overflow.
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr ScaleRatio kOne{1, 1};

// Vertices, direction and angle are set directly, and the extent is refreshed only after the last
// of them, because it depends on all three. Vertex 3 matters for the elliptical kind, whose
// callers pass the radii corner there; the other kinds can leave it at its default.
std::unique_ptr<CVxArcShape> Arc(int32_t kind, int32_t direction, LongPoint v0, LongPoint v1, LongPoint v2,
                                 LongPoint v3 = {}, int32_t angle = 0) {
    auto arc = std::make_unique<CVxArcShape>(kind);
    arc->SetVertex(0, v0);
    arc->SetVertex(1, v1);
    arc->SetVertex(2, v2);
    arc->SetVertex(3, v3);
    arc->SetDirection(direction);
    arc->SetAngle(angle);
    arc->UpdateExtent();
    arc->SetDatumIndex(CVxShape::kDatumDefault);
    return arc;
}

LongPoint Vertex(const CVxShape& shape, int i) {
    LongPoint v;
    shape.GetVertex(v, i);
    return v;
}

// The returned bytes start with a two-byte prefix whose second byte holds the record length.
// Callers that check fields drop these two bytes first, so their offsets count from the start of
// the record.
Bytes Record(CVxShape& shape) {
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    EXPECT_EQ(shape.WriteRecord(context, RecordForm::kSibling), 1);
    return Contents(file);
}

// On the ellipse about centre with radii, within a small tolerance.
void ExpectOnEllipse(const LongPoint& p, const LongPoint& centre, const LongPoint& radii) {
    // Scaling each offset by its radius turns the ellipse into a unit circle, so the squares must
    // add up to 1. The axes are not turned, so this holds only for an ellipse at angle 0, and both
    // radii must be nonzero.
    const double x = (static_cast<double>(p.x) - centre.x) / radii.x;
    const double y = (static_cast<double>(p.y) - centre.y) / radii.y;
    EXPECT_NEAR(x * x + y * y, 1.0, 1e-3) << p.x << "," << p.y;
}

}  // namespace

TEST(ArcShape, KindsDeriveCentreRadiiAndHandles) {
    // A quarter arc counter-clockwise from the right to the top of a circle about (20, 20).
    auto centre = Arc(0, 1, P(20, 20), P(30, 20), P(20, 10));
    LongPoint v;
    centre->GetCenter(v);
    EXPECT_EQ(v, P(20, 20));
    centre->GetRadii(v);
    EXPECT_EQ(v, P(10, 10));
    EXPECT_EQ(centre->GetHandleCount(), 4);
    EXPECT_EQ(centre->GetVertexCount(), 3);
    EXPECT_FALSE(centre->IsClosed());
    centre->GetHandle(v, 3);
    // The middle handle lies at half the sweep: 90 degrees from right to top gives 45, which is
    // about (27.07, 12.93).
    const LongPoint middle = RotatePoint(P(30, 20), 45 * kDegree, P(20, 20));
    EXPECT_EQ(v, middle);
    centre->GetFirstVertex(v);
    EXPECT_EQ(v, P(30, 20));

    auto three = Arc(2, 2, P(10, 20), P(20, 10), P(30, 20));
    three->GetCenter(v);
    // The centre of a three-point arc is not stored but solved from its points, so rounding of up
    // to 2 raw steps is allowed here, while the stored centre above must match exactly.
    EXPECT_NEAR(v.x, P(20, 20).x, 2);
    EXPECT_NEAR(v.y, P(20, 20).y, 2);
    EXPECT_EQ(three->GetHandleCount(), 3);
    three->GetFirstVertex(v);
    EXPECT_EQ(v, P(10, 20));

    auto elliptical = Arc(1, 1, P(0, 0), P(20, 0), P(0, -10), P(20, 10));
    EXPECT_EQ(elliptical->GetVertexCount(), 4);
    elliptical->GetRadii(v);
    EXPECT_EQ(v, P(20, 10));
    // Vertex 4 is filled when handle 3 is asked for, so this call has to come before vertex 4 is
    // read below.
    elliptical->GetHandle(v, 3);
    EXPECT_NE(v, P(20, 10)) << "handle 3 is the middle of the arc, not the radii corner";
    ExpectOnEllipse(v, P(0, 0), P(20, 10));
    EXPECT_EQ(Vertex(*elliptical, 4), v) << "cached in vertex 4";
}

TEST(ArcShape, HalfCircleOfRadiusOneHasHalfPiArea) {
    auto half = Arc(0, 1, P(0, 0), P(1, 0), P(-1, 0));
    EXPECT_NEAR(static_cast<double>(half->GetArea(kOne)), std::numbers::pi / 2, 1e-6);
    auto full = Arc(0, 1, P(0, 0), P(1, 0), P(1, 0));
    EXPECT_EQ(full->GetArea(kOne), 0) << "a full arc has no area";
    // Clockwise from the right to the top passes the bottom and the left, a sweep of 270 degrees,
    // hence three quarters of pi for radius 1.
    auto clockwise = Arc(0, 2, P(0, 0), P(1, 0), P(0, -1));
    EXPECT_NEAR(static_cast<double>(clockwise->GetArea(kOne)), 3 * std::numbers::pi / 4, 1e-6);
}

TEST(ArcShape, EdgeCarriesTheArc) {
    auto arc = Arc(1, 2, P(0, 0), P(20, 0), P(0, 10), P(20, 10), 0);
    // GetEdge hands over a new edge that the caller must delete. An arc has one edge, so index 1
    // gives null.
    std::unique_ptr<CEdge> edge(arc->GetEdge(0));
    ASSERT_NE(edge, nullptr);
    auto& a = static_cast<CArcEdge&>(*edge);
    EXPECT_EQ(a.GetCentre(), P(0, 0));
    EXPECT_EQ(a.GetRadii(), P(20, 10));
    EXPECT_EQ(a.GetDirection(), 2);
    EXPECT_EQ(a.GetStart(), P(20, 0));
    EXPECT_EQ(a.GetEnd(), P(0, 10));
    EXPECT_EQ(arc->GetEdge(1), nullptr);
}

TEST(ArcShape, CentreArcStretchedUnevenlyBecomesElliptical) {
    auto arc = Arc(0, 1, P(20, 20), P(30, 20), P(20, 10));
    const LongRect from(P(10, 10).x, P(10, 10).y, P(30, 30).x, P(30, 30).y);
    const LongRect to(P(10, 10).x, P(10, 10).y, P(50, 30).x, P(50, 30).y);
    CVxShape* replacement = nullptr;
    // The mapping doubles x about 10 and keeps y: centre x goes from 20 to 10 + (20 - 10) * 2 =
    // 30, and the radii from (10, 10) to (20, 10). The arc changes its own kind in place, so no
    // replacement shape is handed back.
    arc->MapRect(from, to, &replacement);
    EXPECT_EQ(replacement, nullptr);
    EXPECT_EQ(arc->GetKind(), CVxArcShape::kEllipticalArc);
    LongPoint c;
    LongPoint r;
    arc->GetCenter(c);
    arc->GetRadii(r);
    EXPECT_EQ(c, P(30, 20));
    EXPECT_EQ(r, P(20, 10));
    ExpectOnEllipse(Vertex(*arc, 1), c, r);
    ExpectOnEllipse(Vertex(*arc, 2), c, r);

    auto three = Arc(2, 2, P(10, 20), P(20, 10), P(30, 20));
    three->MapRect(from, to, &replacement);
    // The change of kind also changes what the vertices mean: vertex 0 was the start and is now
    // the centre. The radii come from a solved circle, hence the tolerance.
    EXPECT_EQ(three->GetKind(), CVxArcShape::kEllipticalArc);
    three->GetRadii(r);
    EXPECT_NEAR(r.x, 20 * kUnit, 8);
    EXPECT_NEAR(r.y, 10 * kUnit, 8);
}

TEST(ArcShape, DraggingTheEndAcrossTheStartsRayFlipsTheDirection) {
    // A quarter arc from the right (start) counter-clockwise to the top (end).
    auto arc = Arc(0, 1, P(0, 0), P(10, 0), P(0, -10));
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(arc->CreateTrackContext(2, nullptr, mapper));
    // The end moves clockwise to just above the start's ray, then across it.
    const LongPoint above = RotatePoint(P(10, 0), 10 * kDegree, P(0, 0));
    arc->Track(above.x, above.y, *context);
    EXPECT_EQ(static_cast<CArcTrackContext&>(*context).m_direction, 1);
    const LongPoint below = RotatePoint(P(10, 0), -10 * kDegree, P(0, 0));
    // The sweep shrinks from 90 to 10 degrees and then passes through zero. Keeping direction 1
    // here would make the arc jump to 350 degrees instead of continuing as 10 degrees clockwise.
    arc->Track(below.x, below.y, *context);
    EXPECT_EQ(static_cast<CArcTrackContext&>(*context).m_direction, 2);
    arc->EndTrack(*context);
    EXPECT_EQ(arc->GetDirection(), 2);
    EXPECT_NEAR(Vertex(*arc, 2).x, below.x, 8);
    EXPECT_NEAR(Vertex(*arc, 2).y, below.y, 8);
    // The area confirms the short way round: 10 degrees of radius 10 is about 8.73 square units,
    // where 350 degrees would give about 305.
    EXPECT_NEAR(static_cast<double>(arc->GetArea(kOne)), std::numbers::pi * 100 * 10 / 360, 1e-2);
}

TEST(ArcShape, RadiusHandleKeepsTheAnglesAndRefusesTinyRadii) {
    auto arc = Arc(0, 1, P(0, 0), P(10, 0), P(0, -10));
    CMapper mapper;
    CTestShapeView view;
    std::unique_ptr<CTrackContext> context(arc->CreateTrackContext(3, nullptr, mapper));
    // The view receives the measure fields, so it has to be attached before ShowTrackSize is
    // called.
    context->m_view = &view;
    // Only the pointer's distance from the centre counts, not its direction: (0, 20) lies below
    // the centre, yet the ends stay at right and top and just move out to radius 20.
    arc->Track(P(0, 20).x, P(0, 20).y, *context);
    arc->ShowTrackSize(*context);
    ASSERT_FALSE(view.measureFields.empty());
    EXPECT_EQ(view.measureFields.back().kind, 4);
    EXPECT_EQ(view.measureFields.back().value, 20 * kUnit);
    // A radius of half a unit is turned down and the last accepted one, 20, stays in force until
    // EndTrack.
    arc->Track(kUnit / 2, 0, *context);  // refused
    arc->EndTrack(*context);
    EXPECT_EQ(Vertex(*arc, 1), P(20, 0));
    EXPECT_EQ(Vertex(*arc, 2), P(0, -20));
    EXPECT_GT(view.measureClears, 0);
}

TEST(ArcShape, ThreePointDragOntoALineKeepsTheArc) {
    auto arc = Arc(2, 2, P(10, 20), P(20, 10), P(30, 20));
    CMapper mapper;
    std::unique_ptr<CTrackContext> context(arc->CreateTrackContext(1, nullptr, mapper));
    // (20, 20) lies on the line from (10, 20) to (30, 20), and three collinear points have no
    // circle, so the drag leaves the point at (20, 10).
    arc->Track(P(20, 20).x, P(20, 20).y, *context);
    arc->EndTrack(*context);
    EXPECT_EQ(Vertex(*arc, 1), P(20, 10));
}

TEST(ArcShape, CoordinatesByKind) {
    auto arc = Arc(0, 1, P(0, 0), P(10, 0), P(0, -10));
    CoordRecord record;
    int index = -1;
    arc->GetCoords(record, index);
    // For a centre arc the values are start angle, end angle and radius; the vertices are rebuilt
    // from them. With radius 1 and angles 0 and 180 the ends become (1, 0) and (-1, 0).
    EXPECT_EQ(record.values[0].angle, 0);
    EXPECT_EQ(record.values[1].angle, 90 * kDegree);
    EXPECT_EQ(record.values[2].length, 10 * kUnit);
    EXPECT_EQ(arc->GetCoordFields()[0], 630);
    record.values[2].length = 0;  // raised to one unit
    record.values[1].angle = 180 * kDegree;
    arc->SetCoords(record, index);
    EXPECT_EQ(Vertex(*arc, 1), P(1, 0));
    EXPECT_EQ(Vertex(*arc, 2), P(-1, 0));

    auto three = Arc(2, 1, P(10, 20), P(20, 10), P(30, 20));
    three->GetCoords(record, index);
    EXPECT_EQ(three->GetCoordFields()[0], 622);
    record.values[3].length = P(0, 20).y;  // (20, 20): on the line through the others
    three->SetCoords(record, index);
    EXPECT_EQ(Vertex(*three, 1), P(20, 10));
    record.values[3].length = P(0, 30).y;  // (20, 30): below, so the arc turns the other way
    three->SetCoords(record, index);
    EXPECT_EQ(Vertex(*three, 1), P(20, 30));
    EXPECT_EQ(three->GetDirection(), 1);
    // Left, top, right runs clockwise. The arc was created with direction 1, so this step shows
    // that the direction is worked out anew from the points.
    record.values[3].length = P(0, 10).y;
    three->SetCoords(record, index);
    EXPECT_EQ(three->GetDirection(), 2);

    auto elliptical = Arc(1, 1, P(0, 0), P(20, 0), P(0, -10), P(20, 10));
    elliptical->GetCoords(record, index);
    EXPECT_EQ(elliptical->GetCoordFields()[0], 634);
    EXPECT_EQ(record.values[3].length, 10 * kUnit);
    // Value 2 is the x radius. Widening it from 20 to 40 moves the radii corner, and the old start
    // (20, 0) would lie inside the new ellipse, so both ends are put back onto it.
    record.values[2].length = 40 * kUnit;
    elliptical->SetCoords(record, index);
    EXPECT_EQ(Vertex(*elliptical, 3), P(40, 10));
    ExpectOnEllipse(Vertex(*elliptical, 1), P(0, 0), P(40, 10));
    ExpectOnEllipse(Vertex(*elliptical, 2), P(0, 0), P(40, 10));
}

TEST(ArcShape, HitsOnlyItsSweep) {
    auto arc = Arc(0, 1, P(20, 20), P(30, 20), P(20, 10));
    CMapper mapper;
    const LongPoint onArc = RotatePoint(P(30, 20), 45 * kDegree, P(20, 20));
    // The division cuts the point to pixel (27, 12), about 10.6 from the centre instead of 10, so
    // the hit test needs some tolerance to accept it.
    EXPECT_TRUE(arc->HitTest(POINT{onArc.x / kUnit, onArc.y / kUnit}, mapper));
    EXPECT_FALSE(arc->HitTest(POINT{10, 20}, mapper)) << "the other side of the circle";
    CDWordArray indexes;
    CShapeArray shapes;
    // (30, 20) is the arc's start, a handle that can be dragged but not linked, so nothing is
    // collected until the centre is tried.
    arc->CollectHandleHit(indexes, shapes, POINT{30, 20}, mapper);
    EXPECT_EQ(indexes.GetSize(), 0);
    arc->CollectHandleHit(indexes, shapes, POINT{20, 20}, mapper);
    EXPECT_EQ(indexes.GetSize(), 1);
}

TEST(ArcShape, DrawsAFilledSector) {
    auto arc = Arc(0, 1, P(20, 20), P(35, 20), P(20, 5));
    arc->SetFill(FillModel(kKindColor, RGB(0, 0, 255), 255));
    arc->SetPen(BlackPen());
    DibSurface surface(40, 40);
    CMapper mapper;
    CDrawingContext dc(&surface.Dc(), &mapper);
    arc->Draw(dc);
    // (25, 15) is about 7 from the centre at 45 degrees, within radius 15 and the sweep of 0 to
    // 90; (15, 25) is equally near but at 225 degrees.
    EXPECT_EQ(surface.Pixel(25, 15), RGB(0, 0, 255)) << "inside the sector";
    EXPECT_EQ(surface.Pixel(15, 25), RGB(255, 255, 255)) << "outside the sector";
    EXPECT_GT(surface.CountPixels(RGB(0, 0, 0)), 20);
}

TEST(ArcShape, MirrorTogglesTheDirection) {
    auto arc = Arc(0, 1, P(0, 0), P(10, 0), P(0, -10));
    // A reflection reverses the sense of rotation, so each one swaps directions 1 and 2, and two
    // in a row restore the first.
    arc->Mirror(P(0, 0), P(0, 10));
    EXPECT_EQ(arc->GetDirection(), 2);
    arc->Flip(0, nullptr);
    EXPECT_EQ(arc->GetDirection(), 1);
}

TEST(ArcShape, SiblingRecordsAre98And102Bytes) {
    auto centre = Arc(0, 2, P(20, 20), P(30, 20), P(20, 10));
    const Bytes b = Record(*centre);
    ASSERT_GE(b.size(), 100u);
    EXPECT_EQ(b[1], 98);
    const Bytes r(b.begin() + 2, b.end());
    EXPECT_EQ(r[5], 21);
    EXPECT_EQ(r[44], 0);
    EXPECT_EQ(r[47], 0x81);
    EXPECT_EQ(BigEndian32(r, 56), static_cast<uint32_t>(10 * kUnit));
    // Clockwise from the top: the start (right) is at 90, the end (top) at 0; direction 2 swaps.
    EXPECT_EQ(BigEndian32(r, 60), 0u);
    EXPECT_EQ(BigEndian32(r, 64), static_cast<uint32_t>(90 * kDegree));
    EXPECT_EQ(r[69], 0x81);
    // Points are stored with y before x, each behind a marker byte that is 0x81 when the point is
    // present.
    EXPECT_EQ(BigEndian32(r, 70), static_cast<uint32_t>(P(30, 20).y));
    EXPECT_EQ(r[89], 0x00) << "no third point for a centre arc";

    auto three = Arc(2, 2, P(10, 20), P(20, 10), P(30, 20));
    const Bytes t = Record(*three);
    EXPECT_EQ(t[1], 98);
    EXPECT_EQ(t[2 + 5], 23);
    EXPECT_EQ(t[2 + 44], 2);
    EXPECT_EQ(t[2 + 89], 0x81);

    auto elliptical = Arc(1, 1, P(0, 0), P(20, 0), P(-20, 0), P(20, 10));
    const Bytes e = Record(*elliptical);
    ASSERT_GE(e.size(), 104u);
    EXPECT_EQ(e[1], 102);
    const Bytes er(e.begin() + 2, e.end());
    EXPECT_EQ(er[5], 22);
    // This byte is not the shape's kind: an elliptical arc, kind 1, writes 3 here.
    EXPECT_EQ(er[44], 3);
    EXPECT_EQ(BigEndian32(er, 56), static_cast<uint32_t>(20 * kUnit));
    // Two radii take four bytes more than the single one of a circular arc, which moves the third
    // point's marker from byte 89 to 93 and makes the record 102 bytes long.
    EXPECT_EQ(BigEndian32(er, 60), static_cast<uint32_t>(10 * kUnit));
    // The third point halves the sweep: the top of the ellipse.
    EXPECT_EQ(er[93], 0x81);
    EXPECT_EQ(static_cast<int32_t>(BigEndian32(er, 94)), P(0, -10).y);
    EXPECT_EQ(static_cast<int32_t>(BigEndian32(er, 98)), 0);
}

TEST(ArcShape, DxfArcAndEllipticalPolyline) {
    auto arc = Arc(0, 2, P(20, 20), P(30, 20), P(20, 10));
    CMemFile file;
    DxfOutput out{file, "L", {0, 0, 100 * kUnit, 100 * kUnit}, 1.0, nullptr};
    arc->WriteDXF(out, 0);
    Bytes b = Contents(file);
    std::string text(b.begin(), b.end());
    EXPECT_EQ(text.rfind("  0\r\nARC\r\n", 0), 0u);
    EXPECT_NE(text.find(" 40\r\n10.000000\r\n"), std::string::npos);
    // A DXF ARC is always read counter-clockwise, so a clockwise arc from 0 to 90 is written with
    // its ends swapped, as 90 to 0, which covers the same 270 degrees.
    EXPECT_NE(text.find(" 50\r\n90.000000\r\n 51\r\n0.000000\r\n"), std::string::npos) << "runs counter-clockwise";

    auto elliptical = Arc(1, 1, P(50, 50), P(70, 50), P(30, 50), P(70, 60));
    CMemFile efile;
    DxfOutput eout{efile, "L", {0, 0, 100 * kUnit, 100 * kUnit}, 1.0, nullptr};
    elliptical->WriteDXF(eout, 0);
    b = Contents(efile);
    text.assign(b.begin(), b.end());
    EXPECT_EQ(text.rfind("  0\r\nPOLYLINE\r\n", 0), 0u);
    EXPECT_NE(text.find("SEQEND"), std::string::npos);
}

TEST(ArcShape, ArchiveRoundTripsAndRefusesDamage) {
    for (int32_t kind : {0, 1, 2}) {
        auto arc = Arc(kind, 2, P(10, 20), P(20, 10), P(30, 20), P(40, 30), kind == 1 ? 30 * kDegree : 0);
        const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(arc.get()); });
        CObject* read = nullptr;
        LoadBytes(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CVxArcShape)); });
        std::unique_ptr<CVxArcShape> back(static_cast<CVxArcShape*>(read));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetKind(), kind);
        EXPECT_EQ(back->GetDirection(), 2);
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(back.get()); }), bytes);
    }
    auto arc = Arc(0, 1, P(0, 0), P(10, 0), P(0, -10));
    const Bytes good = StoreBytes([&](CArchive& ar) { arc->Serialize(ar); });
    // Serialize is called directly, so no class header is involved, and the kind is found from the
    // end: direction 4 bytes, four vertices of 8 and the kind itself 4, together 40.
    const size_t kindAt = good.size() - 4 - 4 * 8 - 4;
    std::vector<Bytes> damaged;
    for (int32_t kind : {-1, 3}) {
        Bytes bad = good;
        // The archive holds the low byte first, so 3 becomes 03 00 00 00 and -1 becomes four FF
        // bytes.
        for (int i = 0; i < 4; ++i) bad[kindAt + i] = static_cast<uint8_t>(static_cast<uint32_t>(kind) >> (8 * i));
        damaged.push_back(bad);
    }
    // One byte less cuts into the direction; 20 less removes the direction and vertices 3 and 2,
    // so loading runs out of data in the middle of the shape.
    damaged.emplace_back(good.begin(), good.end() - 1);
    damaged.emplace_back(good.begin(), good.end() - 20);
    for (const Bytes& bad : damaged) {
        CVxArcShape target;
        EXPECT_NE(LoadFailure(bad, [&](CArchive& ar) { target.Serialize(ar); }), -1);
    }
}

TEST(ArcShape, ArcEdgesMakeArcShapes) {
    // Equal radii make a centre arc; the unequal pair below makes an elliptical one, whose vertex
    // 3 is built as centre plus radii, here (20, 10).
    const CArcEdge circular(P(0, 0), P(10, 10), P(10, 0), P(0, -10), 1, 0);
    std::unique_ptr<CVxShape> shape(circular.CreateShape());
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(shape->IsKindOf(RUNTIME_CLASS(CVxArcShape)));
    auto& arc = static_cast<CVxArcShape&>(*shape);
    EXPECT_EQ(arc.GetKind(), CVxArcShape::kCentreArc);
    EXPECT_EQ(arc.GetDirection(), 1);
    EXPECT_EQ(Vertex(arc, 1), P(10, 0));
    EXPECT_EQ(Vertex(arc, 2), P(0, -10));

    const CArcEdge elliptical(P(0, 0), P(20, 10), P(20, 0), P(0, -10), 2, 0);
    std::unique_ptr<CVxShape> other(elliptical.CreateShape());
    ASSERT_NE(other, nullptr);
    auto& e = static_cast<CVxArcShape&>(*other);
    EXPECT_EQ(e.GetKind(), CVxArcShape::kEllipticalArc);
    EXPECT_EQ(Vertex(e, 3), P(20, 10));
    EXPECT_EQ(e.GetDirection(), 2);
    LongPoint radii;
    e.GetRadii(radii);
    EXPECT_EQ(radii, P(20, 10));
}
