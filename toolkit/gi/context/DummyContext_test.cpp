#include "gi/context/DummyContext.h"

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"

#include "runtime/OdGiTextStyleData.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/NullGiInterfaces.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

TEST(DummyContext, IsOneStaticObjectThatCountsNothing)
{
    DummyContext* pContext = DummyContext::instance();
    EXPECT_EQ(pContext, DummyContext::instance());
    pContext->addRef();
    pContext->release();
    EXPECT_EQ(pContext->refCount(), 1);
    OdGiContextPtr pHeld(pContext);
    EXPECT_EQ(pHeld.get(), pContext);
}

TEST(DummyContext, TheDefaultTextStyleIsSimplexAtSizeOne)
{
    FakeSystemServices services;
    OdGiTextStyleData style;
    style.set(OdString(u"romans.shx"), OdString(u"big.shx"), 3.0, 0.5, 0.2, 2.0, true, true, true, true, true);
    DummyContext::instance()->getDefaultTextStyle(style);
    EXPECT_EQ(style.fontFileName(), OdString(u"simplex.shx"));
    EXPECT_TRUE(style.bigFontFileName().isEmpty());
    EXPECT_EQ(style.textSize(), 1.0);
    EXPECT_EQ(style.xScale(), 1.0);
    EXPECT_EQ(style.obliquingAngle(), 0.0);
    EXPECT_EQ(style.trackingPercent(), 1.0);
    EXPECT_EQ(style.flags() & ~OdGiTextStyleData::kFileFont, 0);
}

TEST(DummyContext, TextIsRefusedNotSilentlyLeftOut)
{
    OdStaticRxObject<NullGiWorldGeometry> geometry;
    const DummyContext& context = *DummyContext::instance();
    EXPECT_EQ(odErrorCodeOf([&] {
                  context.drawText(geometry, OdGePoint3d(), OdGeVector3d(), OdGeVector3d(), u"a", 1, true, nullptr,
                                   nullptr);
              }),
              eNotImplementedYet);
    OdGePoint3d min;
    OdGePoint3d max;
    EXPECT_EQ(odErrorCodeOf([&] { context.textExtentsBox(nullptr, u"a", 1, 0, min, max, nullptr); }),
              eNotImplementedYet);
}

}  // namespace
