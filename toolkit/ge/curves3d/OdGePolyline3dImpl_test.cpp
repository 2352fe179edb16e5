/*
 * Checks the polyline against small shapes whose lengths are whole numbers, so that most results
 * can be compared exactly. The cases cover lookup by arc length, repeated vertices, measures,
 * sampling, planes and areas, and editing of shared vertices; the last ones go through the curve
 * base and the public class. Errors are checked in two ways: EXPECT_OD_ERROR expects a call to
 * fail with a given code, while an OdGeErrorRecorder in scope collects the report and lets the
 * call carry on, so what it returns or throws afterwards can be seen.
 */
#include "ge/OdGePolyline3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/curves3d/OdGeCircArc3dImpl.h"
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/curves3d/OdGePolyline3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "ge/testing/GeTestArc3d.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr double kPi = 3.141592653589793;

// Sides of 3 and 4, so the range is [0, 7] and the interior vertex lies at parameter 3.
OdGePolyline3dImpl corner()
{
    const OdGePoint3d points[] = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    return OdGePolyline3dImpl(3, points);
}

// A unit square whose first vertex is repeated to close it; its corners lie at parameters 0 to 4.
OdGePolyline3dImpl square()
{
    const OdGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    return OdGePolyline3dImpl(5, points);
}
}  // namespace

TEST(OdGePolyline3dImpl, EvaluationByArcLength)
{
    const OdGePolyline3dImpl polyline = corner();
    OdGeInterval range;
    polyline.getInterval(range);
    EXPECT_EQ(0.0, range.lowerBound());
    EXPECT_EQ(7.0, range.upperBound());
    EXPECT_EQ(OdGePoint3d(3, 0, 0), polyline.evalPoint(3.0));
    EXPECT_EQ(OdGePoint3d(3, 2, 0), polyline.evalPoint(5.0));
    // Just outside the range but within tolerance, so the end vertices are returned without a
    // report.
    EXPECT_EQ(OdGePoint3d(3, 4, 0), polyline.evalPoint(7.0 + 1e-11));
    EXPECT_EQ(OdGePoint3d(0, 0, 0), polyline.evalPoint(-1e-11));
    EXPECT_OD_ERROR(polyline.evalPoint(8.0), eInvalidInput);
    EXPECT_OD_ERROR(polyline.evalPoint(-1.0), eInvalidInput);

    OdGeVector3dArray derivatives;
    EXPECT_EQ(OdGePoint3d(3, 0, 0), polyline.evalPoint(3.0, 1, derivatives));
    ASSERT_EQ(1u, derivatives.length());
    EXPECT_EQ(OdGeVector3d(0, 1, 0), derivatives[0]);   // the segment that starts there
    // The array still holds one entry from the call above; asking for no derivatives empties it.
    polyline.evalPoint(3.0, 0, derivatives);
    EXPECT_EQ(0u, derivatives.length());
    // No segment starts at the end, so the last one gives the direction, and the second derivative
    // of a straight segment is zero.
    polyline.evalPoint(7.0, 2, derivatives);
    EXPECT_EQ(OdGeVector3d(0, 1, 0), derivatives[0]);
    EXPECT_EQ(OdGeVector3d::kIdentity, derivatives[1]);

    // With the recorder in place the evaluation returns after its report, which makes the origin
    // visible as the result.
    OdGeErrorRecorder recorder;
    EXPECT_EQ(OdGePoint3d::kOrigin, polyline.evalPoint(8.0));
    EXPECT_EQ(std::vector<int>({5}), recorder.reported());
}

TEST(OdGePolyline3dImpl, TheEndOfAPolylineEndingInARepeatedVertexHasADirection)
{
    // The last segment has no length: the end belongs to the last segment that has one.
    const OdGePoint3d points[] = {{0, 0, 0}, {3, 0, 0}, {3, 0, 0}};
    const OdGePolyline3dImpl polyline(3, points);
    OdGeVector3dArray derivatives;
    EXPECT_EQ(OdGePoint3d(3, 0, 0), polyline.evalPoint(3.0, 1, derivatives));
    ASSERT_EQ(1u, derivatives.length());
    EXPECT_EQ(OdGeVector3d(1, 0, 0), derivatives[0]);
}

TEST(OdGePolyline3dImpl, EvaluationInAnyOrderFindsTheSameSegments)
{
    // Unit segments along x with repeated vertices between them; evaluated forwards,
    // backwards and jumping, each answer is what the parameter alone gives.
    OdGePoint3dArray points;
    for (int i = 0; i <= 40; ++i) {
        // The vertices at 3, 10, 17, 24, 31 and 38 are doubled, which adds six segments without a
        // length and leaves the total at 40.
        points.append(OdGePoint3d(i, 0, 0));
        if (i % 7 == 3)
            points.append(OdGePoint3d(i, 0, 0));
    }
    const OdGePolyline3dImpl polyline(points);
    std::vector<double> params;
    for (int k = 0; k <= 160; ++k)
        params.push_back(k * 0.25);
    for (int k = 160; k >= 0; --k)
        params.push_back(k * 0.25);
    // 37 and 161 have no common factor, so every parameter comes up once, mostly 9.25 away from
    // the one before. That is too far for the remembered segment or its neighbour and forces the
    // bisection.
    for (int k = 0; k <= 160; ++k)
        params.push_back(((k * 37) % 161) * 0.25);
    OdGeVector3dArray derivatives;
    for (double param : params) {
        SCOPED_TRACE(param);
        EXPECT_EQ(OdGePoint3d(param, 0, 0), polyline.evalPoint(param));
        // The two evaluations keep separate hints, so both are exercised for each parameter. At a
        // doubled vertex this one must skip the segment without a length, or there would be no
        // direction.
        EXPECT_EQ(OdGePoint3d(param, 0, 0), polyline.evalPoint(param, 1, derivatives));
        EXPECT_EQ(OdGeVector3d(1, 0, 0), derivatives[0]);
    }
}

TEST(OdGePolyline3dImpl, ParametersAndMeasures)
{
    const OdGePolyline3dImpl polyline = corner();
    // The nearest point is (3,2,0) on the second side, at 3 + 2.
    EXPECT_EQ(5.0, polyline.paramOf(OdGePoint3d(3, 2, 5)));
    EXPECT_EQ(4.0, polyline.length(2.0, 6.0));
    // The result may lie outside the range; it is not clamped.
    EXPECT_EQ(-2.0, polyline.paramAtLength(2.0, 4.0, false));
    EXPECT_EQ(7.0, polyline.length());
    EXPECT_OD_ERROR(polyline.length(6.0, 2.0), eInvalidInput);
    double period = 0.0;
    EXPECT_FALSE(polyline.isPeriodic(period));
    OdGePoint3d end;
    EXPECT_TRUE(polyline.hasEndPoint(end));
    EXPECT_EQ(OdGePoint3d(3, 4, 0), end);
    EXPECT_FALSE(OdGePolyline3dImpl().hasStartPoint(end));
    // Without two vertices there is no segment to project onto.
    EXPECT_OD_ERROR(OdGePolyline3dImpl().paramOf(OdGePoint3d::kOrigin), eInvalidIndex);
}

TEST(OdGePolyline3dImpl, SamplesAreTheVerticesInRange)
{
    struct SampleCase {
        const char* name;
        double from;
        double to;
        std::vector<double> params;
    };
    // The third case lists 3 twice because the start lies on a vertex and belongs to both segments
    // that meet there.
    const SampleCase cases[] = {
        {"whole", 0.0, 7.0, {0.0, 3.0, 7.0}},
        {"inside", 1.0, 5.0, {1.0, 3.0, 5.0}},
        {"from a vertex", 3.0, 7.0, {3.0, 3.0, 7.0}},
    };
    const OdGePolyline3dImpl polyline = corner();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OdGePoint3dArray points;
        OdGeDoubleArray params;
        polyline.appendSamplePoints(c.from, c.to, 0.1, points, &params);
        ASSERT_EQ(c.params.size(), params.length());
        for (unsigned i = 0; i < params.length(); ++i) {
            EXPECT_EQ(c.params[i], params[i]);
            EXPECT_EQ(polyline.evalPoint(c.params[i]), points[i]);
        }
    }
    OdGePoint3dArray points;
    // The empty range ends at 0, which is before 1, so the method asks for a last vertex that does
    // not exist.
    EXPECT_OD_ERROR(OdGePolyline3dImpl().appendSamplePoints(0.0, 1.0, 0.1, points), eInvalidIndex);
}

TEST(OdGePolyline3dImpl, PlanesLinesAndAreas)
{
    const OdGePolyline3dImpl closed = square();
    OdGePlaneImpl plane;
    EXPECT_TRUE(closed.isPlanar(plane));
    EXPECT_EQ(OdGeVector3d(0, 0, 1), plane.normal());
    double value = 0.0;
    // Equal parameters ask for the whole polygon.
    EXPECT_TRUE(closed.area(0.0, 0.0, value));
    EXPECT_DOUBLE_EQ(1.0, value);
    // The outline runs (0.5,0,0), (1,0,0), (1,1,0), (0.5,1,0): half of the square. Swapping the
    // parameters below must not change it.
    EXPECT_TRUE(closed.area(0.5, 2.5, value));
    EXPECT_DOUBLE_EQ(0.5, value);
    EXPECT_TRUE(closed.area(2.5, 0.5, value));
    EXPECT_DOUBLE_EQ(0.5, value);
    OdGeLine3dImpl line;
    // The trial line goes through the first two vertices, and (1,1,0) is off it.
    EXPECT_FALSE(closed.isLinear(line));   // closed: no error for the coinciding ends

    // Points on one line fix no single plane, so the test asks only that the plane contains the
    // line and that its normal is across it.
    const OdGePoint3d straight[] = {{0, 0, 0}, {1, 1, 0}, {3, 3, 0}};
    const OdGePolyline3dImpl collinear(3, straight);
    EXPECT_TRUE(collinear.isPlanar(plane));
    EXPECT_TRUE(plane.isOn(OdGePoint3d(2, 2, 0)));
    EXPECT_TRUE(plane.normal().isPerpendicularTo(OdGeVector3d(1, 1, 0)));
    EXPECT_TRUE(collinear.isLinear(line));
    EXPECT_TRUE(line.isOn(OdGePoint3d(5, 5, 0)));

    // The longest partial sum of the edge products is (1,0,1), and the vertex (1,0,0) is off the
    // plane with that normal through the origin.
    const OdGePoint3d bent[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 2, 2}};
    EXPECT_FALSE(OdGePolyline3dImpl(5, bent).isPlanar(plane));
    EXPECT_FALSE(OdGePolyline3dImpl(5, bent).area(0.0, 0.0, value));

    const OdGeBoundBlock3dImpl box = corner().orthoBoundBlock();
    EXPECT_EQ(OdGePoint3d(0, 0, 0), box.minPoint());
    EXPECT_EQ(OdGePoint3d(3, 4, 0), box.maxPoint());
    EXPECT_OD_ERROR(OdGePolyline3dImpl().orthoBoundBlock(), eInvalidIndex);
}

TEST(OdGePolyline3dImpl, VerticesAndEquality)
{
    OdGePolyline3dImpl polyline = corner();
    EXPECT_EQ(3, polyline.numFitPoints());
    EXPECT_EQ(OdGePoint3d(3, 4, 0), polyline.fitPointAt(2));
    // The first index past the end; reading goes straight to the exception, without the report
    // that writing makes.
    EXPECT_OD_ERROR(polyline.fitPointAt(3), eInvalidIndex);
    // Without a recorder the report itself ends the call, so its code is seen instead of that of
    // the exception.
    EXPECT_OD_ERROR(polyline.setFitPointAt(-1, OdGePoint3d::kOrigin), eInvalidInput);
    {
        // Here the report is collected and the call goes on to its own exception.
        OdGeErrorRecorder recorder;
        EXPECT_OD_ERROR(polyline.setFitPointAt(3, OdGePoint3d::kOrigin), eInvalidIndex);
    }
    const OdGePolyline3dImpl original = polyline;   // shares the vertices until one side writes
    // The second side shrinks from 4 to 1, so the range must end at 3 + 1 = 4, while the copy made
    // before keeps its old vertex.
    polyline.setFitPointAt(2, OdGePoint3d(3, 1, 0));
    OdGeInterval range;
    polyline.getInterval(range);
    EXPECT_EQ(4.0, range.upperBound());
    EXPECT_EQ(OdGePoint3d(3, 4, 0), original.fitPointAt(2));
    EXPECT_FALSE(polyline.isEqualTo(original));
    std::unique_ptr<OdGeEntity3dImpl> copy(original.copy());
    EXPECT_TRUE(copy->isEqualTo(original));
    EXPECT_TRUE(OdGePolyline3dImpl().isEqualTo(OdGePolyline3dImpl()));

    // The class derives from the spline entity but does not answer to that type.
    EXPECT_FALSE(polyline.isKindOf(OdGe::kSplineEnt3d));
    EXPECT_TRUE(polyline.isKindOf(OdGe::kCurve3d));
    EXPECT_GE_NOT_IMPLEMENTED(polyline.translateBy(OdGeVector3d::kXAxis), "OdGeEntity3dImpl::transformBy",
                              "kPolyline3d");
    EXPECT_GE_NOT_IMPLEMENTED(polyline.degree(), "OdGeSplineEnt3dImpl::degree", "kPolyline3d");
}

TEST(OdGePolyline3dImpl, ApproximatingACurve)
{
    const GeTestArc3d arc(0.0, kPi);
    const OdGePolyline3dImpl approximation(arc, 1e-3);
    EXPECT_GT(approximation.numFitPoints(), 3);
    EXPECT_EQ(OdGePoint3d(1, 0, 0), approximation.fitPointAt(0));
    OdGeErrorRecorder recorder;
    // A line has no bounded interval to sample. The recorder lets the constructor finish, so the
    // empty result can be inspected.
    const OdGePolyline3dImpl empty(OdGeLine3dImpl(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis), 1e-3);
    EXPECT_EQ(0, empty.numFitPoints());
    EXPECT_EQ(std::vector<int>({5}), recorder.reported());
}

TEST(OdGeCurve3dImpl, MeasuresThroughAPolylineApproximation)
{
    // The curve's own geometry is not used for these answers; they come from its sampled vertices,
    // hence the tolerances below.
    const GeTestArc3d half(0.0, kPi);
    OdGePlaneImpl plane;
    EXPECT_TRUE(half.isPlanar(plane));
    EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d::kZAxis));
    OdGeLine3dImpl line;
    EXPECT_FALSE(half.isLinear(line));
    const OdGeBoundBlock3dImpl box = half.orthoBoundBlock();
    EXPECT_POINT3D_NEAR(OdGePoint3d(-1, 0, 0), box.minPoint(), 1e-12);
    EXPECT_NEAR(1.0, box.maxPoint().y, 1e-9);
    double value = 0.0;
    EXPECT_TRUE(half.area(0.0, kPi, value, OdGeTol(1e-6, 1e-6)));
    // The chords lie inside the arc, so the polygon falls slightly short of the true area.
    EXPECT_NEAR(kPi / 2, value, 1e-4);   // the half disc between the arc and its chord

    // An arc's planarity and coplanarity with another arc of the same circle.
    const OdGeCircArc3dImpl other(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 4.0, 5.0);
    EXPECT_TRUE(half.isCoplanarWith(other, plane));
}

TEST(OdGePolyline3d, PublicPolyline)
{
    OdArray<OdGePoint3d> points;
    points.append(OdGePoint3d(0, 0, 0));
    points.append(OdGePoint3d(2, 0, 0));
    OdGePolyline3d polyline(points);
    EXPECT_EQ(2, polyline.numPoints());
    EXPECT_EQ(OdGePoint3d(2, 0, 0), polyline.vertexAt(1));
    // Kept to show that assignment copies into the existing implementation object and does not
    // replace it.
    const OdGeEntity3dImpl* impl = polyline.impl();
    const OdGePoint3d three[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    polyline = OdGePolyline3d(3, three);
    EXPECT_EQ(impl, polyline.impl());
    EXPECT_EQ(2.0, polyline.lengthOfWhole());
    // A straight segment needs only its two ends, however coarse the tolerance.
    const OdGePolyline3d ofSegment(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 5, 0)), 0.1);
    EXPECT_EQ(2, ofSegment.numPoints());
    EXPECT_GE_NOT_IMPLEMENTED(ofSegment.numControlPoints(), "OdGeSplineEnt3dImpl::numControlPoints", "kPolyline3d");
}
