#pragma once
// OdGiLinetyper ("OdGiLinetyper"): the conveyor node that draws curves with a
// linetype. setLinetype selects a linetype by object id, scale and minimum
// pattern length; the node opens the linetype through the draw context and reads
// its pattern through linetypeTraits. While no pattern applies (continuous, too
// short, or the node disabled) the sources are wired straight to the destination.
//
// The state word of setLinetype: 0x8000 and 0x10000 reported by the linetype
// (pass through), 0x20000 continuous, 0x40000 fit patterns to curves, 0x100000 a
// compound linetype this node does not draw, 0x200000 the scaled pattern is below
// the minimum; the node's own 0x400000 (disabled) and 0x800000 (cache on) never
// appear in it.

#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

class OdDbStub;
class OdGiConveyorContext;
class OdGiConveyorGeometry;
class OdGiDeviation;
class OdGiLinetypeTraits;

class OdGiLinetyper : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiLinetyper)

    enum StateFlags : OdUInt32 {
        kPassThroughA = 0x8000,
        kPassThroughB = 0x10000,
        kContinuous = 0x20000,
        kFitToCurves = 0x40000,
        kCompound = 0x100000,
        kTooShort = 0x200000,
        kDisabled = 0x400000,
        kCacheOn = 0x800000,
        // Any of these: geometry passes through.
        kPassMask = kPassThroughA | kPassThroughB | kContinuous | kTooShort,
    };

    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    virtual void setDeviation(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviation(const OdArray<double>& deviations) = 0;
    virtual OdUInt32 setLinetype(OdDbStub* linetypeId, double scale = 1.0, double minPatternLength = 0.0) = 0;
    virtual OdGiLinetypeTraits& linetypeTraits() = 0;
    virtual void enable() = 0;
    virtual bool isEnabled() const = 0;
    virtual void disable() = 0;
    virtual void setAnalyticArcs(bool on) = 0;
    virtual bool analyticArcs() const = 0;
    virtual void setAnalyticCurves(bool on) = 0;
    virtual bool analyticCurves() const = 0;
    // The node's own geometry while it dashes, else null.
    virtual OdGiConveyorGeometry* inputGeometry() = 0;
    virtual void enableCache() = 0;
    virtual void disableCache() = 0;
    virtual bool isCacheEnabled() const = 0;
    virtual void clearCache() = 0;

    static void rxInit();
    static void rxUninit();
    // 255 when the class is not registered (or, inside, the applier's class).
    static OdSmartPtr<OdGiLinetyper> createObject();
};
typedef OdSmartPtr<OdGiLinetyper> OdGiLinetyperPtr;
