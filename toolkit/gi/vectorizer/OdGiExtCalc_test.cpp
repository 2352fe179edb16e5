#include "gi/vectorizer/OdGiExtCalc.h"
#include "gi/vectorizer/OdGiForObliqueExtCalc.h"

#include "gi/context/DummyContext.h"
#include "gi/testing/ScriptedDrawable.h"
#include "gi/testing/VectorizerClasses.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ExtCalc = OdStaticRxObject<OdGiExtCalc>;
using ObliqueExtCalc = OdStaticRxObject<OdGiForObliqueExtCalc>;

void expectBox(const OdGeExtents3d& got, const OdGePoint3d& min, const OdGePoint3d& max)
{
    EXPECT_TRUE(got.minPoint().isEqualTo(min))
        << got.minPoint().x << ", " << got.minPoint().y << ", " << got.minPoint().z;
    EXPECT_TRUE(got.maxPoint().isEqualTo(max))
        << got.maxPoint().x << ", " << got.maxPoint().y << ", " << got.maxPoint().z;
}

OdGeExtents3d measured(const OdGiExtCalc& calc)
{
    OdGeExtents3d box;
    EXPECT_TRUE(calc.getExtents(box));
    return box;
}

// A context whose text is an outline: the parallelogram spanned by one u per
// character and by v, at the position given.
class OutlineContext : public DummyContext {
public:
    void drawText(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
                  const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool, const OdGiTextStyleData*,
                  const OdGeVector3d*) const override
    {
        const OdString text = length < 0 ? OdString(msg) : OdString(msg, length);
        const OdGeVector3d advance = u * text.getLength();
        const OdGePoint3d outline[5] = {position, position + advance, position + advance + v, position + v,
                                        position};
        dest.polyline(5, outline, nullptr, -1);
        ++m_drawn;
    }
    mutable int m_drawn = 0;
};

using OdGiExtCalcTest = VectorizerClassesFixture;

TEST_F(OdGiExtCalcTest, ACalculatorThatReceivedNothingLeavesTheCallersBox)
{
    for (bool oblique : {false, true}) {
        SCOPED_TRACE(oblique);
        ExtCalc plain;
        ObliqueExtCalc slanted;
        const OdGiExtCalc& calc = oblique ? static_cast<const OdGiExtCalc&>(slanted) : plain;
        OdGeExtents3d box;
        EXPECT_FALSE(calc.getExtents(box));
        EXPECT_GT(box.minPoint().x, box.maxPoint().x);
        EXPECT_EQ(box.minPoint().x, 1e20);
    }
}

TEST_F(OdGiExtCalcTest, TheRegenerationKindIsTheSameThroughBothDrawFaces)
{
    ExtCalc plain;
    ObliqueExtCalc oblique;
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
    OdStaticRxObject<OutlineContext> context;
    ExtCalc calc;
    EXPECT_EQ(calc.giContext(), DummyContext::instance());
    calc.setContext(&context);
    EXPECT_EQ(calc.giContext(), &context);
    calc.setContext(nullptr);
    EXPECT_EQ(calc.giContext(), DummyContext::instance());
}

TEST_F(OdGiExtCalcTest, PointsCountUnderTheCurrentModelTransform)
{
    const OdGePoint3d segment[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
    ExtCalc calc;
    calc.pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0)));
    calc.polyline(2, segment, nullptr, -1);
    calc.popModelTransform();
    calc.popModelTransform();
    calc.polygon(1, segment);
    expectBox(measured(calc), OdGePoint3d(0, 0, 0), OdGePoint3d(6, 0, 0));

    calc.resetExtents();
    calc.pushModelTransform(OdGeVector3d(1, 0, 0));
    calc.circle(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d::kZAxis);
    calc.popModelTransform();
    // The circle's plane lies across x now.
    const OdGeExtents3d box = measured(calc);
    EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 0.0, 1e-9);
    EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, 2.0, 1e-9);
    EXPECT_NEAR(box.maxPoint().z - box.minPoint().z, 2.0, 1e-9);
}

TEST_F(OdGiExtCalcTest, ADrawableThatGivesItsExtentsCountsByThemAlone)
{
    const OdGePoint3d corners[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3)};
    StaticScriptedDrawable drawable([&](OdGiWorldDraw& draw) {
        draw.geometry().setExtents(corners);
        draw.geometry().circle(OdGePoint3d(0, 0, 0), 100.0, OdGeVector3d::kZAxis);
    });
    ExtCalc calc;
    calc.draw(&drawable);
    expectBox(measured(calc), corners[0], corners[1]);
    EXPECT_FALSE(calc.regenAbort());
}

class TextMeasuring : public VectorizerClassesFixture {
protected:
    OdStaticRxObject<OutlineContext> m_context;
};

TEST_F(TextMeasuring, SlantedTextReachesTheObliqueCalculatorsBox)
{
    // Size 2, obliquing 0.5 radians: each character advances 2 and leans tan(0.5) x 2.
    OdGiTextStyleData style;
    style.set(OdString(u"txt.shx"), OdString(), 2.0, 1.0, 0.5, 1.0, false, false, false, false, false);
    ObliqueExtCalc calc;
    calc.setContext(&m_context);
    StaticScriptedDrawable drawable([&](OdGiWorldDraw& draw) {
        draw.geometry().text(OdGePoint3d(1, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, u"abc", 3, true,
                             &style);
    });
    calc.draw(&drawable);
    EXPECT_EQ(m_context.m_drawn, 1);
    const double lean = 2.0 * std::tan(0.5);
    expectBox(measured(calc), OdGePoint3d(1, 0, 0), OdGePoint3d(7 + lean, 2, 0));
}

TEST_F(TextMeasuring, DefaultStyleTextIsDrawnAtTheGivenHeight)
{
    ExtCalc calc;
    calc.setContext(&m_context);
    calc.text(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, 1, 0), 0.5, 2.0, 0.0, OdString(u"ab"));
    // Along y: two characters of 0.5 x 2 each; upwards is -x.
    expectBox(measured(calc), OdGePoint3d(-0.5, 0, 0), OdGePoint3d(0, 2, 0));
}

TEST_F(TextMeasuring, TheEmptyContextDrawsNoText)
{
    OdGiTextStyleData style;
    ExtCalc calc;
    EXPECT_EQ(odErrorCodeOf([&] {
                  calc.text(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, u"a", 1, true, &style);
              }),
              eOk);
    OdGeExtents3d box;
    EXPECT_FALSE(calc.getExtents(box));
}

}  // namespace
