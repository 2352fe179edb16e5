/*
 * Checks arc edges against hand-computed geometry: crossings with lines, circles and ellipses,
 * then direction, bounds, containment, area and the transformations, and lastly the quadratic
 * solver on its own. Whole numbers go through U and P into 16.16, and negative y lies above the
 * origin. In the intersection tests a null list only counts, while a Pieces list makes the edges
 * split, so the edge under test is itself changed and later expectations build on that.
 */
#include "shapes/Edge.h"

#include "shapes/Mapper.h"

#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <cmath>
#include <cstdlib>

namespace {

// Multiplies instead of shifting because v is often negative. The product fits only for whole
// numbers from -32768 to 32767.
constexpr int32_t U(int v) { return v * 0x10000; }
LongPoint P(int x, int y) { return {U(x), U(y)}; }
constexpr double kPi = 3.14159265358979323846;

// Owns the edges a piece list collects.
struct Pieces {
    CObList list;
    // CObList does not delete the objects it points to, so the pieces must be deleted one by one.
    ~Pieces() {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
    // The list must not be empty.
    const CEdge& Head() { return *static_cast<CEdge*>(list.GetHead()); }
};

// Within a few units of 16.16 (the solvers truncate).
bool Near(const LongPoint& a, const LongPoint& b) {
    return std::abs(a.x - b.x) <= 4 && std::abs(a.y - b.y) <= 4;
}

// The upper half of the circle of radius 10 about the origin, counter-clockwise from (10, 0).
CArcEdge UpperHalf() { return CArcEdge(P(0, 0), P(10, 10), P(10, 0), P(-10, 0), 1, 0); }

class ArcEdgeTest : public ::testing::Test {
protected:
    // CEdge keeps this state outside the single edges, so it is reset before each test lest one
    // test influence the next.
    void SetUp() override { CEdge::ResetPendingSide(); }
};

// The chord is tried from both sides and in both directions. The ends given to the rotated ellipse
// are not on its curve, which does not matter: the solver compares end points before it computes
// anything.
TEST_F(ArcEdgeTest, NeverIntersectsItsChord) {
    CArcEdge arc = UpperHalf();
    CEdge chord(P(-10, 0), P(10, 0));
    EXPECT_EQ(arc.Intersect(chord, nullptr, nullptr, false), 0);
    EXPECT_EQ(chord.Intersect(arc, nullptr, nullptr, false), 0);
    CArcEdge ellipse(P(0, 0), P(10, 4), P(10, 0), P(-10, 0), 1, U(20));
    const LongPoint s = ellipse.GetStart();
    const LongPoint e = ellipse.GetEnd();
    CEdge ellipseChord(e, s);
    EXPECT_EQ(ellipse.Intersect(ellipseChord, nullptr, nullptr, false), 0);
}

TEST_F(ArcEdgeTest, ATestRayThroughTheStartOfAFullCircleCountsItsCrossing) {
    // A crossing counts 2, as one inside both edges does.
    CArcEdge circle(P(0, 0), P(10, 10), P(10, 0), P(10, 0), 2, 0);
    CEdge ray(P(0, 0), P(30, 0));
    // The crossing at (10, 0) lies inside the ray, which counts 1, and on the point where the
    // circle starts and ends, which counts 1 more because no list is passed for the circle.
    EXPECT_EQ(circle.Intersect(ray, nullptr, nullptr, false), 2);
    CEdge through(P(-30, 0), P(30, 0));
    // Here (-10, 0) is inside both edges and adds 2 as well.
    EXPECT_EQ(circle.Intersect(through, nullptr, nullptr, false), 4);
    // Splitting the circle into pieces, its start is an end like any other.
    Pieces pieces;
    EXPECT_EQ(circle.Intersect(ray, &pieces.list, nullptr, false), 1);
    EXPECT_EQ(pieces.list.GetCount(), 0);
}

TEST_F(ArcEdgeTest, TwoCrossingsWithAStraightEdgeSplitTheArcOnlyAtTheFirst) {
    CArcEdge arc = UpperHalf();
    CEdge line(P(-20, -6), P(20, -6));  // crosses at (8, -6) and (-8, -6)
    Pieces arcPieces, linePieces;
    // Both crossings are inside both edges, 2 each. Counter-clockwise from (10, 0) the arc meets
    // (8, -6) first, so both edges are cut there.
    EXPECT_EQ(arc.Intersect(line, &arcPieces.list, &linePieces.list, false), 4);
    ASSERT_EQ(arcPieces.list.GetCount(), 1);
    EXPECT_TRUE(Near(arc.GetEnd(), P(8, -6)));
    EXPECT_TRUE(Near(arcPieces.Head().GetStart(), P(8, -6)));
    EXPECT_EQ(arcPieces.Head().GetEnd(), P(-10, 0));
    ASSERT_EQ(linePieces.list.GetCount(), 1);
    EXPECT_TRUE(Near(line.GetEnd(), P(8, -6)));
    // The arc's piece and the line's first part still share the second crossing and split
    // there when tested again.
    auto& rest = *static_cast<CEdge*>(arcPieces.list.GetHead());
    Pieces more, moreLine;
    // The shared point (8, -6) is now an end of both edges and adds nothing, which leaves (-8, -6)
    // free to split them.
    EXPECT_EQ(rest.Intersect(line, &more.list, &moreLine.list, false), 2);
    EXPECT_TRUE(Near(rest.GetEnd(), P(-8, -6)));
    EXPECT_TRUE(Near(line.GetEnd(), P(-8, -6)));
}

TEST_F(ArcEdgeTest, AStraightEdgeSeesTheArcWithTheRolesSwapped) {
    CArcEdge arc = UpperHalf();
    CEdge line(P(0, -20), P(0, 20));
    Pieces linePieces, arcPieces;
    // The line also meets the full circle at (0, 10), but that lies outside the upper half, so one
    // crossing with a count of 2 remains.
    EXPECT_EQ(line.Intersect(arc, &linePieces.list, &arcPieces.list, false), 2);
    EXPECT_TRUE(Near(line.GetEnd(), P(0, -10)));
    EXPECT_TRUE(Near(arc.GetEnd(), P(0, -10)));
    ASSERT_EQ(linePieces.list.GetCount(), 1);
    EXPECT_EQ(linePieces.Head().GetKind(), CEdge::kStraight);
    EXPECT_EQ(arcPieces.Head().GetKind(), CEdge::kArc);
}

TEST_F(ArcEdgeTest, CircularArcsCrossAtTheirCommonPoint) {
    CArcEdge a = UpperHalf();
    // The circle of radius 10 about (10, 0) meets the first at (5, -8.66) and (5, 8.66).
    CArcEdge b(P(10, 0), P(10, 10), P(0, 0), P(20, 0), 2, 0);
    Pieces pa, pb;
    EXPECT_EQ(a.Intersect(b, &pa.list, &pb.list, false), 2);
    // The upper crossing has the negative y. The one below belongs to neither arc, as both run
    // over the top.
    const LongPoint x{U(5), -RoundHalfAway(std::sqrt(75.0) * 65536)};
    EXPECT_LE(std::abs(a.GetEnd().x - x.x), 8);
    EXPECT_LE(std::abs(a.GetEnd().y - x.y), 8);
    // Both edges are split at one computed point, so their ends agree exactly, not just nearly.
    EXPECT_EQ(a.GetEnd(), b.GetEnd());

    CArcEdge distant(P(40, 0), P(10, 10), P(30, 0), P(50, 0), 1, 0);
    CArcEdge c = UpperHalf();
    // The centres are 40 apart and the radii add up to 20, so the circles never meet; at a
    // distance of exactly 20 they touch, which counts as no crossing either.
    EXPECT_EQ(c.Intersect(distant, nullptr, nullptr, false), 0);
    CArcEdge touching(P(20, 0), P(10, 10), P(10, 0), P(30, 0), 1, 0);
    EXPECT_EQ(c.Intersect(touching, nullptr, nullptr, false), 0);
}

TEST_F(ArcEdgeTest, ConcentricEllipsesSharingARadiusDoNotIntersect) {
    CArcEdge a(P(0, 0), P(10, 5), P(10, 0), P(-10, 0), 1, 0);
    CArcEdge b(P(0, 0), P(5, 10), P(5, 0), P(-5, 0), 1, 0);
    // The shared radius is the horizontal one of the first and the vertical one of the second.
    EXPECT_EQ(a.Intersect(b, nullptr, nullptr, false), 0);
}

TEST_F(ArcEdgeTest, AnEllipseCrossesACircleThroughItsChords) {
    CArcEdge ellipse(P(0, 0), P(20, 5), P(20, 0), P(-20, 0), 1, 0);
    CArcEdge circle(P(0, 0), P(8, 8), P(8, 0), P(-8, 0), 1, 0);
    // The curves meet near (6.45, -4.73) and (-6.45, -4.73), each inside both edges.
    EXPECT_EQ(ellipse.Intersect(circle, nullptr, nullptr, false), 4);
    // With lists both split at the first crossing; the second lies beyond the circle's new end.
    Pieces pe, pc;
    EXPECT_EQ(ellipse.Intersect(circle, &pe.list, &pc.list, false), 2);
    ASSERT_EQ(pe.list.GetCount(), 1);
    ASSERT_EQ(pc.list.GetCount(), 1);
    // Both end where they first cross, on the circle.
    EXPECT_NEAR(VectorLengthD(ellipse.GetEnd()), U(8), 0x2000);
    EXPECT_NEAR(VectorLengthD(circle.GetEnd()), U(8), 0x2000);
}

// Starts from an unset direction, which goes to clockwise and then to counter-clockwise; the ends
// are back in place after two reversals, the unset value is not.
TEST_F(ArcEdgeTest, ReverseTogglesTheDirection) {
    CArcEdge arc(P(0, 0), P(5, 5), P(5, 0), P(0, -5), 0, 0);
    arc.Reverse();
    EXPECT_EQ(arc.GetDirection(), 2);
    EXPECT_EQ(arc.GetStart(), P(0, -5));
    arc.Reverse();
    EXPECT_EQ(arc.GetDirection(), 1);
    EXPECT_EQ(arc.GetStart(), P(5, 0));
}

TEST_F(ArcEdgeTest, MirroringACircleKeepsItsRotation) {
    CArcEdge circle(P(0, 0), P(5, 5), P(5, 0), P(0, -5), 1, 0x123);
    circle.Mirror(P(0, 0), P(0, 10));
    EXPECT_EQ(circle.GetRotation(), 0x123);
    EXPECT_EQ(circle.GetDirection(), 2);
    EXPECT_EQ(circle.GetStart(), P(-5, 0));
    // Mirroring in the horizontal line takes 30 degrees to 330, and the vertical flip takes that
    // to 180 - 330, or 210. Two reflections leave the direction as it began.
    CArcEdge ellipse(P(0, 0), P(6, 3), P(6, 0), P(-6, 0), 1, U(30));
    ellipse.Mirror(P(0, 0), P(10, 0));
    EXPECT_EQ(ellipse.GetRotation(), U(330));
    ellipse.Flip(true, P(0, 0));
    EXPECT_EQ(ellipse.GetRotation(), U(210));
    EXPECT_EQ(ellipse.GetDirection(), 1);
}

struct BoundsCase {
    const char* name;
    CArcEdge arc;
    LongRect want;
};

TEST_F(ArcEdgeTest, BoundsTakeTheAxisPointsInTheSweep) {
    // Rectangles are given as left, top, right, bottom. The full circle has equal start and end
    // angles, so it gets its four sides only through the full-curve case.
    const BoundsCase cases[] = {
        {"upper half", UpperHalf(), {U(-10), U(-10), U(10), 0}},
        {"upper half clockwise is the lower half", CArcEdge(P(0, 0), P(10, 10), P(10, 0), P(-10, 0), 2, 0),
         {U(-10), 0, U(10), U(10)}},
        {"quarter", CArcEdge(P(0, 0), P(10, 10), P(10, 0), P(0, -10), 1, 0), {0, U(-10), U(10), 0}},
        {"full circle", CArcEdge(P(0, 0), P(10, 10), P(10, 0), P(10, 0), 2, 0), {U(-10), U(-10), U(10), U(10)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LongRect r;
        c.arc.GetBounds(r);
        EXPECT_EQ(r, c.want);
    }
    // An elliptical arc is sampled: its bounds reach the top of the ellipse within a sample.
    CArcEdge ellipse(P(0, 0), P(20, 5), P(20, 0), P(-20, 0), 1, 0);
    LongRect r;
    ellipse.GetBounds(r);
    EXPECT_EQ(r.left, U(-20));
    EXPECT_EQ(r.right, U(20));
    EXPECT_EQ(r.bottom, 0);
    EXPECT_LE(r.top, U(-5) + 0x100);
}

TEST_F(ArcEdgeTest, ContainsPointsOnTheCurveWithinTheSweep) {
    const CArcEdge arc = UpperHalf();
    EXPECT_TRUE(arc.ContainsPoint(P(0, -10)));
    // Moving the point by 700 units vertically changes its distance from the centre by only about
    // 560, as the radius slants there; the next case is off by about 3277.
    EXPECT_TRUE(arc.ContainsPoint({U(6), U(-8) + 700}));
    EXPECT_FALSE(arc.ContainsPoint({U(6), U(-8) + 0x1000}));
    EXPECT_FALSE(arc.ContainsPoint(P(0, 10)));
    const CArcEdge ellipse(P(0, 0), P(20, 5), P(20, 0), P(-20, 0), 1, 0);
    EXPECT_TRUE(ellipse.ContainsPoint(P(0, -5)));
    EXPECT_FALSE(ellipse.ContainsPoint(P(0, 5)));
    // Gives 36 / 25 - 1 = 0.44 in the ellipse's equation, where a point on the curve gives 0.
    EXPECT_FALSE(ellipse.ContainsPoint(P(0, -6)));
}

TEST_F(ArcEdgeTest, MidpointAndPointsByIndex) {
    LongPoint m;
    UpperHalf().GetMidpoint(m);
    // The angles 0 and 180 average to 90, the top; clockwise the start counts as 360 and the
    // average is 270, the bottom.
    EXPECT_EQ(m, P(0, -10));
    CArcEdge clockwise(P(0, 0), P(10, 10), P(10, 0), P(-10, 0), 2, 0);
    clockwise.GetMidpoint(m);
    EXPECT_EQ(m, P(0, 10));
    CArcEdge arc = UpperHalf();
    EXPECT_EQ(arc.GetPointCount(), 3);
    EXPECT_EQ(*arc.GetPoint(2), P(0, 0));
    arc.SetPoint(2, P(1, 1));
    EXPECT_EQ(arc.GetCentre(), P(1, 1));
    EXPECT_EQ(arc.GetPoint(3), &kNullPoint);
    LongPoint found;
    // The start (10, 0) lies in the rectangle too, but the centre is tried first.
    EXPECT_TRUE(arc.FindPointInRect(found, {0, 0, U(20), U(20)}));
    EXPECT_EQ(found, P(1, 1));
}

TEST_F(ArcEdgeTest, AreaTermsOfAHalfDiscCloseToItsArea) {
    // Upper half run counter-clockwise then the diameter back: the half disc of radius 10.
    const CArcEdge arc = UpperHalf();
    const CEdge diameter(P(-10, 0), P(10, 0));
    const double area = arc.GetAreaTerm({}) + diameter.GetAreaTerm({});
    // The absolute value leaves open which running direction counts as positive.
    EXPECT_NEAR(std::abs(area), kPi * 100 / 2, 1e-6);
}

TEST_F(ArcEdgeTest, ScaleAndMapRectKeepRadiiNonNegative) {
    CArcEdge arc = UpperHalf();
    // The factor 0 leaves the scaling to the ratio, which doubles the radius to 20; the next call
    // halves it through the factor alone.
    arc.Scale({2, 1}, 0);
    EXPECT_EQ(arc.GetRadii(), P(20, 20));
    EXPECT_EQ(arc.GetStart(), P(20, 0));
    arc.Scale({1, 1}, 0.5);
    EXPECT_EQ(arc.GetRadii(), P(10, 10));
    // The target runs from right to left: a width of 20 maps onto -40, so the radius becomes 20
    // without a sign, and the centre lands midway between 10 and -30.
    arc.MapRect({U(-10), U(-10), U(10), U(10)}, {U(10), U(-10), U(-30), U(10)});
    EXPECT_EQ(arc.GetRadii(), P(20, 10));
    EXPECT_EQ(arc.GetCentre(), P(-10, 0));
    // The source has no width, so the horizontal radius becomes 0 instead of being divided by
    // zero.
    arc.MapRect({U(-10), 0, U(-10), U(10)}, {0, 0, U(5), U(5)});
    EXPECT_EQ(arc.GetRadii().x, 0);
}

TEST_F(ArcEdgeTest, JoinsTheFollowingArcOfTheSameCircle) {
    CArcEdge first(P(0, 0), P(10, 10), P(10, 0), P(0, -10), 1, 0);
    EXPECT_TRUE(first.Join(CArcEdge(P(0, 0), P(10, 10), P(0, -10), P(-10, 0), 1, 0)));
    EXPECT_EQ(first.GetEnd(), P(-10, 0));
    // Starts where the joined arc now ends, but runs the other way round; the straight edge after
    // it fits at its start as well and is refused for its kind.
    EXPECT_FALSE(first.Join(CArcEdge(P(0, 0), P(10, 10), P(-10, 0), P(0, 10), 2, 0)));
    EXPECT_FALSE(first.Join(CEdge(P(-10, 0), P(-20, 0))));
}

TEST_F(ArcEdgeTest, HitTestIsLimitedToTheSweep) {
    const CMapper identity;
    const CArcEdge arc(P(50, 50), P(20, 20), P(70, 50), P(30, 50), 1, 0);
    EXPECT_TRUE(arc.HitTest({50, 30}, identity));
    // (50, 70) is on the circle but in the lower half, outside the sweep; the centre is not on the
    // outline, and the inside does not count as a hit.
    EXPECT_FALSE(arc.HitTest({50, 70}, identity));
    EXPECT_FALSE(arc.HitTest({50, 50}, identity));
}

// The larger root comes first when the square term is positive. A double root is reported twice,
// and without a square term the solver declines, even though x + 1 has a root.
TEST(SolveQuadratic, RootsInOrderAndNoneWhenComplex) {
    double r1 = 0, r2 = 0;
    ASSERT_TRUE(SolveQuadratic(1, -3, 2, r1, r2));  // (x - 1)(x - 2)
    EXPECT_DOUBLE_EQ(r1, 2);
    EXPECT_DOUBLE_EQ(r2, 1);
    ASSERT_TRUE(SolveQuadratic(1, 2, 1, r1, r2));
    EXPECT_DOUBLE_EQ(r1, -1);
    EXPECT_DOUBLE_EQ(r2, -1);
    EXPECT_FALSE(SolveQuadratic(1, 0, 1, r1, r2));
    EXPECT_FALSE(SolveQuadratic(0, 1, 1, r1, r2));
}

}  // namespace
