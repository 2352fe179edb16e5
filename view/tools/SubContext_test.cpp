// The subtract context: a notch from a corner, nothing from a shape wholly inside, a line cutting
// in two, the shapes that take no part, and random subtractions that always end cleanly.
#include "view/tools/SubContext.h"

#include "shapes/Edge.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/BoxShapes.h"

#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Whole drawing units to 16.16 fixed point, so values must stay within 16 signed bits.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }
// At this scale areas come out in square units: a 100 by 100 square measures 10000.
constexpr ScaleRatio kOne{1, 1};

std::unique_ptr<CVxShape> Rect(LongPoint a, LongPoint b) {
    return FramedBoxShape(std::make_unique<CVxRectangle>(0), a, b);
}
// The centre is in fixed point but the radius in whole units; a fraction in the centre would be
// dropped.
std::unique_ptr<CVxShape> Circle(LongPoint c, int r) {
    return FramedBoxShape(std::make_unique<CVxEllipse>(0), P((c.x >> 16) - r, (c.y >> 16) - r),
                          P((c.x >> 16) + r, (c.y >> 16) + r));
}
std::unique_ptr<CVxShape> Polygon(const std::vector<LongPoint>& points) {
    auto shape = std::make_unique<CVxPolygonShape>(CVxPolygonShape::kPolygon, static_cast<int>(points.size()), true);
    for (size_t i = 0; i < points.size(); ++i) shape->SetVertex(static_cast<int>(i), points[i]);
    // Has to follow the vertices: CanSubtract and HalfPlanePolygon work from the extent.
    shape->UpdateExtent();
    return shape;
}

// Owns the shapes of a result list.
struct Results {
    // The list holds plain pointers and deletes nothing itself, hence the destructor.
    CSubContext::CShapeList list;
    ~Results() {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
};

// Every outline is closed: each edge starts where the one before it ends.
void ExpectClosed(const CVxShape& shape) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(shape.IsClosed());
    const int n = shape.GetEdgeCount();
    ASSERT_GT(n, 0);
    // Starting from the last edge makes the first round check the join that closes the outline.
    // GetEdge hands over an edge the caller must delete.
    std::unique_ptr<CEdge> before(shape.GetEdge(n - 1));
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CEdge> e(shape.GetEdge(i));
        EXPECT_TRUE(PointsEqual(before->GetEnd(), e->GetStart())) << "edge " << i;
        before = std::move(e);
    }
}

double Area(const CVxShape& shape) { return static_cast<double>(shape.GetArea(kOne)); }

// Covers the walk changing from the target's edges to the cutter's and back. The expected area is
// about 9293.
TEST(SubContext, ACircleOverACornerLeavesACircularNotch) {
    auto rect = Rect(P(0, 0), P(100, 100));
    auto circle = Circle(P(100, 100), 30);
    CSubContext context;
    Results results;
    ASSERT_TRUE(context.SubtractOne(*rect, *circle, results.list));
    ASSERT_EQ(results.list.GetCount(), 1);
    const CVxShape& notched = *results.list.GetHead();
    ExpectClosed(notched);
    // A quarter of the circle is gone: 10000 - pi * 900 / 4.
    EXPECT_NEAR(Area(notched), 10000.0 - 3.14159265 * 900.0 / 4.0, 15.0);
    // (95,95) is about 7 from the circle's centre, so it was cut away; (50,50) is about 71 from it
    // and stays.
    EXPECT_EQ(CSubContext::InsideTest(P(95, 95), notched), CSubContext::kOutside);
    EXPECT_EQ(CSubContext::InsideTest(P(50, 50), notched), CSubContext::kInside);
}

// The outlines never cross, so Subtract stops after the splitting step and no shape with a hole is
// built.
TEST(SubContext, AShapeWhollyInsideGivesNoResult) {
    auto rect = Rect(P(0, 0), P(100, 100));
    auto circle = Circle(P(50, 50), 10);
    CSubContext context;
    Results results;
    EXPECT_FALSE(context.SubtractOne(*rect, *circle, results.list));
    EXPECT_TRUE(results.list.IsEmpty());
}

TEST(SubContext, ALineCutterGivesThePartsOnEachSide) {
    auto rect = Rect(P(0, 0), P(100, 60));
    // The ends reach 10 past the rectangle while the half-plane box reaches 20, so this also shows
    // that the line is extended.
    CVxLineShape line(P(40, -10), P(40, 70), 0);
    line.UpdateExtent();
    CSubContext context;
    Results results;
    ASSERT_TRUE(context.SubtractOne(*rect, line, results.list));
    ASSERT_EQ(results.list.GetCount(), 2);
    std::vector<double> areas;
    for (POSITION pos = results.list.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* part = results.list.GetNext(pos);
        ExpectClosed(*part);
        areas.push_back(Area(*part));
    }
    // Sorted so that the check does not depend on which side is built first: 2400 to the left of x
    // = 40 and 3600 to the right.
    std::sort(areas.begin(), areas.end());
    EXPECT_NEAR(areas[0], 40.0 * 60.0, 1.0);
    EXPECT_NEAR(areas[1], 60.0 * 60.0, 1.0);

    // The grown box ends at x = 120, so a line at 300 misses it and HalfPlanePolygon gives null.
    // The same context is used again, which shows that the earlier cut left nothing in the way.
    CVxLineShape beyond(P(300, -10), P(300, 70), 0);
    beyond.UpdateExtent();
    Results none;
    EXPECT_FALSE(context.SubtractOne(*rect, beyond, none.list));
}

TEST(SubContext, LockedAreaShowingAndZeroAreaShapesTakeNoPart) {
    auto locked = Rect(P(0, 0), P(10, 10));
    locked->SetLocked(TRUE);
    // Three points on one line: closed, but with zero area.
    auto flat = Polygon({P(0, 0), P(10, 0), P(20, 0)});
    auto plain = Rect(P(0, 0), P(10, 10));
    CVxLineShape line(P(0, 0), P(10, 10), 0);
    EXPECT_FALSE(CSubContext::IsEligible(*locked));
    EXPECT_FALSE(CSubContext::IsEligible(*flat));
    EXPECT_TRUE(CSubContext::IsEligible(*plain));
    EXPECT_TRUE(CSubContext::IsEligible(line));
    // An area read-out makes the shape's area a shown value: it stays whole.
    auto shown = Rect(P(0, 0), P(10, 10));
    shown->SetDimStr(new CVxRectangle(0));
    EXPECT_FALSE(CSubContext::IsEligible(*shown));
    shown->SetDimStr(nullptr);  // deletes the stand-in read-out

    // Only borrows the shapes; the unique_ptrs above still own them, also after SubtractFrom drops
    // one.
    CSubContext::CShapeList targets;
    targets.AddTail(locked.get());
    targets.AddTail(plain.get());
    // Refused for the cutter alone, before any target is looked at.
    EXPECT_FALSE(CSubContext::CanSubtract(*flat, targets));
    // Overlaps the locked and the plain square alike, so only the lock can explain why one of them
    // is dropped.
    auto cutter = Circle(P(10, 10), 4);
    EXPECT_TRUE(CSubContext::CanSubtract(*cutter, targets));
    CSubContext context;
    Results results;
    context.SubtractFrom(*cutter, targets, results.list);
    ASSERT_EQ(targets.GetCount(), 1);
    EXPECT_EQ(targets.GetHead(), plain.get());
    EXPECT_EQ(results.list.GetCount(), 1);
}

// Checks what must hold whatever the shapes: closed results, an empty path and no leaked edge. The
// seed is fixed so that a failing round can be repeated.
TEST(SubContext, RandomSubtractionsEndWithClosedOutlinesAndNoEdgeLeft) {
    RandomGridShapes shapes(20261212);
    // Taken before the first round and compared after the last, when each round's context and
    // results are gone.
    const int live = CEdge::GetLiveCount();
    int cut = 0;
    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE(round);
        auto target = shapes.Next();
        // Every tenth round cuts a shape by its own copy, so all edges coincide and the on-outline
        // cases are reached.
        auto cutter = round % 10 == 0 ? std::unique_ptr<CVxShape>(target->Clone()) : shapes.Next();
        CSubContext context;
        Results results;
        if (context.SubtractOne(*target, *cutter, results.list)) ++cut;
        // Must hold after a refused cut as well as after a successful one.
        EXPECT_TRUE(context.GetPath().IsEmpty());
        for (POSITION pos = results.list.GetHeadPosition(); pos != nullptr;) ExpectClosed(*results.list.GetNext(pos));
    }
    // Without this the test could pass with nearly every pair refused before the walk.
    EXPECT_GT(cut, 100) << "the rounds exercise the walk";
    EXPECT_EQ(CEdge::GetLiveCount(), live);
}

}  // namespace
