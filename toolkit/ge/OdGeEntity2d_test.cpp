/*
 * Exercises the public 2D classes and, through them, their implementations. The first tests
 * compare implementation pointers and pool counts to pin down when an assignment reuses an
 * implementation, when it copies one and when it is released. The later ones check forwarded
 * results against values that can be worked out by hand, including the error paths. Mirroring runs
 * from a table of cases.
 */
#include "ge/OdGeBoundBlock2d.h"
#include "ge/OdGeCircArc2d.h"
#include "ge/OdGeCircArc2dImpl.h"
#include "ge/OdGeImplPool.h"
#include "ge/OdGeLine2d.h"
#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeLineSeg2dImpl.h"
#include "ge/OdGeMatrix2d.h"
#include "ge/OdGePointOnCurve2d.h"
#include "ge/testing/GeTestSupport.h"

#include <cmath>
#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;
}

TEST(OdGeEntity2d, SameTypeAssignmentKeepsTheImplementation)
{
    OdGeCircArc2d target;
    const OdGeEntity2dImpl* before = target.impl();
    const OdGeCircArc2d source(OdGePoint2d(1.0, 0.0), OdGePoint2d(-1.0, 0.0), 1.0);
    target = source;
    // An arc assigned to an arc must copy values into the existing implementation, so the address
    // stays the same.
    EXPECT_EQ(before, target.impl());
    EXPECT_TRUE(target.isEqualTo(source));
    // The source runs from (1, 0) to (-1, 0) as half of a unit circle, hence a span of pi.
    EXPECT_NEAR(kPi, target.endAngle() - target.startAngle(), 1e-12);

    OdGeLineSeg2d segment(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 1.0));
    const OdGeEntity2dImpl* segmentImpl = segment.impl();
    segment = OdGeLineSeg2d(OdGePoint2d(2.0, 2.0), OdGePoint2d(3.0, 3.0));
    EXPECT_EQ(segmentImpl, segment.impl());
    // A tolerance of zero fits here because the coordinates are copied, not computed.
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0, 2.0), segment.startPoint(), 0.0);
}

TEST(OdGeEntity2d, GeneralAssignmentTakesACopy)
{
    OdGeLine2d line;
    // operator= is not virtual, so assigning through the base reference selects the general
    // version, which can change the kind of implementation the line holds.
    OdGeEntity2d& asEntity = line;
    const OdGeLineSeg2d segment(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 1.0));
    asEntity = segment;
    EXPECT_EQ(OdGe::kLineSeg2d, line.type());
    // The addresses must differ: a shared implementation would be deleted by both owners.
    EXPECT_NE(segment.impl(), line.impl());
    EXPECT_TRUE(line.isEqualTo(segment));
    std::unique_ptr<OdGeEntity2d> copy(segment.copy());
    EXPECT_TRUE(copy->isEqualTo(segment));
    EXPECT_TRUE(copy->isKindOf(OdGe::kLinearEnt2d));
}

TEST(OdGeEntity2d, ObjectsComeFromTheirClassPool)
{
    OdGeImplPool* pool = OdGeImplPoolOf<OdGeLineSeg2dImpl>::pool();
    // The count is taken as a baseline, so segments already alive elsewhere do not disturb the
    // test.
    const int inUse = pool->inUseCount();
    {
        const OdGeLineSeg2d a(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 0.0));
        const OdGeLineSeg2d b(a);
        // The copy b has its own implementation, which makes two more in use.
        EXPECT_EQ(inUse + 2, pool->inUseCount());
    }
    // Leaving the block destroys both segments, and their implementations must be back in the
    // pool.
    EXPECT_EQ(inUse, pool->inUseCount());
}

TEST(OdGeEntity2d, LineEntitiesForward)
{
    EXPECT_POINT2D_NEAR(OdGeVector2d(1.0, 0.0), OdGeLine2d::xAxis.direction(), 0.0);
    EXPECT_POINT2D_NEAR(OdGeVector2d(0.0, 1.0), OdGeLine2d::yAxis.direction(), 0.0);
    OdGePoint2d crossing;
    // The line through (2, 1) along (1, 1) reaches y = 0 one step back, at (1, 0).
    EXPECT_TRUE(OdGeLine2d::xAxis.intersectWith(OdGeLine2d(OdGePoint2d(2.0, 1.0), OdGeVector2d(1.0, 1.0)), crossing));
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), crossing, 1e-12);

    OdGeLine2d line;
    line.set(OdGePoint2d(1.0, 1.0), OdGePoint2d(1.0, 1.0));  // equal points: a zero direction
    EXPECT_POINT2D_NEAR(OdGeVector2d(0.0, 0.0), line.direction(), 0.0);

    const OdGeLineSeg2d segment(OdGePoint2d(0.0, 0.0), OdGePoint2d(2.0, 0.0));
    // The point (1, 5) is off the segment; its foot (1, 0) lies halfway along the length of 2,
    // giving 0.5.
    EXPECT_DOUBLE_EQ(0.5, segment.paramOf(OdGePoint2d(1.0, 5.0)));
    EXPECT_DOUBLE_EQ(2.0, segment.lengthOfWhole());
    EXPECT_TRUE(segment.isOn(OdGePoint2d(1.0, 0.0)));
    const OdGeLineSeg2d fromLine(OdGeLine2d(OdGePoint2d(1.0, 1.0), OdGeVector2d(0.0, 2.0)));
    // A segment made from a line starts at the line's point and ends one direction vector further:
    // (1, 1) + (0, 2) = (1, 3).
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 3.0), fromLine.endPoint(), 0.0);
}

TEST(OdGeEntity2d, CurveForwarders)
{
    OdGeCircArc2d arc(OdGePoint2d(1.0, 0.0), OdGePoint2d(-1.0, 0.0), 1.0);
    OdGeInterval range;
    arc.getInterval(range);
    EXPECT_NEAR(kPi, range.upperBound(), 1e-15);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 1.0), arc.evalPoint(kPi / 2.0), 1e-12);
    OdGePoint2dArray points;
    arc.getSamplePoints(3, points);
    ASSERT_EQ(3u, points.length());
    EXPECT_NEAR(kPi, arc.lengthOfWhole(), 1e-12);
    arc.set(OdGePoint2d(), 2.0, 0.0, kPi / 2.0, OdGeVector2d::kXAxis, true);
    EXPECT_TRUE(arc.isClockWise());
    // Clockwise, a quarter turn from (2, 0) ends at (0, -2); counterclockwise it would be (0, 2).
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, -2.0), arc.endPoint(), 1e-12);
    arc.translateBy(OdGeVector2d(1.0, 0.0));
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), arc.center(), 1e-15);
    // The error names getClosestPointTo although closestPointTo was called, and it carries the
    // type of the arc.
    EXPECT_GE_NOT_IMPLEMENTED(arc.closestPointTo(OdGePoint2d()), "OdGeCurve2dImpl::getClosestPointTo", "kCircArc2d");
}

TEST(OdGeEntity2d, BoundBlock)
{
    OdGeBoundBlock2d block;
    // The corners are (0, 0), (1, 1), (-1, 1) and (0, 2), so the box runs from (-1, 0) to (1, 2).
    block.setParallelogram(OdGePoint2d(0.0, 0.0), OdGeVector2d(1.0, 1.0), OdGeVector2d(-1.0, 1.0));
    OdGePoint2d minPoint, maxPoint;
    block.getMinMax(minPoint, maxPoint);
    EXPECT_POINT2D_NEAR(OdGePoint2d(-1.0, 0.0), minPoint, 0.0);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 2.0), maxPoint, 0.0);
    // The block starts as a single point, and extending it to (2, 3) must move the maximum there.
    block.setMinMax(OdGePoint2d(0.0, 0.0), OdGePoint2d(0.0, 0.0)).extend(OdGePoint2d(2.0, 3.0));
    block.getMinMax(minPoint, maxPoint);
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0, 3.0), maxPoint, 0.0);
}

TEST(OdGeEntity2d, PointOnCurveWithoutACurve)
{
    // A default-constructed object has no curve to evaluate, so point() must end in an error.
    EXPECT_OD_ERROR(OdGePointOnCurve2d().point(), 255);
}

// One reflection: the line is given by a point and a direction of any non-zero length, and in must
// land on out.
struct MirrorCase {
    const char* name;
    OdGePoint2d linePoint;
    OdGeVector2d lineDirection;
    OdGePoint2d in;
    OdGePoint2d out;
};

// The lines include ones off the origin and directions that are not unit vectors. About y = 1, a
// height of 3 becomes 2 * 1 - 3 = -1; about y = x + 1, (2, 0) goes to (0 - 1, 2 + 1) = (-1, 3).
const MirrorCase kMirrors[] = {
    {"x axis", {0.0, 0.0}, {1.0, 0.0}, {2.0, 3.0}, {2.0, -3.0}},
    {"horizontal above", {5.0, 1.0}, {-2.0, 0.0}, {2.0, 3.0}, {2.0, -1.0}},
    {"vertical", {1.0, 7.0}, {0.0, 3.0}, {2.0, 3.0}, {0.0, 3.0}},
    {"diagonal", {0.0, 1.0}, {1.0, 1.0}, {2.0, 0.0}, {-1.0, 3.0}},
};

TEST(OdGeEntity2d, Mirroring)
{
    for (const auto& c : kMirrors) {
        SCOPED_TRACE(c.name);
        const OdGeMatrix2d m = OdGeMatrix2d::mirroring(OdGeLine2d(c.linePoint, c.lineDirection));
        EXPECT_POINT2D_NEAR(c.out, m * c.in, 1e-12);
        EXPECT_POINT2D_NEAR(c.in, m * (m * c.in), 1e-12);  // an involution
    }
}
