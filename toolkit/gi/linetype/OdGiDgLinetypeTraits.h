#pragma once
// OdGiDgLinetypeTraits ("OdGiDgLinetypeTraits", abstract): what a compound
// linetype's drawable writes its description into. The compound linetyper is the
// only implementation; its current record receives the components and the
// declared pattern length, and scale is the node's linetype scale.

#include "gi/linetype/DgLinetypeRecord.h"
#include "runtime/OdGiDrawableTraits.h"

class OdGiDgLinetypeTraits : public OdGiDrawableTraits {
    OD_RX_DECLARE_CLASS(OdGiDgLinetypeTraits)

    // The components share the record's buffer.
    virtual void components(OdArray<DgComponent>& components) = 0;
    virtual void setComponents(const OdArray<DgComponent>& components) = 0;
    virtual double patternLength() = 0;
    virtual void setPatternLength(double length) = 0;
    virtual double scale() const = 0;
    virtual void setScale(double scale) = 0;

    // Registers the class under OdGiDrawableTraits (313 when registered already);
    // unregisters it (255 when not registered).
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGiDgLinetypeTraits> OdGiDgLinetypeTraitsPtr;
