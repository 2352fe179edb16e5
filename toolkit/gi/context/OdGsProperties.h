#pragma once
// OdGsProperties: the base of the objects through which a view keeps the drawables
// that govern how it looks as a whole (background, render environment and settings,
// viewport settings, visual style). Each remembers the drawable it was taken from
// (by id for a persistent drawable, opened again through its opening context) and
// what it last read from it, so that a view is brought up to date only when the
// drawable changed.
//
// Kinds (propertiesType): 1 viewport, 2 background, 4 visual style, 8 render
// environment, 16 render settings. The drawable pointer is not counted; the
// opening context is not owned.

#include "runtime/OdRxObject.h"

#include <cstdint>

class OdDbStub;
class OdGsBackgroundCallback;
class OdGiContext;
class OdGiDrawable;
class OdGsView;

class OdGsProperties : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGsProperties)

public:
    typedef OdSmartPtr<OdGiDrawable> (*OpenDrawableFn)(OdDbStub* id);
    enum Kind : OdInt32 {
        kViewport = 1,
        kBackground = 2,
        kVisualStyle = 4,
        kRenderEnvironment = 8,
        kRenderSettings = 16,
    };

    // 11-14.
    virtual OdInt32 propertiesType() const = 0;
    virtual OdSmartPtr<OdGsProperties> propertiesForType(OdInt32 type) const;
    virtual void update(const OdGiDrawable* pDrawable, OdGsView* pView, OdUInt32 flags) = 0;
    // pView is the vectorizer drawing the view; pCallback the device's background
    // callback, or null.
    virtual void display(OdRxObject* pView, OdGsBackgroundCallback* pCallback, OdUInt32 flags) = 0;

    // A null drawable forgets the drawable, its context and open function but keeps
    // the drawable value.
    void setUnderlyingDrawable(const OdGiDrawable* pDrawable, OdGiContext* pOpeningContext);
    // Null without a way to open it or without a drawable.
    OdSmartPtr<OdGiDrawable> underlyingDrawable() const;
    bool hasUnderlyingDrawable() const { return m_pDrawable && m_pKey; }
    bool isDifferentDrawable(const OdGiDrawable* pDrawable) const { return pDrawable != m_pDrawable; }
    OdDbStub* underlyingDrawableId() const { return m_bById ? static_cast<OdDbStub*>(m_pKey) : nullptr; }
    std::intptr_t drawableValue() const { return m_drawableValue; }
    void setOpenDrawableFn(OpenDrawableFn fn) { m_openFn = fn; }
    OpenDrawableFn openDrawableFn() const { return m_openFn; }
    // Opens another id the way the held one is opened: with the opening function
    // when one is set, else with pContext; null when neither opens it.
    OdSmartPtr<OdGiDrawable> openDrawable(OdDbStub* id, OdGiContext* pContext) const;

    // Registers "OdGsProperties", "OdGsVisualStyleProperties" and "OdGsBaseModule"
    // (OdError 313 when registered; unregistering an unregistered class: 255).
    static void rxInit();
    static void rxUninit();

private:
    void* m_pKey = nullptr;
    const OdGiDrawable* m_pDrawable = nullptr;
    OdGiContext* m_pOpeningContext = nullptr;
    OpenDrawableFn m_openFn = nullptr;
    bool m_bById = false;
    std::intptr_t m_drawableValue = -1;
};
typedef OdSmartPtr<OdGsProperties> OdGsPropertiesPtr;
