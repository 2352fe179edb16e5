/*
 * Checks how circles, arcs, elliptic arcs and NURBS curves are turned into polylines and polygons.
 * Each test sets deviations, and where needed the fill, render mode or draw flags, calls one of
 * the curve methods on a recording simplifier and then reads the recorded calls. The expectations
 * cover sample counts, exact closing, normals, extrusions and the draw flags seen during output.
 * The recording grows with each call, so tests that loop over cases clear it before the next one.
 */
#include "ge/OdGeKnotArray.h"
#include "ge/OdGeNurbCurve3d.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"
#include "gi/testing/SimplifierFixture.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const OdGeVector3d kZ(0, 0, 1);

class CurveTessellation : public ProcSimplifierTest {
protected:
    CurveTessellation()
    {
        setDeviations(0.01);
        node.stops = {"polylineProc", "polygonProc"};
    }
    // What the simplifier drew, without the arc calls the test itself made.
    std::vector<RecordingSimplifier::Output> drawn() const
    {
        std::vector<RecordingSimplifier::Output> result;
        // Compares by name, so it serves only the two arc methods listed; a call recorded under
        // another name would stay in the result.
        for (const auto& o : node.outputs)
            if (o.name != "circularArcProc" && o.name != "ellipArcProc")
                result.push_back(o);
        return result;
    }
    std::vector<std::string> drawnNames() const
    {
        std::vector<std::string> result;
        for (const auto& o : drawn())
            result.push_back(o.name);
        return result;
    }
    // Gives the same value to five deviation types. The curve methods ask for types 0 and 1, so a
    // test need not care which one its curve uses.
    void setDeviations(double value)
    {
        OdArray<double> values;
        for (int i = 0; i < 5; ++i)
            values.append(value);
        node.setDeviation(values);
    }
};

struct CircleCountCase {
    const char* name;
    double radius, deviation;
    // Counts the closing point as well, so 24 samples are 23 chords.
    size_t samples;
};
// An even chord of angle a strays from the circle by r(1 - cos(a/2)). For radius 1, 23 chords
// stray 0.0093, within 0.01, while 22 would stray 0.0102. For radius 10, 223 chords stray 0.00099,
// within 0.001.
const CircleCountCase kCircleCounts[] = {
    {"radius 1, deviation 0.01", 1.0, 0.01, 24},
    {"radius 1, deviation 0.1", 1.0, 0.1, 9},
    {"radius 10, deviation 0.001", 10.0, 0.001, 224},
};

TEST_F(CurveTessellation, CircleByCentreIsSampledByTheDeviationAndClosedExactly)
{
    for (const auto& c : kCircleCounts) {
        SCOPED_TRACE(c.name);
        // The node is shared by the cases, and outputs[0] below has to be the current one.
        node.outputs.clear();
        setDeviations(c.deviation);
        node.circleProc(OdGePoint3d(0.3, 0.7, 0), c.radius, kZ, nullptr);
        ASSERT_EQ(node.names(), std::vector<std::string>{"polylineProc"});
        const auto& out = node.outputs[0];
        EXPECT_EQ(out.points.size(), c.samples);
        // Plain equality is wanted here: the last sample is assigned from the first, and a
        // comparison with a tolerance would not notice if that step were lost.
        EXPECT_EQ(out.points.back().x, out.points.front().x);
        EXPECT_EQ(out.points.back().y, out.points.front().y);
        EXPECT_EQ(out.points.back().z, out.points.front().z);
        ASSERT_TRUE(out.normal);
        EXPECT_EQ(*out.normal, kZ);
    }
}

TEST_F(CurveTessellation, FilledCircleIsAPolygon)
{
    // Fill type 1 makes isFilled() true. At deviation 0.01 the circle has far more than the three
    // samples that a polygon by center needs.
    traits().setFillType(1);
    node.circleProc(OdGePoint3d(0, 0, 0), 1.0, kZ, nullptr);
    EXPECT_EQ(node.names(), std::vector<std::string>{"polygonProc"});
}

TEST_F(CurveTessellation, CollinearPointsBecomeAThreePointPolylineWithTheExtrusion)
{
    const OdGeVector3d extrusion(0, 0, 2);
    node.circleProc(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0), &extrusion);
    // The arc asks for a sector, yet the fallback ignores the type: the result has three points,
    // not a closed outline through a center.
    node.circularArcProc(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0), 1, &extrusion);
    ASSERT_EQ(node.names(), (std::vector<std::string>{"polylineProc", "polylineProc"}));
    for (const auto& out : node.outputs) {
        EXPECT_EQ(out.points.size(), 3u);
        EXPECT_FALSE(out.normal);
        ASSERT_TRUE(out.extrusion);
        EXPECT_EQ(*out.extrusion, extrusion);
        EXPECT_EQ(out.baseMarker, -1);
    }
}

TEST_F(CurveTessellation, CircleThroughThreePointsIsClosed)
{
    node.circleProc(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0), nullptr);
    ASSERT_EQ(node.names(), std::vector<std::string>{"polylineProc"});
    const auto& pts = node.outputs[0].points;
    // The three points span only half of the unit circle. The count equals that of a full circle
    // of radius 1 at deviation 0.01, which shows that the whole turn was sampled.
    EXPECT_EQ(pts.size(), 24u);
    EXPECT_EQ(pts.back().x, pts.front().x);
    EXPECT_EQ(pts.back().y, pts.front().y);
}

TEST_F(CurveTessellation, ArcWhoseRadiusIsWithinTheDeviationIsItsChordForEveryType)
{
    // Radius and deviation are both 0.5, the limit case, since the chord is also used when they
    // are equal.
    setDeviations(0.5);
    for (OdInt32 type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        node.outputs.clear();
        node.circularArcProc(OdGePoint3d(0, 0, 0), 0.5, kZ, OdGeVector3d(1, 0, 0), 1.5707963267948966, type,
                             nullptr);
        ASSERT_EQ(drawnNames(), std::vector<std::string>{"polylineProc"});
        // Copied, because drawn() returns a temporary whose points are gone after the statement.
        const auto pts = drawn()[0].points;
        ASSERT_EQ(pts.size(), 2u);
        EXPECT_TRUE(pts[0].isEqualTo(OdGePoint3d(0.5, 0, 0)));
        EXPECT_TRUE(pts[1].isEqualTo(OdGePoint3d(0, 0.5, 0)));
        EXPECT_FALSE(drawn()[0].normal);
    }
}

TEST_F(CurveTessellation, UnfilledSectorAndChordAreClosedOutlines)
{
    const OdGePoint3d centre(5, 5, 0);
    // The three calls differ only in arcType, so they yield the same samples, and the open arc
    // drawn last gives the count the other two are measured against.
    node.circularArcProc(centre, 2.0, kZ, OdGeVector3d(1, 0, 0), 1.5707963267948966, 1, nullptr);
    node.circularArcProc(centre, 2.0, kZ, OdGeVector3d(1, 0, 0), 1.5707963267948966, 2, nullptr);
    node.circularArcProc(centre, 2.0, kZ, OdGeVector3d(1, 0, 0), 1.5707963267948966, 0, nullptr);
    const auto out = drawn();
    ASSERT_EQ(out.size(), 3u);
    const auto& sector = out[0].points;
    const auto& chord = out[1].points;
    const auto& open = out[2].points;
    // With two samples or fewer the chord would not be closed, and the counts below would not
    // hold.
    ASSERT_GT(open.size(), 2u);
    // The sector: the samples, the centre, the first sample again.
    ASSERT_EQ(sector.size(), open.size() + 2);
    EXPECT_TRUE(sector[open.size()].isEqualTo(centre));
    EXPECT_TRUE(sector.back().isEqualTo(open.front()));
    // The chord: the samples and the first sample again.
    ASSERT_EQ(chord.size(), open.size() + 1);
    EXPECT_TRUE(chord.back().isEqualTo(open.front()));
}

TEST_F(CurveTessellation, ChordOfTwoSamplesStaysOpen)
{
    OdArray<OdGePoint3d> samples;
    samples.append(OdGePoint3d(0, 0, 0));
    samples.append(OdGePoint3d(1, 0, 0));
    // The using declarations take over the constructors and make outputArcSamples callable, so
    // that exactly two samples can be passed without finding an arc that yields them.
    struct Exposer : ProcRecordingSimplifier {
        using ProcRecordingSimplifier::ProcRecordingSimplifier;
        using OdGiGeometrySimplifier::outputArcSamples;
    } exposer(&context);
    exposer.stops = {"polylineProc"};
    exposer.outputArcSamples(samples, OdGePoint3d(0, 5, 0), &kZ, nullptr, 2);
    ASSERT_EQ(exposer.names(), std::vector<std::string>{"polylineProc"});
    EXPECT_EQ(exposer.outputs[0].points.size(), 2u);
}

TEST_F(CurveTessellation, ArcTypeThreeOutputsNothing)
{
    // The radius is well above the deviation; an arc within it would be drawn as its chord
    // whatever the type.
    node.circularArcProc(OdGePoint3d(0, 0, 0), 2.0, kZ, OdGeVector3d(1, 0, 0), 1.0, 3, nullptr);
    node.circularArcProc(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0), 3, nullptr);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(CurveTessellation, ClosedCurveMarkIsAddedWhileTheCurveIsOutput)
{
    giContext.bClosedCurveFill = false;
    setRenderMode(0);
    traits().setDrawFlags(0x4);
    // A circle, an open arc and a full ellipse take the three paths to the mark:
    // outputClosedCircle for the first, outputArcSamples for the others. Even the open arc of type
    // 0 is marked.
    node.circleProc(OdGePoint3d(0, 0, 0), 1.0, kZ, nullptr);
    node.circularArcProc(OdGePoint3d(0, 0, 0), 2.0, kZ, OdGeVector3d(1, 0, 0), 1.0, 0, nullptr);
    node.ellipArcProc(OdGeEllipArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1),
                      nullptr, 0, nullptr);
    ASSERT_EQ(drawn().size(), 3u);
    // The flag set beforehand has to survive beside the added bit, and the bit has to be gone
    // again once the calls return.
    for (const auto& out : drawn())
        EXPECT_EQ(out.drawFlags, 0x4u | 0x2000000u);
    EXPECT_EQ(traits().drawFlags(), 0x4u);

    // With the context filling closed curves itself, the same circle is drawn with its flags
    // unchanged.
    giContext.bClosedCurveFill = true;
    setRenderMode(0);
    node.outputs.clear();
    node.circleProc(OdGePoint3d(0, 0, 0), 1.0, kZ, nullptr);
    EXPECT_EQ(drawn().at(0).drawFlags, 0x4u);
}

TEST_F(CurveTessellation, EllipticArcTakesTheEndOverridesAndDropsADegenerateNormal)
{
    const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1, 0, 3.0);
    // Both points lie far off the ellipse, so they can only come from the overrides.
    const OdGePoint3d ends[2] = {OdGePoint3d(7, 7, 7), OdGePoint3d(8, 8, 8)};
    node.ellipArcProc(arc, ends, 0, nullptr);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0].points.front(), ends[0]);
    EXPECT_EQ(drawn()[0].points.back(), ends[1]);
    ASSERT_TRUE(drawn()[0].normal);

    node.outputs.clear();
    // A minor radius of 0 flattens the ellipse to a line.
    const OdGeEllipArc3d flat(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 0);
    node.ellipArcProc(flat, nullptr, 0, nullptr);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_FALSE(drawn()[0].normal);
}

TEST_F(CurveTessellation, TooFewDeviationValuesThrowAndLeaveTheTraits)
{
    OdArray<double> one;
    // One value serves type 0 only, while an ellipse asks for type 1.
    one.append(0.01);
    node.setDeviation(one);
    giContext.bClosedCurveFill = false;
    setRenderMode(0);
    traits().setDrawFlags(0x4);
    const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1);
    EXPECT_EQ(odErrorCodeOf([&] { node.ellipArcProc(arc, nullptr, 1, nullptr); }), eInvalidIndex);
    EXPECT_EQ(traits().drawFlags(), 0x4u);
    EXPECT_TRUE(drawn().empty());
}

// Builds a cubic with evenly spaced control points on a line; it needs at least four of them.
OdGeNurbCurve3d lineNurbs(const OdGePoint3d& from, const OdGePoint3d& to, int controlPoints)
{
    OdArray<OdGePoint3d> points;
    for (int i = 0; i < controlPoints; ++i)
        points.append(from + (to - from) * (double(i) / (controlPoints - 1)));
    // Four equal knots at each end make the curve start and end at its outer control points. Five
    // control points give 0 0 0 0 1 2 2 2 2, the nine knots that five points and degree 3 require.
    std::vector<double> values(4, 0.0);
    for (int i = 1; i < controlPoints - 3; ++i)
        values.push_back(double(i));
    values.insert(values.end(), 4, double(controlPoints - 3));
    OdGeKnotArray knots;
    knots.set(int(values.size()), values.data(), 1e-9);
    return OdGeNurbCurve3d(3, knots, points, OdArray<double>(), false);
}

// Samples over the same range and by the same call as nurbsProc, so comparing counts tells which
// deviation was used without fixed numbers.
size_t sampleCount(const OdGeNurbCurve3d& curve, double dev)
{
    OdGeInterval range;
    curve.getInterval(range);
    OdArray<OdGePoint3d> samples;
    curve.getSamplePoints(range.lowerBound(), range.upperBound(), dev, samples);
    return samples.size();
}

TEST_F(CurveTessellation, NurbsDeviationIsFinerInModeZeroButNotBelowTheExtentClamp)
{
    // A bent curve, so that the deviation decides the sample count.
    OdArray<OdGePoint3d> points;
    points.append(OdGePoint3d(0, 0, 0));
    points.append(OdGePoint3d(100, 300, 0));
    points.append(OdGePoint3d(200, -300, 0));
    points.append(OdGePoint3d(300, 0, 0));
    const double values[8] = {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0};
    OdGeKnotArray knots;
    knots.set(8, values, 1e-9);
    const OdGeNurbCurve3d curve(3, knots, points, OdArray<double>(), false);

    struct NurbsCase {
        const char* name;
        OdInt32 mode;
        double asked, used;
    };
    // The extent is 600 (y from -300 to 300), so the clamp is 0.006.
    const NurbsCase cases[] = {
        {"mode 0 refines", 0, 10.0, 0.07},
        {"mode 0 clamped", 0, 0.1, 0.006},
        {"mode 2 as asked", 2, 10.0, 10.0},
        {"mode 2 clamped", 2, 0.001, 0.006},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRenderMode(c.mode);
        setDeviations(c.asked);
        node.outputs.clear();
        node.nurbsProc(curve);
        ASSERT_EQ(drawnNames(), std::vector<std::string>{"polylineProc"});
        EXPECT_EQ(drawn()[0].points.size(), sampleCount(curve, c.used));
        EXPECT_FALSE(drawn()[0].normal);
    }
}

TEST_F(CurveTessellation, NurbsWithDeviationZeroIsNotClamped)
{
    const OdGeNurbCurve3d curve = lineNurbs(OdGePoint3d(0, 0, 0), OdGePoint3d(1000, 0, 0), 5);
    // If zero were clamped, the extent of 1000 would turn it into 0.01.
    setDeviations(0.0);
    node.nurbsProc(curve);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0].points.size(), sampleCount(curve, 0.0));
}

TEST_F(CurveTessellation, NurbsWithoutControlPointsOutputsNothing)
{
    // A default curve has no control points, and nurbsProc returns before it asks for the first
    // one.
    node.nurbsProc(OdGeNurbCurve3d());
    EXPECT_TRUE(drawn().empty());
}

} // namespace
