#pragma once
// OdGsViewportProperties: the root of a view's bridges (kind 1). It keeps its own
// copy of the viewport drawable's traits record and owns one sub-bridge per object
// the record names: background (2), visual style (4), render environment (8) and
// render settings (16), each made when its id is first followed and released when
// the id is null or does not open. A change of the viewport drawable or of its
// record releases all four, so that their data are read again.
//
// display hands the drawing on, in the order visual style, background, render
// environment, render settings, each only with its bit. The background is skipped
// for an image background when the viewport drawable's attribute flags (asked with
// no traits) have bit 1, and whenever the drawn view's graphics context is
// generating a plot. A heap object made by its class ("OdGsViewportProperties",
// parent OdGsProperties) with one reference; copyFrom is not supported (OdError 4).

#include "gi/context/OdGsProperties.h"
#include "gi/context/OdGsVisualStyleProperties.h"
#include "gi/traits/OdGiViewportTraitsImpl.h"
#include "gs/properties/OdGsBackgroundProperties.h"
#include "gs/properties/OdGsRenderSettingsProperties.h"

#include <memory>

class OdGsViewportProperties : public OdGsProperties {
    OD_RX_DECLARE_CLASS(OdGsViewportProperties)

public:
    OdGsViewportProperties() = default;
    ~OdGsViewportProperties() override;

    OdInt32 propertiesType() const override { return kViewport; }
    // This bridge for 1, a sub-bridge for 2, 4, 8 and 16 (null while none is
    // held), else null.
    OdSmartPtr<OdGsProperties> propertiesForType(OdInt32 type) const override;
    // Only with flag bit 1; the ids are followed only for the bits in flags.
    void update(const OdGiDrawable* pDrawable, OdGsView* pView, OdUInt32 flags) override;
    void display(OdRxObject* pView, OdGsBackgroundCallback* pCallback, OdUInt32 flags) override;

    // The copy, or null before a read.
    const OdGiViewportTraitsData* viewportData() const { return m_pData.get(); }

    static void rxInit();
    static void rxUninit();

private:
    void clear();
    bool viewportChanged() const;
    // Creates the sub-bridge when needed and brings it up to date with the
    // drawable of id; a null id or one that does not open releases it.
    template <class TBridge>
    void follow(OdSmartPtr<TBridge>& pBridge, OdDbStub* id, OdGsView* pView, OdUInt32 flags);

    std::unique_ptr<OdGiViewportTraitsData> m_pData;
    OdGsBackgroundPropertiesPtr m_pBackground;
    OdGsVisualStylePropertiesPtr m_pVisualStyle;
    OdGsRenderEnvironmentPropertiesPtr m_pRenderEnvironment;
    OdGsRenderSettingsPropertiesPtr m_pRenderSettings;
};
typedef OdSmartPtr<OdGsViewportProperties> OdGsViewportPropertiesPtr;
