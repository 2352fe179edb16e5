/*
 * Brings up the class registrations the traits tests rely on and takes them down again around each
 * test body. RenderTraitsInterfaces writes class descriptors into the static g_pDesc slots and
 * remembers the address of each slot it filled. RenderTraitsClassesFixture calls it first, then
 * walks one shared table of function pointers: forwards through rxInit in SetUp, backwards through
 * rxUninit in TearDown. odGiNewTraits goes through the descriptor that desc() returns, so it
 * belongs between those two calls.
 */
#pragma once
// Test support: registers the render traits for the life of a test: first the
// traits interfaces (RenderTraitsInterfaces), then every traits implementation;
// all are removed in reverse afterwards. A test that removes one itself
// registers it again before it ends.

#include "gi/material/OdGiTextureSource.h"
#include "gi/traits/OdGiBackgroundTraitsImpl.h"
#include "gi/traits/OdGiLightTraitsImpl.h"
#include "gi/traits/OdGiRenderSettingsTraitsImpl.h"
#include "gi/traits/OdGiToneOperatorParameters.h"
#include "gi/traits/OdGiViewportTraitsImpl.h"
#include "runtime/OdRxRegistration.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The traits interfaces, the texture description and the tone-operator
// parameters: what the program's core class set registers before the
// graphics-system module starts. unregisterAll removes them in reverse.
class RenderTraitsInterfaces {
public:
    // Works from the root of the hierarchy down, because each parent is read from its slot at the
    // moment of the call. Moving a class above its parent would hand over the slot's earlier
    // value. Pair each call with one unregisterAll, since a second call would record the same
    // slots again.
    void registerAll()
    {
        registerInterface(OdGiDrawableTraits::g_pDesc, u"OdGiDrawableTraits", OdRxObject::desc());
        registerInterface(OdGiSubEntityTraits::g_pDesc, u"OdGiSubEntityTraits", OdGiDrawableTraits::g_pDesc);
        registerInterface(OdGiViewportTraits::g_pDesc, u"OdGiViewportTraits", OdGiSubEntityTraits::g_pDesc);
        registerInterface(OdGiVisualStyleTraits::g_pDesc, u"OdGiVisualStyleTraits", OdGiDrawableTraits::g_pDesc);
        // The pairs carry slot addresses because registerInterface has to write to the static
        // itself, not to a copy. Only the first element spells out std::pair; the braced ones
        // after it take its type.
        for (auto [ppSlot, name] : {std::pair{&OdGiSolidBackgroundTraits::g_pDesc, u"OdGiSolidBackgroundTraits"},
                                    {&OdGiGradientBackgroundTraits::g_pDesc, u"OdGiGradientBackgroundTraits"},
                                    {&OdGiImageBackgroundTraits::g_pDesc, u"OdGiImageBackgroundTraits"},
                                    {&OdGiGroundPlaneBackgroundTraits::g_pDesc, u"OdGiGroundPlaneBackgroundTraits"},
                                    {&OdGiSkyBackgroundTraits::g_pDesc, u"OdGiSkyBackgroundTraits"},
                                    {&OdGiIBLBackgroundTraits::g_pDesc, u"OdGiIBLBackgroundTraits"},
                                    {&OdGiRenderEnvironmentTraits::g_pDesc, u"OdGiRenderEnvironmentTraits"},
                                    {&OdGiRenderSettingsTraits::g_pDesc, u"OdGiRenderSettingsTraits"},
                                    {&OdGiLightTraits::g_pDesc, u"OdGiLightTraits"}})
            registerInterface(*ppSlot, name, OdGiDrawableTraits::g_pDesc);
        // The parent slot here was filled by the loop above, so this call and the next must stay
        // below it.
        registerInterface(OdGiMentalRayRenderSettingsTraits::g_pDesc, u"OdGiMentalRayRenderSettingsTraits",
                          OdGiRenderSettingsTraits::g_pDesc);
        registerInterface(OdGiRapidRTRenderSettingsTraits::g_pDesc, u"OdGiRapidRTRenderSettingsTraits",
                          OdGiRenderSettingsTraits::g_pDesc);
        // Lights go down level by level: light, standard light, then point, spot and distant, and
        // last web, whose parent is the point light.
        registerInterface(OdGiStandardLightTraits::g_pDesc, u"OdGiStandardLightTraits", OdGiLightTraits::g_pDesc);
        for (auto [ppSlot, name] : {std::pair{&OdGiPointLightTraits::g_pDesc, u"OdGiPointLightTraits"},
                                    {&OdGiSpotLightTraits::g_pDesc, u"OdGiSpotLightTraits"},
                                    {&OdGiDistantLightTraits::g_pDesc, u"OdGiDistantLightTraits"}})
            registerInterface(*ppSlot, name, OdGiStandardLightTraits::g_pDesc);
        registerInterface(OdGiWebLightTraits::g_pDesc, u"OdGiWebLightTraits", OdGiPointLightTraits::g_pDesc);
        OdGiTextureSource::rxInit();
        OdGiToneOperatorParameters::rxInit();
        OdGiPhotographicToneOperatorParameters::rxInit();
        // Set only once all three rxInit calls have returned, so unregisterAll never runs their
        // rxUninit after an incomplete start.
        m_bOthers = true;
    }
    // With nothing registered the flag is false and the list is empty, so a repeated call does
    // nothing.
    void unregisterAll()
    {
        if (m_bOthers) {
            OdGiPhotographicToneOperatorParameters::rxUninit();
            OdGiToneOperatorParameters::rxUninit();
            OdGiTextureSource::rxUninit();
            m_bOthers = false;
        }
        // Children go before their parents: OdGiWebLightTraits is the first to leave and
        // OdGiDrawableTraits the last. Here *it is the slot's address and **it the descriptor in
        // it, which is nulled so that no static keeps pointing at a removed class.
        for (auto it = m_interfaces.rbegin(); it != m_interfaces.rend(); ++it) {
            odrxUnregisterClass(**it);
            **it = nullptr;
        }
        m_interfaces.clear();
    }

private:
    // pSlot must be a reference to storage that outlives this object's use of it, as the static
    // slots do, because its address is kept until unregisterAll.
    void registerInterface(OdRxClass*& pSlot, const OdChar* name, OdRxClass* pParent)
    {
        pSlot = odrxRegisterClass(OdString(name), pParent, nullptr);
        m_interfaces.push_back(&pSlot);
    }

    std::vector<OdRxClass**> m_interfaces;
    // True while the three classes that register through their own rxInit are up; they have no
    // entry in m_interfaces.
    bool m_bOthers = false;
};

// GoogleTest builds a new fixture object for each test, so the registrations are made and undone
// per test.
class RenderTraitsClassesFixture : public ::testing::Test {
public:
    // The implementations' class functions, in registration order.
    struct TraitsClass {
        const char* name;
        void (*rxInit)();
        void (*rxUninit)();
        // A function, not a stored descriptor: the table is built once and outlives many
        // registrations, so the class has to be asked for at the time of use.
        OdRxClass* (*desc)();
    };
    // Returns the same vector on every call, which lets TearDown take rbegin and rend from
    // separate calls.
    static const std::vector<TraitsClass>& traitsClasses()
    {
        static const std::vector<TraitsClass> classes = {
            {"solid", &OdGiSolidBackgroundTraitsImpl::rxInit, &OdGiSolidBackgroundTraitsImpl::rxUninit,
             &OdGiSolidBackgroundTraitsImpl::desc},
            {"gradient", &OdGiGradientBackgroundTraitsImpl::rxInit, &OdGiGradientBackgroundTraitsImpl::rxUninit,
             &OdGiGradientBackgroundTraitsImpl::desc},
            {"image", &OdGiImageBackgroundTraitsImpl::rxInit, &OdGiImageBackgroundTraitsImpl::rxUninit,
             &OdGiImageBackgroundTraitsImpl::desc},
            {"ground plane", &OdGiGroundPlaneBackgroundTraitsImpl::rxInit,
             &OdGiGroundPlaneBackgroundTraitsImpl::rxUninit, &OdGiGroundPlaneBackgroundTraitsImpl::desc},
            {"sky", &OdGiSkyBackgroundTraitsImpl::rxInit, &OdGiSkyBackgroundTraitsImpl::rxUninit,
             &OdGiSkyBackgroundTraitsImpl::desc},
            {"image-based lighting", &OdGiIBLBackgroundTraitsImpl::rxInit, &OdGiIBLBackgroundTraitsImpl::rxUninit,
             &OdGiIBLBackgroundTraitsImpl::desc},
            {"render environment", &OdGiRenderEnvironmentTraitsImpl::rxInit,
             &OdGiRenderEnvironmentTraitsImpl::rxUninit, &OdGiRenderEnvironmentTraitsImpl::desc},
            {"render settings", &OdGiRenderSettingsTraitsImpl::rxInit, &OdGiRenderSettingsTraitsImpl::rxUninit,
             &OdGiRenderSettingsTraitsImpl::desc},
            {"mental ray", &OdGiMentalRayRenderSettingsTraitsImpl::rxInit,
             &OdGiMentalRayRenderSettingsTraitsImpl::rxUninit, &OdGiMentalRayRenderSettingsTraitsImpl::desc},
            {"rapid RT", &OdGiRapidRTRenderSettingsTraitsImpl::rxInit, &OdGiRapidRTRenderSettingsTraitsImpl::rxUninit,
             &OdGiRapidRTRenderSettingsTraitsImpl::desc},
            {"viewport", &OdGiViewportTraitsImpl::rxInit, &OdGiViewportTraitsImpl::rxUninit,
             &OdGiViewportTraitsImpl::desc},
            {"visual style", &OdGiVisualStyleTraitsImpl::rxInit, &OdGiVisualStyleTraitsImpl::rxUninit,
             &OdGiVisualStyleTraitsImpl::desc},
            {"point light", &OdGiPointLightTraitsImpl::rxInit, &OdGiPointLightTraitsImpl::rxUninit,
             &OdGiPointLightTraitsImpl::desc},
            {"spot light", &OdGiSpotLightTraitsImpl::rxInit, &OdGiSpotLightTraitsImpl::rxUninit,
             &OdGiSpotLightTraitsImpl::desc},
            {"distant light", &OdGiDistantLightTraitsImpl::rxInit, &OdGiDistantLightTraitsImpl::rxUninit,
             &OdGiDistantLightTraitsImpl::desc},
            {"web light", &OdGiWebLightTraitsImpl::rxInit, &OdGiWebLightTraitsImpl::rxUninit,
             &OdGiWebLightTraitsImpl::desc},
        };
        return classes;
    }

protected:
    void SetUp() override
    {
        m_interfaces.registerAll();
        for (const TraitsClass& c : traitsClasses())
            c.rxInit();
    }
    void TearDown() override
    {
        // Every row gets its rxUninit, starting with "web light" and ending with "solid", whatever
        // the test did. This is why a class removed by a test has to be back by now.
        for (auto it = traitsClasses().rbegin(); it != traitsClasses().rend(); ++it)
            it->rxUninit();
        m_interfaces.unregisterAll();
    }

private:
    RenderTraitsInterfaces m_interfaces;
};

// A new object of an implementation, made through its class, as its interface.
template <class TImpl>
OdSmartPtr<TImpl> odGiNewTraits()
{
    // detach gives up the reference without releasing it and kOdRxObjAttach takes it over without
    // adding one, so the count stays balanced. The cast is unchecked and relies on TImpl's
    // descriptor creating a TImpl.
    OdRxObjectPtr p = TImpl::desc()->create();
    return OdSmartPtr<TImpl>(static_cast<TImpl*>(p.detach()), kOdRxObjAttach);
}
