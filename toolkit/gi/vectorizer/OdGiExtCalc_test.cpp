/*
 * Feeds lines, circles, arcs, text and whole drawables to the plain and the oblique extents
 * calculator and compares the box each one reports with values worked out by hand. A test sets
 * context, thickness or transforms first, draws next, and reads the box last through measured(),
 * which also demands that something was received. The calculators run on registered runtime
 * classes: most tests get these from a shared fixture, while the one about a class left
 * unregistered sets up its own. The text tests replace the context with one that returns a fixed
 * box, so the expected sizes depend on no font.
 */
#include "gi/vectorizer/OdGiExtCalc.h"
#include "gi/vectorizer/OdGiForObliqueExtCalc.h"

#include "gi/context/DummyContext.h"
#include "gi/testing/ScriptedDrawable.h"
#include "gi/testing/TestGiContext.h"
#include "gi/testing/VectorizerClasses.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using ExtCalc = OdStaticRxObject<OdGiExtCalc>;
using ObliqueExtCalc = OdStaticRxObject<OdGiForObliqueExtCalc>;

// Compares corners through isEqualTo, so rounding within its tolerance passes, and prints the
// coordinates received when a corner differs.
void expectBox(const OdGeExtents3d& got, const OdGePoint3d& min, const OdGePoint3d& max)
{
    EXPECT_TRUE(got.minPoint().isEqualTo(min))
        << got.minPoint().x << ", " << got.minPoint().y << ", " << got.minPoint().z;
    EXPECT_TRUE(got.maxPoint().isEqualTo(max))
        << got.maxPoint().x << ", " << got.maxPoint().y << ", " << got.maxPoint().z;
}

// Expects getExtents to return true, so it suits only a calculator that has received geometry. A
// false result is recorded as a failure, but the box is still returned and the test goes on.
OdGeExtents3d measured(const OdGiExtCalc& calc)
{
    OdGeExtents3d box;
    EXPECT_TRUE(calc.getExtents(box));
    return box;
}

using OdGiExtCalcTest = VectorizerClassesFixture;

TEST_F(OdGiExtCalcTest, ACalculatorThatReceivedNothingLeavesTheCallersBox)
{
    for (bool oblique : {false, true}) {
        SCOPED_TRACE(oblique);
        ExtCalc plain;
        ObliqueExtCalc slanted;
        // The cast gives both branches of the conditional one common base type, so the reference
        // binds to the chosen object itself.
        const OdGiExtCalc& calc = oblique ? static_cast<const OdGiExtCalc&>(slanted) : plain;
        OdGeExtents3d box;
        EXPECT_FALSE(calc.getExtents(box));
        // A minimum above the maximum marks an empty box. The value 1e20 shows that the caller's
        // box kept its initial corners.
        EXPECT_GT(box.minPoint().x, box.maxPoint().x);
        EXPECT_EQ(box.minPoint().x, 1e20);
    }
}

TEST_F(OdGiExtCalcTest, TheRegenerationKindIsTheSameThroughBothDrawFaces)
{
    ExtCalc plain;
    ObliqueExtCalc oblique;
    // Both draw interfaces are bases of the calculator, so each cast picks the face through which
    // the query is made.
    EXPECT_EQ(static_cast<OdGiWorldDraw&>(plain).regenerationKind(), 7);
    EXPECT_EQ(static_cast<OdGiViewportDraw&>(plain).regenerationKind(), 7);
    EXPECT_EQ(static_cast<OdGiWorldDraw&>(oblique).regenerationKind(), 4);
    EXPECT_EQ(static_cast<OdGiViewportDraw&>(oblique).regenerationKind(), 4);
    // The other common queries agree between the faces too.
    EXPECT_EQ(&static_cast<OdGiWorldDraw&>(oblique).subEntityTraits(),
              &static_cast<OdGiViewportDraw&>(oblique).subEntityTraits());
    EXPECT_EQ(static_cast<OdGiWorldDraw&>(oblique).giContext(),
              static_cast<OdGiViewportDraw&>(oblique).giContext());
}

TEST_F(OdGiExtCalcTest, ANullContextBindsTheStaticEmptyOne)
{
    OdStaticRxObject<TestGiContext> context;
    ExtCalc calc;
    EXPECT_EQ(calc.giContext(), DummyContext::instance());
    calc.setContext(&context);
    EXPECT_EQ(calc.giContext(), &context);
    calc.setContext(nullptr);
    EXPECT_EQ(calc.giContext(), DummyContext::instance());
}

TEST_F(OdGiExtCalcTest, PrimitivesTravelTheConveyorUnderTheModelTransforms)
{
    const OdGePoint3d segment[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
    ExtCalc calc;
    calc.pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0)));
    calc.polyline(2, segment, nullptr, -1);
    calc.popModelTransform();
    // A pop with nothing pushed does nothing.
    calc.popModelTransform();
    // The segment under the push covers x from 5 to 6. This single vertex at the origin is drawn
    // after the pops, so it stays at 0 and stretches the box to 0..6; a leftover transform would
    // put it at 5.
    calc.polygon(1, segment);
    expectBox(measured(calc), OdGePoint3d(0, 0, 0), OdGePoint3d(6, 0, 0));

    ExtCalc turned;
    // This overload takes a normal instead of a matrix and turns the local z axis onto it, here
    // onto world x.
    turned.pushModelTransform(OdGeVector3d(1, 0, 0));
    turned.circle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis);
    turned.popModelTransform();
    // The circle's plane lies across x now.
    const OdGeExtents3d box = measured(turned);
    EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 0.0, 1e-9);
    EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, 2.0, 1e-9);
    EXPECT_NEAR(box.maxPoint().z - box.minPoint().z, 2.0, 1e-9);
}

TEST_F(OdGiExtCalcTest, CirclesArcsAndThicknessCountExactly)
{
    ExtCalc flat;
    flat.circle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis);
    expectBox(measured(flat), OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 0));

    ExtCalc thick;
    thick.setThickness(2.0);
    thick.circle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis);
    // The circle lies at z = 0 and thickness runs along its normal, so the top is at 0 + 2 = 2.
    EXPECT_NEAR(measured(thick).maxPoint().z, 2.0, 1e-9);

    // A quarter arc from 45 to 135 degrees: type 1 adds its centre, type 0 does not.
    for (OdInt32 arcType : {0, 1}) {
        SCOPED_TRACE(arcType);
        ExtCalc arc;
        // The start vector (1, 1, 0) points at 45 degrees. Both ends of the arc lie at y = 2 x sin
        // 45 = 1.414, its lowest points, so the minimum y falls to 0 only when the centre is
        // counted.
        arc.circularArc(OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d::kZAxis, OdGeVector3d(1, 1, 0),
                        std::numbers::pi / 2, arcType);
        EXPECT_NEAR(measured(arc).minPoint().y, arcType == 1 ? 0.0 : std::sqrt(2.0), 1e-9);
    }
}

TEST_F(OdGiExtCalcTest, ADrawableThatGivesItsExtentsCountsByThemAlone)
{
    const OdGePoint3d corners[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3)};
    bool abortedAfter = false;
    StaticScriptedDrawable drawable([&](OdGiWorldDraw& draw) {
        draw.geometry().setExtents(corners);
        // Captured while the drawable is still being drawn, because the abort state is cleared
        // again by the time draw() returns.
        abortedAfter = draw.regenAbort();
        // If this circle counted, the box would reach from -100 to 100 in x and y.
        draw.geometry().circle(OdGePoint3d(0, 0, 0), 100.0, OdGeVector3d::kZAxis);
    });
    ExtCalc calc;
    calc.draw(&drawable);
    expectBox(measured(calc), corners[0], corners[1]);
    EXPECT_TRUE(abortedAfter);
    EXPECT_FALSE(calc.regenAbort());
    // The next drawable counts again.
    StaticScriptedDrawable next([](OdGiWorldDraw& draw) {
        const OdGePoint3d far[1] = {OdGePoint3d(5, 5, 5)};
        draw.geometry().polygon(1, far);
    });
    calc.draw(&next);
    // Extents add up over drawables: the first box starts at the origin and the new point lifts
    // the maximum to 5 on each axis.
    expectBox(measured(calc), corners[0], OdGePoint3d(5, 5, 5));
}

TEST_F(OdGiExtCalcTest, TraitsStayAsTheDrawableSetThem)
{
    ExtCalc calc;
    OdCmEntityColor byLayer;
    byLayer.setColorMethod(OdCmEntityColor::kByLayer);
    calc.setTrueColor(byLayer);
    // A calculator that resolved traits would have replaced the by-layer method with an actual
    // colour here.
    EXPECT_EQ(calc.effectiveTraits().color.colorMethod(), OdCmEntityColor::kByLayer);
    // A resolution asked for explicitly changes nothing either.
    OdGiSubEntityTraitsData traits = calc.effectiveTraits();
    calc.affectTraits(nullptr, traits);
    EXPECT_EQ(traits.color.colorMethod(), OdCmEntityColor::kByLayer);
}

TEST(OdGiExtCalcClasses, WithoutTheAccumulatorClassTheCalculatorIsNotMade)
{
    // No fixture is used here: three classes are registered by hand and the accumulator is left
    // out. They are unregistered in reverse order at the end so that later tests start without
    // them.
    FakeSystemServices services;
    OdGiConveyorNode::rxInit();
    OdGiXform::rxInit();
    OdGiModelToViewProc::rxInit();
    // The calculator is built inside the lambda so that the helper can catch what its constructor
    // throws and return the code.
    EXPECT_EQ(odErrorCodeOf([] { ExtCalc calc; }), eNotInitializedYet);
    OdGiModelToViewProc::rxUninit();
    OdGiXform::rxUninit();
    OdGiConveyorNode::rxUninit();
}

// Makes the context report a box 3 wide and 1 high for text, so a test only has to follow how that
// box is scaled, slanted and placed.
class TextMeasuring : public VectorizerClassesFixture {
protected:
    TextMeasuring()
    {
        m_context.bFixedTextBoxes = true;
        m_context.textMin = OdGePoint3d(0, 0, 0);
        m_context.textMax = OdGePoint3d(3, 1, 0);
        m_context.textEnd = OdGePoint3d(3, 0, 0);
    }
    OdStaticRxObject<TestGiContext> m_context;
};

TEST_F(TextMeasuring, SlantedTextReachesTheObliqueCalculatorsBox)
{
    // Size 2, obliquing 0.5 radians: the box leans tan(0.5) x 2 over its height.
    OdGiTextStyleData style;
    style.set(OdString(u"txt.shx"), OdString(), 2.0, 1.0, 0.5, 1.0, false, false, false, false, false);
    ObliqueExtCalc calc;
    calc.setContext(&m_context);
    StaticScriptedDrawable drawable([&](OdGiWorldDraw& draw) {
        draw.geometry().text(OdGePoint3d(1, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, u"abc", 3, true,
                             &style);
    });
    calc.draw(&drawable);
    EXPECT_GE(m_context.textsMeasured, 1);
    const OdGeExtents3d box = measured(calc);
    const double lean = 2.0 * std::tan(0.5);
    EXPECT_NEAR(box.minPoint().x, 1.0, 1e-9);
    // At size 2 the 3 by 1 box becomes 6 by 2. Starting at x = 1 it ends at 7, and its top edge
    // leans a further 2 x tan(0.5), about 1.09, to reach about 8.09.
    EXPECT_NEAR(box.maxPoint().x, 7.0 + lean, 1e-9);
}

TEST_F(TextMeasuring, DefaultStyleTextIsMeasuredAtTheGivenHeight)
{
    ExtCalc calc;
    calc.setContext(&m_context);
    calc.text(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, 1, 0), 0.5, 2.0, 0.0, OdString(u"ab"));
    // Along y, three units of 0.5 x 2 each; upwards is -x.
    const OdGeExtents3d box = measured(calc);
    EXPECT_NEAR(box.maxPoint().y, 3.0, 1e-9);
    EXPECT_NEAR(box.maxPoint().x, 0.0, 1e-9);
    // The text's up direction is normal x direction, z x y = -x, so its height extends to negative
    // x from the baseline at 0.
    EXPECT_LT(box.minPoint().x, 0.0);
}

}  // namespace
