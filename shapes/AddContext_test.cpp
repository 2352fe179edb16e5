/*
 * Checks the Add geometry on small shapes laid out in whole units, so that the expected corners,
 * extents and areas can be worked out by hand. The tests cover merging, refusal to merge,
 * classification, eligibility, repeated passes and drawing, then run random pairs and finish with
 * the path building of the base class. Input shapes stay with the test's unique_ptrs, while new
 * outlines are taken out of the context or put in an owning list. Two tests also compare the
 * number of live edges before and after, to show that a combination leaves none behind.
 */
#include "shapes/AddContext.h"

#include "shapes/DrawingContext.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/VxRndRectangle.h"
#include "shapes/testing/BoxShapes.h"
#include "shapes/testing/RecordTesting.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int32_t kUnit = 0x10000;
// Coordinates carry 16 fraction bits, so P(10, 10) holds 655360 in each field. Whole values from
// -32768 to 32767 fit; beyond that the product overflows.
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr ScaleRatio kOne{1, 1};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

std::unique_ptr<CVxRectangle> Rect(LongPoint a, LongPoint b) {
    return FramedBoxShape(std::make_unique<CVxRectangle>(0), a, b);
}

std::unique_ptr<CVxPolygonShape> Polygon(const std::vector<LongPoint>& points, bool closed = true) {
    auto shape = std::make_unique<CVxPolygonShape>(CVxPolygonShape::kPolygon, static_cast<int>(points.size()), closed);
    for (size_t i = 0; i < points.size(); ++i) shape->SetVertex(static_cast<int>(i), points[i]);
    // The extent has to follow the vertices, because CanAdd and Classify read it before they look
    // at an edge.
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

// Works on its own copy, so one list of points can be turned by several angles. The angle is in
// degrees with 16 fraction bits.
std::vector<LongPoint> Turned(std::vector<LongPoint> points, int32_t angle, LongPoint centre) {
    for (LongPoint& p : points) p = RotatePoint(p, angle, centre);
    return points;
}

std::vector<LongPoint> Vertices(const CVxShape& shape) {
    std::vector<LongPoint> out(static_cast<size_t>(shape.GetVertexCount()));
    for (size_t i = 0; i < out.size(); ++i) shape.GetVertex(out[i], static_cast<int>(i));
    return out;
}

// Owns every shape of a list.
struct OwnedShapes {
    // The list type holds plain pointers and does not delete them, so the destructor does. Use it
    // only for new shapes, since a shape that also sits in a unique_ptr would be deleted twice.
    CShapeList list;
    ~OwnedShapes() {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
};

// Every result of the context, taken out of it.
std::vector<std::unique_ptr<CVxShape>> TakeResults(CAddContext& context) {
    // RemoveHead passes ownership on: what stays in the context's list is deleted with the
    // context.
    std::vector<std::unique_ptr<CVxShape>> out;
    while (!context.GetResults().IsEmpty()) out.emplace_back(context.GetResults().RemoveHead());
    return out;
}

// The outline of a shape is a chain: each edge starts where the one before it ends.
void ExpectChained(const CVxShape& shape) {
    const int n = shape.GetEdgeCount();
    ASSERT_GT(n, 0);
    // Starting from the last edge makes the first comparison check the joint that closes the
    // outline. The count is asserted first because an empty shape would ask for edge -1.
    std::unique_ptr<CEdge> before(shape.GetEdge(n - 1));
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CEdge> e(shape.GetEdge(i));
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(PointsEqual(before->GetEnd(), e->GetStart())) << "edge " << i;
        before = std::move(e);
    }
}

}  // namespace

// The sides cross at (30,20) and (20,30). The corners (30,30) and (20,20) lie inside the other
// square and drop out, which leaves three corners of each square and the two crossings.
TEST(AddContext, SquaresOverlappingAtACornerMergeIntoAnOctagonalOutline) {
    auto s = Rect(P(10, 10), P(30, 30));
    auto candidate = Rect(P(20, 20), P(40, 40));
    PenModel pen = BlackPen();
    pen.width = 2;
    candidate->SetPen(pen);
    candidate->SetFill(FillModel(kKindColor, RGB(0, 200, 0), 255));
    CShapeList candidates;
    candidates.AddTail(candidate.get());
    OwnedShapes results;
    CAddContext context;
    context.AddShapes(s.get(), candidates, results.list);

    ASSERT_EQ(candidates.GetCount(), 1);
    EXPECT_EQ(candidates.GetHead(), candidate.get()) << "reported merged";
    ASSERT_EQ(results.list.GetCount(), 1);
    const CVxShape* merged = results.list.GetTail();
    ASSERT_TRUE(merged->IsKindOf(RUNTIME_CLASS(CVxPolygonShape)));
    EXPECT_EQ(static_cast<const CVxPolygonShape*>(merged)->GetKind(), CVxPolygonShape::kPolygon);
    EXPECT_TRUE(merged->IsClosed());
    std::vector<LongPoint> got = Vertices(*merged);
    ASSERT_EQ(got.size(), 8u);
    const std::vector<LongPoint> want{P(10, 10), P(30, 10), P(30, 20), P(40, 20),
                                      P(40, 40), P(20, 40), P(20, 30), P(10, 30)};
    // The corners are looked up in any order, since the vertex the outline starts with depends on
    // where the walk began.
    for (const LongPoint& p : want) EXPECT_NE(std::find(got.begin(), got.end(), p), got.end()) << p.x << "," << p.y;
    // Two squares of 400 less the shared 100, the part from (20,20) to (30,30), give 700.
    EXPECT_NEAR(static_cast<double>(merged->GetArea(kOne)), 700.0, 1e-6);
    auto* shape = const_cast<CVxShape*>(merged);
    EXPECT_EQ(shape->GetPen()->width, 2) << "the candidate's pen";
    EXPECT_EQ(shape->GetFill()->value, RGB(0, 200, 0)) << "and its fill";
    EXPECT_TRUE(context.GetEdges(0).IsEmpty());
    EXPECT_TRUE(context.GetEdges(1).IsEmpty());
    EXPECT_TRUE(context.GetPath().IsEmpty());
}

TEST(AddContext, ShapesThatDoNotCrossAreNotMerged) {
    struct Case {
        const char* name;
        LongPoint a, b;  // the candidate
    };
    // The extents of the first two candidates meet or overlap that of the shape, so it is the
    // missing crossing, not the distance, that keeps them apart.
    const Case cases[] = {
        {"touching along a whole side", P(30, 10), P(50, 30)},
        {"wholly inside", P(15, 15), P(25, 25)},
        {"apart", P(50, 50), P(60, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Rect(P(10, 10), P(30, 30));
        auto candidate = Rect(c.a, c.b);
        CShapeList candidates;
        candidates.AddTail(candidate.get());
        // A plain list, not an owning one: the only result is s itself, which its unique_ptr
        // deletes.
        CShapeList results;
        CAddContext context;
        // Combine is called directly and then again through AddShapes on the same context, so this
        // also shows that a failed combination leaves nothing that disturbs the next.
        EXPECT_FALSE(context.Combine(*candidate, *s));
        context.AddShapes(s.get(), candidates, results);
        EXPECT_TRUE(candidates.IsEmpty()) << "dropped from the candidates";
        ASSERT_EQ(results.GetCount(), 1);
        EXPECT_EQ(results.GetHead(), s.get()) << "the shape itself, untouched";
        EXPECT_EQ(*s->GetExtent(), LongRect(P(10, 10).x, P(10, 10).y, P(30, 30).x, P(30, 30).y));
    }
}

TEST(AddContext, CurvedOutlinesGiveACompositePathStraightOnesAPolygon) {
    struct Case {
        const char* name;
        std::unique_ptr<CVxShape> shape;
        const CRuntimeClass* want;
    };
    // Built ahead of the table because its radii must be set, and its extent updated, before it is
    // moved in.
    auto rounded = FramedBoxShape(std::make_unique<CVxRndRectangle>(1), P(10, 10), P(40, 30));
    rounded->SetCornerRadii(P(5, 5));
    rounded->UpdateExtent();
    Case cases[] = {
        {"an ellipse", FramedBoxShape(std::make_unique<CVxEllipse>(0), P(10, 10), P(40, 30)),
         RUNTIME_CLASS(CVxMetaPolyShape)},
        {"a rounded rectangle", std::move(rounded), RUNTIME_CLASS(CVxMetaPolyShape)},
        {"a rectangle", Rect(P(10, 10), P(40, 30)), RUNTIME_CLASS(CVxPolygonShape)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bar starts inside each shape and sticks out past its right side at x = 40, so each
        // union spans (10,10) to (50,30).
        auto rect = Rect(P(30, 15), P(50, 25));
        CAddContext context;
        ASSERT_TRUE(context.Combine(*rect, *c.shape));
        auto results = TakeResults(context);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]->GetRuntimeClass(), c.want);
        EXPECT_TRUE(results[0]->IsClosed());
        ExpectChained(*results[0]);
        const LongRect& e = *results[0]->GetExtent();
        EXPECT_TRUE(PointsEqual({e.left, e.top}, P(10, 10)) && PointsEqual({e.right, e.bottom}, P(50, 30)))
            << "the union's extent " << e.left << "," << e.top << "," << e.right << "," << e.bottom;
        const double area = static_cast<double>(results[0]->GetArea(kOne));
        EXPECT_GT(area, static_cast<double>(c.shape->GetArea(kOne)));
        // The overlap counts once, so the area stays below the sum. For the plain rectangle the
        // union is 600 + 200 - 100 = 700, between 600 and 800.
        EXPECT_LT(area, static_cast<double>(c.shape->GetArea(kOne) + rect->GetArea(kOne)));
    }
}

TEST(AddContext, CollinearHorizontalPiecesAreJoinedObliqueOnesAreNot) {
    // A triangle hanging from a point on the square's top side through its bottom side: the top
    // side is cut at that point although both halves stay on the outline.
    const std::vector<LongPoint> square{P(10, 10), P(30, 10), P(30, 30), P(10, 30)};
    const std::vector<LongPoint> triangle{P(20, 10), P(25, 40), P(15, 40)};
    struct Case {
        const char* name;
        int32_t angle;
        size_t vertices;
    };
    // The union has the square's four corners, the triangle's two lower ones and two crossings on
    // the bottom side, 8 in all. The cut at the triangle's tip is a ninth vertex, which joining
    // removes only while the top side is horizontal.
    const Case cases[] = {{"upright", 0, 8}, {"turned by 45 degrees", 45 * kUnit, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both shapes turn about the same centre, so they keep their position to each other and
        // only the direction of the sides differs.
        auto a = Polygon(Turned(square, c.angle, P(20, 20)));
        auto b = Polygon(Turned(triangle, c.angle, P(20, 20)));
        CAddContext context;
        ASSERT_TRUE(context.Combine(*a, *b));
        auto results = TakeResults(context);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(Vertices(*results[0]).size(), c.vertices);
        ExpectChained(*results[0]);
    }
}

TEST(AddContext, ClassifyAnswersOnInsideOrOutside) {
    auto square = Rect(P(10, 10), P(30, 30));
    auto diamond = Polygon({P(20, 10), P(30, 20), P(20, 30), P(10, 20)});
    struct Case {
        const char* name;
        const CVxShape* shape;
        LongPoint p;
        int want;
    };
    // From (15,20) the ray leaves the diamond through its corner (30,20), which counts 1 on each
    // of two edges, so inside. From (11,11) it crosses the sides at x = 19 and x = 21, which
    // counts 4, so outside.
    const Case cases[] = {
        {"on a side", square.get(), P(20, 10), CAddContext::kOnOutline},
        {"on a corner", square.get(), P(30, 30), CAddContext::kOnOutline},
        {"on an oblique side", diamond.get(), P(15, 15), CAddContext::kOnOutline},
        {"inside", square.get(), P(12, 25), CAddContext::kInside},
        {"inside, level with a vertex", diamond.get(), P(15, 20), CAddContext::kInside},
        {"outside, level with a vertex", diamond.get(), P(5, 20), CAddContext::kOutside},
        {"outside, within the extent", diamond.get(), P(11, 11), CAddContext::kOutside},
        {"outside the extent", square.get(), P(40, 20), CAddContext::kOutside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CAddContext::Classify(c.p, *c.shape), c.want);
    }
}

TEST(AddContext, OnlyUnlockedClosedShapesWithAnAreaAreAddable) {
    auto square = Rect(P(10, 10), P(30, 30));
    EXPECT_TRUE(CAddContext::IsAddable(*square));
    auto locked = Rect(P(10, 10), P(30, 30));
    locked->SetLocked(TRUE);
    auto open = Polygon({P(10, 10), P(30, 10), P(30, 30)}, false);
    // All three points lie on y = 10, so the polygon is closed and has edges but fails on its zero
    // area.
    auto flat = Polygon({P(10, 10), P(30, 10), P(20, 10)});
    for (const CVxShape* shape : {static_cast<const CVxShape*>(locked.get()), static_cast<const CVxShape*>(open.get()),
                                  static_cast<const CVxShape*>(flat.get())}) {
        EXPECT_FALSE(CAddContext::IsAddable(*shape));
    }
    auto closeBy = Rect(P(25, 25), P(50, 50));
    auto farAway = Rect(P(60, 60), P(70, 70));
    CShapeList list;
    list.AddTail(square.get());
    list.AddTail(farAway.get());
    list.AddTail(locked.get());
    // The list holds the square itself, which is skipped by address; without that skip a shape
    // would overlap its own extent and the answer would be true.
    EXPECT_FALSE(CAddContext::CanAdd(*square, list)) << "itself, one apart, one locked";
    list.AddTail(closeBy.get());
    EXPECT_TRUE(CAddContext::CanAdd(*square, list));
    // The open shape overlaps closeBy, but the shape asked about must be addable too, so the list
    // is not even searched.
    EXPECT_FALSE(CAddContext::CanAdd(*open, list));
}

// In the first pass farAway is tried against s alone and kept, then closeBy merges. The second
// pass merges farAway with the grown outline, and a third, with only apart left, merges nothing
// and ends the loop.
TEST(AddContext, SeveralCandidatesMergeInPassesAndIntermediatesGo) {
    // The third square touches only the second one: it merges in the pass after it.
    auto s = Rect(P(10, 10), P(30, 30));
    auto farAway = Rect(P(40, 40), P(60, 60));
    auto closeBy = Rect(P(20, 20), P(50, 50));
    auto apart = Rect(P(100, 100), P(110, 110));
    CShapeList candidates;
    // The order matters: with closeBy ahead of farAway both would merge in one pass, and the
    // repeat would go untested.
    for (CVxShape* c : {static_cast<CVxShape*>(farAway.get()), static_cast<CVxShape*>(closeBy.get()),
                        static_cast<CVxShape*>(apart.get())})
        candidates.AddTail(c);
    const int live = CEdge::GetLiveCount();
    OwnedShapes results;
    CAddContext context;
    context.AddShapes(s.get(), candidates, results.list);
    EXPECT_EQ(candidates.GetCount(), 2);
    EXPECT_NE(candidates.Find(farAway.get()), nullptr);
    EXPECT_NE(candidates.Find(closeBy.get()), nullptr);
    ASSERT_EQ(results.list.GetCount(), 1) << "the intermediate outline was replaced and deleted";
    EXPECT_EQ(*results.list.GetTail()->GetExtent(), LongRect(P(10, 10).x, P(10, 10).y, P(60, 60).x, P(60, 60).y));
    // The overlaps are (20,20)-(30,30) and (40,40)-(50,50), 100 each, and s does not reach
    // farAway, so the area is 1500.
    EXPECT_NEAR(static_cast<double>(results.list.GetTail()->GetArea(kOne)), 400.0 + 900.0 + 400.0 - 100.0 - 100.0,
                1e-6);
    // The count is compared while the result is still alive, so the finished polygon holds no edge
    // objects either.
    EXPECT_EQ(CEdge::GetLiveCount(), live);
}

TEST(AddContext, TheMergedOutlineIsFilledOnceAndStrokedAroundTheUnionOnly) {
    GdiplusSession gdiplus;
    // GDI+ must be started before anything is drawn. The session is declared first, so it is
    // destroyed after the surface and the drawing context.
    gdiplus.Startup();
    auto s = Rect(P(5, 5), P(25, 25));
    auto candidate = Rect(P(15, 15), P(35, 35));
    candidate->SetPen(BlackPen());
    candidate->SetFill(FillModel(kKindColor, RGB(255, 0, 0), 128));
    CShapeList candidates;
    candidates.AddTail(candidate.get());
    OwnedShapes results;
    CAddContext context;
    context.AddShapes(s.get(), candidates, results.list);
    ASSERT_EQ(results.list.GetCount(), 1);

    DibSurface surface(40, 40);
    CMapper mapper;
    CDrawingContext dc(&surface.Dc(), &mapper);
    results.list.GetTail()->Draw(dc);
    const COLORREF half = surface.Pixel(10, 10);
    EXPECT_NE(half, kWhite);
    EXPECT_EQ(GetRValue(half), 255);
    // Red at alpha 128 over white leaves green at about 127. A second layer over the overlap would
    // bring it down to about 63, so the equal pixels below show a single fill.
    EXPECT_NEAR(GetGValue(half), 127, 1) << "half intensity";
    // The overlap and both squares' own parts are one uniform area.
    for (POINT pt : {POINT{20, 20}, POINT{16, 16}, POINT{24, 24}, POINT{30, 30}, POINT{20, 10}, POINT{10, 20}})
        EXPECT_EQ(surface.Pixel(pt.x, pt.y), half) << pt.x << "," << pt.y;
    // No stroke where the squares' sides ran inside the union; one round it.
    auto strokedNear = [&](POINT pt) { return surface.CountPixels(kBlack, pt.x - 1, pt.y - 1, pt.x + 2, pt.y + 2) > 0; };
    for (POINT pt : {POINT{25, 19}, POINT{19, 15}, POINT{15, 21}, POINT{21, 25}})
        EXPECT_FALSE(strokedNear(pt)) << pt.x << "," << pt.y;
    for (POINT pt : {POINT{5, 10}, POINT{20, 5}, POINT{25, 11}, POINT{30, 15}, POINT{35, 30}, POINT{30, 35}})
        EXPECT_TRUE(strokedNear(pt)) << pt.x << "," << pt.y;
    // These two points lie within the union's extent but outside both squares, so a fill of the
    // whole extent would show here.
    EXPECT_EQ(surface.Pixel(32, 8), kWhite);
    EXPECT_EQ(surface.Pixel(8, 32), kWhite);
}

TEST(AddContext, RandomCombinationsAlwaysEndAndLeaveNoEdgeBehind) {
    // The fixed seed gives the same pairs on every run, so the round number in a failure message
    // is enough to find the pair again.
    RandomGridShapes shapes(20261212);
    const int live = CEdge::GetLiveCount();
    int merged = 0;
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE(round);
        auto a = shapes.Next();
        auto b = shapes.Next();
        CAddContext context;
        if (context.Combine(*a, *b)) ++merged;
        EXPECT_TRUE(context.GetEdges(0).IsEmpty());
        EXPECT_TRUE(context.GetEdges(1).IsEmpty());
        EXPECT_TRUE(context.GetPath().IsEmpty());
        // The results are taken out and deleted within the round, so they cannot add to the live
        // count checked at the end.
        for (const auto& shape : TakeResults(context)) {
            EXPECT_GT(shape->GetEdgeCount(), 0);
            if (shape->IsKindOf(RUNTIME_CLASS(CVxMetaPolyShape))) ExpectChained(*shape);
        }
    }
    // Without this floor the test would also pass if no pair crossed and every call returned
    // early.
    EXPECT_GT(merged, 100) << "the rounds exercise the walk";
    EXPECT_EQ(CEdge::GetLiveCount(), live);
}

TEST(MetaContext, BuildsAPolygonOrACompositePathFromItsPath) {
    // An open triangle has just two edges, (0,0) to (10,0) and (10,0) to (10,10), which leaves
    // both ends free for the pieces added below.
    auto tri = Polygon({P(0, 0), P(10, 0), P(10, 10)}, false);
    PenModel pen = BlackPen();
    pen.width = 4;
    tri->SetPen(pen);
    tri->SetFill(FillModel(kKindColor, RGB(1, 2, 3), 255));

    CMetaContext open;
    open.AddShape(*tri, true, false);
    std::unique_ptr<CVxShape> polyline(open.BuildShape(tri.get(), false));
    ASSERT_TRUE(polyline->IsKindOf(RUNTIME_CLASS(CVxPolygonShape)));
    EXPECT_FALSE(polyline->IsClosed());
    EXPECT_EQ(Vertices(*polyline), (std::vector<LongPoint>{P(0, 0), P(10, 0), P(10, 10)}));
    EXPECT_EQ(polyline->GetPen()->width, 4);
    EXPECT_FALSE(polyline->HasFill()) << "an open path takes no fill";
    EXPECT_TRUE(open.GetPath().IsEmpty());

    // Each way of adding keeps the path continuous; the closing line then continues the last
    // edge horizontally across the start, which joining merges.
    CMetaContext closed;
    closed.AddShape(*tri, true, true);
    closed.AddShape(CVxLineShape(P(-10, 0), P(10, 10), 0), false, false);
    closed.AddShape(CVxLineShape(P(-10, 0), P(0, 0), 0), false, true);
    ASSERT_EQ(closed.GetPath().GetCount(), 4);
    std::vector<LongPoint> chain;
    for (POSITION pos = closed.GetPath().GetHeadPosition(); pos != nullptr;) {
        const CEdge* e = closed.GetPath().GetNext(pos);
        if (!chain.empty()) {
            EXPECT_EQ(chain.back(), e->GetStart());
        }
        chain.push_back(e->GetEnd());
    }
    EXPECT_EQ(closed.GetPath().GetHead()->GetStart(), P(0, 0));
    EXPECT_EQ(chain.back(), P(0, 0));
    std::unique_ptr<CVxShape> polygon(closed.BuildShape(tri.get(), true));
    EXPECT_TRUE(polygon->IsClosed());
    // The loop runs (0,0), (-10,0), (10,10), (10,0) and back. Its last and first edges both lie on
    // y = 0, so (0,0) is no corner and four edges give three vertices.
    EXPECT_EQ(Vertices(*polygon), (std::vector<LongPoint>{P(-10, 0), P(10, 10), P(10, 0)}));
    EXPECT_TRUE(polygon->HasFill());

    CMetaContext curved;
    curved.AddShape(*tri, true, false);
    curved.AddShape(*FramedBoxShape(std::make_unique<CVxEllipse>(0), P(10, 10), P(30, 20)), true, false);
    // No shape to take a pen or fill from is accepted as well. The ellipse's curved edge is what
    // makes the result a composite path instead of a polygon.
    std::unique_ptr<CVxShape> path(curved.BuildShape(nullptr, false));
    ASSERT_TRUE(path->IsKindOf(RUNTIME_CLASS(CVxMetaPolyShape)));
    EXPECT_EQ(path->GetEdgeCount(), 3);
    EXPECT_TRUE(curved.GetPath().IsEmpty());
    // The build before has emptied the path, so asking the same context again gives null, which a
    // caller has to expect.
    EXPECT_EQ(curved.BuildShape(nullptr, true), nullptr) << "an empty path builds nothing";
}
