/*
 * Drives the bridge with drawables whose fill function writes the traits and whose reads are
 * counted, and with a vectorizer that records its calls. The counts show when the bridge reads a
 * drawable to build, to compare or not at all; the recorded calls show what reaches the view. Most
 * tests change a variable captured by a fill function between two updates, so that the same
 * drawable seems edited.
 */
#include "gs/properties/OdGsBackgroundProperties.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/traits/OdGiBackgroundTraitsImpl.h"
#include "gs/properties/testing/BackgroundTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class BackgroundBridge : public BackgroundFixture {
protected:
    void SetUp() override
    {
        BackgroundFixture::SetUp();
        // The bridge is made after the base fixture is set up and released before it is torn down,
        // so it never outlives the drawables and classes it uses.
        bridge = odgiCreateNode<OdGsBackgroundProperties>();
    }
    void TearDown() override
    {
        bridge.release();
        BackgroundFixture::TearDown();
    }

    // A solid background of the colour word, under id n.
    BackgroundDrawable& solid(std::uintptr_t n, const OdUInt32* pColor)
    {
        BackgroundDrawable& d = persistent(n, 5);
        // The colour is captured by pointer, so a test can change the word between two updates.
        // The word must live as long as the drawable can be read.
        d.fill = [pColor](OdGiDrawableTraits* p) {
            OdCmEntityColor color;
            color.setColor(*pColor);
            // The cast to a reference throws when the bridge hands over traits of another kind, so
            // a wrong pairing of type and traits fails the test.
            dynamic_cast<OdGiSolidBackgroundTraitsImpl&>(*p).setColor(color);
        };
        return d;
    }
    const OdGiSolidBackgroundTraitsData* solidRecord() const
    {
        // The cast is unchecked: use it only while the bridge holds a solid background. Without a
        // record it gives null.
        return static_cast<const OdGiSolidBackgroundTraitsData*>(bridge->record());
    }

    OdGsBackgroundPropertiesPtr bridge;
};

TEST_F(BackgroundBridge, AnswersForItsOwnKindOnly)
{
    EXPECT_EQ(bridge->propertiesType(), 2);
    EXPECT_EQ(bridge->propertiesForType(2).get(), bridge.get());
    EXPECT_TRUE(bridge->propertiesForType(4).isNull());
    EXPECT_EQ(bridge->drawableType(), -1);
}

TEST_F(BackgroundBridge, UpdateWithoutTheBackgroundBitDoesNothing)
{
    const OdUInt32 color = 0xC2010203;
    BackgroundDrawable& d = solid(1, &color);
    // Flag 4 lacks bit 2, so update has to return before it links or reads the drawable.
    bridge->update(&d, &view, 4);
    EXPECT_EQ(bridge->record(), nullptr);
    EXPECT_FALSE(bridge->hasUnderlyingDrawable());
    EXPECT_EQ(d.reads, 0);
}

TEST_F(BackgroundBridge, AnUnchangedBackgroundIsReadOnceAndAChangedOneAgain)
{
    OdUInt32 color = 0xC2010203;
    BackgroundDrawable& d = solid(1, &color);
    bridge->update(&d, &view, 2);
    ASSERT_NE(bridge->record(), nullptr);
    EXPECT_EQ(solidRecord()->color.color(), color);
    EXPECT_EQ(bridge->background()->kindIndex(), OdGsBackground::kSolid);
    EXPECT_EQ(bridge->underlyingDrawableId(), d.m_id);
    bridge->update(&d, &view, 2);
    EXPECT_EQ(d.reads, 2);  // the second only to compare

    color = 0xC2040506;
    bridge->update(&d, &view, 2);
    ASSERT_NE(solidRecord(), nullptr);
    EXPECT_EQ(solidRecord()->color.color(), color);
    // The first update read once and the second once to compare. The third reads twice, to compare
    // and to rebuild, which makes four.
    EXPECT_EQ(d.reads, 4);

    // A null drawable differs from the held one, so record, background and link are all dropped.
    bridge->update(nullptr, &view, 2);
    EXPECT_EQ(bridge->record(), nullptr);
    EXPECT_EQ(bridge->background(), nullptr);
    EXPECT_FALSE(bridge->hasUnderlyingDrawable());
}

TEST_F(BackgroundBridge, ChangesCountBeyondTheTolerancesAndInLetterCase)
{
    struct ChangeCase {
        const char* name;
        OdInt32 type;
        std::function<void(OdGiDrawableTraits*, bool)> fill;  // the second read changed or not
        bool changed;
    };
    // The moves of 1e-12 and 1e-9 lie on either side of kOdGeDefaultTol; the expectations hold
    // only while the tolerance stays between them.
    const ChangeCase cases[] = {
        {"horizon moved by 1e-12", 6,
         [](OdGiDrawableTraits* p, bool later) {
             dynamic_cast<OdGiGradientBackgroundTraitsImpl&>(*p).setHorizon(0.5 + (later ? 1e-12 : 0.0));
         },
         false},
        {"horizon moved by 1e-9", 6,
         [](OdGiDrawableTraits* p, bool later) {
             dynamic_cast<OdGiGradientBackgroundTraitsImpl&>(*p).setHorizon(0.5 + (later ? 1e-9 : 0.0));
         },
         true},
        {"image name in other letter case", 7,
         [](OdGiDrawableTraits* p, bool later) {
             dynamic_cast<OdGiImageBackgroundTraitsImpl&>(*p).setImageFileName(later ? u"Sky.png" : u"sky.png");
         },
         true},
        {"image scale moved by 1e-12", 7,
         [](OdGiDrawableTraits* p, bool later) {
             dynamic_cast<OdGiImageBackgroundTraitsImpl&>(*p).setXScale(1.0 + (later ? 1e-12 : 0.0));
         },
         false},
        {"sky vector moved by 1e-9", 11,
         [](OdGiDrawableTraits* p, bool later) {
             OdGiSkyParameters params;
             params.vector.set(0.0, 0.0, later ? 1e-9 : 0.0);
             dynamic_cast<OdGiSkyBackgroundTraitsImpl&>(*p).setSkyParameters(params);
         },
         true},
        {"ground plane colour", 8,
         [](OdGiDrawableTraits* p, bool later) {
             dynamic_cast<OdGiGroundPlaneBackgroundTraitsImpl&>(*p).setColor4(rgbColor(1, 2, later ? 4 : 3));
         },
         true},
    };
    std::uintptr_t n = 1;
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundDrawable& d = persistent(n++, c.type);
        bool later = false;
        // The function refers to locals of this pass, so the drawable must not be read once the
        // pass is over. The next pass brings another drawable, which update notices before it
        // would read this one.
        d.fill = [&c, &later](OdGiDrawableTraits* p) { c.fill(p, later); };
        bridge->update(&d, &view, 2);
        ASSERT_NE(bridge->record(), nullptr);
        later = true;
        bridge->update(&d, &view, 2);
        ASSERT_NE(bridge->record(), nullptr);
        // Read to build, read to compare, and read once more only to rebuild.
        EXPECT_EQ(d.reads, c.changed ? 3 : 2);
    }
}

TEST_F(BackgroundBridge, ImageBasedLightingNestsOneSecondaryBackgroundAtMost)
{
    const OdUInt32 color = 0xC2070809;
    solid(2, &color);
    persistent(3, 12);
    BackgroundDrawable& ibl = persistent(1, 12);
    // Captured by reference below, so each case can name another secondary background for the same
    // drawable.
    OdDbStub* secondary = nullptr;
    ibl.fill = [&secondary](OdGiDrawableTraits* p) {
        auto& traits = dynamic_cast<OdGiIBLBackgroundTraitsImpl&>(*p);
        traits.setSecondaryBackground(secondary);
        traits.setDisplayImage(false);
    };
    struct NestCase {
        const char* name;
        OdDbStub* secondary;
        bool nested;
    };
    // The solid secondary has to stay last, because the drawing after the loop uses the bridge as
    // the final case leaves it.
    const NestCase cases[] = {
        {"no secondary", nullptr, false},
        {"secondary of type 12", bridgeTestId(3), false},
        {"secondary that does not open", bridgeTestId(9), false},
        {"solid secondary", bridgeTestId(2), true},
    };
    for (const NestCase& c : cases) {
        SCOPED_TRACE(c.name);
        secondary = c.secondary;
        // Dropping the drawable first lets each case start from an empty bridge.
        bridge->update(nullptr, &view, 2);
        bridge->update(&ibl, &view, 2);
        ASSERT_NE(bridge->background(), nullptr);
        // This holds in the cases without a nested bridge too: the background always points at the
        // outer bridge, which decides whether there is anything to pass on.
        EXPECT_EQ(bridge->background()->nestedBackground(), static_cast<OdGsNestedBackground*>(bridge.get()));
        EXPECT_EQ(bridge->nestedProperties() != nullptr, c.nested);
    }

    // The image-based-lighting background draws the secondary through the bridges.
    vectorizer->calls.clear();
    // The call goes from the bridge to its background, back to the bridge and on to the nested
    // bridge, whose solid background draws the one polygon. The fill function hides the image,
    // without which the secondary would not be drawn.
    bridge->display(drawingView(*vectorizer), nullptr, 2);
    ASSERT_EQ(vectorizer->named("polygon").size(), 1u);
    EXPECT_EQ(vectorizer->named("color").back()->colors, std::vector<OdUInt32>{color});
}

TEST_F(BackgroundBridge, TheViewsVisualStyleDecidesWhetherTheBackgroundIsDrawn)
{
    const OdUInt32 color = 0xC2010203;
    BackgroundDrawable& d = solid(1, &color);
    // One update serves all cases, since the style is asked for at display and not kept with the
    // record.
    bridge->update(&d, &view, 2);
    OdGiVisualStyleDataContainer style;
    struct StyleCase {
        const char* name;
        bool hasStyle;
        bool backgroundFlag;
        bool drawn;
    };
    const StyleCase cases[] = {
        {"no visual style", false, false, true},
        {"style without the background flag", true, false, false},
        {"style with the background flag", true, true, true},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(style.setTraitFlag(25, 1, c.backgroundFlag));
        view.pStyle = c.hasStyle ? &style : nullptr;
        vectorizer->calls.clear();
        bridge->display(drawingView(*vectorizer), nullptr, 2);
        EXPECT_EQ(vectorizer->named("polygon").size(), c.drawn ? 1u : 0u);
        vectorizer->calls.clear();
        // 4 | 8 lacks bit 2, so nothing may be drawn even where the style allows a background.
        bridge->display(drawingView(*vectorizer), nullptr, 4 | 8);
        EXPECT_TRUE(vectorizer->calls.empty());
    }
}

TEST_F(BackgroundBridge, BadInput)
{
    struct BadCase {
        const char* name;
        std::function<void()> run;
        // An error code of 0 means that run must not throw and makes its own checks; after then
        // looks at the state that is left.
        int code;
        std::function<void()> after;
    };
    OdStaticRxObject<BackgroundDrawable> strange;
    // Type 9 belongs to no background kind.
    strange.type = 9;
    OdGiImageBackgroundTraitsData image;
    image.fitToScreen = true;
    const BadCase cases[] = {
        {"a kind whose class is missing",
         [] {
             OdGsSkyBackgroundImpl::rxUninit();
             try {
                 OdGsBackground::createBackground(OdGsBackground::kSky);
             } catch (...) {
                 // The class is registered again before the error goes on, so that later cases and
                 // tests find it.
                 OdGsSkyBackgroundImpl::rxInit();
                 throw;
             }
         },
         255, [] {}},
        {"a kind past the last", [] { EXPECT_TRUE(OdGsBackground::createBackground(6).isNull()); }, 0, [] {}},
        {"a kind before the first", [] { EXPECT_TRUE(OdGsBackground::createBackground(-1).isNull()); }, 0, [] {}},
        {"the image loader's class missing",
         [&] {
             OdGiRasterImageLoader::rxUninit();
             try {
                 OdGsBackground::createBackground(OdGsBackground::kImage)->draw(&*vectorizer, nullptr, &image, nullptr);
             } catch (...) {
                 OdGiRasterImageLoader::rxInit();
                 // The loader's test extension was attached to the class that has just been
                 // removed, so it has to be added to the new one.
                 OdGiRasterImageLoader::desc()->addExtension(OdGiRasterImageLoaderPE::desc(), &loaderPE);
                 throw;
             }
         },
         255, [] {}},
        {"a drawable of no background type", [&] { bridge->update(&strange, &view, 2); }, 5,
         [&] {
             EXPECT_EQ(bridge->record(), nullptr);
             EXPECT_TRUE(bridge->hasUnderlyingDrawable());
             // The failed update left the drawable linked but no record. With a valid type the
             // same object is now read, although it is not a different drawable.
             strange.type = 5;  // the next update reads it
             bridge->update(&strange, &view, 2);
             EXPECT_NE(bridge->record(), nullptr);
         }},
        {"copying a bridge", [&] { bridge->copyFrom(bridge.get()); }, 4, [] {}},
        {"display by something that draws nothing", [&] { bridge->display(&context, nullptr, 2); }, 5, [] {}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.code)
            EXPECT_EQ(odErrorCodeOf(c.run), OdResult(c.code));
        else
            c.run();
        c.after();
    }
}

}  // namespace
