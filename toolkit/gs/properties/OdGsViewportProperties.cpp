/*
 * Keeps a copy of the viewport drawable's record and steers the sub-bridges for the objects that
 * record names. update first settles whether the copy still holds, clearing everything if not, and
 * then lets follow create, refresh or release each sub-bridge whose bit is set. Each sub-bridge
 * checks its own drawable for changes, so an edited background, for example, does not disturb the
 * others. display passes the call on to the sub-bridges that update left in place.
 */
#include "gs/properties/OdGsViewportProperties.h"

#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/context/OdGsView.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gs/view/OdGsBaseVectorizer.h"

#include <cmath>

OD_RX_DEFINE_CLASS(OdGsViewportProperties, OdGsProperties)

namespace {

// The drawable type of image backgrounds.
constexpr OdInt32 kImageBackgroundType = 7;
// The viewport drawable's attribute flag that hides an image background.
constexpr OdUInt32 kHidesImageBackground = 1;

OdGiViewportTraitsData readViewport(const OdGiDrawable& drawable)
{
    OdSmartPtr<OdGiViewportTraitsImpl> pTraits = odgiCreateNode<OdGiViewportTraitsImpl>();
    drawable.applyTraits(pTraits.get());
    return pTraits->traitsData();
}

// Null matches only null. Two objects are compared by content, so a different object with equal
// parameters does not count as a change.
bool sameParameters(const OdGiToneOperatorParametersPtr& a, const OdGiToneOperatorParametersPtr& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return *a == *b;
}

// Ids are compared as ids: a change inside the object behind one is not seen here but by its
// sub-bridge. The two doubles may differ by up to the tolerance.
bool sameViewport(const OdGiViewportTraitsData& a, const OdGiViewportTraitsData& b)
{
    return a.background == b.background && a.flag == b.flag && a.intValue == b.intValue &&
           a.color.color() == b.color.color() && a.renderEnvironment == b.renderEnvironment &&
           a.renderSettings == b.renderSettings && a.visualStyle == b.visualStyle &&
           std::fabs(a.value1 - b.value1) <= kOdGeDefaultTol &&
           std::fabs(a.value2 - b.value2) <= kOdGeDefaultTol &&
           sameParameters(a.toneOperatorParameters, b.toneOperatorParameters);
}

}  // namespace

void OdGsViewportProperties::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGsViewportProperties", OdGsProperties::g_pDesc,
                          &odgiNodePseudoConstructor<OdGsViewportProperties, OdGsViewportProperties>);
}

void OdGsViewportProperties::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGsViewportProperties::~OdGsViewportProperties()
{
    // Releases the sub-bridges with the background first; plain member destruction would run in
    // the reverse order.
    clear();
}

OdSmartPtr<OdGsProperties> OdGsViewportProperties::propertiesForType(OdInt32 type) const
{
    switch (type) {
    case kViewport:
        return OdSmartPtr<OdGsProperties>(const_cast<OdGsViewportProperties*>(this));
    case kBackground:
        return OdSmartPtr<OdGsProperties>(m_pBackground.get());
    case kVisualStyle:
        return OdSmartPtr<OdGsProperties>(m_pVisualStyle.get());
    case kRenderEnvironment:
        return OdSmartPtr<OdGsProperties>(m_pRenderEnvironment.get());
    case kRenderSettings:
        return OdSmartPtr<OdGsProperties>(m_pRenderSettings.get());
    default:
        return OdSmartPtr<OdGsProperties>();
    }
}

// The underlying drawable stays remembered. The null m_pData is what makes the next update read
// the viewport again.
void OdGsViewportProperties::clear()
{
    m_pData.reset();
    m_pBackground.release();
    m_pVisualStyle.release();
    m_pRenderEnvironment.release();
    m_pRenderSettings.release();
}

bool OdGsViewportProperties::viewportChanged() const
{
    if (!m_pData || !hasUnderlyingDrawable())
        return true;
    OdGiDrawablePtr pDrawable = underlyingDrawable();
    if (pDrawable.isNull())
        return true;
    return !sameViewport(readViewport(*pDrawable), *m_pData);
}

template <class TBridge>
void OdGsViewportProperties::follow(OdSmartPtr<TBridge>& pBridge, OdDbStub* id, OdGsView* pView, OdUInt32 flags)
{
    // An object taken out of the viewport's record takes its sub-bridge with it, so display no
    // longer finds one.
    if (!id) {
        pBridge.release();
        return;
    }
    if (pBridge.isNull())
        pBridge = odgiCreateNode<TBridge>();
    // The smart pointer keeps the drawable open until the sub-bridge has finished its update.
    OdGiDrawablePtr pDrawable = openDrawable(id, pView ? pView->userGiContext() : nullptr);
    if (pDrawable.isNull()) {
        pBridge.release();
        return;
    }
    pBridge->update(pDrawable.get(), pView, flags);
}

void OdGsViewportProperties::update(const OdGiDrawable* pDrawable, OdGsView* pView, OdUInt32 flags)
{
    if (!(flags & kViewport))
        return;
    // A viewport drawable that no longer opens counts as changed too; the record is then read
    // through the pointer the caller passed.
    if (hasUnderlyingDrawable() && (isDifferentDrawable(pDrawable) || viewportChanged()))
        clear();
    if (!m_pData) {
        setUnderlyingDrawable(pDrawable, pView ? pView->userGiContext() : nullptr);
        if (!pDrawable)
            return;
        OdGiDrawablePtr pHeld(const_cast<OdGiDrawable*>(pDrawable));
        m_pData = std::make_unique<OdGiViewportTraitsData>(readViewport(*pDrawable));
    }
    // Ids are opened through the view's context or a set open function. With neither, the
    // viewport's record is still kept but no sub-bridge is touched.
    if (!pDrawable || (!pView && !openDrawableFn()))
        return;
    // The ids come from a local copy, so they hold even if m_pData is replaced while a sub-bridge
    // updates.
    const OdGiViewportTraitsData data = *m_pData;
    // A missing bit leaves that sub-bridge as it was. Flags of 0x11, viewport and render settings,
    // refresh the settings bridge alone.
    if (flags & kBackground)
        follow(m_pBackground, data.background, pView, flags);
    if (flags & kVisualStyle)
        follow(m_pVisualStyle, data.visualStyle, pView, flags);
    if (flags & kRenderEnvironment)
        follow(m_pRenderEnvironment, data.renderEnvironment, pView, flags);
    if (flags & kRenderSettings)
        follow(m_pRenderSettings, data.renderSettings, pView, flags);
}

void OdGsViewportProperties::display(OdRxObject* pView, OdGsBackgroundCallback* pCallback, OdUInt32 flags)
{
    if ((flags & kVisualStyle) && m_pVisualStyle)
        m_pVisualStyle->display(pView, pCallback, flags);
    if ((flags & kBackground) && m_pBackground) {
        bool bSkip = false;
        if (m_pBackground->drawableType() == kImageBackgroundType) {
            OdGiDrawablePtr pViewport = underlyingDrawable();
            // A null traits pointer asks for the attribute flags only. If the viewport drawable
            // does not open, the image is not hidden.
            bSkip = pViewport && (pViewport->applyTraits(nullptr) & kHidesImageBackground) != 0;
        }
        // A pView that is no vectorizer, or has no view, only leaves out the plot test; the
        // background is still handed on.
        if (auto* pVectorizer = dynamic_cast<OdGsBaseVectorizer*>(pView); pVectorizer && pVectorizer->view()) {
            const OdGiContext* pContext = pVectorizer->view()->userGiContext();
            bSkip = bSkip || (pContext && pContext->isPlotGeneration());
        }
        if (!bSkip)
            m_pBackground->display(pView, pCallback, flags);
    }
    if ((flags & kRenderEnvironment) && m_pRenderEnvironment)
        m_pRenderEnvironment->display(pView, pCallback, flags);
    // Coming last, the settings' checker is drawn after the background.
    if ((flags & kRenderSettings) && m_pRenderSettings)
        m_pRenderSettings->display(pView, pCallback, flags);
}
