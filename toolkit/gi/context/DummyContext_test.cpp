/*
 * Exercises the shared empty context, mostly through the OdGiContext interface that drawing code
 * uses. Output arguments are filled with distinctive values before each call, so that leaving them
 * alone can be told from resetting them. The last case registers the run-time class and removes it
 * again, because the descriptor is state shared by the whole process and the case itself starts by
 * expecting none.
 */
#include "gi/context/DummyContext.h"

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"

#include "runtime/OdGiTextStyleData.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/NullGiInterfaces.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Any address will do: the empty context never reads an id.
OdDbStub* dummyContextAnyId()
{
    // Static, so the address stays valid and non-null after the function returns.
    static int s_anything = 0;
    return reinterpret_cast<OdDbStub*>(&s_anything);
}

TEST(DummyContext, IsOneStaticObjectThatCountsNothing)
{
    DummyContext* pContext = DummyContext::instance();
    EXPECT_EQ(pContext, DummyContext::instance());
    // Five releases without a matching addRef would destroy a counted object; here the count still
    // reads 1 afterwards.
    for (int i = 0; i < 5; ++i)
        pContext->release();
    pContext->addRef();
    EXPECT_EQ(pContext->refCount(), 1);
    {
        // The smart pointer lets go at the end of this scope, and the instance must remain usable
        // for the checks that follow.
        OdGiContextPtr pHeld(pContext);
        EXPECT_EQ(pHeld.get(), pContext);
    }
    EXPECT_EQ(pContext->circleZoomPercent(nullptr), 100);
    // Copying is refused with eNotApplicable even when the source is the object itself.
    EXPECT_EQ(odErrorCodeOf([&] { pContext->copyFrom(pContext); }), eNotApplicable);
}

TEST(DummyContext, BelongsToNoDatabaseAndOpensNothing)
{
    const OdGiContext& context = *DummyContext::instance();
    EXPECT_EQ(context.database(), nullptr);
    EXPECT_TRUE(context.openDrawable(nullptr).isNull());
    // A non-null id gets the same empty result as null, which shows that the id makes no
    // difference.
    EXPECT_TRUE(context.openDrawable(dummyContextAnyId()).isNull());
    EXPECT_EQ(context.idFromHandle(0x2A), nullptr);
    EXPECT_EQ(context.handleOfId(dummyContextAnyId()), 0u);
    EXPECT_EQ(context.databaseOfId(dummyContextAnyId()), nullptr);
    EXPECT_EQ(context.ownerOfId(dummyContextAnyId()), nullptr);
    EXPECT_EQ(context.backgroundColor(), 0u);
}

TEST(DummyContext, FixedAnswers)
{
    const OdGiContext& context = *DummyContext::instance();
    EXPECT_EQ(context.circleZoomPercent(dummyContextAnyId()), 100);
    EXPECT_FALSE(context.isPlotGeneration());
    EXPECT_EQ(context.numericSetting(), 4u);
    // The answer depends on the code passed: 50 for code 1, 0 for code 2. The second function is
    // probed in the same way with 0 and 5.
    EXPECT_EQ(context.numericForCodeA(1), 50u);
    EXPECT_EQ(context.numericForCodeA(2), 0u);
    EXPECT_EQ(context.numericForCodeB(0), 1u);
    EXPECT_EQ(context.numericForCodeB(5), 2u);
    EXPECT_FALSE(context.hostFlagOption());
    EXPECT_FALSE(context.forceByLayerTraits());
}

TEST(DummyContext, IgnoresTextAndNotifications)
{
    FakeSystemServices services;
    DummyContext& context = *DummyContext::instance();
    OdGiTextStyleData style;
    // Values such as the 3.0 text size are set up front so the checks below would notice a style
    // that was reset to defaults.
    style.set(OdString(u"romans.shx"), OdString(u"big.shx"), 3.0, 0.5, 0.2, 2.0, true, true, true, true, true);
    context.getDefaultTextStyle(style);
    EXPECT_EQ(style.fontFileName(), OdString(u"romans.shx"));
    EXPECT_EQ(style.textSize(), 3.0);

    OdStaticRxObject<NullGiWorldGeometry> geometry;
    // The world geometry overloads are called with a null style, which is accepted because the
    // empty bodies read none of their arguments.
    context.drawText(geometry, OdGePoint3d(), OdGeVector3d(), OdGeVector3d(), u"a", 1, true, nullptr, nullptr);
    context.drawCharacter(geometry, OdGePoint3d(), OdGeVector3d(), OdGeVector3d(), u'a', nullptr, nullptr);
    OdGePoint3d end(1, 2, 3);
    // Null draw objects are accepted for the same reason, and end must still be (1, 2, 3) after
    // all three calls.
    context.drawText(nullptr, end, u"ab", 2, &style, 0);
    context.drawCharacter(nullptr, end, u'b', &style);
    context.drawPlainText(nullptr, OdGePoint3d(), 1.0, 1.0, 0.0, OdString(u"c"));
    EXPECT_EQ(end, OdGePoint3d(1, 2, 3));

    OdGePoint3d min(1, 1, 1);
    OdGePoint3d max(2, 2, 2);
    // The corners begin as (1, 1, 1) and (2, 2, 2); a measuring context would overwrite them with
    // the extents of the text.
    context.textExtentsBox(&style, u"abc", 3, 0, min, max, &end);
    context.characterExtentsBox(&style, u'x', min, max);
    EXPECT_EQ(min, OdGePoint3d(1, 1, 1));
    EXPECT_EQ(max, OdGePoint3d(2, 2, 2));

    context.setPlotting(true);
    context.setBackgroundColor(0xFFFFFF);
    // The getters still give their fixed answers after both setters, so nothing was stored.
    EXPECT_FALSE(context.isPlotGeneration());
    EXPECT_EQ(context.backgroundColor(), 0u);
}

TEST(DummyContext, HasARunTimeClassOnlyOnceRegistered)
{
    DummyContext& context = *DummyContext::instance();
    // Relies on the class not being registered yet; a test that left it registered would make this
    // fail.
    EXPECT_EQ(context.rxClass(), nullptr);
    DummyContext::rxInit();
    EXPECT_EQ(context.rxClass(), DummyContext::desc());
    EXPECT_NE(DummyContext::desc(), nullptr);
    EXPECT_EQ(context.queryExtension(DummyContext::desc()).get(), &context);
    EXPECT_EQ(DummyContext::cast(&context).get(), &context);
    // A second registration is refused and leaves the first in place, so the single rxUninit below
    // is enough.
    EXPECT_EQ(odErrorCodeOf([] { DummyContext::rxInit(); }), eExtendedError);
    DummyContext::rxUninit();
    // The descriptor is null again, which restores the starting state for whatever runs next in
    // the process.
    EXPECT_EQ(context.rxClass(), nullptr);
    EXPECT_EQ(odErrorCodeOf([] { DummyContext::rxUninit(); }), eNotInitializedYet);
}

}  // namespace
