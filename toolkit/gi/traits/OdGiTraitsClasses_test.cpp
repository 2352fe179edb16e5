/*
 * Runs the same checks over the table of traits classes that the fixture supplies: registration,
 * refusal of copying, and behaviour when memory runs out. Each row gives a name and the functions
 * desc, rxInit and rxUninit, so a class added to the table is covered by the loops without further
 * code. Tests that unregister a class register it again before they end, since the fixture set it
 * up as registered.
 */
#include "gi/testing/RenderTraitsClassesFixture.h"
#include "gi/traits/OdGiCombinedRenderSettingsTraitsImpl.h"
#include "runtime/OdError.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <new>
#include <utility>

namespace {

class TraitsClasses : public RenderTraitsClassesFixture {};

// Uses TEST without the fixture, so no SetUp has run; it relies on no earlier test having left a
// class registered.
TEST(TraitsClassesUnregistered, EveryClassIsNullBeforeRegistration)
{
    for (const auto& c : RenderTraitsClassesFixture::traitsClasses()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.desc(), nullptr);
        EXPECT_EQ(odErrorCodeOf(c.rxUninit), eNotInitializedYet);
    }
    EXPECT_EQ(OdGiToneOperatorParameters::desc(), nullptr);
    EXPECT_EQ(OdGiPhotographicToneOperatorParameters::desc(), nullptr);
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiToneOperatorParameters::createObject(); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiPhotographicToneOperatorParameters::createObject(); }),
              eNotInitializedYet);
    EXPECT_EQ(OdGiTextureSource::desc(), nullptr);
    EXPECT_EQ(odErrorCodeOf(&OdGiTextureSource::rxUninit), eNotInitializedYet);
}

TEST_F(TraitsClasses, EachClassIsRegisteredUnderItsNameAndParent)
{
    // The table holds the desc functions rather than their results, so the descriptions are read
    // only when the loop calls them.
    const std::pair<OdRxClass* (*)(), const char16_t*> names[] = {
        {&OdGiSolidBackgroundTraitsImpl::desc, u"OdGiSolidBackgroundTraitsImpl"},
        {&OdGiIBLBackgroundTraitsImpl::desc, u"OdGiIBLBackgroundTraitsImpl"},
        {&OdGiRenderEnvironmentTraitsImpl::desc, u"OdGiRenderEnvironmentTraitsImpl"},
        {&OdGiMentalRayRenderSettingsTraitsImpl::desc, u"OdGiMentalRayRenderSettingsTraitsImpl"},
        {&OdGiRapidRTRenderSettingsTraitsImpl::desc, u"OdGiRapidRTRenderSettingsTraitsImpl"},
        {&OdGiViewportTraitsImpl::desc, u"OdGiViewportTraitsImpl"},
        {&OdGiVisualStyleTraitsImpl::desc, u"OdGiVisualStyleTraitsImpl"},
        {&OdGiWebLightTraitsImpl::desc, u"OdGiWebLightTraitsImpl"},
    };
    for (const auto& [desc, name] : names)
        EXPECT_EQ(desc()->name(), OdString(name));
    EXPECT_EQ(OdGiSpotLightTraitsImpl::desc()->parent(), OdGiSpotLightTraits::g_pDesc);
    EXPECT_EQ(OdGiViewportTraitsImpl::desc()->parent(), OdGiViewportTraits::g_pDesc);
    EXPECT_EQ(OdGiPhotographicToneOperatorParameters::desc()->parent(), OdGiToneOperatorParameters::desc());
}

TEST_F(TraitsClasses, RegisteringTwiceAndRemovingTwiceAreRefused)
{
    for (const auto& c : traitsClasses()) {
        SCOPED_TRACE(c.name);
        OdRxClass* pBefore = c.desc();
        EXPECT_EQ(odErrorCodeOf(c.rxInit), eExtendedError);
        // A refused second registration must leave the existing description in its slot, neither
        // replaced nor cleared.
        EXPECT_EQ(c.desc(), pBefore);
        c.rxUninit();
        EXPECT_EQ(c.desc(), nullptr);
        EXPECT_EQ(odErrorCodeOf(c.rxUninit), eNotInitializedYet);
        // Only a non-null description is required afterwards, since registering again may produce
        // a different object from pBefore.
        c.rxInit();
        EXPECT_NE(c.desc(), nullptr);
    }
    EXPECT_EQ(odErrorCodeOf(&OdGiToneOperatorParameters::rxInit), eExtendedError);
    EXPECT_EQ(odErrorCodeOf(&OdGiTextureSource::rxInit), eExtendedError);
}

TEST_F(TraitsClasses, TraitsObjectsCannotBeCopied)
{
    for (const auto& c : traitsClasses()) {
        SCOPED_TRACE(c.name);
        OdRxObjectPtr p = c.desc()->create();
        // The source is of the very same class, so the refusal cannot come from a class mismatch.
        OdRxObjectPtr pOther = c.desc()->create();
        EXPECT_EQ(odErrorCodeOf([&] { p->copyFrom(pOther.get()); }), eNotApplicable);
        EXPECT_EQ(odErrorCodeOf([&] { (void)p->clone(); }), eNotApplicable);
        // The refused copy and clone must not leave an extra reference behind.
        EXPECT_EQ(p->refCount(), 1);
    }
    OdGiCombinedRenderSettingsTraits combined;
    EXPECT_EQ(odErrorCodeOf([&] { combined.copyFrom(static_cast<OdGiRapidRTRenderSettingsTraits*>(&combined)); }), eNotApplicable);
    EXPECT_EQ(odErrorCodeOf([&] { (void)combined.clone(); }), eNotApplicable);
}

TEST_F(TraitsClasses, AViewportNeedsTheToneParameterClasses)
{
    // The derived class is removed before its parent, and the two are registered again in the
    // opposite order.
    OdGiPhotographicToneOperatorParameters::rxUninit();
    OdGiToneOperatorParameters::rxUninit();
    // A new viewport already holds a tone parameter object, as the code below uses it at once, so
    // it cannot be created without those classes.
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiViewportTraitsImpl::desc()->create(); }), eNotInitializedYet);
    OdGiToneOperatorParameters::rxInit();
    OdGiPhotographicToneOperatorParameters::rxInit();

    // Photographic parameters while that class is away: refused, the held object kept.
    auto p = odGiNewTraits<OdGiViewportTraitsImpl>();
    p->traitsData().toneOperatorParameters->value1 = 3.0;
    OdGiToneOperatorParameters* pHeld = p->traitsData().toneOperatorParameters.get();
    // The object has to be made while its class is still registered; it stays usable after the
    // class is removed.
    auto pPhoto = OdGiPhotographicToneOperatorParameters::createObject();
    pPhoto->value1 = 9.0;
    OdGiPhotographicToneOperatorParameters::rxUninit();
    EXPECT_EQ(odErrorCodeOf([&] { p->setToneOperatorParameters(*pPhoto); }), eNotInitializedYet);
    EXPECT_EQ(p->traitsData().toneOperatorParameters.get(), pHeld);
    // The values 3.0 and 9.0 differ, so a copy begun before the refusal would show here.
    EXPECT_EQ(pHeld->value1, 3.0);
    OdGiPhotographicToneOperatorParameters::rxInit();
}

TEST_F(TraitsClasses, AFailedAllocationMakesNothing)
{
    for (const auto& c : traitsClasses()) {
        SCOPED_TRACE(c.name);
        // Each round moves the failure one allocation further, until a round completes without
        // one. If creation took two allocations, rounds 0 and 1 would fail and round 2 would end
        // the loop.
        for (long failing = 0;; ++failing) {
            SCOPED_TRACE(failing);
            OdRxClass* pBefore = c.desc();
            bool failed = false;
            bool badAlloc = false;
            {
                // The block ends the injector before the checks that follow, which may allocate
                // memory themselves.
                AllocFailureInjector injector(failing);
                try {
                    OdRxObjectPtr p = c.desc()->create();
                    EXPECT_EQ(p->refCount(), 1);
                } catch (const std::bad_alloc&) {
                    badAlloc = true;
                }
                failed = injector.failed();
            }
            EXPECT_EQ(c.desc(), pBefore);
            if (!failed)
                break;
            // A failed allocation has to reach the caller as std::bad_alloc; an object returned in
            // spite of it fails the test.
            EXPECT_TRUE(badAlloc);
        }
    }
}

}  // namespace
