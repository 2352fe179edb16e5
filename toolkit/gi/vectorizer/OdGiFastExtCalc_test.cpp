#include "gi/vectorizer/OdGiFastExtCalc.h"

#include "gi/testing/ScriptedDrawable.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using FastExtCalc = OdStaticRxObject<OdGiFastExtCalc>;

OdGeExtents3d extentsOf(const OdGiFastExtCalc& calc)
{
    OdGeExtents3d box;
    calc.getExtents(box);
    return box;
}

void expectBox(const OdGeExtents3d& got, const OdGePoint3d& min, const OdGePoint3d& max)
{
    EXPECT_TRUE(got.minPoint().isEqualTo(min))
        << got.minPoint().x << ", " << got.minPoint().y << ", " << got.minPoint().z;
    EXPECT_TRUE(got.maxPoint().isEqualTo(max))
        << got.maxPoint().x << ", " << got.maxPoint().y << ", " << got.maxPoint().z;
}

const OdGePoint3d kUnitSegment[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};

TEST(OdGiFastExtCalc, AFreshCalculatorReportsTheEmptyBox)
{
    FastExtCalc calc;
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
    expectBox(extentsOf(thick), OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 2));

    // A quarter arc from 45 to 135 degrees: type 1 adds its centre, type 0 does not.
    for (OdInt32 arcType : {0, 1}) {
        SCOPED_TRACE(arcType);
        FastExtCalc arc;
        arc.circularArc(OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d::kZAxis, OdGeVector3d(1, 1, 0),
                        std::numbers::pi / 2, arcType);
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
        EXPECT_TRUE(draw.regenAbort());
        draw.geometry().circle(OdGePoint3d(0, 0, 0), 100.0, OdGeVector3d::kZAxis);
    });
    FastExtCalc calc;
    calc.draw(&drawable);
    expectBox(extentsOf(calc), corners[0], corners[1]);
    // The next drawable starts afresh.
    EXPECT_FALSE(calc.regenAbort());
    StaticScriptedDrawable next([](OdGiWorldDraw& draw) { draw.geometry().polygon(1, kUnitSegment + 1); });
    calc.draw(&next);
    EXPECT_EQ(next.m_worldPasses, 1);
}

TEST(OdGiFastExtCalc, HiddenDrawablesAreDrawnOnlyAsTheFlagsAllow)
{
    FastExtCalc calc;
    StaticScriptedDrawable hidden([](OdGiWorldDraw&) {}, 0x10);
    calc.draw(&hidden);
    calc.draw(&hidden);
    // Both hidden-drawable bits are set from the start.
    EXPECT_EQ(hidden.m_worldPasses, 2);
}

TEST(OdGiFastExtCalc, MeshesCountEveryVertexAndRowsOfDotsNone)
{
    const OdGePoint3d grid[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 5),
                                 OdGePoint3d(1, 1, -5)};
    FastExtCalc calc;
    calc.mesh(2, 2, grid, nullptr, nullptr, nullptr);
    expectBox(extentsOf(calc), OdGePoint3d(0, 0, -5), OdGePoint3d(1, 1, 5));
    FastExtCalc none;
    none.mesh(0, 2, grid, nullptr, nullptr, nullptr);
    none.mesh(-2, -2, grid, nullptr, nullptr, nullptr);
    none.polyline(0, grid, nullptr, -1);
    none.polygon(2, nullptr);
    EXPECT_FALSE(extentsOf(none).isValidExtents());
}

}  // namespace
