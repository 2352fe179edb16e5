/*
 * Checks the conveyor-free extents calculator against boxes worked out by hand. Most tests set
 * thickness, context or transforms, draw a few primitives and compare the result, and some also
 * look at the current box to see where geometry waits before a pop. Scripted drawables, a test
 * polyline and a context with fixed text boxes stand in for real input. The last group follows the
 * transform stack: inverses, nesting, empty levels, surplus pops and pushes that run out of
 * memory.
 */
#include "gi/vectorizer/OdGiFastExtCalc.h"

#include "gi/testing/ScriptedDrawable.h"
#include "gi/testing/TestGiContext.h"
#include "gi/testing/TestPolyline.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/OdError.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using FastExtCalc = OdStaticRxObject<OdGiFastExtCalc>;

// Returns the box whether or not it is valid, so tests can also examine an empty result.
OdGeExtents3d extentsOf(const OdGiFastExtCalc& calc)
{
    OdGeExtents3d box;
    calc.getExtents(box);
    return box;
}

// Also used with the inverted corners of an empty box, so it does not require the box to be valid.
void expectBox(const OdGeExtents3d& got, const OdGePoint3d& min, const OdGePoint3d& max)
{
    EXPECT_TRUE(got.minPoint().isEqualTo(min))
        << got.minPoint().x << ", " << got.minPoint().y << ", " << got.minPoint().z;
    EXPECT_TRUE(got.maxPoint().isEqualTo(max))
        << got.maxPoint().x << ", " << got.maxPoint().y << ", " << got.maxPoint().z;
}

// Shared input from x = 0 to 1. Its second element also serves as a one-point polygon.
const OdGePoint3d kUnitSegment[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};

TEST(OdGiFastExtCalc, AFreshCalculatorReportsTheEmptyBox)
{
    FastExtCalc calc;
    // The minimum lies above the maximum, so whichever point is added first sets both corners.
    expectBox(extentsOf(calc), OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    EXPECT_EQ(calc.regenerationKind(), 7);
    EXPECT_FALSE(calc.regenAbort());
}

TEST(OdGiFastExtCalc, APoppedTransformMovesItsBoxIntoTheResult)
{
    FastExtCalc calc;
    calc.pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0)));
    calc.polyline(2, kUnitSegment, nullptr, -1);
    // Until the pop the points sit in the pushed box only.
    EXPECT_FALSE(extentsOf(calc).isValidExtents());
    expectBox(calc.currentBox(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    calc.popModelTransform();
    expectBox(extentsOf(calc), OdGePoint3d(5, 0, 0), OdGePoint3d(6, 0, 0));
}

TEST(OdGiFastExtCalc, NestedBoxesUseTheAccumulatedTransform)
{
    FastExtCalc calc;
    calc.pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
    calc.pushModelTransform(OdGeMatrix3d::scaling(2.0));
    calc.polyline(2, kUnitSegment, nullptr, -1);
    calc.popModelTransform();
    // The scale applies first and the move second: 0..1 becomes 0..2 and then 10..12. The inner
    // pop writes straight to the result, which is why the outer box is still empty.
    expectBox(extentsOf(calc), OdGePoint3d(10, 0, 0), OdGePoint3d(12, 0, 0));
    // The outer box was empty: its pop adds nothing.
    calc.popModelTransform();
    expectBox(extentsOf(calc), OdGePoint3d(10, 0, 0), OdGePoint3d(12, 0, 0));
}

TEST(OdGiFastExtCalc, CirclesAndArcsCountByTheirCurves)
{
    FastExtCalc calc;
    calc.circle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis);
    expectBox(extentsOf(calc), OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 0));

    FastExtCalc thick;
    thick.setThickness(2.0);
    thick.circle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis);
    // The thickness extends one way along the normal, so only the top moves, from z = 0 to 2.
    expectBox(extentsOf(thick), OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 2));

    // A quarter arc from 45 to 135 degrees: type 1 adds its centre, type 0 does not.
    for (OdInt32 arcType : {0, 1}) {
        SCOPED_TRACE(arcType);
        FastExtCalc arc;
        arc.circularArc(OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d::kZAxis, OdGeVector3d(1, 1, 0),
                        std::numbers::pi / 2, arcType);
        // Half the chord of the arc, 2 x cos 45 = 1.414, which is also the height of both ends.
        // The top of the curve is at 90 degrees, y = 2, so an end-point box would fall short.
        const double r = std::sqrt(2.0);
        expectBox(extentsOf(arc), OdGePoint3d(-r, arcType == 1 ? 0.0 : r, 0), OdGePoint3d(r, 2, 0));
    }

    // Three points on a line make no circle: the points count instead.
    FastExtCalc collinear;
    collinear.circle(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0));
    expectBox(extentsOf(collinear), OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 0));
}

TEST(OdGiFastExtCalc, AClockwiseArcSweepsTheOtherWay)
{
    FastExtCalc calc;
    // The sweep runs from (1, 0) to (0, -1), so y covers -1..0. Ignoring the sign would give 0..1
    // instead.
    calc.circularArc(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -std::numbers::pi / 2,
                     0);
    const OdGeExtents3d box = extentsOf(calc);
    EXPECT_NEAR(box.minPoint().y, -1.0, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, 0.0, 1e-9);
}

TEST(OdGiFastExtCalc, ADamagedShellFaceListIsReadOnlyWithinItsArrays)
{
    const OdGePoint3d vertices[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 3, 0)};
    // A face of two good indices and one out of range, then a count past the end.
    const OdInt32 faceList[] = {3, 0, 1, 7, 9, 2};
    FastExtCalc calc;
    calc.shell(3, vertices, 6, faceList, nullptr, nullptr, nullptr);
    // Index 2 is read as part of the second entry; 7 is skipped.
    expectBox(extentsOf(calc), OdGePoint3d(0, 0, 0), OdGePoint3d(4, 3, 0));

    // The smallest 32-bit integer, written as a difference because 2147483648 does not fit an int.
    // Its magnitude has no positive 32-bit counterpart, which makes it the hardest count to
    // handle; index 1 is still read.
    const OdInt32 negativeCount[] = {-2147483647 - 1, 1};
    FastExtCalc other;
    other.shell(3, vertices, 2, negativeCount, nullptr, nullptr, nullptr);
    expectBox(extentsOf(other), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 0, 0));
}

TEST(OdGiFastExtCalc, ADrawableThatGivesItsExtentsCountsByThemAlone)
{
    const OdGePoint3d corners[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3)};
    StaticScriptedDrawable drawable([&](OdGiWorldDraw& draw) {
        draw.geometry().setExtents(corners);
        // Asked from inside the callback, since the abort state lasts only until draw() returns.
        EXPECT_TRUE(draw.regenAbort());
        draw.geometry().circle(OdGePoint3d(0, 0, 0), 100.0, OdGeVector3d::kZAxis);
    });
    FastExtCalc calc;
    calc.draw(&drawable);
    // The later circle would have widened the box to 100 on both sides had it counted.
    expectBox(extentsOf(calc), corners[0], corners[1]);
    // The next drawable starts afresh.
    EXPECT_FALSE(calc.regenAbort());
    StaticScriptedDrawable next([](OdGiWorldDraw& draw) { draw.geometry().polygon(1, kUnitSegment + 1); });
    calc.draw(&next);
    // Counts passes instead of comparing boxes, because the point (1, 0, 0) lies within the first
    // box and would not change it.
    EXPECT_EQ(next.m_worldPasses, 1);
}

TEST(OdGiFastExtCalc, HiddenDrawablesAreDrawnOnlyAsTheFlagsAllow)
{
    FastExtCalc calc;
    // The second argument is the flag value the drawable returns from its attribute pass; 0x10 is
    // the bit draw() tests for hidden drawables.
    StaticScriptedDrawable hidden([](OdGiWorldDraw&) {}, 0x10);
    calc.draw(&hidden);
    // Drawn twice on purpose: the first call depends on the bit for a first drawable, the second
    // on the bit for those that follow.
    calc.draw(&hidden);
    // Both hidden-drawable bits are set from the start.
    EXPECT_EQ(hidden.m_worldPasses, 2);
}

TEST(OdGiFastExtCalc, MeshesCountEveryVertexAndRowsOfDotsNone)
{
    // The highest and lowest z sit on the last two vertices, so a mesh read short of its full 2 x
    // 2 grid would give a different box.
    const OdGePoint3d grid[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 5),
                                 OdGePoint3d(1, 1, -5)};
    FastExtCalc calc;
    calc.mesh(2, 2, grid, nullptr, nullptr, nullptr);
    expectBox(extentsOf(calc), OdGePoint3d(0, 0, -5), OdGePoint3d(1, 1, 5));
    FastExtCalc none;
    none.mesh(0, 2, grid, nullptr, nullptr, nullptr);
    // Two negative sizes multiply to a positive 4, so this passes only if rows and columns are
    // checked separately.
    none.mesh(-2, -2, grid, nullptr, nullptr, nullptr);
    none.polyline(0, grid, nullptr, -1);
    none.polygon(2, nullptr);
    EXPECT_FALSE(extentsOf(none).isValidExtents());
}

TEST(OdGiFastExtCalc, ARowOfDotsCountsItsFirstAndLastDot)
{
    FastExtCalc calc;
    calc.pointRow(3, OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
    // The last dot is two steps from the first, not three: 0 + 1 x (3 - 1) = 2.
    expectBox(extentsOf(calc), OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    FastExtCalc none;
    none.pointRow(0, OdGePoint3d(5, 5, 5), OdGeVector3d(1, 0, 0));
    // Without the count check, -4 dots would put points at x = 5 and at 5 - 5 = 0.
    none.pointRow(-4, OdGePoint3d(5, 5, 5), OdGeVector3d(1, 0, 0));
    EXPECT_FALSE(extentsOf(none).isValidExtents());
}

TEST(OdGiFastExtCalc, PointsWithNormalsReachAlongThemByTheThickness)
{
    const OdGePoint3d points[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
    const OdGeVector3d normals[2] = {OdGeVector3d(0, 0, 1), OdGeVector3d(0, 1, 0)};
    FastExtCalc calc;
    calc.setThickness(2.0);
    calc.polypoint(2, points, nullptr, normals, nullptr);
    // The first point reaches (0, 0, 2) along z and the second (1, 2, 0) along y. Together they
    // span 1 by 2 by 2, which a single shared normal could not give.
    expectBox(extentsOf(calc), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 2));
}

TEST(OdGiFastExtCalc, WorldLinesAndImagesCount)
{
    const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)};
    FastExtCalc calc;
    calc.pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
    // World points go into the result at once, untouched by the pushed transform.
    calc.worldLine(line);
    // Read before the pop to show that the line needs no pop to arrive. Under the pushed move it
    // would have been at x = 10..11.
    expectBox(extentsOf(calc), line[0], line[1]);
    calc.popModelTransform();
    FastExtCalc image;
    image.image(nullptr, OdGePoint3d(1, 1, 0), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0), 0);
    // The far corner is origin + u + v = (1 + 2, 1 + 3, 0). The null image is enough because only
    // the corners are measured.
    expectBox(extentsOf(image), OdGePoint3d(1, 1, 0), OdGePoint3d(3, 4, 0));
}

TEST(OdGiFastExtCalc, APolylineReadFromALaterSegmentIncludesThatSegmentsStart)
{
    OdStaticRxObject<TestPolyline> polyline;
    polyline.vertices = {{OdGePoint2d(0, 0)}, {OdGePoint2d(1, 0)}, {OdGePoint2d(2, 5)}, {OdGePoint2d(4, 6)}};
    FastExtCalc calc;
    // An end index of 0 means up to the last segment. Four open vertices make three segments, so
    // only segment 2, from (2, 5) to (4, 6), is read.
    calc.pline(polyline, 2, 0);
    expectBox(extentsOf(calc), OdGePoint3d(2, 5, 0), OdGePoint3d(4, 6, 0));

    // The whole polyline, with its thickness along its normal.
    polyline.thicknessValue = 2.0;
    FastExtCalc whole;
    whole.pline(polyline, 0, 0);
    // All three segments count, and the polyline's own thickness lifts the top to z = 2 although
    // the calculator's thickness was never set.
    expectBox(extentsOf(whole), OdGePoint3d(0, 0, 0), OdGePoint3d(4, 6, 2));
}

// Binds the calculator to a context whose text boxes are set by each test. Members are built in
// the order declared and destroyed in reverse, so the services and the context outlive the
// calculator that uses them.
class FastTextMeasuring : public ::testing::Test {
protected:
    FastTextMeasuring()
    {
        m_context.bFixedTextBoxes = true;
        m_calc.setContext(&m_context);
    }
    FakeSystemServices m_services;
    OdStaticRxObject<TestGiContext> m_context;
    FastExtCalc m_calc;
    OdGiTextStyleData m_style;
};

TEST_F(FastTextMeasuring, ATextBoxIsPlacedAtTheTextsPosition)
{
    m_context.textMin = OdGePoint3d(0, 0, 0);
    m_context.textMax = OdGePoint3d(2, 1, 0);
    m_calc.text(OdGePoint3d(5, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, 1, 0), u"ab", 2, true, &m_style);
    // Along y; upwards is -x.
    expectBox(extentsOf(m_calc), OdGePoint3d(4, 0, 0), OdGePoint3d(5, 2, 0));
    // The raw argument reaches the context as flag 4.
    EXPECT_EQ(m_context.lastFlags, 4u);
}

TEST_F(FastTextMeasuring, ATextBoxThatIsAPointIsPlacedLikeAnyOther)
{
    m_context.textMin = m_context.textMax = OdGePoint3d(1, 1, 0);
    m_calc.text(OdGePoint3d(5, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, u"a", 1, false, &m_style);
    // The measured point is offset from the text's position: (5, 0, 0) + (1, 1, 0) = (6, 1, 0).
    expectBox(extentsOf(m_calc), OdGePoint3d(6, 1, 0), OdGePoint3d(6, 1, 0));
    // A point at the origin of the text adds nothing.
    FastExtCalc origin;
    origin.setContext(&m_context);
    m_context.textMin = m_context.textMax = OdGePoint3d(0, 0, 0);
    origin.text(OdGePoint3d(5, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, u"a", 1, false, &m_style);
    EXPECT_FALSE(extentsOf(origin).isValidExtents());
}

TEST_F(FastTextMeasuring, AMirroringStyleFlipsTheBox)
{
    m_context.textMin = OdGePoint3d(0, 0, 0);
    m_context.textMax = OdGePoint3d(2, 1, 0);
    m_style.setVertical(true);  // style flag 0x80
    m_calc.text(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, u"ab", 2, true, &m_style);
    // The width of 2 is laid out to the left of the start, giving x from -2 to 0, while y stays as
    // measured.
    expectBox(extentsOf(m_calc), OdGePoint3d(-2, 0, 0), OdGePoint3d(0, 1, 0));
}

}  // namespace

namespace {

// Uses an explicit tolerance of 1e-12, tight enough to catch real differences while allowing the
// rounding of products and inverses.
void expectMatrix(const OdGeMatrix3d& got, const OdGeMatrix3d& want)
{
    EXPECT_TRUE(got.isEqualTo(want, OdGeTol(1e-12)));
}

}  // namespace

TEST(OdGiFastExtCalcTransforms, WithoutAPushBothTransformsAreTheIdentity)
{
    FastExtCalc calc;
    // Both matrices start as something other than the identity, so the test fails if a getter
    // leaves its argument untouched.
    OdGeMatrix3d toWorld = OdGeMatrix3d::scaling(3.0);
    OdGeMatrix3d toModel = OdGeMatrix3d::scaling(3.0);
    calc.getModelTransform(toWorld);
    calc.getModelTransformInverse(toModel);
    expectMatrix(toWorld, OdGeMatrix3d::kIdentity);
    expectMatrix(toModel, OdGeMatrix3d::kIdentity);
}

TEST(OdGiFastExtCalcTransforms, TheInverseIsComputedOncePerLevel)
{
    FastExtCalc calc;
    calc.pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(2, 0, 0)));
    calc.pushModelTransform(OdGeMatrix3d::scaling(4.0));
    OdGeMatrix3d toModel;
    calc.getModelTransformInverse(toModel);
    calc.getModelTransformInverse(toModel);
    // Two requests at the same level raise the counter once, so the second was answered from the
    // stored inverse. The outer level was never asked for and adds nothing to the count.
    EXPECT_EQ(calc.transformStack().inversesComputed(), 1u);
    OdGeMatrix3d toWorld;
    calc.getModelTransform(toWorld);
    expectMatrix(toWorld * toModel, OdGeMatrix3d::kIdentity);
    // The outer transform stands on the left, so a point is scaled by 4 first and moved by 2
    // afterwards.
    expectMatrix(toWorld, OdGeMatrix3d::translation(OdGeVector3d(2, 0, 0)) * OdGeMatrix3d::scaling(4.0));
    calc.popModelTransform();
    calc.popModelTransform();
}

TEST(OdGiFastExtCalcTransforms, AUnitBoxUnderTwoPushesReachesTheResultThroughTheirProduct)
{
    FastExtCalc calc;
    const OdGeMatrix3d t1 = OdGeMatrix3d::translation(OdGeVector3d(10, 20, 0));
    const OdGeMatrix3d t2 = OdGeMatrix3d::rotation(std::numbers::pi / 2, OdGeVector3d::kZAxis);
    // Two opposite corners are enough, since polyline() adds its points to a box and the box
    // supplies the other corners.
    const OdGePoint3d unitBox[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)};
    calc.pushModelTransform(t1);
    calc.pushModelTransform(t2);
    calc.polyline(2, unitBox, nullptr, -1);
    calc.popModelTransform();
    // The outer level received nothing of its own, so its pop leaves the result as the inner one
    // made it.
    calc.popModelTransform();
    // Rotated a quarter turn about z, then moved: x runs over [-1, 0] before the move.
    expectBox(extentsOf(calc), OdGePoint3d(9, 20, 0), OdGePoint3d(10, 21, 1));
}

TEST(OdGiFastExtCalcTransforms, ALevelWithNothingDrawnAddsNothing)
{
    FastExtCalc calc;
    const OdGePoint3d points[2] = {OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6)};
    calc.polyline(2, points, nullptr, -1);
    // A rotation and a far move would drag an empty box's corners into the result.
    calc.pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)) *
                            OdGeMatrix3d::rotation(1.0, OdGeVector3d::kZAxis));
    calc.popModelTransform();
    // The result is exactly the box from before the push, so the empty level left no trace.
    expectBox(extentsOf(calc), points[0], points[1]);
}

TEST(OdGiFastExtCalcTransforms, APopWithNothingPushedChangesNothing)
{
    FastExtCalc calc;
    const OdGePoint3d points[2] = {OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6)};
    calc.polyline(2, points, nullptr, -1);
    calc.popModelTransform();
    expectBox(extentsOf(calc), points[0], points[1]);
    // The current box must still be the result after a surplus pop, otherwise later primitives
    // would go elsewhere.
    expectBox(calc.currentBox(), points[0], points[1]);
    EXPECT_FALSE(calc.hasModelTransform());
}

TEST(OdGiFastExtCalcTransforms, APushWhoseNodesCannotBeAllocatedPushesNothing)
{
    // Request 0 is the level's box, request 1 the transform node.
    for (long failing : {0L, 1L}) {
        SCOPED_TRACE(failing);
        FastExtCalc calc;
        bool thrown = false;
        {
            // Created after the calculator, so requests are counted from the push onwards, and
            // confined to this block, so the checks below can allocate freely.
            AllocFailureInjector injector(failing);
            try {
                calc.pushModelTransform(OdGeMatrix3d::scaling(2.0));
            } catch (const OdError& error) {
                thrown = error.code() == eOutOfMemory;
            }
            // Confirms that the refusal really took place; otherwise the test could pass without
            // exercising the failure.
            EXPECT_TRUE(injector.failed());
        }
        EXPECT_TRUE(thrown);
        EXPECT_FALSE(calc.hasModelTransform());
        calc.polyline(2, kUnitSegment, nullptr, -1);
        // The segment arrives at 0..1 with no pop. A half-finished push would have kept it in a
        // level's box, or scaled it to 0..2.
        expectBox(extentsOf(calc), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    }
}
