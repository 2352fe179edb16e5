/*
 * Routes each drawing operation of a drawable either to an overrule or to its own implementation.
 * A public operation looks up the first applicable overrule of list 0; the overrule's default body
 * looks for the next one after itself, and the last in the chain calls the drawable's Impl method.
 * With two default overrules A and B, drawWorld runs A, then B, then drawWorldImpl. An override
 * that does not call its base version ends the chain there.
 */
#include "runtime/OdGiDrawable.h"

#include "runtime/OdRxClass.h"

OD_RX_DEFINE_CLASS(OdGiDrawable, OdRxObject)

namespace {

// The overrule of list 0 that takes over pDrawable's operations, or null. An
// overrule of another kind placed in list 0 takes over nothing.
OdGiDrawableOverrule* drawableOverrule(const OdGiDrawable* pDrawable)
{
    return dynamic_cast<OdGiDrawableOverrule*>(findApplicableOverrule(pDrawable, 0));
}

}  // namespace

OdUInt32 OdGiDrawable::applyTraits(OdGiDrawableTraits* pTraits) const
{
    if (OdGiDrawableOverrule* pOverrule = drawableOverrule(this))
        return pOverrule->applyTraits(this, pTraits);
    return applyTraitsImpl(pTraits);
}

bool OdGiDrawable::drawWorld(OdGiWorldDraw* pWorldDraw) const
{
    if (OdGiDrawableOverrule* pOverrule = drawableOverrule(this))
        return pOverrule->drawWorld(this, pWorldDraw);
    return drawWorldImpl(pWorldDraw);
}

void OdGiDrawable::drawViewport(OdGiViewportDraw* pViewportDraw) const
{
    if (OdGiDrawableOverrule* pOverrule = drawableOverrule(this))
        return pOverrule->drawViewport(this, pViewportDraw);
    drawViewportImpl(pViewportDraw);
}

OdUInt32 OdGiDrawable::viewportValue(OdGiViewportDraw* pViewportDraw) const
{
    if (OdGiDrawableOverrule* pOverrule = drawableOverrule(this))
        return pOverrule->viewportValue(this, pViewportDraw);
    return viewportValueImpl(pViewportDraw);
}

OdUInt32 OdGiDrawable::classFlags() const
{
    if (OdGiDrawableOverrule* pOverrule = drawableOverrule(this))
        return pOverrule->classFlags(this);
    return classFlagsImpl();
}

// Keeps bits 0 to 3 of the custom flags: 0x35 gives 5, and 0x30 gives 0.
OdUInt32 OdGiDrawable::classFlagsImpl() const
{
    const OdRxClass* pClass = rxClass();
    return pClass ? pClass->customFlags() & 0xF : 0;
}

// ---- OdGiDrawableOverrule ----

OdGiDrawableOverrule* OdGiDrawableOverrule::nextApplicable(const OdGiDrawable* pSubject) const
{
    // Once overruling is off the chain stops here, and the caller falls through to the drawable's
    // own implementation.
    if (!isOverruling())
        return nullptr;
    // The search starts at the following node; starting at this one could find this overrule again
    // and recurse without end.
    return dynamic_cast<OdGiDrawableOverrule*>(odrxFirstApplicableOverrule(nextNode(), pSubject));
}

OdUInt32 OdGiDrawableOverrule::applyTraits(const OdGiDrawable* pSubject, OdGiDrawableTraits* pTraits)
{
    if (OdGiDrawableOverrule* pNext = nextApplicable(pSubject))
        return pNext->applyTraits(pSubject, pTraits);
    // Calls the Impl method, which friendship allows, because the public applyTraits would look up
    // list 0 again and come back to this overrule.
    return pSubject->applyTraitsImpl(pTraits);
}

bool OdGiDrawableOverrule::drawWorld(const OdGiDrawable* pSubject, OdGiWorldDraw* pWorldDraw)
{
    if (OdGiDrawableOverrule* pNext = nextApplicable(pSubject))
        return pNext->drawWorld(pSubject, pWorldDraw);
    // The result is passed back unchanged, as false tells the vectorizer that drawViewport is
    // needed too.
    return pSubject->drawWorldImpl(pWorldDraw);
}

void OdGiDrawableOverrule::drawViewport(const OdGiDrawable* pSubject, OdGiViewportDraw* pViewportDraw)
{
    if (OdGiDrawableOverrule* pNext = nextApplicable(pSubject))
        return pNext->drawViewport(pSubject, pViewportDraw);
    pSubject->drawViewportImpl(pViewportDraw);
}

OdUInt32 OdGiDrawableOverrule::viewportValue(const OdGiDrawable* pSubject, OdGiViewportDraw* pViewportDraw)
{
    if (OdGiDrawableOverrule* pNext = nextApplicable(pSubject))
        return pNext->viewportValue(pSubject, pViewportDraw);
    return pSubject->viewportValueImpl(pViewportDraw);
}

OdUInt32 OdGiDrawableOverrule::classFlags(const OdGiDrawable* pSubject)
{
    if (OdGiDrawableOverrule* pNext = nextApplicable(pSubject))
        return pNext->classFlags(pSubject);
    return pSubject->classFlagsImpl();
}
