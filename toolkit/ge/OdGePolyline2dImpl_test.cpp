/*
 * Checks 2D polylines built from literal vertices and bulges, both through the curve class and
 * through the free functions that measure and cut plain vertex arrays. Many cases use an open L of
 * length 2 or a closed unit square of length 4, so that expected parameters can be worked out by
 * hand. A bulge of 1 on a unit chord gives a half circle of radius 0.5 and length pi/2, from which
 * the arc values follow. Errors are checked in two ways: a macro expects a reported code, and a
 * recorder collects codes while the fallback results are compared.
 */
#include "ge/OdGeLine2d.h"
#include "ge/OdGeLine2dImpl.h"
#include "ge/OdGeLineSeg2dImpl.h"
#include "ge/OdGePolyline2dImpl.h"
#include "ge/OdGePolyline2dRanges.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <cmath>
#include <initializer_list>
#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;

OdGePoint2dArray points(std::initializer_list<OdGePoint2d> list)
{
    OdGePoint2dArray result;
    for (const OdGePoint2d& p : list)
        result.append(p);
    return result;
}

OdGeDoubleArray doubles(std::initializer_list<double> list)
{
    OdGeDoubleArray result;
    for (double d : list)
        result.append(d);
    return result;
}

// The open L (0,0), (1,0), (1,1).
OdGePolyline2dImpl lShape(const OdGeDoubleArray& bulges = OdGeDoubleArray())
{
    // Both segments have length 1, so parameter 1 is the corner and 2 the end; with no bulges
    // given they are straight.
    return OdGePolyline2dImpl(points({{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}}), bulges);
}

// The unit square with its first vertex repeated at the end.
OdGePolyline2dImpl closedSquare()
{
    return OdGePolyline2dImpl(points({{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}, {0.0, 0.0}}));
}
}  // namespace

TEST(OdGePolyline2dImpl, IntervalEvalAndParamOf)
{
    const OdGePolyline2dImpl polyline = lShape();
    OdGeInterval range;
    polyline.getInterval(range);
    EXPECT_TRUE(range.isBounded());
    EXPECT_EQ(0.0, range.lowerBound());
    EXPECT_DOUBLE_EQ(2.0, range.upperBound());
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.5), polyline.evalPoint(1.5), 1e-15);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.25, 0.0), polyline.evalPoint(0.25), 1e-15);
    // The first segment contributes 1 and the point lies 0.25 up the second, hence 1.25.
    EXPECT_DOUBLE_EQ(1.25, polyline.paramOf(OdGePoint2d(1.0, 0.25)));
    EXPECT_DOUBLE_EQ(2.0, polyline.paramOf(OdGePoint2d(1.0, 1.0)));
    EXPECT_DOUBLE_EQ(2.0, polyline.length());
    EXPECT_DOUBLE_EQ(0.0, polyline.startParam());
    EXPECT_DOUBLE_EQ(2.0, polyline.endParam());
}

TEST(OdGePolyline2dImpl, ParametersOutsideTheIntervalReportInvalidInput)
{
    const OdGePolyline2dImpl polyline = lShape();
    EXPECT_OD_ERROR(polyline.evalPoint(2.5), 5);
    EXPECT_OD_ERROR(polyline.evalPoint(-0.5), 5);
    EXPECT_OD_ERROR(polyline.paramOf(OdGePoint2d(5.0, 5.0)), 5);
    // The recorder is created only after the macro checks, so it holds just the codes of the three
    // calls below, whose fallback values are compared at the same time.
    OdGeErrorRecorder handler;
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 1.0), polyline.evalPoint(2.5), 0.0);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 0.0), polyline.evalPoint(-0.5), 0.0);
    EXPECT_DOUBLE_EQ(2.0, polyline.paramOf(OdGePoint2d(5.0, 5.0)));
    EXPECT_EQ((std::vector<int>{5, 5, 5}), handler.reported());
}

TEST(OdGePolyline2dImpl, BulgedSegment)
{
    // Only the first segment has a bulge; the second has no entry and stays straight. Sweep 4 *
    // atan(1) = pi on radius 0.5 gives length pi/2, so the whole polyline measures pi/2 + 1.
    const OdGePolyline2dImpl polyline = lShape(doubles({1.0}));
    OdGeInterval range;
    polyline.getInterval(range);
    EXPECT_NEAR(kPi / 2.0 + 1.0, range.upperBound(), 1e-15);
    // The half circle of radius 0.5 runs below its chord.
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, -0.5), polyline.evalPoint(kPi / 4.0), 1e-12);
    // The lowest point of the arc is half of its length along, at pi/4. A point on the straight
    // segment adds the full arc length pi/2 before its own 0.5.
    EXPECT_NEAR(kPi / 4.0, polyline.paramOf(OdGePoint2d(0.5, -0.5)), 1e-12);
    EXPECT_NEAR(kPi / 2.0 + 0.5, polyline.paramOf(OdGePoint2d(1.0, 0.5)), 1e-12);
}

TEST(OdGePolyline2dImpl, ClosedPolylineWrapsAround)
{
    const OdGePolyline2dImpl square = closedSquare();
    EXPECT_TRUE(square.isClosed());
    // The perimeter is 4, so 5.0 wraps to 1.0, the second corner.
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), square.evalPoint(5.0), 1e-12);
    // A thousand full turns drop out and leave 1.5. The tolerance is wider here because
    // subtracting a large multiple of the perimeter costs digits.
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.5), square.evalPoint(4.0 * 1000.0 + 1.5), 1e-9);
}

TEST(OdGePolyline2dImpl, EqualConsecutiveVerticesAddNothing)
{
    // The bulge of 1 belongs to the segment between the two equal vertices, where no arc can be
    // formed. It must neither add length nor shift the parameters after it, so 1.5 still lies
    // halfway up the last segment.
    const OdGePolyline2dImpl polyline(points({{0.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}}), doubles({0.0, 1.0}));
    OdGeInterval range;
    polyline.getInterval(range);
    EXPECT_DOUBLE_EQ(2.0, range.upperBound());
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.5), polyline.evalPoint(1.5), 1e-15);
}

TEST(OdGePolyline2dImpl, EmptyPolyline)
{
    const OdGePolyline2dImpl empty;
    // With no vertices there is no start or end to compare, and the polyline counts as closed. The
    // queries that return a flag fail quietly, while those that must return a point report code
    // 28.
    EXPECT_TRUE(empty.isClosed());
    OdGePoint2d point;
    EXPECT_FALSE(empty.hasStartPoint(point));
    EXPECT_FALSE(empty.hasEndPoint(point));
    EXPECT_EQ(0.0, empty.startParam());
    EXPECT_OD_ERROR(empty.endPoint(), 28);
    EXPECT_OD_ERROR(empty.vertexAt(0), 28);
    OdGePoint2dArray samples;
    // Sampling an empty polyline must return without touching a vertex, since the range 0 to 0
    // would otherwise ask for the whole curve.
    empty.getSamplePoints(0.0, 0.0, 0.0, samples);
    EXPECT_EQ(0u, samples.length());
}

TEST(OdGePolyline2dImpl, VerticesAndSharing)
{
    OdGePolyline2dImpl polyline = lShape();
    // The copy is taken before the write below, so both objects share their arrays at first and
    // setVertexAt has to separate them.
    const OdGePolyline2dImpl copy(polyline);
    EXPECT_EQ(3, polyline.numVertices());
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 1.0), polyline.vertexAt(2), 0.0);
    EXPECT_OD_ERROR(polyline.vertexAt(3), 28);
    polyline.setVertexAt(2, OdGePoint2d(2.0, 2.0));
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0, 2.0), polyline.vertexAt(2), 0.0);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 1.0), copy.vertexAt(2), 0.0);  // the copy keeps its own
    // Writing outside the range reports code 5, unlike reading, which reports 28. The index is
    // signed, so both sides of the range are tried.
    EXPECT_OD_ERROR(polyline.setVertexAt(3, OdGePoint2d()), 5);
    EXPECT_OD_ERROR(polyline.setVertexAt(-1, OdGePoint2d()), 5);
    EXPECT_FALSE(polyline.isEqualTo(copy));
    std::unique_ptr<OdGeEntity2dImpl> clone(copy.copy());
    EXPECT_TRUE(clone->isEqualTo(copy));
    EXPECT_TRUE(clone->isKindOf(OdGe::kSplineEnt2d));
}

TEST(OdGePolyline2dImpl, MirroringNegatesEveryBulge)
{
    OdGePolyline2dImpl polyline = lShape(doubles({1.0, -0.5}));
    // Mirroring in the y axis turns x into -x and swaps the turning direction, so the bulges 1 and
    // -0.5 become -1 and 0.5. Without the sign change the arcs would lie on the wrong side of
    // their chords.
    polyline.mirror(OdGeLine2d(OdGePoint2d(), OdGeVector2d(0.0, 1.0)));
    EXPECT_TRUE(
        polyline.isEqualTo(OdGePolyline2dImpl(points({{0.0, 0.0}, {-1.0, 0.0}, {-1.0, 1.0}}), doubles({-1.0, 0.5}))));
    // A translation applied after the reflection moves the start from (0,0) to (1,0).
    polyline.translateBy(OdGeVector2d(1.0, 0.0));
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), polyline.startPoint(), 1e-15);
}

TEST(OdGePolyline2dImpl, FromACurve)
{
    const OdGeLineSeg2dImpl segment(OdGePoint2d(0.0, 0.0), OdGePoint2d(3.0, 4.0));
    const OdGePolyline2dImpl polyline(segment, 0.01);
    // A straight segment needs only its two ends whatever the tolerance. The assertion stops the
    // test here if the count differs, before the end point is read.
    ASSERT_EQ(2, polyline.numVertices());
    EXPECT_POINT2D_NEAR(OdGePoint2d(3.0, 4.0), polyline.endPoint(), 0.0);
    int count = 0;
    EXPECT_TRUE(segment.approximatedTest(count));
    EXPECT_EQ(2, count);
    // The count is written even when the answer is false: an arc makes the polyline inexact as its
    // own approximation, but it still has three vertices.
    EXPECT_FALSE(lShape(doubles({1.0})).approximatedTest(count));
    EXPECT_EQ(3, count);

    // An unbounded curve gives no polyline.
    const OdGeLine2dImpl line(OdGePoint2d(), OdGeVector2d(1.0, 0.0));
    EXPECT_OD_ERROR(OdGePolyline2dImpl(line, 0.01), 5);
    // With the recorder in place the constructor's error does not end the test, so the resulting
    // object can be inspected and found empty.
    OdGeErrorRecorder handler;
    EXPECT_EQ(0, OdGePolyline2dImpl(line, 0.01).numVertices());
}

// One sampling request and its expected result. The two vectors run in parallel, one parameter per
// point; empty vectors mean that the range yields no samples.
struct SampleCase {
    const char* name;
    double from;
    double to;
    std::vector<OdGePoint2d> points;
    std::vector<double> params;
};

// A range of 0 to 0 stands for the whole polyline. Corners strictly inside a range appear between
// its two ends, and an end that falls on a corner is listed once. A range that is reversed or runs
// beyond the length gives nothing instead of being clamped.
const SampleCase kLSamples[] = {
    {"whole", 0.0, 0.0, {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}}, {0.0, 1.0, 2.0}},
    {"whole, given as its bounds", 0.0, 2.0, {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}}, {0.0, 1.0, 2.0}},
    {"across the corner", 0.5, 1.5, {{0.5, 0.0}, {1.0, 0.0}, {1.0, 0.5}}, {0.5, 1.0, 1.5}},
    {"ending on a vertex", 0.5, 1.0, {{0.5, 0.0}, {1.0, 0.0}}, {0.5, 1.0}},
    {"within one segment", 1.25, 1.75, {{1.0, 0.25}, {1.0, 0.75}}, {1.25, 1.75}},
    {"beyond the end", 0.5, 3.0, {}, {}},
    {"reversed", 1.5, 0.5, {}, {}},
};

TEST(OdGePolyline2dImpl, SampleRanges)
{
    const OdGePolyline2dImpl polyline = lShape();
    for (const auto& c : kLSamples) {
        SCOPED_TRACE(c.name);
        OdGePoint2dArray samples;
        OdGeDoubleArray params;
        polyline.getSamplePoints(c.from, c.to, 0.0, samples, params);
        // These must be assertions, because the loop below indexes the expected vectors by the
        // number of samples returned.
        ASSERT_EQ(c.points.size(), samples.length());
        ASSERT_EQ(c.params.size(), params.length());
        for (unsigned i = 0; i < samples.length(); ++i) {
            EXPECT_POINT2D_NEAR(c.points[i], samples[i], 1e-15);
            EXPECT_NEAR(c.params[i], params[i], 1e-15);
        }
        // The same points without parameters.
        polyline.getSamplePoints(c.from, c.to, 0.0, samples);
        // The array still held the points of the first call, so an equal count shows that
        // getSamplePoints replaces the contents and does not add to them.
        EXPECT_EQ(c.points.size(), samples.length());
    }
}

TEST(OdGePolyline2dImpl, SampleBulgedSegments)
{
    const OdGePolyline2dImpl polyline = lShape(doubles({1.0}));
    OdGePoint2dArray samples;
    OdGeDoubleArray params;
    polyline.getSamplePoints(0.0, 0.0, 0.0, samples, params);
    // A half circle in steps of pi/16, then the straight segment.
    ASSERT_EQ(18u, samples.length());
    // 16 steps over the half circle give 17 points, and the straight segment adds only its far
    // end, making 18. Index 16 is therefore the joint at pi/2 and index 17 the last vertex.
    ASSERT_EQ(18u, params.length());
    for (unsigned i = 0; i < samples.length(); ++i)
        EXPECT_POINT2D_NEAR(polyline.evalPoint(params[i]), samples[i], 1e-12);
    EXPECT_NEAR(kPi / 2.0, params[16], 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 1.0), samples[17], 1e-15);

    // A part of the arc: parameters are lengths along the polyline.
    // (A quarter of the half circle, in steps of pi/16 of its angle.)
    polyline.getSamplePoints(kPi / 8.0, kPi / 4.0, 0.0, samples, params);
    // On radius 0.5 the lengths pi/8 and pi/4 are the angles pi/4 and pi/2. The part spans pi/4,
    // that is four steps of pi/16 and five points.
    ASSERT_EQ(5u, samples.length());
    EXPECT_NEAR(kPi / 8.0, params[0], 1e-12);
    EXPECT_NEAR(kPi / 4.0, params[4], 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, -0.5), samples[4], 1e-12);
    for (unsigned i = 0; i < samples.length(); ++i)
        EXPECT_POINT2D_NEAR(polyline.evalPoint(params[i]), samples[i], 1e-12);

    // A clockwise bulge samples the same way.
    const OdGePolyline2dImpl clockwise = lShape(doubles({-1.0}));
    clockwise.getSamplePoints(0.0, kPi / 4.0, 0.0, samples, params);
    // Length pi/4 is an angle of pi/2, so eight steps and nine points. The arc now runs above its
    // chord and reaches (0.5, 0.5), while parameters still increase, by 0.5 * pi/16 = pi/32 a
    // step.
    ASSERT_EQ(9u, samples.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, 0.5), samples[8], 1e-12);
    EXPECT_NEAR(kPi / 4.0, params[8], 1e-12);
    EXPECT_NEAR(kPi / 32.0, params[1], 1e-12);
}

TEST(OdGePolyline2dImpl, SampleClosedPolylineEndsExactlyOnItsStart)
{
    OdGePoint2dArray samples;
    samples.append(OdGePoint2d(7.0, 7.0));  // earlier contents stay as they are
    closedSquare().appendSamplePoints(0.0, 0.0, 0.0, samples);
    // One earlier point plus the five vertices of the square, the repeated first one included. The
    // zero tolerance below demands that the last sample is the start itself, with no rounding left
    // from summing lengths.
    ASSERT_EQ(6u, samples.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(7.0, 7.0), samples[0], 0.0);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 0.0), samples[5], 0.0);
}

TEST(OdGePolyline2dImpl, LengthAndParamAtLength)
{
    const OdGePolyline2dImpl polyline = lShape();
    EXPECT_DOUBLE_EQ(1.0, polyline.length(0.5, 1.5));
    EXPECT_DOUBLE_EQ(0.0, polyline.length(1.0, 1.0));
    // The flag chooses the direction: true moves forward, so 0.5 plus 1.0 gives 1.5, and false
    // moves back, so 1.5 less 1.25 gives 0.25.
    EXPECT_NEAR(1.5, polyline.paramAtLength(0.5, 1.0, true), 1e-15);
    EXPECT_NEAR(0.5, polyline.paramAtLength(0.5, 0.0, true), 1e-15);
    // A forward move longer than what remains stops at the end, 2.0. A backward move past the
    // start reports code 5 instead and gives 0.
    EXPECT_NEAR(2.0, polyline.paramAtLength(0.5, 5.0, true), 1e-15);
    EXPECT_NEAR(2.0, polyline.paramAtLength(2.0, 1.0, true), 1e-15);
    EXPECT_NEAR(0.25, polyline.paramAtLength(1.5, 1.25, false), 1e-15);
    EXPECT_OD_ERROR(polyline.paramAtLength(1.5, 5.0, false), 5);
    EXPECT_OD_ERROR(polyline.paramAtLength(0.0, 1.0, false), 5);
    OdGeErrorRecorder handler;
    EXPECT_EQ(0.0, polyline.paramAtLength(1.5, 5.0, false));
    EXPECT_EQ((std::vector<int>{5}), handler.reported());
}

TEST(OdGePolyline2dImpl, SampleByCount)
{
    OdGePoint2dArray samples;
    lShape().getSamplePoints(5, samples);
    ASSERT_EQ(5u, samples.length());
    // Five samples divide length 2 into four steps of 0.5, so index 1 is the middle of the first
    // segment.
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, 0.0), samples[1], 1e-15);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 1.0), samples[4], 1e-15);
    closedSquare().getSamplePoints(2, samples);
    ASSERT_EQ(1u, samples.length());  // closed: the end would repeat the start
    lShape().getSamplePoints(1, samples);
    // A single sample cannot cover both ends of an open polyline, so a count of 1 gives none and
    // clears the earlier contents.
    EXPECT_EQ(0u, samples.length());
}

// One area request: a range of 0 to 0 takes the whole polyline, and the expected area is unsigned
// whichever way the vertices turn.
struct AreaCase {
    const char* name;
    std::vector<OdGePoint2d> vertices;
    std::vector<double> bulges;
    double from;
    double to;
    double area;
};

const AreaCase kAreas[] = {
    {"closed square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, {}, 0.0, 0.0, 1.0},
    {"closed square, clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, {}, 0.0, 4.0, 1.0},
    {"half-circle bulge closed along its chord", {{0, 0}, {1, 0}, {0, 0}}, {1.0}, 0.0, 0.0, kPi / 8.0},
    {"half-circle bulge, two vertices", {{0, 0}, {1, 0}}, {1.0}, 0.0, 0.0, kPi / 8.0},
    {"straight part of an L", {{0, 0}, {1, 0}, {1, 1}}, {}, 0.0, 1.0, 0.0},
    {"L closed along its chord", {{0, 0}, {1, 0}, {1, 1}}, {}, 0.0, 2.0, 0.5},
    {"part of an L", {{0, 0}, {1, 0}, {1, 1}}, {}, 0.5, 2.0, 0.25},
    {"quarter of a half-circle bulge",
     {{0, 0}, {1, 0}},
     {1.0},
     0.0,
     kPi / 8.0,
     (kPi / 4.0 - std::sin(kPi / 4.0)) / 8.0},
    {"a bulge and a straight piece",
     {{0, 0}, {1, 0}, {1, 1}},
     {1.0},
     kPi / 4.0,
     kPi / 2.0 + 1.0,
     (kPi / 2.0 - 1.0) / 8.0 + 0.25},
};

TEST(OdGePolyline2dImpl, Area)
{
    for (const auto& c : kAreas) {
        SCOPED_TRACE(c.name);
        OdGePoint2dArray vertices;
        for (const auto& p : c.vertices)
            vertices.append(p);
        OdGeDoubleArray bulges;
        for (double b : c.bulges)
            bulges.append(b);
        const OdGePolyline2dImpl polyline(vertices, bulges);
        // No area can be negative, so this start value exposes a call that succeeds without
        // writing its result.
        double value = -1.0;
        EXPECT_TRUE(polyline.area(c.from, c.to, value));
        EXPECT_NEAR(c.area, value, 1e-12);
    }
}

TEST(OdGePolyline2dImpl, AreaOfAnEmptyPartFails)
{
    double value = -1.0;
    // Parameter 2.0 is already the end of the L, so nothing remains beyond it; the second range is
    // reversed. polylineExtractRange refuses the same two kinds of range.
    EXPECT_FALSE(lShape().area(2.0, 2.5, value));
    EXPECT_FALSE(lShape().area(1.5, 0.5, value));
}

TEST(OdGePolyline2dRanges, ExtractRange)
{
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    const OdGePoint2dArray l = points({{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}});
    ASSERT_TRUE(polylineExtractRange(l, OdGeDoubleArray(), 0.5, 1.5, vertices, bulges));
    ASSERT_EQ(3u, vertices.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, 0.0), vertices[0], 1e-15);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), vertices[1], 1e-15);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.5), vertices[2], 1e-15);
    // An all-straight result carries no bulges at all, not a row of zeros.
    EXPECT_EQ(0u, bulges.length());

    // Half of a half-circle bulge is a quarter circle: bulge tan(pi/8).
    ASSERT_TRUE(
        polylineExtractRange(points({{0.0, 0.0}, {1.0, 0.0}}), doubles({1.0}), 0.0, kPi / 4.0, vertices, bulges));
    ASSERT_EQ(2u, vertices.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, -0.5), vertices[1], 1e-12);
    // Bulges come one per output vertex, so the last entry belongs to no segment of the piece and
    // is zero.
    ASSERT_EQ(2u, bulges.length());
    EXPECT_NEAR(std::tan(kPi / 8.0), bulges[0], 1e-12);

    // Pieces of a bulged segment at both ends keep their share of the arc.
    ASSERT_TRUE(polylineExtractRange(points({{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}), doubles({0.0, -1.0}),
                                     0.5, 1.0 + kPi / 4.0, vertices, bulges));
    // The lengths at the vertices are 1, 1 + pi/2 and 2 + pi/2. The range starts halfway along the
    // first segment and stops halfway along the clockwise arc from (1,0) to (1,1), which passes
    // (0.5, 0.5).
    ASSERT_EQ(3u, vertices.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, 0.5), vertices[2], 1e-12);
    ASSERT_EQ(3u, bulges.length());
    EXPECT_NEAR(0.0, bulges[0], 1e-15);
    EXPECT_NEAR(-std::tan(kPi / 8.0), bulges[1], 1e-12);
    EXPECT_EQ(0.0, bulges[2]);

    // Refused in turn: a start before the first vertex, a start at the total length, and a single
    // vertex, which has no segment.
    EXPECT_FALSE(polylineExtractRange(l, OdGeDoubleArray(), -1.0, 1.0, vertices, bulges));
    EXPECT_FALSE(polylineExtractRange(l, OdGeDoubleArray(), 2.0, 2.0, vertices, bulges));
    EXPECT_FALSE(polylineExtractRange(points({{0.0, 0.0}}), OdGeDoubleArray(), 0.0, 1.0, vertices, bulges));
    // An end just beyond the total is clamped.
    EXPECT_TRUE(polylineExtractRange(l, OdGeDoubleArray(), 1.5, 2.0 + 5e-11, vertices, bulges));
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 1.0), vertices.last(), 1e-15);
}

TEST(OdGePolyline2dRanges, CumulativeLengthsAndBulgeArea)
{
    OdGeDoubleArray lengths;
    polylineCumulativeLengths(points({{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}}), doubles({1.0}), lengths);
    // One entry per segment, not per vertex; an entry is the length up to the far end of its
    // segment.
    ASSERT_EQ(2u, lengths.length());
    EXPECT_NEAR(kPi / 2.0, lengths[0], 1e-15);
    EXPECT_NEAR(kPi / 2.0 + 1.0, lengths[1], 1e-15);
    polylineCumulativeLengths(OdGePoint2dArray(), OdGeDoubleArray(), lengths);
    // An empty input also has to clear the two values left from the call above.
    EXPECT_EQ(0u, lengths.length());

    // The area needs no repeated first vertex, as the last vertex is joined to the first. Its sign
    // follows the direction: positive counterclockwise, negative clockwise.
    EXPECT_NEAR(1.0, polylineBulgeArea(points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), OdGeDoubleArray()), 1e-15);
    EXPECT_NEAR(-1.0, polylineBulgeArea(points({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), OdGeDoubleArray()), 1e-15);
    // A positive bulge on an edge of a counterclockwise square bulges outwards.
    EXPECT_NEAR(1.0 + kPi / 8.0, polylineBulgeArea(points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), doubles({1.0})), 1e-12);
    EXPECT_EQ(0.0, polylineBulgeArea(points({{0, 0}}), OdGeDoubleArray()));
}

TEST(OdGePolyline2dImpl, UnsupportedOperations)
{
    OdGePolyline2dImpl polyline = lShape();
    // The expected texts name the base class and method that raise the error, together with the
    // polyline's own type. For closestPointTo the method named is getClosestPointTo.
    EXPECT_GE_NOT_IMPLEMENTED(polyline.reverseParam(), "OdGeCurve2dImpl::reverseParam", "kPolyline2d");
    EXPECT_GE_NOT_IMPLEMENTED(polyline.degree(), "OdGeSplineEnt2dImpl::degree", "kPolyline2d");
    EXPECT_GE_NOT_IMPLEMENTED(polyline.setInterval(), "OdGeCurve2dImpl::setInterval", "kPolyline2d");
    EXPECT_GE_NOT_IMPLEMENTED(polyline.boundBlock(), "OdGeCurve2dImpl::boundBlock", "kPolyline2d");
    EXPECT_GE_NOT_IMPLEMENTED(polyline.closestPointTo(OdGePoint2d()), "OdGeCurve2dImpl::getClosestPointTo",
                              "kPolyline2d");
    EXPECT_GE_NOT_IMPLEMENTED(polyline.knots(), "OdGeSplineEnt2dImpl::knots", "kPolyline2d");
    EXPECT_GE_NOT_IMPLEMENTED(polyline.controlPointAt(0), "OdGeSplineEnt2dImpl::controlPointAt", "kPolyline2d");
}
