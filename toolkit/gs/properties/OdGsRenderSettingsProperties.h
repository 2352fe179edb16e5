#pragma once
// The render environment (kind 8) and render settings (kind 16) bridges of a view.
// Each keeps its own copy of the record its drawable writes into the traits of its
// kind and reads the drawable again only when it is another drawable or a fresh
// record differs from the copy (doubles within kOdGeDefaultTol; for the settings also which
// renderer's interface the drawable asked for). A drawable id that no longer opens
// counts as changed: the copy is dropped and the bridge stays empty until the
// drawable opens again.
//
// The settings bridge draws a checker of 8 x 8 cells over the viewport while the
// settings' fifth flag is set. Heap objects made by their classes
// ("OdGsRenderEnvironmentProperties", "OdGsRenderSettingsProperties", parent
// OdGsProperties) with one reference; copyFrom is not supported (OdError 4).

#include "gi/context/OdGsProperties.h"
#include "gi/traits/OdGiCombinedRenderSettingsTraitsImpl.h"
#include "gi/traits/OdGiRenderSettingsTraitsData.h"

#include <memory>

class OdGsRenderEnvironmentProperties : public OdGsProperties {
    OD_RX_DECLARE_CLASS(OdGsRenderEnvironmentProperties)

public:
    OdInt32 propertiesType() const override { return kRenderEnvironment; }
    OdSmartPtr<OdGsProperties> propertiesForType(OdInt32 type) const override;
    // Only with flag bit 0x08. Creating the traits needs their class registered
    // ("OdGiRenderEnvironmentTraitsImpl", OdError 255 otherwise).
    void update(const OdGiDrawable* pDrawable, OdGsView* pView, OdUInt32 flags) override;
    void display(OdRxObject*, OdGsBackgroundCallback*, OdUInt32) override {}

    bool needsRefresh() const;
    // The copy, or null before a read.
    const OdGiRenderEnvironmentTraitsData* environment() const { return m_pEnvironment.get(); }

    static void rxInit();
    static void rxUninit();

private:
    std::unique_ptr<OdGiRenderEnvironmentTraitsData> m_pEnvironment;
};
typedef OdSmartPtr<OdGsRenderEnvironmentProperties> OdGsRenderEnvironmentPropertiesPtr;

class OdGsRenderSettingsProperties : public OdGsProperties {
    OD_RX_DECLARE_CLASS(OdGsRenderSettingsProperties)

public:
    OdInt32 propertiesType() const override { return kRenderSettings; }
    OdSmartPtr<OdGsProperties> propertiesForType(OdInt32 type) const override;
    // Only with flag bit 0x10.
    void update(const OdGiDrawable* pDrawable, OdGsView* pView, OdUInt32 flags) override;
    // With flag bit 0x10 and a copy whose flag5 is set: the checker over the
    // viewport's device corners, through the callback's fillPolygon (world points)
    // when it supports it, else as coloured polygons of the vectorizer's viewport
    // geometry. pView must be the vectorizer drawing the view (another object:
    // OdError 5).
    void display(OdRxObject* pView, OdGsBackgroundCallback* pCallback, OdUInt32 flags) override;

    bool needsRefresh() const;
    const OdGiCombinedRenderSettingsTraitsData* settings() const { return m_pSettings.get(); }

    static void rxInit();
    static void rxUninit();

private:
    std::unique_ptr<OdGiCombinedRenderSettingsTraitsData> m_pSettings;
};
typedef OdSmartPtr<OdGsRenderSettingsProperties> OdGsRenderSettingsPropertiesPtr;
