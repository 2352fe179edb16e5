/*
 * Lets a view property object remember its source drawable and keep its own copy of that
 * drawable's visual style. update compares the given drawable and its present style with what is
 * held, records the drawable, and reads a new copy only when the old one is stale; display later
 * hands the copy to a target. The three classes are registered together by rxInit and unregistered
 * in reverse order by rxUninit.
 */
#include "gi/context/OdGsProperties.h"

#include "gi/context/OdGiContext.h"
#include "gi/context/OdGsView.h"
#include "gi/context/OdGsVisualStyleProperties.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/traits/OdGiViewportTraitsImpl.h"
#include "runtime/OdGiDrawable.h"

OD_RX_DEFINE_CLASS(OdGsProperties, OdRxObject)
OD_RX_DEFINE_CLASS(OdGsVisualStyleProperties, OdGsProperties)

namespace {

// The graphics-system module's class: registered with the property classes.
OdRxClass* g_pBaseModuleDesc = nullptr;

}  // namespace

void OdGsProperties::rxInit()
{
    // Stays outside the try: when the class is already registered, the throw must leave the
    // existing registrations alone.
    odgiRegisterNodeClass(g_pDesc, u"OdGsProperties", OdRxObject::desc(), nullptr);
    // A failure in either later registration undoes the earlier ones, so the caller never sees
    // only some of the classes registered.
    try {
        odgiRegisterNodeClass(OdGsVisualStyleProperties::g_pDesc, u"OdGsVisualStyleProperties", g_pDesc,
                              &odgiNodePseudoConstructor<OdGsVisualStyleProperties, OdGsVisualStyleProperties>);
        odgiRegisterNodeClass(g_pBaseModuleDesc, u"OdGsBaseModule", OdRxObject::desc(), nullptr);
    } catch (...) {
        if (OdGsVisualStyleProperties::g_pDesc)
            odgiUnregisterNodeClass(OdGsVisualStyleProperties::g_pDesc);
        odgiUnregisterNodeClass(g_pDesc);
        throw;
    }
}

void OdGsProperties::rxUninit()
{
    odgiUnregisterNodeClass(g_pBaseModuleDesc);
    odgiUnregisterNodeClass(OdGsVisualStyleProperties::g_pDesc);
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGsProperties> OdGsProperties::propertiesForType(OdInt32) const
{
    return OdSmartPtr<OdGsProperties>();
}

void OdGsProperties::setUnderlyingDrawable(const OdGiDrawable* pDrawable, OdGiContext* pOpeningContext)
{
    if (!pDrawable) {
        m_pKey = nullptr;
        m_pDrawable = nullptr;
        m_pOpeningContext = nullptr;
        m_openFn = nullptr;
        m_bById = false;
        return;
    }
    if (pDrawable->isPersistent()) {
        m_pKey = pDrawable->id();
        m_bById = true;
    } else {
        // For a drawable that is not persistent the key only marks that one is held;
        // underlyingDrawable returns m_pDrawable instead.
        m_pKey = const_cast<OdGiDrawable*>(pDrawable);
        m_bById = false;
    }
    m_pOpeningContext = pOpeningContext;
    // Kept for persistent drawables too, because isDifferentDrawable compares addresses: the same
    // id opened at another address counts as different.
    m_pDrawable = pDrawable;
    m_drawableValue = reinterpret_cast<std::intptr_t>(pDrawable->identity());
}

OdSmartPtr<OdGiDrawable> OdGsProperties::underlyingDrawable() const
{
    // A drawable that is not persistent also needs a context or an open function here, although
    // neither is then used to return it.
    if ((!m_pOpeningContext && !m_openFn) || !m_pKey)
        return OdSmartPtr<OdGiDrawable>();
    if (m_bById) {
        if (m_openFn)
            return m_openFn(static_cast<OdDbStub*>(m_pKey));
        return m_pOpeningContext->openDrawable(static_cast<OdDbStub*>(m_pKey));
    }
    return OdSmartPtr<OdGiDrawable>(const_cast<OdGiDrawable*>(m_pDrawable));
}

OdSmartPtr<OdGiDrawable> OdGsProperties::openDrawable(OdDbStub* id, OdGiContext* pContext) const
{
    if (m_openFn)
        return m_openFn(id);
    return pContext ? pContext->openDrawable(id) : OdSmartPtr<OdGiDrawable>();
}

// Defaulted here because the header only forward-declares OdGiVisualStyleDataContainer, and
// deleting through the unique_ptr needs the complete type.
OdGsVisualStyleProperties::OdGsVisualStyleProperties() = default;
OdGsVisualStyleProperties::~OdGsVisualStyleProperties() = default;

OdSmartPtr<OdGsVisualStyleProperties> OdGsVisualStyleProperties::castOrThrow(const OdRxObject* pObject)
{
    if (!pObject)
        return OdSmartPtr<OdGsVisualStyleProperties>();
    auto* p = dynamic_cast<OdGsVisualStyleProperties*>(const_cast<OdRxObject*>(pObject));
    if (!p)
        throw OdError_NotThatKindOfClass(pObject->rxClass(), desc());
    return OdSmartPtr<OdGsVisualStyleProperties>(p);
}

OdSmartPtr<OdGsProperties> OdGsVisualStyleProperties::propertiesForType(OdInt32 type) const
{
    if (type != kVisualStyle)
        return OdSmartPtr<OdGsProperties>();
    return OdSmartPtr<OdGsProperties>(const_cast<OdGsVisualStyleProperties*>(this));
}

const OdGiVisualStyle* OdGsVisualStyleProperties::cachedVisualStyle() const
{
    return m_pCached.get();
}

std::unique_ptr<OdGiVisualStyleDataContainer> OdGsVisualStyleProperties::readStyle(const OdGiDrawable* pDrawable)
{
    OdSmartPtr<OdGiVisualStyleTraitsImpl> pTraits = odgiCreateNode<OdGiVisualStyleTraitsImpl>();
    pDrawable->applyTraits(pTraits.get());
    const OdGiVisualStyle* pStyle = pTraits->visualStyleObject();
    if (!pStyle)
        return nullptr;
    auto pCopy = std::make_unique<OdGiVisualStyleDataContainer>();
    // Copies the style, since pStyle is obtained from pTraits, which is released on return.
    static_cast<OdGiVisualStyle&>(*pCopy) = *pStyle;
    return pCopy;
}

// Reads the held drawable's style afresh and compares it with the cache. Whatever prevents the
// comparison counts as a change, so with no opening context or function the style is read again at
// each update.
bool OdGsVisualStyleProperties::styleChanged() const
{
    if (!m_pCached || !hasUnderlyingDrawable())
        return true;
    OdSmartPtr<OdGiDrawable> pDrawable = underlyingDrawable();
    if (!pDrawable)
        return true;
    std::unique_ptr<OdGiVisualStyleDataContainer> pNow = readStyle(pDrawable.get());
    if (!pNow)
        return true;
    return !(*pNow == *m_pCached);
}

void OdGsVisualStyleProperties::update(const OdGiDrawable* pDrawable, OdGsView* pView, OdUInt32 flags)
{
    if (!(flags & 0x4))
        return;
    // The address test comes first, so the held drawable is not opened when another, or null, is
    // given.
    const bool bStale = hasUnderlyingDrawable() && (isDifferentDrawable(pDrawable) || styleChanged());
    if (bStale)
        m_pCached.reset();
    else if (m_pCached)
        return;
    setUnderlyingDrawable(pDrawable, pView ? pView->userGiContext() : nullptr);
    if (!pDrawable)
        return;
    // Holds a reference to the drawable while its style is read.
    OdSmartPtr<OdGiDrawable> pHeld(const_cast<OdGiDrawable*>(pDrawable));
    m_pCached = readStyle(pDrawable);
}

void OdGsVisualStyleProperties::display(OdRxObject* pTarget, OdGsBackgroundCallback*, OdUInt32 flags)
{
    if (!(flags & 0x4) || !m_pCached || !pTarget)
        return;
    // OdGsVisualStyleTarget does not derive from OdRxObject, so only a dynamic cast across the
    // target's bases can find it.
    if (auto* pStyleTarget = dynamic_cast<OdGsVisualStyleTarget*>(pTarget))
        pStyleTarget->setVisualStyle(*m_pCached);
}
