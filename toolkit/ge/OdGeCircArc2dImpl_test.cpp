/*
 * Checks the arc's geometry against values worked out by hand, mostly on the unit circle, where
 * angle, arc length and parameter have the same size. Arcs are built by bulge, by height, through
 * three points or from angles, then asked for points, lengths, intersections, tangents and
 * fillets. The tests share no state beyond two read-only case tables and two helpers. Much depends
 * on keeping two measures apart: an angle is taken from the reference vector, while a parameter is
 * the angle travelled from the start in the arc's own direction.
 */
#include "ge/OdGeCircArc2dImpl.h"
#include "ge/OdGeLine2d.h"
#include "ge/OdGeLine2dImpl.h"
#include "ge/OdGeLineSeg2dImpl.h"
#include "ge/testing/GeTestSupport.h"

#include <cmath>
#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;

// The sweep, negative for a clockwise arc.
double signedSweep(const OdGeCircArc2dImpl& arc)
{
    // A clockwise arc reports its angles measured clockwise, so this difference is positive for
    // both directions and the sign has to come from isClockWise. A clockwise quarter from 0
    // reports 0 and pi/2, and the result is -pi/2.
    const double sweep = arc.endAngle() - arc.startAngle();
    return arc.isClockWise() ? -sweep : sweep;
}

// Builds an arc whose direction follows the sign of sweep. This works because setAngles stores end
// - start as given: an end below the start makes a clockwise arc and is not wrapped into a
// counterclockwise turn, as the six-argument set does.
OdGeCircArc2dImpl arcFrom(const OdGePoint2d& center, double radius, double startAngle, double sweep)
{
    OdGeCircArc2dImpl arc;
    arc.set(center, radius);
    arc.setAngles(startAngle, startAngle + sweep);
    return arc;
}
}  // namespace

TEST(OdGeCircArc2dImpl, DefaultIsTheClosedUnitCircle)
{
    const OdGeCircArc2dImpl arc;
    EXPECT_TRUE(arc.isClosed());
    double period = 0.0;
    EXPECT_TRUE(arc.isPeriodic(period));
    EXPECT_DOUBLE_EQ(2.0 * kPi, period);
    OdGeInterval range;
    arc.getInterval(range);
    // This is the parameter range, which starts at 0 whatever the start angle is. The
    // three-argument getInterval gives angles instead.
    EXPECT_EQ(0.0, range.lowerBound());
    EXPECT_DOUBLE_EQ(2.0 * kPi, range.upperBound());
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), arc.startPoint(), 1e-15);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), arc.endPoint(), 1e-15);
    EXPECT_FALSE(arc.isClockWise());
}

// One arc by bulge with the geometry expected from it. The sweep is signed, and midPoint is the
// point half way along the arc, which shows the side of the chord it runs on.
struct BulgeCase {
    const char* name;
    OdGePoint2d start;
    OdGePoint2d end;
    double bulge;
    OdGePoint2d center;
    double radius;
    double sweep;
    OdGePoint2d midPoint;
};

// The bulge is the tangent of a quarter of the sweep, and also the height divided by half the
// chord. In the flat arc the half chord is 1 and the height 0.5, so the radius is (1 + 0.25) / (2
// * 0.5) = 1.25 and the centre lies 0.75 below the chord. A positive bulge puts the arc to the
// right of the line from start to end: above when going left, below when going right.
const BulgeCase kBulges[] = {
    {"upper half circle", {1.0, 0.0}, {-1.0, 0.0}, 1.0, {0.0, 0.0}, 1.0, kPi, {0.0, 1.0}},
    {"lower half circle", {1.0, 0.0}, {-1.0, 0.0}, -1.0, {0.0, 0.0}, 1.0, -kPi, {0.0, -1.0}},
    {"flat arc", {1.0, 0.0}, {-1.0, 0.0}, 0.5, {0.0, -0.75}, 1.25, 4.0 * std::atan(0.5), {0.0, 0.5}},
    {"half circle below its chord", {0.0, 0.0}, {1.0, 0.0}, 1.0, {0.5, 0.0}, 0.5, kPi, {0.5, -0.5}},
};

TEST(OdGeCircArc2dImpl, ArcByBulge)
{
    for (const auto& c : kBulges) {
        // Adds the row's name to a failure message, since the rows share the same checks.
        SCOPED_TRACE(c.name);
        const OdGeCircArc2dImpl arc(c.start, c.end, c.bulge, false);
        EXPECT_POINT2D_NEAR(c.center, arc.center(), 1e-12);
        EXPECT_NEAR(c.radius, arc.radius(), 1e-12);
        EXPECT_NEAR(c.sweep, signedSweep(arc), 1e-12);
        EXPECT_POINT2D_NEAR(c.start, arc.startPoint(), 1e-12);
        EXPECT_POINT2D_NEAR(c.end, arc.endPoint(), 1e-12);
        OdGeInterval range;
        arc.getInterval(range);
        // The parameter range starts at 0, so half its upper bound is the middle of the arc. The
        // same expression serves clockwise rows, because the parameter grows along the arc in
        // either direction.
        EXPECT_POINT2D_NEAR(c.midPoint, arc.evalPoint(range.upperBound() / 2.0), 1e-12);
    }
}

TEST(OdGeCircArc2dImpl, ArcByHeight)
{
    // A height of 1 over a chord of 2 is a bulge of 1.
    const OdGeCircArc2dImpl arc(OdGePoint2d(1.0, 0.0), OdGePoint2d(-1.0, 0.0), 1.0, true);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 0.0), arc.center(), 1e-12);
    EXPECT_NEAR(1.0, arc.radius(), 1e-12);
}

// The first call has equal end points and the second a bulge small enough to count as zero. Both
// act on the same default arc, so the single comparison at the end shows that neither changed it.
TEST(OdGeCircArc2dImpl, BadBulgesReportInvalidInputAndKeepTheArc)
{
    OdGeCircArc2dImpl arc;
    EXPECT_OD_ERROR(arc.set(OdGePoint2d(1.0, 1.0), OdGePoint2d(1.0, 1.0), 1.0, false), 5);
    EXPECT_OD_ERROR(arc.set(OdGePoint2d(1.0, 1.0), OdGePoint2d(2.0, 1.0), 1e-11, false), 5);
    EXPECT_TRUE(arc.isEqualTo(OdGeCircArc2dImpl()));
}

struct ThreePointCase {
    const char* name;
    OdGePoint2d a, b, c;
    double sweep;
};

// All points lie on the unit circle about the origin, so the test can use one centre and radius
// for the whole table. The middle point alone decides the direction: the first two rows have the
// same ends but opposite sweeps. The last row goes from 0 past 180 to 270 degrees, a sweep of more
// than half a turn.
const ThreePointCase kThreePoints[] = {
    {"counterclockwise half", {1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, kPi},
    {"clockwise half", {1.0, 0.0}, {0.0, -1.0}, {-1.0, 0.0}, -kPi},
    {"three quarters", {1.0, 0.0}, {-1.0, 0.0}, {0.0, -1.0}, 1.5 * kPi},
};

TEST(OdGeCircArc2dImpl, ArcThroughThreePoints)
{
    for (const auto& c : kThreePoints) {
        SCOPED_TRACE(c.name);
        OdGeCircArc2dImpl arc;
        // -1 is none of the status codes, so the check below also proves that set wrote the
        // status.
        int status = -1;
        arc.set(c.a, c.b, c.c, status);
        EXPECT_EQ(OdGeCircArc2dImpl::kStatusOk, status);
        EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 0.0), arc.center(), 1e-12);
        EXPECT_NEAR(1.0, arc.radius(), 1e-12);
        EXPECT_NEAR(c.sweep, signedSweep(arc), 1e-12);
        EXPECT_TRUE(arc.isOn(c.b));
        EXPECT_POINT2D_NEAR(c.c, arc.endPoint(), 1e-12);
    }
}

// The two forms report the same condition differently: one through its status argument, leaving
// the arc as it was, the other as error 5.
TEST(OdGeCircArc2dImpl, CollinearPointsGiveNoArc)
{
    OdGeCircArc2dImpl arc;
    int status = -1;
    arc.set(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 1.0), OdGePoint2d(2.0, 2.0), status);
    EXPECT_EQ(OdGeCircArc2dImpl::kStatusCollinear, status);
    EXPECT_TRUE(arc.isEqualTo(OdGeCircArc2dImpl()));
    EXPECT_OD_ERROR(arc.set(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 1.0), OdGePoint2d(2.0, 2.0)), 5);
}

TEST(OdGeCircArc2dImpl, ClockwiseAnglesAreMeasuredClockwise)
{
    OdGeCircArc2dImpl arc;
    // A quarter turn measured clockwise from (1, 0) ends at (0, -1), yet the end angle is still
    // reported as +pi/2.
    arc.set(OdGePoint2d(), 1.0, 0.0, kPi / 2.0, OdGeVector2d(1.0, 0.0), true);
    EXPECT_TRUE(arc.isClockWise());
    EXPECT_NEAR(0.0, arc.startAngle(), 1e-15);
    EXPECT_NEAR(kPi / 2.0, arc.endAngle(), 1e-15);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, -1.0), arc.endPoint(), 1e-15);

    // The end angle 0 lies before the start pi/2 on a counterclockwise arc, so a full turn is
    // added: 2pi - pi/2 = 1.5pi. The reference vector of length 2 must come back with unit length.
    arc.set(OdGePoint2d(), 1.0, kPi / 2.0, 0.0, OdGeVector2d(2.0, 0.0), false);
    EXPECT_FALSE(arc.isClockWise());
    EXPECT_NEAR(1.5 * kPi, arc.endAngle() - arc.startAngle(), 1e-12);  // wrapped into one turn
    EXPECT_POINT2D_NEAR(OdGeVector2d(1.0, 0.0), arc.refVec(), 0.0);
}

TEST(OdGeCircArc2dImpl, Complement)
{
    OdGeCircArc2dImpl arc = arcFrom(OdGePoint2d(), 1.0, 0.0, kPi / 2.0);
    // The end points stay and the sweep changes by a full turn against its sign: pi/2 - 2pi =
    // -1.5pi.
    arc.setToComplement();
    EXPECT_TRUE(arc.isClockWise());
    EXPECT_NEAR(1.5 * kPi, arc.endAngle() - arc.startAngle(), 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), arc.startPoint(), 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 1.0), arc.endPoint(), 1e-12);

    arc = arcFrom(OdGePoint2d(), 1.0, 0.0, -kPi / 2.0);
    // The same rule from the other side: -pi/2 + 2pi = 1.5pi, now counterclockwise.
    arc.setToComplement();
    EXPECT_FALSE(arc.isClockWise());
    EXPECT_NEAR(1.5 * kPi, arc.endAngle() - arc.startAngle(), 1e-12);

    // The rest of a full circle would be empty, so a circle is a case of its own. Here only its
    // direction is required to turn.
    OdGeCircArc2dImpl circle;
    circle.setToComplement();
    EXPECT_TRUE(circle.isClockWise());
}

TEST(OdGeCircArc2dImpl, EvalPointWithDerivatives)
{
    OdGeVector2dArray derivatives;
    const OdGeCircArc2dImpl ccw = arcFrom(OdGePoint2d(1.0, 1.0), 2.0, 0.0, kPi);
    // With radius 2 at 90 degrees the first derivative is 2 * (-sin, cos) = (-2, 0), and the
    // second points back to the centre, (0, -2). The array holds derivatives only, so index 0 is
    // the first derivative and not the point.
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 3.0), ccw.evalPoint(kPi / 2.0, 2, derivatives), 1e-12);
    ASSERT_EQ(2u, derivatives.length());
    EXPECT_POINT2D_NEAR(OdGeVector2d(-2.0, 0.0), derivatives[0], 1e-12);
    EXPECT_POINT2D_NEAR(OdGeVector2d(0.0, -2.0), derivatives[1], 1e-12);

    const OdGeCircArc2dImpl cw = arcFrom(OdGePoint2d(), 1.0, 0.0, -kPi);
    // Parameter pi/2 on a clockwise arc is the angle -pi/2. The derivative follows the direction
    // of travel, so it is (-1, 0) where a counterclockwise arc would give (1, 0).
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, -1.0), cw.evalPoint(kPi / 2.0, 1, derivatives), 1e-12);
    EXPECT_POINT2D_NEAR(OdGeVector2d(-1.0, 0.0), derivatives[0], 1e-12);
    // The array still holds a derivative from the call above, so asking for none has to empty it.
    EXPECT_POINT2D_NEAR(cw.evalPoint(kPi / 2.0), cw.evalPoint(kPi / 2.0, 0, derivatives), 0.0);
    EXPECT_EQ(0u, derivatives.length());
}

TEST(OdGeCircArc2dImpl, ParamOfAndIsOn)
{
    const OdGeCircArc2dImpl quarter = arcFrom(OdGePoint2d(), 1.0, 0.0, kPi / 2.0);
    // The point is off the circle; only its direction from the centre counts, here 45 degrees.
    EXPECT_NEAR(kPi / 4.0, quarter.paramOf(OdGePoint2d(1.0, 1.0)), 1e-15);
    // The parameter is not limited to the arc. The angle -pi/2 is wrapped to 1.5pi, past the end
    // at pi/2, and that is how a point outside the arc can be told from one on it.
    EXPECT_NEAR(1.5 * kPi, quarter.paramOf(OdGePoint2d(0.0, -1.0)), 1e-15);
    EXPECT_TRUE(quarter.isOn(OdGePoint2d(std::sqrt(0.5), std::sqrt(0.5))));
    EXPECT_FALSE(quarter.isOn(OdGePoint2d(0.0, -1.0)));
    EXPECT_FALSE(quarter.isOn(OdGePoint2d(0.5, 0.5)));    // inside the circle
    // Its angle is slightly negative and wraps to just under 2pi, so a bare comparison with the
    // range 0 to pi/2 would reject it.
    EXPECT_TRUE(quarter.isOn(OdGePoint2d(1.0, -5e-11)));  // just before the start, within tolerance

    // A start angle below zero with a counterclockwise sweep: -90 to 90 degrees.
    const OdGeCircArc2dImpl right = arcFrom(OdGePoint2d(), 1.0, -kPi / 2.0, kPi);
    EXPECT_TRUE(right.isOn(OdGePoint2d(std::sqrt(0.5), -std::sqrt(0.5))));
    EXPECT_FALSE(right.isOn(OdGePoint2d(-1.0, 0.0)));
    // Parameters count from the start at -90 degrees, so the point at -45 degrees has pi/4.
    EXPECT_NEAR(kPi / 4.0, right.paramOf(OdGePoint2d(std::sqrt(0.5), -std::sqrt(0.5))), 1e-15);

    const OdGeCircArc2dImpl clockwise = arcFrom(OdGePoint2d(), 1.0, 0.0, -kPi / 2.0);
    EXPECT_TRUE(clockwise.isOn(OdGePoint2d(std::sqrt(0.5), -std::sqrt(0.5))));
    EXPECT_FALSE(clockwise.isOn(OdGePoint2d(std::sqrt(0.5), std::sqrt(0.5))));
    // Travel is clockwise, so the angle -pi/4 has parameter pi/4. The mirrored point at +pi/4
    // would need 7pi/4 and is therefore off the arc.
    EXPECT_NEAR(kPi / 4.0, clockwise.paramOf(OdGePoint2d(std::sqrt(0.5), -std::sqrt(0.5))), 1e-15);

    EXPECT_OD_ERROR(quarter.paramOf(OdGePoint2d()), 5);  // the centre has no angle
}

TEST(OdGeCircArc2dImpl, LengthsAndParamAtLength)
{
    const OdGeCircArc2dImpl arc = arcFrom(OdGePoint2d(), 2.0, 0.0, kPi);
    EXPECT_DOUBLE_EQ(2.0 * kPi, arc.length());
    // Length is radius times the parameter difference, sign included: 2 * (0.5 - 1.0) = -1.
    EXPECT_DOUBLE_EQ(-1.0, arc.length(1.0, 0.5));
    EXPECT_DOUBLE_EQ(1.5, arc.paramAtLength(1.0, 1.0, true));
    EXPECT_DOUBLE_EQ(0.5, arc.paramAtLength(1.0, 1.0, false));
    // 1 + 20 / 2 = 11, far beyond the arc's end at pi.
    EXPECT_DOUBLE_EQ(11.0, arc.paramAtLength(1.0, 20.0, true));  // not clamped
}

TEST(OdGeCircArc2dImpl, Area)
{
    double value = 0.0;
    const OdGeCircArc2dImpl half = arcFrom(OdGePoint2d(), 1.0, 0.0, kPi);
    EXPECT_TRUE(half.area(0.0, 0.0, value));  // empty range: the whole arc's segment
    EXPECT_NEAR(kPi / 2.0, value, 1e-15);
    EXPECT_TRUE(half.area(0.0, kPi / 2.0, value));
    // The segment between arc and chord has area r * r * (t - sin t) / 2 for an angle t. A quarter
    // turn gives (pi/2 - 1) / 2, a half turn pi/2, and a full turn, whose chord has no length, the
    // whole disc.
    EXPECT_NEAR((kPi / 2.0 - 1.0) / 2.0, value, 1e-15);
    EXPECT_TRUE(OdGeCircArc2dImpl().area(0.0, 2.0 * kPi, value));
    EXPECT_NEAR(kPi, value, 1e-15);
}

TEST(OdGeCircArc2dImpl, SamplePoints)
{
    const OdGeCircArc2dImpl quarter = arcFrom(OdGePoint2d(), 1.0, 0.0, kPi / 2.0);
    OdGePoint2dArray points;
    OdGeDoubleArray params;
    quarter.getSamplePoints(0.0, 0.0, 0.0, points, params);  // whole arc, steps of pi/16
    // A quarter turn in steps of pi/16 is 8 steps, so 9 points with both ends included.
    ASSERT_EQ(9u, points.length());
    ASSERT_EQ(9u, params.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), points[0], 1e-15);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 1.0), points[8], 1e-12);
    EXPECT_NEAR(kPi / 16.0, params[1], 1e-15);
    for (unsigned i = 0; i < points.length(); ++i)
        EXPECT_NEAR(1.0, (points[i] - OdGePoint2d()).length(), 1e-12);

    // Clockwise from its start: the reported angles decrease.
    const OdGeCircArc2dImpl clockwise = arcFrom(OdGePoint2d(), 1.0, 0.0, -kPi / 2.0);
    // The range is given as travel from the start, here 4 steps of pi/16, while the reported
    // values are signed angles that end at -pi/4. The arrays still hold 9 entries from before, so
    // 5 entries show that they are refilled and not extended.
    clockwise.getSamplePoints(0.0, kPi / 4.0, 0.0, points, params);
    ASSERT_EQ(5u, points.length());
    EXPECT_NEAR(-kPi / 4.0, params[4], 1e-15);
    EXPECT_POINT2D_NEAR(OdGePoint2d(std::sqrt(0.5), -std::sqrt(0.5)), points[4], 1e-12);

    // Count sampling of a closed circle does not repeat its start.
    OdGeCircArc2dImpl().getSamplePoints(5, points);
    // A fifth point would fall on the start again, so four remain, a quarter turn apart.
    ASSERT_EQ(4u, points.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 1.0), points[1], 1e-12);
    // An open arc has two distinct ends, so the requested count is kept.
    quarter.getSamplePoints(2, points);
    ASSERT_EQ(2u, points.length());
}

TEST(OdGeCircArc2dImpl, StepAngle)
{
    EXPECT_DOUBLE_EQ(kPi / 16.0, arcStepAngle(0.0, 1.0));
    // The fixed fine step is a thousandth of a full turn, 2pi / 1000.
    EXPECT_DOUBLE_EQ(0.006283185307179587, arcStepAngle(1e-7, 1.0));
    EXPECT_DOUBLE_EQ(kPi / 2.0, arcStepAngle(3.0, 1.0));
    // A chord over angle t strays from the arc by r * (1 - cos(t / 2)). For 0.5 on radius 1 that
    // would allow t = 2 * acos(0.5) = 2pi/3, which is cut to pi/4.
    EXPECT_DOUBLE_EQ(kPi / 4.0, arcStepAngle(0.5, 1.0));
    // Here the same formula gives about 0.283, below the cut, so it is used unchanged.
    EXPECT_NEAR(2.0 * std::acos(0.99), arcStepAngle(0.01, 1.0), 1e-15);
}

TEST(OdGeCircArc2dImpl, IntersectTwoCircles)
{
    OdGeCircArc2dImpl a, b;
    int count = 0;
    OdGePoint2d p1, p2;
    // The centres are 2 apart, exactly the sum of the radii, so the circles touch in one point.
    b.setCenter(OdGePoint2d(2.0, 0.0));
    EXPECT_TRUE(a.intersectWith(b, count, p1, p2));
    EXPECT_EQ(1, count);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), p1, 1e-12);

    b.setCenter(OdGePoint2d(1.0, 0.0));
    EXPECT_TRUE(a.intersectWith(b, count, p1, p2));
    EXPECT_EQ(2, count);
    // With centres 1 apart the points lie half way between them, at height sqrt(1 - 0.25) on
    // either side.
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, -std::sqrt(0.75)), p1, 1e-12);  // below the centres first
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, std::sqrt(0.75)), p2, 1e-12);

    b.setCenter(OdGePoint2d(3.0, 0.0));
    EXPECT_FALSE(a.intersectWith(b, count, p1, p2));
    // The count still holds 2 from the call above, so a miss has to reset it.
    EXPECT_EQ(0, count);
    EXPECT_FALSE(a.intersectWith(OdGeCircArc2dImpl(), count, p1, p2));  // coincident

    // Arcs keep only the points that lie on both.
    const OdGeCircArc2dImpl upper = arcFrom(OdGePoint2d(), 1.0, 0.0, kPi);
    b.setCenter(OdGePoint2d(1.0, 0.0));
    EXPECT_TRUE(upper.intersectWith(b, count, p1, p2));
    EXPECT_EQ(1, count);
    // The lower crossing, first for the full circles, is not on the upper half. The remaining
    // point must move up into p1, so callers can read the first numInt points.
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, std::sqrt(0.75)), p1, 1e-12);
}

TEST(OdGeCircArc2dImpl, IntersectWithLinearEntities)
{
    const OdGeCircArc2dImpl quarter = arcFrom(OdGePoint2d(), 1.0, 0.0, kPi / 2.0);
    int count = 0;
    OdGePoint2d p1, p2;
    // Touching at the end point: the end is not taken.
    EXPECT_FALSE(quarter.intersectWith(OdGeLine2dImpl(OdGePoint2d(0.0, 1.0), OdGeVector2d(1.0, 0.0)), count, p1, p2));
    EXPECT_EQ(0, count);
    // The axis cuts the full circle at (1, 0) and (-1, 0), but only the first is on the quarter.
    // It is the arc's start and is counted, unlike the end above, so two arcs joined end to start
    // do not both report the joint.
    EXPECT_TRUE(quarter.intersectWith(OdGeLine2dImpl(OdGePoint2d(), OdGeVector2d(1.0, 0.0)), count, p1, p2));
    EXPECT_EQ(1, count);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), p1, 1e-12);

    const OdGeCircArc2dImpl circle;
    EXPECT_TRUE(circle.intersectWith(OdGeLine2dImpl(OdGePoint2d(0.0, 0.5), OdGeVector2d(1.0, 0.0)), count, p1, p2));
    EXPECT_EQ(2, count);
    // The points come in the order of the line's direction here, left before right.
    EXPECT_POINT2D_NEAR(OdGePoint2d(-std::sqrt(0.75), 0.5), p1, 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(std::sqrt(0.75), 0.5), p2, 1e-12);

    // A segment is limited to its extent; one wholly inside the circle meets nothing.
    EXPECT_TRUE(circle.intersectWith(OdGeLineSeg2dImpl(OdGePoint2d(0.0, 0.0), OdGePoint2d(0.0, 2.0)), count, p1, p2));
    // The line through this segment also meets the circle at (0, -1), which lies before the
    // segment's start.
    EXPECT_EQ(1, count);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 1.0), p1, 1e-12);
    EXPECT_FALSE(circle.intersectWith(OdGeLineSeg2dImpl(OdGePoint2d(0.0, 0.0), OdGePoint2d(0.0, 0.5)), count, p1, p2));

    // Tangent: one point.
    EXPECT_TRUE(circle.intersectWith(OdGeLine2dImpl(OdGePoint2d(1.0, 5.0), OdGeVector2d(0.0, 1.0)), count, p1, p2));
    EXPECT_EQ(1, count);
    // The tolerance is looser than elsewhere because the half chord at a tangent is the root of a
    // tiny difference: a rounding error of 1e-16 can shift the point by about 1e-8.
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), p1, 1e-7);

    EXPECT_FALSE(circle.intersectWith(OdGeLine2dImpl(OdGePoint2d(2.0, 0.0), OdGeVector2d(0.0, 1.0)), count, p1, p2));
}

TEST(OdGeCircArc2dImpl, TangentAndInside)
{
    const OdGeCircArc2dImpl circle;
    OdGeLine2d line;
    int status = -1;
    EXPECT_TRUE(circle.tangent(OdGePoint2d(0.0, 1.0), line, OdGeContext::gTol, status));
    EXPECT_EQ(OdGeCircArc2dImpl::kStatusOnCircle, status);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 1.0), line.pointOnLine(), 0.0);
    // The tangent points in the counterclockwise direction, which at the top of the circle is to
    // the left.
    EXPECT_POINT2D_NEAR(OdGeVector2d(-1.0, 0.0), line.direction(), 1e-15);
    // A point off the circle gives false, and the status tells on which side it lies.
    EXPECT_FALSE(circle.tangent(OdGePoint2d(0.5, 0.0), line, OdGeContext::gTol, status));
    EXPECT_EQ(OdGeCircArc2dImpl::kStatusInside, status);
    EXPECT_FALSE(circle.tangent(OdGePoint2d(2.0, 0.0), line, OdGeContext::gTol, status));
    EXPECT_EQ(OdGeCircArc2dImpl::kStatusOutside, status);
    EXPECT_TRUE(circle.isInside(OdGePoint2d(0.5, 0.5)));
    EXPECT_FALSE(circle.isInside(OdGePoint2d(1.0, 1.0)));
}

TEST(OdGeCircArc2dImpl, ReverseParamKeepsThePoints)
{
    OdGeCircArc2dImpl arc = arcFrom(OdGePoint2d(), 1.0, kPi / 4.0, kPi / 2.0);
    // The points are taken before the reversal, which changes the arc in place.
    const OdGePoint2d start = arc.startPoint();
    const OdGePoint2d end = arc.endPoint();
    const OdGePoint2d middle = arc.evalPoint(kPi / 4.0);
    arc.reverseParam();
    EXPECT_TRUE(arc.isClockWise());
    EXPECT_POINT2D_NEAR(end, arc.startPoint(), 1e-12);
    EXPECT_POINT2D_NEAR(start, arc.endPoint(), 1e-12);
    // The sweep is pi/2, so parameter pi/4 is the middle seen from either end and must give the
    // same point.
    EXPECT_POINT2D_NEAR(middle, arc.evalPoint(kPi / 4.0), 1e-12);
}

TEST(OdGeCircArc2dImpl, SetIntervalTrimsToTheParameterRange)
{
    OdGeCircArc2dImpl arc = arcFrom(OdGePoint2d(), 1.0, 0.0, kPi);
    // The points are taken before trimming, because afterwards parameter 0 stands for the new
    // start.
    const OdGePoint2d quarter = arc.evalPoint(kPi / 4.0);
    const OdGePoint2d half = arc.evalPoint(kPi / 2.0);
    OdGeInterval own;
    arc.getInterval(own);
    // Setting an arc's own parameter range must change nothing, which holds because getInterval
    // and setInterval use the same measure.
    EXPECT_TRUE(arc.setInterval(own));
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), arc.startPoint(), 1e-15);
    EXPECT_TRUE(arc.setInterval(OdGeInterval(kPi / 4.0, kPi / 2.0)));
    EXPECT_POINT2D_NEAR(quarter, arc.startPoint(), 1e-12);
    EXPECT_POINT2D_NEAR(half, arc.endPoint(), 1e-12);
    // A default interval has no bounds, so it is refused.
    EXPECT_FALSE(arc.setInterval(OdGeInterval()));
    EXPECT_TRUE(arc.setInterval());
    EXPECT_TRUE(arc.isClosed());
}

TEST(OdGeCircArc2dImpl, TransformBy)
{
    OdGeCircArc2dImpl arc = arcFrom(OdGePoint2d(1.0, 0.0), 1.0, 0.0, kPi / 2.0);
    // Scaling about the origin moves the centre as well as growing the radius: (1, 0) goes to (2,
    // 0), and the end point (1, 1) to (2, 2).
    arc.scaleBy(2.0, OdGePoint2d());
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0, 0.0), arc.center(), 1e-15);
    EXPECT_DOUBLE_EQ(2.0, arc.radius());
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0, 2.0), arc.endPoint(), 1e-12);

    // Mirrored in the x axis the arc runs clockwise through the mirrored points.
    arc.mirror(OdGeLine2d(OdGePoint2d(), OdGeVector2d(1.0, 0.0)));
    EXPECT_TRUE(arc.isClockWise());
    EXPECT_POINT2D_NEAR(OdGePoint2d(4.0, 0.0), arc.startPoint(), 1e-12);
    // A mirror keeps the order of the points but turns the sense of rotation, so the sweep must
    // change sign for the arc to end at (2, -2).
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0, -2.0), arc.endPoint(), 1e-12);
}

TEST(OdGeCircArc2dImpl, BoundBlock)
{
    OdGePoint2d minPoint, maxPoint;
    arcFrom(OdGePoint2d(), 1.0, 0.0, kPi).boundBlock().getMinMax(minPoint, maxPoint);
    EXPECT_POINT2D_NEAR(OdGePoint2d(-1.0, 0.0), minPoint, 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 1.0), maxPoint, 1e-12);

    // The block stands on the chord from (1, 0) to (0, 1) and is as deep as the arc is high, 1 -
    // sqrt(0.5). Shifting the chord outwards at 45 degrees adds that depth times sqrt(0.5) to x,
    // about 1.207 in all, so the box of the slanted block is larger than the arc needs.
    arcFrom(OdGePoint2d(), 1.0, 0.0, kPi / 2.0).boundBlock().getMinMax(minPoint, maxPoint);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 0.0), minPoint, 1e-12);
    EXPECT_NEAR(1.0 + (1.0 - std::sqrt(0.5)) * std::sqrt(0.5), maxPoint.x, 1e-12);

    // This arc reaches all four extremes of the circle. Only containment is checked, so the block
    // may be larger.
    arcFrom(OdGePoint2d(), 1.0, 0.0, 1.5 * kPi).boundBlock().getMinMax(minPoint, maxPoint);
    EXPECT_LE(minPoint.x, -1.0 + 1e-12);
    EXPECT_LE(minPoint.y, -1.0 + 1e-12);
    EXPECT_GE(maxPoint.x, 1.0 - 1e-12);
    EXPECT_GE(maxPoint.y, 1.0 - 1e-12);

    // A full circle gets the square around it, not a flat strip.
    OdGeCircArc2dImpl().boundBlock().getMinMax(minPoint, maxPoint);
    EXPECT_POINT2D_NEAR(OdGePoint2d(-1.0, -1.0), minPoint, 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 1.0), maxPoint, 1e-12);
}

TEST(OdGeCircArc2dImpl, FilletBetweenTwoLines)
{
    const OdGeLineSeg2dImpl bottom(OdGePoint2d(0.0, 0.0), OdGePoint2d(10.0, 0.0));
    const OdGeLineSeg2dImpl left(OdGePoint2d(0.0, 0.0), OdGePoint2d(0.0, 10.0));
    OdGeCircArc2dImpl fillet;
    // Going in, the parameters pick the fillet near the middle of each segment; coming out, they
    // hold the tangent points. A segment's parameter runs from 0 to 1, so 1 unit along a length of
    // 10 is 0.1.
    double param1 = 0.5, param2 = 0.5;
    bool success = false;
    fillet.set(bottom, left, 1.0, param1, param2, success);
    ASSERT_TRUE(success);
    // The centre is one radius away from both lines, which puts it at (1, 1) for a corner at the
    // origin.
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 1.0), fillet.center(), 1e-12);
    EXPECT_DOUBLE_EQ(1.0, fillet.radius());
    EXPECT_NEAR(0.1, param1, 1e-12);
    EXPECT_NEAR(0.1, param2, 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), fillet.startPoint(), 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 1.0), fillet.endPoint(), 1e-12);
    // The short way round the corner.
    EXPECT_TRUE(fillet.isOn(OdGePoint2d(1.0 - std::sqrt(0.5), 1.0 - std::sqrt(0.5))));

    // Parallel lines have no fillet; the arc stays as it was.
    const OdGeCircArc2dImpl before = fillet;
    fillet.set(bottom, OdGeLineSeg2dImpl(OdGePoint2d(0.0, 1.0), OdGePoint2d(5.0, 1.0)), 1.0, param1, param2, success);
    EXPECT_FALSE(success);
    EXPECT_TRUE(fillet.isEqualTo(before));
}

TEST(OdGeCircArc2dImpl, FilletBetweenAnArcAndALine)
{
    // A circle of radius 3 about (0, 2) cuts the x axis at -sqrt(5) and sqrt(5); a fillet of
    // radius 1 in the corner on the left, inside the circle and above the axis.
    OdGeCircArc2dImpl circle;
    circle.set(OdGePoint2d(0.0, 2.0), 3.0);
    const OdGeLine2dImpl axis(OdGePoint2d(), OdGeVector2d(1.0, 0.0));
    OdGeCircArc2dImpl fillet;
    // The fillet touches the circle from inside, so its centre is 3 - 1 = 2 from (0, 2) and 1
    // above the axis, giving x = -sqrt(4 - 1). The tangent point on the circle is then at 7pi/6.
    // Both guesses are slightly off the exact values, to show that they only choose among the
    // candidates.
    double arcParam = 7.0 * kPi / 6.0 + 0.1, lineParam = -2.0;
    bool success = false;
    fillet.set(circle, axis, 1.0, arcParam, lineParam, success);
    ASSERT_TRUE(success);
    EXPECT_DOUBLE_EQ(1.0, fillet.radius());
    EXPECT_POINT2D_NEAR(OdGePoint2d(-std::sqrt(3.0), 1.0), fillet.center(), 1e-12);
    EXPECT_NEAR(-std::sqrt(3.0), lineParam, 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(-1.5 * std::sqrt(3.0), 0.5), circle.evalPoint(arcParam), 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(-1.5 * std::sqrt(3.0), 0.5), fillet.startPoint(), 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(-std::sqrt(3.0), 0.0), fillet.endPoint(), 1e-12);
    // Seen from the fillet's centre the tangent points lie at 210 and 270 degrees, a sweep of 60.
    EXPECT_NEAR(kPi / 3.0, fillet.endAngle() - fillet.startAngle(), 1e-12);

    // Either order of the curves gives the same fillet.
    OdGeCircArc2dImpl swapped;
    double lineFirst = -2.0, arcSecond = 7.0 * kPi / 6.0 + 0.1;
    // The guesses change places together with the curves, since each belongs to the curve in its
    // position.
    swapped.set(axis, circle, 1.0, lineFirst, arcSecond, success);
    ASSERT_TRUE(success);
    EXPECT_TRUE(swapped.isEqualTo(fillet));
}

TEST(OdGeCircArc2dImpl, UnsupportedOperations)
{
    const OdGeCircArc2dImpl arc;
    // The strings name the function and the entity type that the error must report. Here the
    // function is the base class's, as the arc has its own boundBlock only for the form without a
    // range.
    EXPECT_GE_NOT_IMPLEMENTED(arc.boundBlock(OdGeInterval(0.0, 1.0)), "OdGeCurve2dImpl::boundBlock", "kCircArc2d");
    EXPECT_GE_NOT_IMPLEMENTED(arc.closestPointTo(OdGePoint2d(2.0, 0.0)), "OdGeCurve2dImpl::getClosestPointTo",
                              "kCircArc2d");
    EXPECT_GE_NOT_IMPLEMENTED(arc.distanceTo(OdGePoint2d()), "OdGeCurve2dImpl::distanceTo", "kCircArc2d");
    OdGeCircArc2dImpl target;
    double p1 = 0.0, p2 = 0.0, p3 = 0.0;
    bool success = false;
    EXPECT_GE_NOT_IMPLEMENTED(target.set(arc, arc, arc, p1, p2, p3, success), "OdGeCircArc2dImpl::set", "kCircArc2d");
    // The point form of isOn with a parameter: true at the ends without asking isOn by parameter.
    double param = -1.0;
    // Start and end of the full circle are the same point, and the start's parameter 0 is the one
    // reported.
    EXPECT_TRUE(arc.isOn(OdGePoint2d(1.0, 0.0), param, OdGeContext::gTol));
    EXPECT_EQ(0.0, param);
    // This point is on the circle but at neither end, so the call goes on to the form of isOn that
    // is not supported.
    EXPECT_GE_NOT_IMPLEMENTED(arc.isOn(OdGePoint2d(0.0, 1.0), param, OdGeContext::gTol), "OdGeCurve2dImpl::isOn",
                              "kCircArc2d");
}

TEST(OdGeCircArc2dImpl, CopyAndEquality)
{
    const OdGeCircArc2dImpl arc(OdGePoint2d(1.0, 0.0), OdGePoint2d(-1.0, 0.0), 1.0, false);
    // The caller owns the object that copy returns, so it goes straight into a unique_ptr.
    std::unique_ptr<OdGeEntity2dImpl> copy(arc.copy());
    EXPECT_TRUE(copy->isEqualTo(arc));
    EXPECT_TRUE(copy->isKindOf(OdGe::kCurve2d));
    EXPECT_FALSE(copy->isKindOf(OdGe::kLinearEnt2d));
    // Centre and radius equal those of the default circle, so the extent of the arc has to count
    // in the comparison.
    EXPECT_FALSE(arc.isEqualTo(OdGeCircArc2dImpl()));
}
