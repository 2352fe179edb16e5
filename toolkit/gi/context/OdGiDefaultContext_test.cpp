/*
 * Pins down what a context answers when nothing overrides its defaults, so that a changed default
 * fails a test. Plain queries go to the shared DummyContext instance, while tests that need an
 * object of their own build a PlainContext on the stack. The character test reads back what
 * TestGiContext recorded about the last text drawn. The id test installs a table of stub readers
 * that contexts consult from outside themselves, so it has to clear that table again before it
 * ends.
 */
#include "gi/context/OdGiDefaultContext.h"

#include "ge/OdGePoint3d.h"
#include "gi/context/DummyContext.h"
#include "gi/context/OdGiStubReaders.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/NullGiInterfaces.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A context that overrides nothing the default context answers.
using PlainContext = OdStaticRxObject<TestGiContext>;

// One row of the table: the query is held as a pointer to a const member function, so one loop can
// call them all through the base class. The name is there only to tell which row failed.
struct FlagDefault {
    const char* name;
    bool (OdGiContext::*query)() const;
    bool want;
};
const FlagDefault kFlagDefaults[] = {
    {"isPlotGeneration", &OdGiContext::isPlotGeneration, false},
    {"isTextFilled", &OdGiContext::isTextFilled, true},
    {"quickTextMode", &OdGiContext::quickTextMode, false},
    {"renderBit100Enabled", &OdGiContext::renderBit100Enabled, false},
    {"regenAbort", &OdGiContext::regenAbort, false},
    {"computeSilhouettes", &OdGiContext::computeSilhouettes, false},
    {"hostFlagOption", &OdGiContext::hostFlagOption, false},
    {"forceByLayerTraits", &OdGiContext::forceByLayerTraits, false},
    {"renderBit80Enabled", &OdGiContext::renderBit80Enabled, false},
    {"verticalLayoutForOutlineFonts", &OdGiContext::verticalLayoutForOutlineFonts, false},
    {"cacheModelWanted", &OdGiContext::cacheModelWanted, false},
    {"isClosedCurveFillEnabled", &OdGiContext::isClosedCurveFillEnabled, true},
};

TEST(OdGiDefaultContext, FlagQueriesAnswerTheirDefaults)
{
    // DummyContext overrides none of these, so it shows the default context's own answers.
    const OdGiContext& context = *DummyContext::instance();
    // Calling through a member pointer still dispatches virtually, so an override in the object's
    // class would be the one that answers here.
    for (const auto& c : kFlagDefaults) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((context.*c.query)(), c.want);
    }
}

TEST(OdGiDefaultContext, NumericQueriesAnswerTheirDefaults)
{
    const OdGiContext& context = *DummyContext::instance();
    EXPECT_EQ(context.defaultLineWeight(), 0u);
    EXPECT_EQ(context.commonLinetypeScale(), 1.0);
    EXPECT_EQ(context.circleZoomPercent(nullptr), 100);
    EXPECT_EQ(context.numericSetting(), 4u);
    EXPECT_EQ(context.textQuality(), 50u);
    EXPECT_EQ(context.imageVariablesFlag(), 1u);
    EXPECT_EQ(context.hostShortOption(), 50);
    EXPECT_EQ(context.filterFunctionOfViewport(nullptr), 0u);
    EXPECT_FALSE(context.applyDrawableFilter(1, nullptr, 0));
    EXPECT_EQ(context.plotStyleType(), 0u);
    EXPECT_EQ(context.materialIdByName(OdString(u"Steel")), nullptr);
    // The pointer starts out non-null so that the null check below proves the call cleared it, not
    // merely left it alone.
    OdRxObjectPtr pManager(DummyContext::instance());
    context.sectionGeometryManager(pManager);
    EXPECT_TRUE(pManager.isNull());
}

TEST(OdGiDefaultContext, CodeQueriesDependOnTheirCode)
{
    const OdGiContext& context = *DummyContext::instance();
    struct CodeCase {
        OdUInt32 code, wantA, wantB;
    };
    // Code 1 is the one case where A gives 50, and code 0 the one where B gives 1. Codes 2 and
    // 0xFFFFFFFF stand for the rest and expect 0 and 2.
    const CodeCase kCases[] = {{0, 0, 1}, {1, 50, 2}, {2, 0, 2}, {0xFFFFFFFF, 0, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(context.numericForCodeA(c.code), c.wantA);
        EXPECT_EQ(context.numericForCodeB(c.code), c.wantB);
    }
}

TEST(OdGiDefaultContext, TheLastOperationIsNotSupported)
{
    PlainContext context;
    // Both values of the flag are tried, one on each kind of context, because the refusal must not
    // depend on the argument.
    EXPECT_EQ(odErrorCodeOf([&] { context.setCacheModelWanted(true); }), eNotImplementedYet);
    EXPECT_EQ(odErrorCodeOf([&] { DummyContext::instance()->setCacheModelWanted(false); }), eNotImplementedYet);
}

TEST(OdGiDefaultContext, TheDefaultTextStyleIsSimplexOfSizeOne)
{
    FakeSystemServices services;  // a style's setter asks for the font services
    PlainContext context;
    OdGiTextStyleData style;
    // Font, big font, size, width factor and slant all start away from the expected defaults, so a
    // field the call failed to reset would be seen.
    style.set(OdString(u"txt.shx"), OdString(u"big.shx"), 2.5, 0.5, 0.3, 1.2, true, true, false, false, false);
    // The second pass feeds the already reset style back in and must give the same result.
    for (int i = 0; i < 2; ++i) {
        context.getDefaultTextStyle(style);
        EXPECT_EQ(style.fontFileName(), OdString(u"simplex.shx"));
        EXPECT_TRUE(style.bigFontFileName().isEmpty());
        EXPECT_EQ(style.textSize(), 1.0);
        EXPECT_EQ(style.xScale(), 1.0);
        EXPECT_EQ(style.obliquingAngle(), 0.0);
    }
}

TEST(OdGiDefaultContext, ACharacterIsDrawnAsATextOfLengthOne)
{
    PlainContext context;
    OdStaticRxObject<NullGiWorldGeometry> geometry;
    // This overload ends in a text draw with the raw flag set, which keeps the character from
    // being read as part of a control sequence.
    context.drawCharacter(geometry, OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u'Q', nullptr,
                          nullptr);
    EXPECT_EQ(context.lastText, OdString(u"Q"));
    EXPECT_TRUE(context.lastRaw);
    OdGePoint3d end;
    // The overload without direction vectors carries its raw request as the flag value 0x10. The
    // count of 2 below shows that each call drew exactly one text.
    context.drawCharacter(nullptr, end, u'R', nullptr);
    EXPECT_EQ(context.lastText, OdString(u"R"));
    EXPECT_EQ(context.lastFlags, 0x10u);
    EXPECT_EQ(context.textsDrawn, 2);
}

TEST(OdGiDefaultContext, TheNullIdReadsAsNothingEvenWithReadersSet)
{
    // Static storage lets the captureless lambda below use this pointer. A capturing lambda could
    // not convert to the plain function pointer the table holds.
    static OdDbStub* const pOwner = reinterpret_cast<OdDbStub*>(std::uintptr_t(0x40));
    static const OdGiStubReaders kReaders = {
        [](OdDbStub*) -> OdUInt64 { return 0x2A; },
        [](OdDbStub*) -> OdDbDatabase* { return reinterpret_cast<OdDbDatabase*>(std::uintptr_t(0x80)); },
        [](OdDbStub*) -> OdDbStub* { return pOwner; }, nullptr};
    PlainContext context;
    // Not a real stub: the readers set here never look at it.
    OdDbStub* const pId = reinterpret_cast<OdDbStub*>(std::uintptr_t(0x10));
    EXPECT_EQ(context.handleOfId(pId), 0u);  // nothing registered yet
    EXPECT_EQ(context.ownerOfId(pId), nullptr);
    odgiSetStubReaders(&kReaders);
    // The readers ignore their argument and would answer 0x2A even for null, so a 0 here proves
    // that the context checks for null before it calls them.
    EXPECT_EQ(context.handleOfId(nullptr), 0u);
    EXPECT_EQ(context.databaseOfId(nullptr), nullptr);
    EXPECT_EQ(context.ownerOfId(nullptr), nullptr);
    EXPECT_EQ(context.handleOfId(pId), 0x2Au);
    EXPECT_EQ(context.ownerOfId(pId), pOwner);
    EXPECT_NE(context.databaseOfId(pId), nullptr);
    // The table outlives this context, so leaving it set would change what later tests in the same
    // process read, including the unregistered check at the top of this test.
    odgiSetStubReaders(nullptr);
    EXPECT_EQ(context.handleOfId(pId), 0u);
}

}  // namespace
