/*
 * Exercises the viewport bridge through update and display, using drawables whose contents the
 * test chooses. The viewport drawable writes four ids into the traits, the context opens the
 * drawables behind them, and the kind flags given to update select the sub-bridges to build. The
 * viewport's fill function reads the fixture's fields at the moment of the update, so a test
 * changes a field and updates again to see the effect. Results are checked through the
 * sub-bridges, read counts and the vectorizer's recorded calls.
 */
#include "gs/properties/OdGsViewportProperties.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/traits/OdGiBackgroundTraitsImpl.h"
#include "gi/traits/OdGiRenderSettingsTraitsImpl.h"
#include "gs/properties/testing/BackgroundTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

constexpr OdUInt32 kAllKinds = 1 | 2 | 4 | 8 | 16;

class ViewportBridge : public BackgroundFixture {
protected:
    void SetUp() override
    {
        BackgroundFixture::SetUp();
        bridge = odgiCreateNode<OdGsViewportProperties>();
        BackgroundDrawable& background = persistent(2, backgroundType);
        // The cast gives null for traits of another background class, so the drawable can later be
        // given type 7 without this function failing.
        background.fill = [this](OdGiDrawableTraits* p) {
            if (auto* pSolid = dynamic_cast<OdGiSolidBackgroundTraitsImpl*>(p))
                pSolid->setColor(rgbColor(9, 9, 9));
        };
        persistent(4, 0);
        persistent(8, 0);
        BackgroundDrawable& settings = persistent(16, 0);
        settings.fill = [](OdGiDrawableTraits* p) {
            OdRxObjectPtr pSettings = p->queryExtension(OdGiRenderSettingsTraits::desc());
            static_cast<OdGiRenderSettingsTraits*>(pSettings.get())->setFlag5(true);
        };
        viewport.fill = [this](OdGiDrawableTraits* p) {
            auto& traits = dynamic_cast<OdGiViewportTraitsImpl&>(*p);
            traits.setBackground(ids[0]);
            traits.setVisualStyle(ids[1]);
            traits.setRenderEnvironment(ids[2]);
            traits.setRenderSettings(ids[3]);
            traits.setValue1(value1);
        };
    }
    void TearDown() override
    {
        // The bridge has to go before the base class unregisters the classes that it and its
        // sub-bridges are made from.
        bridge.release();
        BackgroundFixture::TearDown();
    }

    OdGsViewportPropertiesPtr bridge;
    OdStaticRxObject<BackgroundDrawable> viewport;
    // Held in the order of the kinds 2, 4, 8 and 16; each id matches one that SetUp registers
    // through persistent, so ids[2] opens drawable 8.
    OdDbStub* ids[4] = {bridgeTestId(2), bridgeTestId(4), bridgeTestId(8), bridgeTestId(16)};
    double value1 = 50.0;
    // Read once in SetUp; a test body that wants another type sets drawables[2].type instead.
    OdInt32 backgroundType = 5;
};

TEST_F(ViewportBridge, HoldsNoSubBridgeBeforeItsFirstUpdate)
{
    EXPECT_EQ(bridge->propertiesType(), 1);
    EXPECT_EQ(bridge->propertiesForType(1).get(), bridge.get());
    // 3 joins two kind bits and 32 lies past the last kind, so neither names a bridge.
    for (OdInt32 kind : {2, 4, 8, 16, 3, 32}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(bridge->propertiesForType(kind).isNull());
    }
}

TEST_F(ViewportBridge, FollowsTheIdsOfTheKindsInTheFlags)
{
    bridge->update(&viewport, &view, 1 | 2 | 16);
    ASSERT_NE(bridge->viewportData(), nullptr);
    EXPECT_EQ(bridge->propertiesForType(2)->propertiesType(), 2);
    EXPECT_EQ(bridge->propertiesForType(16)->propertiesType(), 16);
    EXPECT_TRUE(bridge->propertiesForType(4).isNull());
    EXPECT_TRUE(bridge->propertiesForType(8).isNull());

    bridge->update(&viewport, &view, kAllKinds);
    for (OdInt32 kind : {2, 4, 8, 16}) {
        SCOPED_TRACE(kind);
        ASSERT_FALSE(bridge->propertiesForType(kind).isNull());
        EXPECT_EQ(bridge->propertiesForType(kind)->propertiesType(), kind);
    }

    // A null id and one that does not open release their bridges.
    ids[0] = nullptr;
    ids[2] = bridgeTestId(99);
    bridge->update(&viewport, &view, kAllKinds);
    EXPECT_TRUE(bridge->propertiesForType(2).isNull());
    EXPECT_TRUE(bridge->propertiesForType(8).isNull());
    EXPECT_FALSE(bridge->propertiesForType(16).isNull());
}

TEST_F(ViewportBridge, AChangedViewportRebuildsItsSubBridges)
{
    bridge->update(&viewport, &view, kAllKinds);
    const OdGiViewportTraitsData* pFirst = bridge->viewportData();
    const int reads = drawables[2].reads;
    // Doubles near 50 lie about 7e-15 apart, so this is a different number, yet the bridge must
    // treat it as unchanged.
    value1 = 50.0 + 1e-12;
    bridge->update(&viewport, &view, kAllKinds);
    EXPECT_EQ(bridge->viewportData(), pFirst);
    EXPECT_EQ(drawables[2].reads, reads + 1);  // compared only

    value1 = 51.0;
    bridge->update(&viewport, &view, kAllKinds);
    ASSERT_NE(bridge->viewportData(), nullptr);
    // The value is checked rather than the pointer, because new data may land at the old address.
    EXPECT_EQ(bridge->viewportData()->value1, 51.0);
    EXPECT_EQ(drawables[2].reads, reads + 2);  // read afresh by a new bridge

    bridge->update(nullptr, &view, kAllKinds);
    EXPECT_EQ(bridge->viewportData(), nullptr);
    EXPECT_TRUE(bridge->propertiesForType(2).isNull());
}

TEST_F(ViewportBridge, DisplayDrawsTheBackgroundThenTheChecker)
{
    bridge->update(&viewport, &view, kAllKinds);
    bridge->display(drawingView(*vectorizer), nullptr, kAllKinds);
    const auto polygons = vectorizer->named("polygon");
    ASSERT_EQ(polygons.size(), 1u + 64u);
    EXPECT_EQ(vectorizer->calls[1].name, "polygon");
    EXPECT_EQ(vectorizer->calls[0].colors[0], rgbColor(9, 9, 9).color());

    // polygons holds pointers into calls, so it must not be read after this.
    vectorizer->calls.clear();
    bridge->display(drawingView(*vectorizer), nullptr, 1 | 2);
    EXPECT_EQ(vectorizer->named("polygon").size(), 1u);
}

TEST_F(ViewportBridge, ImageBackgroundsAndPlotsSkipTheBackground)
{
    struct SkipCase {
        const char* name;
        OdInt32 type;
        OdUInt32 viewportFlags;
        bool plotting;
        bool drawn;
    };
    // The first row shows that the viewport flag alone does not hold back a solid background, and
    // the last that plotting does so with the flag clear.
    const SkipCase cases[] = {
        {"solid background", 5, 1, false, true},
        {"image background, viewport flag clear", 7, 0, false, true},
        {"image background, viewport flag set", 7, 1, false, false},
        {"solid background while plotting", 5, 0, true, false},
    };
    loaderPE.pImage = testImage(4, 2, 100.0, 100.0);
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        drawables[2].type = c.type;
        viewport.attributeFlags = c.viewportFlags;
        context.bPlotting = c.plotting;
        // Dropping the data first makes every case build its bridges anew, so nothing carries over
        // from the type before.
        bridge->update(nullptr, &view, kAllKinds);
        bridge->update(&viewport, &view, kAllKinds);
        vectorizer->calls.clear();
        bridge->display(drawingView(*vectorizer), nullptr, 2);
        const bool drawn = !vectorizer->named("polygon").empty() || !vectorizer->named("raster").empty();
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(ViewportBridge, CopyingIsRefused)
{
    EXPECT_EQ(odErrorCodeOf([&] { bridge->copyFrom(bridge.get()); }), eNotApplicable);
}

}  // namespace
