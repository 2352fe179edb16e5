/*
 * Tests the polygon shape through its public interface: handles, smoothing, editing, measuring,
 * hit tests, drawing, archives and edges. Most tests build their shape with Polygon, often from
 * the 20 by 20 Square, so the expected numbers can be worked out by hand. Device points are
 * written in the same units as the document points, because a default CMapper maps one unit to one
 * pixel. The archive tests store a shape to bytes, sometimes overwrite fields at computed offsets,
 * and load it again. One test near the end covers a line that turns into a polygon.
 */
#include "shapes/VxPolygonShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/VxLineShape.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <cmath>
#include <memory>

namespace {

// Coordinates are fixed point with 65536 steps to the unit, so P(10, 20) holds 655360 and 1310720.
// Arguments must stay below 32768 in size to fit 32 bits.
constexpr int32_t kUnit = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr ScaleRatio kOne{1, 1};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The constructor leaves every vertex at (0, 0) and SetVertex does not refresh the extent, so
// UpdateExtent has to follow the loop.
std::unique_ptr<CVxPolygonShape> Polygon(int32_t kind, std::vector<LongPoint> points, bool closed) {
    auto shape = std::make_unique<CVxPolygonShape>(kind, static_cast<int>(points.size()), closed);
    for (size_t i = 0; i < points.size(); ++i) shape->SetVertex(static_cast<int>(i), points[i]);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

// The order runs along the top, down the right side and back along the bottom, so the closing side
// is the left one, x = 10.
std::vector<LongPoint> Square() { return {P(10, 10), P(30, 10), P(30, 30), P(10, 30)}; }

// WriteObject puts the class information before the shape's own data, so these bytes are longer
// than what Serialize alone writes.
Bytes Stored(const CVxShape& shape) {
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&shape); });
}

// Overwrites four bytes in place, lowest first, without changing the length. The cast to unsigned
// makes -1 come out as four 0xFF bytes.
void PutInt32(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

}  // namespace

TEST(PolygonShape, HandlesOfPolygonsAndPolylines) {
    struct Case {
        int32_t kind;
        bool closed;
        int handles;
    };
    // Of these kinds only 1 has middle handles: 4 + 4 when closed and 4 + 3 when open. The others
    // answer their four vertices.
    for (const Case& c : {Case{1, true, 8}, Case{1, false, 7}, Case{0, true, 4}, Case{3, true, 4}, Case{2, false, 4}}) {
        EXPECT_EQ(Polygon(c.kind, Square(), c.closed)->GetHandleCount(), c.handles) << c.kind << " " << c.closed;
    }
    auto square = Polygon(1, Square(), true);
    LongPoint h;
    // Handle 4 is the first one after the four vertices, the middle of the side from (10, 10) to
    // (30, 10).
    square->GetHandle(h, 4);
    EXPECT_EQ(h, P(20, 10));
    square->GetHandle(h, 7);
    EXPECT_EQ(h, P(10, 20)) << "the closing segment's middle";
    EXPECT_EQ(square->GetEdgeCount(), 4);
    EXPECT_EQ(Polygon(3, Square(), false)->GetEdgeCount(), 2);
    EXPECT_EQ(Polygon(1, Square(), false)->GetEdgeCount(), 3);
}

TEST(PolygonShape, VerticesOutsideTheArrayAreRefused) {
    auto square = Polygon(1, Square(), true);
    LongPoint v;
    // These are the nearest indexes on either side of the valid 0 to 3.
    for (int index : {-1, 4}) {
        // MFC throws its exceptions by pointer, so the expected type is a pointer too.
        EXPECT_THROW(square->GetVertex(v, index), CInvalidArgException*);
        EXPECT_THROW(square->SetVertex(index, P(1, 1)), CInvalidArgException*);
    }
    square->GetVertex(v, 3);
    EXPECT_EQ(v, P(10, 30));
}

TEST(PolygonShape, SmoothingSwitchesKindsAndFiltersAFreehandOnce) {
    auto freehand = Polygon(0, {P(0, 0), P(80, 0), P(0, 80)}, false);
    ASSERT_TRUE(freehand->CanSmooth());
    freehand->Smooth();
    EXPECT_EQ(freehand->GetKind(), 2);
    EXPECT_EQ(freehand->GetPoints()[1], P(80, 0)) << "the first smoothing keeps the vertices";
    // The second call finds kind 2 already set and filters the middle vertex: x becomes 80 / 8 =
    // 10 from vertex 1 and y 80 / 8 = 10 from vertex 2. Vertices 0 and 2 are the ends of an open
    // outline and stay.
    freehand->Smooth();
    EXPECT_EQ(freehand->GetKind(), 2);
    EXPECT_EQ(freehand->GetPoints()[0], P(0, 0));
    EXPECT_EQ(freehand->GetPoints()[1], P(10, 10)) << "3/4 of vertex 0 plus 1/8 of each other";
    EXPECT_EQ(freehand->GetPoints()[2], P(0, 80));
    freehand->Unsmooth();
    EXPECT_EQ(freehand->GetKind(), 0);

    auto polygon = Polygon(1, Square(), true);
    polygon->Smooth();
    EXPECT_EQ(polygon->GetKind(), 3);
    EXPECT_FALSE(polygon->CanSmooth());
    polygon->Unsmooth();
    EXPECT_EQ(polygon->GetKind(), 1);
    // A polygon is not filtered by smoothing, so its vertices survive the round trip unchanged.
    EXPECT_EQ(polygon->GetPoints(), Square());
    EXPECT_FALSE(Polygon(0, {P(0, 0), P(1, 1)}, false)->CanSmooth());
}

TEST(PolygonShape, DeletingATriangleVertexHandsBackALine) {
    auto triangle = Polygon(1, {P(0, 0), P(10, 0), P(0, 10)}, true);
    triangle->SetFill(FillModel(kKindColor, kRed, 255));
    PenModel pen;
    pen.width = 3;
    pen.value = kRed;
    triangle->SetPen(pen);
    ASSERT_TRUE(triangle->CanDeleteHandle());
    CVxShape* replacement = nullptr;
    // Removing (10, 0) leaves (0, 0) and (0, 10), which must be the ends of the line, in that
    // order.
    triangle->DeleteHandle(1, &replacement);
    // Takes ownership at once, so that a failing assertion further down does not leak the line.
    std::unique_ptr<CVxShape> line(replacement);
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->IsKindOf(RUNTIME_CLASS(CVxLineShape)));
    LongPoint v;
    line->GetVertex(v, 0);
    EXPECT_EQ(v, P(0, 0));
    line->GetVertex(v, 1);
    EXPECT_EQ(v, P(0, 10));
    EXPECT_EQ(line->GetPen()->width, 3);
    EXPECT_EQ(line->GetPen()->value, kRed);
    // The triangle object still exists with its two vertices, but open and unfilled.
    EXPECT_FALSE(triangle->IsClosed());
    EXPECT_FALSE(triangle->HasFill());
    EXPECT_FALSE(triangle->CanDeleteHandle());

    auto square = Polygon(1, Square(), true);
    CVxShape* none = nullptr;
    square->DeleteHandle(4, &none);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(square->GetVertexCount(), 4) << "an index past the vertices does nothing";
    // Going from four vertices to three stays above the limit of two, so the shape remains closed
    // and no line is made.
    square->DeleteHandle(0, &none);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(square->GetVertexCount(), 3);
    EXPECT_TRUE(square->IsClosed());
}

TEST(PolygonShape, AddingAHandleInsertsOnTheSegmentHit) {
    CMapper mapper;
    auto square = Polygon(1, Square(), true);
    CVxShape* replacement = nullptr;
    EXPECT_TRUE(square->CanAddHandle(&replacement));
    EXPECT_EQ(replacement, nullptr);
    // The point lies on the first side, between vertices 0 and 1, so the new vertex becomes 1 and
    // the rest move up.
    EXPECT_EQ(square->AddHandle(POINT{20, 10}, mapper), 1);
    EXPECT_EQ(square->GetPoints()[1], P(20, 10));
    // By now there are five vertices. The point lies on the left side, from vertex 4 back to
    // vertex 0, so the answer is 5.
    EXPECT_EQ(square->AddHandle(POINT{10, 22}, mapper), 5) << "the closing segment appends at n";
    EXPECT_EQ(square->GetPoints()[5], P(10, 22));

    auto open = Polygon(1, Square(), false);
    // The point that hit the closing side above finds nothing here, because the left side is
    // missing.
    EXPECT_EQ(open->AddHandle(POINT{10, 22}, mapper), -1) << "no closing segment on a polyline";
    EXPECT_EQ(open->AddHandle(POINT{20, 20}, mapper), -1);
    EXPECT_EQ(open->GetVertexCount(), 4);
}

TEST(PolygonShape, AreaAndPerimeter) {
    EXPECT_DOUBLE_EQ(static_cast<double>(Polygon(1, Square(), true)->GetArea(kOne)), 400.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(Polygon(1, Square(), false)->GetArea(kOne)), 400.0)
        << "an open outline is closed by a straight line";
    EXPECT_DOUBLE_EQ(Polygon(1, Square(), true)->GetPerimeter(kOne), 80.0);
    EXPECT_DOUBLE_EQ(Polygon(1, Square(), false)->GetPerimeter(kOne), 60.0);
    // The ratio 1:2 doubles every length, so the 20 by 20 square measures 40 by 40.
    EXPECT_DOUBLE_EQ(Polygon(1, Square(), true)->GetArea(ScaleRatio{1, 2}), 1600.0);

    // The smoothed square's curve cuts its corners: between the inner diamond and the square.
    const double smoothed = static_cast<double>(Polygon(3, Square(), true)->GetArea(kOne));
    // The diamond joins the middles of the four sides. Its diagonals are both 20 long, which gives
    // 20 * 20 / 2 = 200.
    EXPECT_GT(smoothed, 200.0);
    EXPECT_LT(smoothed, 400.0);
    // An independent check of GetArea: each piece is cut into 1000 short chords and the areas
    // under them are added up.
    double sampled = 0;
    for (const BezierSegment& seg : Polygon(3, Square(), true)->GetChain()) {
        LongPoint prev = seg.p[0];
        for (int i = 1; i <= 1000; ++i) {
            const double t = i / 1000.0, u = 1 - t;
            // These are the Bernstein weights of a cubic curve. They add up to 1 for every t.
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            const LongPoint q{static_cast<int32_t>(a * seg.p[0].x + b * seg.p[1].x + c * seg.p[2].x + d * seg.p[3].x),
                              static_cast<int32_t>(a * seg.p[0].y + b * seg.p[1].y + c * seg.p[2].y + d * seg.p[3].y)};
            // Width times mean height, signed by the direction in x. Walking the plain square this
            // way gives 20 * 10 - 20 * 30 = -400, which is why the sum is compared by its absolute
            // value.
            sampled += (q.x - prev.x) / 65536.0 * (q.y + prev.y) / 65536.0 * 0.5;
            prev = q;
        }
    }
    EXPECT_NEAR(smoothed, std::fabs(sampled), 0.05);
    EXPECT_DOUBLE_EQ(Polygon(3, Square(), true)->GetPerimeter(kOne), 20.0) << "the length, not the curve";
    // Too few vertices for a curve: measured as the straight polyline.
    EXPECT_DOUBLE_EQ(static_cast<double>(Polygon(2, {P(0, 0), P(10, 0)}, true)->GetArea(kOne)), 0.0);
}

TEST(PolygonShape, SmoothedExtentHoldsTheControlPolygon) {
    auto freehand = Polygon(2, {P(0, 0), P(20, 0), P(20, 20), P(0, 20)}, true);
    // Polygon updated the extent with the smoothed kind already set, so it has to cover the
    // controls of the chain and not just the vertices.
    const LongRect e = *freehand->GetExtent();
    for (const BezierSegment& s : freehand->GetChain()) {
        for (const LongPoint& p : s.p) {
            EXPECT_TRUE(p.x >= e.left && p.x <= e.right && p.y >= e.top && p.y <= e.bottom);
        }
    }
}

TEST(PolygonShape, ExplodesIntoLinesWithThePen) {
    auto triangle = Polygon(1, {P(0, 0), P(10, 0), P(0, 10)}, true);
    triangle->GetPen()->width = 4;
    // The list does not own the lines, so the loop at the end deletes them.
    CObList shapes;
    ASSERT_TRUE(triangle->CanExplode());
    triangle->Explode(shapes);
    ASSERT_EQ(shapes.GetCount(), 3);
    // The lines follow the order of the sides, so the last one is the closing side from vertex 2
    // back to vertex 0.
    auto* last = static_cast<CVxShape*>(shapes.GetTail());
    LongPoint v;
    last->GetVertex(v, 0);
    EXPECT_EQ(v, P(0, 10));
    last->GetVertex(v, 1);
    EXPECT_EQ(v, P(0, 0));
    EXPECT_EQ(last->GetPen()->width, 4);
    while (!shapes.IsEmpty()) delete shapes.RemoveHead();
    EXPECT_EQ(Polygon(1, Square(), false)->GetHandleCount(), 7);
}

TEST(PolygonShape, HitsTheDrawnOutline) {
    CMapper mapper;
    auto square = Polygon(1, Square(), true);
    EXPECT_TRUE(square->HitTest(POINT{10, 20}, mapper)) << "the closing segment";
    EXPECT_FALSE(Polygon(1, Square(), false)->HitTest(POINT{10, 20}, mapper));
    EXPECT_FALSE(square->HitTest(POINT{20, 20}, mapper)) << "unfilled inside";
    // This square is larger so that the curve and the corner lie far enough apart: (19, 19) is on
    // the curve, while (12, 12) is close to the vertex (10, 10) and must miss.
    auto smoothed = Polygon(3, {P(10, 10), P(70, 10), P(70, 70), P(10, 70)}, true);
    EXPECT_TRUE(smoothed->HitTest(POINT{40, 10}, mapper)) << "a segment middle lies on the curve";
    EXPECT_TRUE(smoothed->HitTest(POINT{19, 19}, mapper)) << "the middle of a corner's curve";
    EXPECT_FALSE(smoothed->HitTest(POINT{12, 12}, mapper)) << "the curve cuts the corner";
}

TEST(PolygonShape, LinkableHandlesAreTheVertices) {
    CMapper mapper;
    // The first two vertices are two pixels apart, so a point between them is near both. They come
    // back last first, as 1 and then 0.
    auto polygon = Polygon(1, {P(10, 10), P(12, 10), P(40, 40)}, false);
    CDWordArray indexes;
    CShapeArray shapes;
    polygon->CollectHandleHit(indexes, shapes, POINT{11, 10}, mapper);
    ASSERT_EQ(indexes.GetSize(), 2);
    EXPECT_EQ(indexes[0], 1u);
    EXPECT_EQ(indexes[1], 0u);
    // CollectHandleHit appends to the arrays, so they have to be emptied before the second call.
    indexes.RemoveAll();
    shapes.RemoveAll();
    // The middle of the second segment is (26, 25), one pixel away from this point.
    polygon->CollectHandleHit(indexes, shapes, POINT{25, 25}, mapper);
    EXPECT_EQ(indexes.GetSize(), 0) << "a segment middle is not collected";
}

TEST(PolygonShape, DrawsFillAndOutline) {
    DibSurface surface(40, 40);
    CMapper mapper;
    CDrawingContext dc(&surface.Dc(), &mapper);
    auto square = Polygon(1, Square(), true);
    PenModel pen;
    pen.value = kRed;
    square->SetPen(pen);
    square->SetFill(FillModel(kKindColor, RGB(0, 0, 255), 255));
    square->Draw(dc);
    // Probes the first side, then the closing side, the inside and the background, in that order.
    EXPECT_EQ(surface.Pixel(20, 10), kRed);
    EXPECT_EQ(surface.Pixel(10, 20), kRed) << "closed";
    EXPECT_EQ(surface.Pixel(20, 20), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(5, 5), kWhite);
}

TEST(PolygonShape, ArchiveRoundTripsByteForByte) {
    // Kinds 1 and 3 are stored closed, 0 and 2 open. The negative coordinates check that signs
    // survive.
    for (int32_t kind : {0, 1, 2, 3}) {
        auto shape = Polygon(kind, {P(1, 2), P(30, -4), P(7, 70), P(-5, 9)}, kind % 2 == 1);
        shape->SetFill(FillModel(kKindColor, kRed, 200));
        const Bytes bytes = Stored(*shape);
        CObject* read = nullptr;
        LoadBytes(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CVxPolygonShape)); });
        std::unique_ptr<CVxPolygonShape> back(static_cast<CVxPolygonShape*>(read));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetKind(), kind);
        EXPECT_EQ(back->IsClosed(), shape->IsClosed());
        EXPECT_EQ(back->GetPoints(), shape->GetPoints());
        // Storing the loaded shape again also catches differences in fields that are not compared
        // one by one, such as the fill.
        EXPECT_EQ(Stored(*back), bytes);
    }
}

TEST(PolygonShape, DamagedArchivesAreRefused) {
    auto shape = Polygon(1, Square(), true);
    // Calls Serialize directly, so no class information precedes the data. The offsets below are
    // counted from the end and do not depend on the size of the base class's part.
    const Bytes good = StoreBytes([&](CArchive& ar) { shape->Serialize(ar); });
    // The polygon's own fields close the form: kind, closed, count, then 4 points.
    const size_t kindAt = good.size() - 4 * 8 - 4 - 1 - 4;
    // The kind takes 4 bytes and the closed flag 1, so the count starts 5 bytes after the kind, 36
    // bytes before the end.
    const size_t countAt = kindAt + 5;
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
    };
    const Case cases[] = {
        {"kind 4 belongs to another class", kindAt, 4},
        {"negative kind", kindAt, -1},
        {"negative count", countAt, -1},
        {"more points than the stream holds", countAt, 0x7FFFFFFF},
        {"a few more points than the stream holds", countAt, 5},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        PutInt32(bad, c.at, c.value);
        CVxPolygonShape back;
        // Any archive exception will do; the cause itself is not compared.
        EXPECT_NE(ArchiveCause([&] { LoadBytes(bad, [&](CArchive& ar) { back.Serialize(ar); }); }), -1) << c.what;
    }
    // Fewer than two points make no outline the drawing files could store: refused, also for a
    // stream that holds just those points.
    for (int32_t count : {0, 1}) {
        // Keeps everything up to the count plus exactly the points it announces, so the refusal
        // comes from the count and not from a stream that ends early.
        Bytes few(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(countAt + 4 + 8 * count));
        PutInt32(few, countAt, count);
        CVxPolygonShape back;
        EXPECT_NE(ArchiveCause([&] { LoadBytes(few, [&](CArchive& ar) { back.Serialize(ar); }); }), -1) << count;
    }
    // Half of the last coordinate is missing, so reading the points runs into the end of the
    // stream.
    Bytes cut(good.begin(), good.end() - 2);
    CVxPolygonShape back;
    EXPECT_NE(ArchiveCause([&] { LoadBytes(cut, [&](CArchive& ar) { back.Serialize(ar); }); }), -1);
    // A datum naming a vertex past the loaded ones.
    shape->SetDatumIndex(3);
    // Datum 3 is valid for the four stored vertices. Setting the count to 3 and dropping the last
    // 8 bytes, one point, leaves a consistent stream in which just the datum is out of range.
    Bytes fewer = StoreBytes([&](CArchive& ar) { shape->Serialize(ar); });
    PutInt32(fewer, countAt, 3);
    fewer.resize(fewer.size() - 8);
    EXPECT_NE(ArchiveCause([&] { LoadBytes(fewer, [&](CArchive& ar) { back.Serialize(ar); }); }), -1);
}

TEST(LineShape, AddingAHandleTurnsTheLineIntoAnOpenPolygon) {
    CVxLineShape line(P(1, 2), P(5, 6), 15);
    line.GetPen()->width = 2;
    CVxShape* replacement = nullptr;
    // A line has no room for a third vertex, so it hands back a polygon with its two ends and its
    // pen. The caller owns that polygon.
    ASSERT_TRUE(line.CanAddHandle(&replacement));
    std::unique_ptr<CVxShape> polygon(replacement);
    ASSERT_NE(polygon, nullptr);
    ASSERT_TRUE(polygon->IsKindOf(RUNTIME_CLASS(CVxPolygonShape)));
    auto* p = static_cast<CVxPolygonShape*>(polygon.get());
    EXPECT_EQ(p->GetKind(), 1);
    EXPECT_FALSE(p->IsClosed());
    EXPECT_EQ(p->GetPoints(), (std::vector<LongPoint>{P(1, 2), P(5, 6)}));
    EXPECT_EQ(p->GetPen()->width, 2);
}

TEST(PolygonShape, EdgesFollowTheOutline) {
    // Straight kinds: vertex to vertex, closing edge last.
    auto square = Polygon(1, Square(), true);
    // GetEdge hands over a new object each time, so every result goes into a unique pointer.
    std::unique_ptr<CEdge> closing(square->GetEdge(3));
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->GetKind(), CEdge::kStraight);
    EXPECT_EQ(closing->GetStart(), P(10, 30));
    EXPECT_EQ(closing->GetEnd(), P(10, 10));
    // Unlike GetVertex, an index outside the range answers null and does not throw.
    EXPECT_EQ(square->GetEdge(4), nullptr);
    EXPECT_EQ(square->GetEdge(-1), nullptr);

    // A smoothed polygon hands out its chain's pieces.
    auto smoothed = Polygon(3, Square(), true);
    const auto chain = smoothed->GetChain();
    for (int i = 0; i < smoothed->GetEdgeCount(); ++i) {
        std::unique_ptr<CEdge> edge(smoothed->GetEdge(i));
        ASSERT_NE(edge, nullptr);
        ASSERT_EQ(edge->GetKind(), CEdge::kBezier);
        const auto& bezier = static_cast<const CBezierEdge&>(*edge);
        const BezierSegment& piece = chain[static_cast<size_t>(i)];
        EXPECT_EQ(bezier.GetStart(), piece.p[0]);
        EXPECT_EQ(bezier.GetControl1(), piece.p[1]);
        EXPECT_EQ(bezier.GetControl2(), piece.p[2]);
        EXPECT_EQ(bezier.GetEnd(), piece.p[3]);
    }

    // A smoothed freehand's edges run between the drawn chain's points; the first open one is
    // the drawn first piece.
    for (bool closed : {false, true}) {
        // Freehand edges are built one at a time and not taken from the chain, so their ends are
        // compared with it piece by piece, open and closed.
        auto freehand = Polygon(2, {P(0, 0), P(20, 0), P(30, 20), P(20, 40), P(0, 40)}, closed);
        const auto drawn = freehand->GetChain();
        ASSERT_EQ(freehand->GetEdgeCount(), static_cast<int>(drawn.size()));
        for (int i = 0; i < freehand->GetEdgeCount(); ++i) {
            std::unique_ptr<CEdge> edge(freehand->GetEdge(i));
            EXPECT_EQ(edge->GetStart(), drawn[static_cast<size_t>(i)].p[0]) << closed << i;
            EXPECT_EQ(edge->GetEnd(), drawn[static_cast<size_t>(i)].p[3]) << closed << i;
        }
        if (!closed) {
            std::unique_ptr<CEdge> first(freehand->GetEdge(0));
            EXPECT_EQ(static_cast<const CBezierEdge&>(*first).GetControl2(), drawn[0].p[2]);
        }
    }
    // Too few vertices for a curve: straight edges.
    std::unique_ptr<CEdge> straight(Polygon(3, {P(0, 0), P(5, 5)}, false)->GetEdge(0));
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->GetKind(), CEdge::kStraight);
}

TEST(PolygonShape, PenReachIsThatOfACentredPen) {
    auto square = Polygon(1, Square(), true);
    PenModel outside;
    outside.width = 4;
    // The alignment sits in the upper four bits of the style byte.
    outside.style = static_cast<uint8_t>(kAlignOutside << 4);
    square->SetPen(outside);
    // Works on a copy, so the shape's own extent stays as it is.
    LongRect r = *square->GetExtent();
    square->AdjustExtentForPen(r);
    // A centred pen of width 4 reaches 2 units to each side, so 10 becomes 8 and 30 becomes 32.
    EXPECT_EQ(r, (LongRect{P(8, 8).x, P(8, 8).y, P(32, 32).x, P(32, 32).y}));
    EXPECT_EQ(square->GetPen()->Alignment(), kAlignOutside) << "the pen itself is left as it is";
}
