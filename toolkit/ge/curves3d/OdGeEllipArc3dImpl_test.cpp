/*
 * Checks numerically how the elliptical arc stores its angles, evaluates, reverses, transforms,
 * measures, bounds and projects itself. Most arcs are the unit circle or an ellipse with radii 2
 * and 1, so the expected values can be worked out by hand. Exact comparisons of doubles stand
 * where a value must come through without rounding, the near ones where trigonometry is involved.
 * Each test builds its own arcs, so nothing passes from one to the next. Raw pointers from copy
 * and project go straight into a unique_ptr, since the caller owns them.
 */
#include "ge/OdGePlane.h"
#include "ge/curves3d/OdGeEllipArc3dImpl.h"
#include "ge/OdGeScale3d.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <cmath>
#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;
}  // namespace

TEST(OdGeEllipArc3dImpl, TheDefaultIsTheUnitCircle)
{
    const OdGeEllipArc3dImpl arc;
    EXPECT_TRUE(arc.isCircular());
    EXPECT_TRUE(arc.isClosed());
    EXPECT_EQ(OdGeVector3d(0, 0, 1), arc.normal());
    double period = 0.0;
    EXPECT_TRUE(arc.isPeriodic(period));
    EXPECT_EQ(kTwoPi, period);
    EXPECT_EQ(OdGe::kEllipArc3d, arc.type());
    EXPECT_TRUE(arc.isKindOf(OdGe::kCurve3d));
}

TEST(OdGeEllipArc3dImpl, ConstructionAndAngles)
{
    const OdGeEllipArc3dImpl swapped(OdGePoint3d::kOrigin, OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0), 2.0, 1.0,
                                     5.0, 1.0);
    EXPECT_EQ(1.0, swapped.startAngle());
    EXPECT_EQ(5.0, swapped.endAngle());
    EXPECT_EQ(OdGeVector3d(1, 0, 0), swapped.majorAxis());   // normalised
    // A sweep of 5e-7 is stored as an empty one: the two angles must come out identical, not just
    // close.
    const OdGeEllipArc3dImpl empty(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 1.0, 1.0,
                                   1.0 + 5e-7);
    EXPECT_EQ(empty.startAngle(), empty.endAngle());

    OdGeEllipArc3dImpl arc;
    // An end below the start is raised by whole turns: 1 becomes about 7.283, a sweep of 2.283.
    // For -10 below, one turn gives -3.717, still under the start, so a second one is needed and
    // gives 2.566.
    arc.setAngles(5.0, 1.0);
    EXPECT_DOUBLE_EQ(1.0 + kTwoPi - 5.0, arc.endAngle() - arc.startAngle());
    arc.setAngles(0.0, -10.0);
    EXPECT_DOUBLE_EQ(2 * kTwoPi - 10.0, arc.endAngle());

    // A zero-length axis has no direction to normalise and is reported as invalid input.
    EXPECT_OD_ERROR(OdGeEllipArc3dImpl(OdGePoint3d::kOrigin, OdGeVector3d(), OdGeVector3d::kYAxis, 1.0, 1.0),
                    eInvalidInput);
}

TEST(OdGeEllipArc3dImpl, EvaluationAndParameters)
{
    const OdGeEllipArc3dImpl arc(OdGePoint3d(1, 1, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0, 0.0, 1.0);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 2, 0), arc.evalPoint(kPi / 2), 1e-15);
    OdGeVector3dArray derivatives;
    // The array holds derivatives only, without the position, so index 0 is the first derivative.
    // Sine and cosine repeat after four steps, hence the fifth must equal the first with no
    // tolerance.
    arc.evalPoint(0.0, 5, derivatives);
    ASSERT_EQ(5u, derivatives.length());
    EXPECT_POINT3D_NEAR(OdGeVector3d(0, 1, 0), derivatives[0], 1e-15);
    EXPECT_POINT3D_NEAR(OdGeVector3d(-2, 0, 0), derivatives[1], 1e-15);
    EXPECT_POINT3D_NEAR(OdGeVector3d(0, -1, 0), derivatives[2], 1e-15);
    EXPECT_POINT3D_NEAR(OdGeVector3d(2, 0, 0), derivatives[3], 1e-15);
    EXPECT_POINT3D_NEAR(derivatives[0], derivatives[4], 0.0);

    EXPECT_NEAR(0.5, arc.paramOf(arc.evalPoint(0.5)), 1e-12);
    EXPECT_NEAR(3.0 - kTwoPi, arc.paramOf(arc.evalPoint(3.0)), 1e-12);   // outside: one turn below
    EXPECT_EQ(0.0, arc.paramOf(OdGePoint3d(1, 1, 0)));                     // the centre: the start
    EXPECT_TRUE(arc.isOn(arc.evalPoint(0.5)));
    EXPECT_TRUE(arc.isOn(arc.endPoint()));
    // The point at 2.0 lies on the ellipse, but beyond the arc's end angle of 1.
    EXPECT_FALSE(arc.isOn(arc.evalPoint(2.0)));
    // Relative to the centre (1, 1, 0), the first point is 1 along the major radius of 2, the
    // second is 1.5 along the minor radius of 1, and the third is off the plane by 1.
    EXPECT_TRUE(arc.isInside(OdGePoint3d(2, 1, 0)));
    EXPECT_FALSE(arc.isInside(OdGePoint3d(1, 2.5, 0)));
    EXPECT_FALSE(arc.isInside(OdGePoint3d(1.5, 1, 1)));
}

TEST(OdGeEllipArc3dImpl, ReversingKeepsThePoints)
{
    OdGeEllipArc3dImpl arc;
    // Reversing takes an old angle t to pi - t, so the range 0 to 2 pi becomes -pi to pi and the
    // point at 1 is found at pi - 1. Doing it twice restores the angles and the axis.
    arc.reverseParam();
    EXPECT_DOUBLE_EQ(-kPi, arc.startAngle());
    EXPECT_DOUBLE_EQ(kPi, arc.endAngle());
    EXPECT_POINT3D_NEAR(OdGePoint3d(cos(1.0), sin(1.0), 0), arc.evalPoint(kPi - 1.0), 1e-15);
    arc.reverseParam();
    EXPECT_DOUBLE_EQ(0.0, arc.startAngle());
    EXPECT_DOUBLE_EQ(kTwoPi, arc.endAngle());
    EXPECT_EQ(OdGeVector3d(1, 0, 0), arc.majorAxis());
}

TEST(OdGeEllipArc3dImpl, TransformationIsExact)
{
    OdGeEllipArc3dImpl arc;
    const OdGePoint3d before = arc.evalPoint(0.3);
    // The stretched y axis becomes the major one, a quarter turn ahead of the old. Old parameters
    // therefore drop by pi / 2, and the start is brought back into range as 3 pi / 2.
    arc.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1.0, 3.0, 1.0)));
    EXPECT_EQ(OdGeVector3d(0, 1, 0), arc.majorAxis());
    EXPECT_EQ(OdGeVector3d(-1, 0, 0), arc.minorAxis());
    EXPECT_EQ(3.0, arc.majorRadius());
    EXPECT_EQ(1.0, arc.minorRadius());
    EXPECT_DOUBLE_EQ(3 * kPi / 2, arc.startAngle());
    EXPECT_POINT3D_NEAR(OdGePoint3d(before.x, 3 * before.y, 0), arc.evalPoint(0.3 + 3 * kPi / 2), 1e-14);

    // A shear leaves conjugate axes: no longer circular although the radii are equal.
    OdGeEllipArc3dImpl sheared;
    OdGeMatrix3d shear;
    shear[0][1] = 1.0;
    sheared.transformBy(shear);
    EXPECT_FALSE(sheared.isCircular());
}

TEST(OdGeEllipArc3dImpl, AreaAndSampling)
{
    const OdGeEllipArc3dImpl arc(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0);
    double value = 0.0;
    // Half of the full area pi * 2 * 1 is pi. The range up to 7.0 below exceeds one turn and is
    // refused.
    EXPECT_TRUE(arc.area(0.0, kPi, value));
    EXPECT_DOUBLE_EQ(kPi, value);
    EXPECT_FALSE(arc.area(0.0, 7.0, value));

    const OdGeEllipArc3dImpl unit;
    OdGePoint3dArray points;
    OdGeDoubleArray params;
    unit.getSamplePoints(0.0, kTwoPi, 0.0, points, &params);
    EXPECT_EQ(33u, points.length());
    EXPECT_EQ(33u, params.length());
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), points[32], 1e-13);
    // Keeping the chord error of a unit circle below 1e-7 would take about 7000 chords, so the
    // 1001 points show the upper limit of 1000 chords.
    unit.getSamplePoints(0.0, kTwoPi, 1e-7, points);
    EXPECT_EQ(1001u, points.length());
    unit.getSamplePoints(1.0, 1.0, 0.1, points);
    EXPECT_EQ(1u, points.length());
    // The inherited measures run on this sampling: 32 chords for a full turn.
    EXPECT_NEAR(32 * 2 * std::sin(kPi / 32), unit.length(), 1e-12);
}

TEST(OdGeEllipArc3dImpl, ExactBox)
{
    const OdGeEllipArc3dImpl quarter(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 1.0, 0.0,
                                     kPi / 2);
    OdGeExtents3d extents;
    quarter.getGeomExtents(extents);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), extents.minPoint(), 1e-15);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 1, 0), extents.maxPoint(), 1e-15);

    // A tilted ellipse: the box touches the curve's extremes.
    const OdGeEllipArc3dImpl tilted(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 0), OdGeVector3d(0, 0, 1), 2.0, 1.0);
    const OdGeBoundBlock3dImpl box = tilted.orthoBoundBlock();
    // The major axis of length 2 runs at 45 degrees in the xy plane and reaches about 1.414 in x
    // and in y; the minor axis alone gives the reach of 1 in z.
    const double reach = 2.0 / std::sqrt(2.0);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1 - reach, 2 - reach, 2), box.minPoint(), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1 + reach, 2 + reach, 4), box.maxPoint(), 1e-12);

    // A zero major radius: the points at +-pi/2 whatever the range.
    const OdGeEllipArc3dImpl flat(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 0.0, 1.0, 0.0, 0.1);
    const OdGeBoundBlock3dImpl flatBox = flat.orthoBoundBlock();
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, -1, 0), flatBox.minPoint(), 1e-15);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 1, 0), flatBox.maxPoint(), 1e-15);
}

TEST(OdGeEllipArc3dImpl, ComparisonAndPlanes)
{
    const OdGeEllipArc3dImpl a;
    std::unique_ptr<OdGeEntity3dImpl> copy(a.copy());
    EXPECT_TRUE(copy->isEqualTo(a));
    OdGeEllipArc3dImpl shifted;
    shifted.setAngles(kTwoPi, 2 * kTwoPi);
    EXPECT_FALSE(shifted.isEqualTo(a));   // angles as stored
    OdGePlaneImpl plane;
    EXPECT_TRUE(a.isPlanar(plane));
    EXPECT_EQ(OdGeVector3d(0, 0, 1), plane.normal());
    // The direction is oblique but not edge-on, so the image must be an elliptical arc and not a
    // segment.
    std::unique_ptr<OdGeEntity3dImpl> image(a.project(plane, OdGeVector3d(1, 1, 1)));
    ASSERT_TRUE(image);
    EXPECT_EQ(OdGe::kEllipArc3d, image->type());
}
