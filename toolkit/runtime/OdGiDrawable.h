#pragma once
// OdGiDrawable: the base of everything the graphics pipeline draws.
//
// A vectorizer draws an object in three steps: applyTraits lets it fill a traits
// object and answers its attribute flags, drawWorld draws its view-independent
// geometry, and when that answers false drawViewport draws the view-dependent
// part. Each public drawing operation first asks list 0 of the object's class for
// an applicable overrule (OdGiDrawableOverrule) and lets it answer; only without
// one does the drawable's own ...Impl operation run.

#include "runtime/OdRxOverrule.h"

class OdGiDrawableTraits;
class OdGiWorldDraw;
class OdGiViewportDraw;
class OdGsCache;
class OdDbStub;

class OdGiDrawable : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiDrawable)

    // What the drawable stands for outside the pipeline; none in the base.
    virtual const void* identity() const { return nullptr; }

    // Lets the drawable (or its overrule) fill pTraits; answers the attribute flags.
    virtual OdUInt32 applyTraits(OdGiDrawableTraits* pTraits) const;
    // Draws the view-independent geometry; false when drawViewport is needed too.
    virtual bool drawWorld(OdGiWorldDraw* pWorldDraw) const;
    virtual void drawViewport(OdGiViewportDraw* pViewportDraw) const;

    // Answered by the concrete drawables.
    virtual bool isPersistent() const = 0;
    virtual OdDbStub* id() const = 0;
    virtual void setGsNode(OdGsCache* pGsNode) = 0;
    virtual OdGsCache* gsNode() const = 0;

    virtual OdUInt32 viewportValue(OdGiViewportDraw* pViewportDraw) const;
    virtual OdUInt32 kindCode() const { return 35; }
    virtual OdUInt32 classFlags() const;

protected:
    virtual OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const = 0;
    virtual bool drawWorldImpl(OdGiWorldDraw* pWorldDraw) const = 0;
    virtual void drawViewportImpl(OdGiViewportDraw* pViewportDraw) const = 0;
    virtual OdUInt32 viewportValueImpl(OdGiViewportDraw*) const { return 0; }
    // The low four bits of the custom flags of the object's class (0 without one).
    virtual OdUInt32 classFlagsImpl() const;

    friend class OdGiDrawableOverrule;
};
typedef OdSmartPtr<OdGiDrawable> OdGiDrawablePtr;

// An overrule of list 0 that takes over the drawing operations of the drawables
// it accepts. Each operation gets the drawable first. By default an operation
// passes the call on: to the next applicable overrule of the list after this one,
// else to the drawable's own implementation.
class OdGiDrawableOverrule : public OdRxOverrule {
public:
    virtual OdUInt32 applyTraits(const OdGiDrawable* pSubject, OdGiDrawableTraits* pTraits);
    virtual bool drawWorld(const OdGiDrawable* pSubject, OdGiWorldDraw* pWorldDraw);
    virtual void drawViewport(const OdGiDrawable* pSubject, OdGiViewportDraw* pViewportDraw);
    virtual OdUInt32 viewportValue(const OdGiDrawable* pSubject, OdGiViewportDraw* pViewportDraw);
    virtual OdUInt32 classFlags(const OdGiDrawable* pSubject);

private:
    OdGiDrawableOverrule* nextApplicable(const OdGiDrawable* pSubject) const;
};
