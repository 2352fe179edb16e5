/*
 * Tests the traits objects of viewports and visual styles: their defaults, which setters reach the
 * stored record, and how tone-operator parameters are copied in and out. Objects are made through
 * odGiNewTraits on a fixture and read back through the getters, the base interface or traitsData.
 * A snapshot of the sub-entity getters shows that setters outside the record have no effect.
 */
#include "gi/traits/OdGiViewportTraitsImpl.h"

#include "gi/material/OdGiMapper.h"
#include "gi/testing/RenderTraitsClassesFixture.h"
#include "runtime/OdError.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class ViewportTraits : public RenderTraitsClassesFixture {};

// Turns a small number into an id that points at nothing. The tests only store and compare such
// ids, so they must not be dereferenced.
OdDbStub* viewportId(std::uintptr_t n)
{
    return reinterpret_cast<OdDbStub*>(n);
}

TEST_F(ViewportTraits, ANewViewportNamesNothing)
{
    auto p = odGiNewTraits<OdGiViewportTraitsImpl>();
    EXPECT_EQ(p->background(), nullptr);
    EXPECT_EQ(p->renderEnvironment(), nullptr);
    EXPECT_EQ(p->renderSettings(), nullptr);
    EXPECT_EQ(p->visualStyle(), nullptr);
    EXPECT_EQ(p->value1(), 50.0);
    EXPECT_EQ(p->value2(), 50.0);
    EXPECT_FALSE(p->flag());
    EXPECT_EQ(p->intValue(), 0);
    EXPECT_EQ(p->color().color(), 0xC2000000u);
    // The parameters object is there from the start, of the base kind; the assertion keeps the
    // next line from using a null pointer.
    ASSERT_FALSE(p->traitsData().toneOperatorParameters.isNull());
    EXPECT_FALSE(p->traitsData().toneOperatorParameters->isPhotographic());
    EXPECT_EQ(p->rxClass(), OdGiViewportTraitsImpl::desc());
}

// Sets every field first and reads afterwards, with a different value for each number and id, so
// two accessors sharing one field would show.
TEST_F(ViewportTraits, TheViewportValuesAreSeparateFields)
{
    auto p = odGiNewTraits<OdGiViewportTraitsImpl>();
    p->setValue1(1.0);
    p->setValue2(2.0);
    p->setBackground(viewportId(0x10));
    p->setRenderEnvironment(viewportId(0x20));
    p->setRenderSettings(viewportId(0x30));
    p->setIntValue(-4);
    p->setFlag(true);
    OdCmEntityColor color;
    color.setColorIndex(3);
    p->setColor(color);
    EXPECT_EQ(p->value1(), 1.0);
    EXPECT_EQ(p->value2(), 2.0);
    EXPECT_EQ(p->background(), viewportId(0x10));
    EXPECT_EQ(p->renderEnvironment(), viewportId(0x20));
    EXPECT_EQ(p->renderSettings(), viewportId(0x30));
    EXPECT_EQ(p->intValue(), -4);
    EXPECT_TRUE(p->flag());
    EXPECT_EQ(p->color().color(), color.color());
    // The sub-entity colour index is another operation and stays 0.
    const OdGiSubEntityTraits& subEntity = *p;
    // The const base reference selects the sub-entity getter, whereas p->color() above returns the
    // record's colour. Index 3 was stored only in the record, so the answer here is 0.
    EXPECT_EQ(subEntity.color(), 0);
}

// Every sub-entity getter's answer, to see that setters change none of them.
struct SubEntityAnswers {
    OdUInt16 color;
    OdUInt32 trueColor;
    OdDbStub* layer;
    OdDbStub* lineType;
    OdInt32 fillType;
    bool fillPlane;
    OdInt32 lineWeight;
    double lineTypeScale;
    double thickness;
    OdInt32 plotStyleNameType;
    OdDbStub* plotStyleNameId;
    OdDbStub* material;
    const OdGiMapper* mapper;
    OdDbStub* visualStyle;
    OdUInt32 transparency;
    OdUInt32 drawFlags;
    bool selectionGeom;
    OdUInt32 shadowFlags;
    bool sectionable;
    OdUInt8 selectionFlags;
    OdUInt32 secondaryTrueColor;
    const OdGiLineStyleModifiersData* lineStyleModifiers;
    OdInt32 extraQuery;

    // The defaulted operator compares every member, so a field added to the struct is compared
    // without further code.
    bool operator==(const SubEntityAnswers&) const = default;
};

SubEntityAnswers subEntityAnswers(OdGiSubEntityTraits& t)
{
    // An unusual start value, to show that fillPlane leaves its output argument alone while it
    // answers.
    OdGeVector3d normal(7.0, 8.0, 9.0);
    const bool bFillPlane = t.fillPlane(normal);
    EXPECT_EQ(normal, OdGeVector3d(7.0, 8.0, 9.0));
    // The const reference makes the calls below resolve to the const getters.
    const OdGiSubEntityTraits& c = t;
    // The values are matched to the struct by position alone, so their order must follow the order
    // of its fields.
    return {c.color(),         c.trueColor().color(), c.layer(),         c.lineType(),
            c.fillType(),      bFillPlane,            c.lineWeight(),    c.lineTypeScale(),
            c.thickness(),     c.plotStyleNameType(), c.plotStyleNameId(), c.material(),
            c.mapper(),        c.visualStyle(),       c.transparency(),  c.drawFlags(),
            c.selectionGeom(), c.shadowFlags(),       c.sectionable(),   c.selectionFlags(),
            c.secondaryTrueColor().color(), c.lineStyleModifiers(), c.extraTraitsQuery()};
}

TEST_F(ViewportTraits, OnlyTheVisualStyleOfTheSubEntityTraitsIsKept)
{
    auto p = odGiNewTraits<OdGiViewportTraitsImpl>();
    OdGiSubEntityTraits& t = *p;
    // Neutral does not mean zero throughout: the fill type is 2, the plot style name type 1, the
    // extra traits query 3, and both true colours are 0xC2000000.
    const SubEntityAnswers neutral = {0, 0xC2000000u, nullptr, nullptr, 2, false, 0, 0.0, 0.0, 1, nullptr,
                                      nullptr, nullptr, nullptr, 0, 0, false, 0, false, 0, 0xC2000000u, nullptr, 3};
    EXPECT_EQ(subEntityAnswers(t), neutral);

    OdCmEntityColor red;
    red.setRGB(255, 0, 0);
    const OdGeVector3d normal(0.0, 0.0, 1.0);
    const OdGiMapper mapper;
    // Nearly all values from here on differ from the neutral answers, such as fill type 1 against
    // 2, so a setter that stored its value would change the snapshot. The selection marker has no
    // field in the snapshot, and the null modifiers equal the neutral answer.
    t.setColor(OdUInt16(5));
    t.setTrueColor(red);
    t.setLayer(viewportId(1));
    t.setLineType(viewportId(2));
    t.setSelectionMarker(9);
    t.setFillType(1);
    t.setFillPlane(&normal);
    t.setLineWeight(30);
    t.setLineTypeScale(2.0);
    t.setThickness(3.0);
    t.setPlotStyleName(0, viewportId(3));
    t.setMaterial(viewportId(4));
    t.setMapper(&mapper);
    t.setTransparency(0x020000FFu);
    t.setDrawFlags(0x10);
    t.setSelectionGeom(true);
    t.setShadowFlags(2);
    t.setSectionable(true);
    t.setSelectionFlags(1);
    t.setSecondaryTrueColor(red);
    t.setLineStyleModifiers(nullptr);
    t.setExtraTraits(8);
    EXPECT_EQ(subEntityAnswers(t), neutral);

    t.setVisualStyle(viewportId(0x40));
    // Starts from the neutral answers and changes one field, so the comparison also proves that
    // setVisualStyle touches no other getter.
    SubEntityAnswers withStyle = neutral;
    withStyle.visualStyle = viewportId(0x40);
    EXPECT_EQ(subEntityAnswers(t), withStyle);
    EXPECT_EQ(p->traitsData().visualStyle, viewportId(0x40));
}

TEST_F(ViewportTraits, TheHeldParametersFollowTheKindOfTheLastSource)
{
    auto p = odGiNewTraits<OdGiViewportTraitsImpl>();
    auto pPhoto = OdGiPhotographicToneOperatorParameters::createObject();
    pPhoto->flag1 = true;
    pPhoto->value2 = 2.5;
    pPhoto->intValue3 = 33;
    pPhoto->value5 = 5.5;
    p->setToneOperatorParameters(*pPhoto);
    ASSERT_TRUE(p->traitsData().toneOperatorParameters->isPhotographic());
    EXPECT_TRUE(*p->traitsData().toneOperatorParameters == *pPhoto);
    // The held object must be a copy of its own, so that later changes to the caller's parameters
    // do not reach the viewport.
    EXPECT_NE(p->traitsData().toneOperatorParameters.get(), pPhoto.get());

    // Read into a photographic destination: every value.
    auto pRead = OdGiPhotographicToneOperatorParameters::createObject();
    p->toneOperatorParameters(*pRead);
    EXPECT_TRUE(*pRead == *pPhoto);

    // Base-kind parameters make the held object of the base kind again.
    auto pBase = OdGiToneOperatorParameters::createObject();
    pBase->intValue1 = 7;
    pBase->value3 = -1.0;
    p->setToneOperatorParameters(*pBase);
    EXPECT_FALSE(p->traitsData().toneOperatorParameters->isPhotographic());
    EXPECT_TRUE(*p->traitsData().toneOperatorParameters == *pBase);

    // Read into a photographic destination now: the base values only.
    auto pInto = OdGiPhotographicToneOperatorParameters::createObject();
    // These three start away from the held values to show which ones the getter overwrites.
    pInto->flag1 = true;
    pInto->intValue3 = 44;
    pInto->value5 = 6.5;
    p->toneOperatorParameters(*pInto);
    // flag1 is a base value, so the held false replaces true. intValue3 and value5 belong to the
    // photographic kind alone and keep 44 and 6.5.
    EXPECT_FALSE(pInto->flag1);
    EXPECT_EQ(pInto->intValue1, 7);
    EXPECT_EQ(pInto->value3, -1.0);
    EXPECT_EQ(pInto->intValue3, 44);
    EXPECT_EQ(pInto->value5, 6.5);
}

TEST_F(ViewportTraits, ToneParametersOfDifferentKindsNeverCompareEqual)
{
    auto pBase = OdGiToneOperatorParameters::createObject();
    auto pPhoto = OdGiPhotographicToneOperatorParameters::createObject();
    // Both objects are freshly made, so the kind alone separates them. Both orders are tried
    // because the left operand could decide which comparison runs.
    EXPECT_FALSE(*pBase == *pPhoto);
    EXPECT_FALSE(*pPhoto == *pBase);
    auto pOtherPhoto = OdGiPhotographicToneOperatorParameters::createObject();
    EXPECT_TRUE(*pPhoto == *pOtherPhoto);
    // Changing one photographic value is enough to make two objects of the same kind differ.
    pOtherPhoto->value4 = 1e-300;
    EXPECT_FALSE(*pPhoto == *pOtherPhoto);
    auto pOtherBase = OdGiToneOperatorParameters::createObject();
    pOtherBase->flag2 = true;
    EXPECT_TRUE(*pBase != *pOtherBase);
}

TEST_F(ViewportTraits, AVisualStyleTraitsObjectKeepsItsId)
{
    auto p = odGiNewTraits<OdGiVisualStyleTraitsImpl>();
    EXPECT_EQ(p->visualStyle(), nullptr);
    p->setVisualStyle(viewportId(0x50));
    EXPECT_EQ(p->visualStyle(), viewportId(0x50));
    // Asking for the interface's descriptor must give back this very object, not a new one.
    EXPECT_EQ(p->queryExtension(OdGiVisualStyleTraits::g_pDesc).get(), p.get());
}

}  // namespace
