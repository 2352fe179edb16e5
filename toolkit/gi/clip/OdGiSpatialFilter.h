#pragma once
// OdGiSpatialFilter ("OdGiSpatialFilter"): sorts primitives by their extents against
// a 2D box in the xy plane and two optional z limits, passing each unchanged to
// the inside output (output()), the intersecting output or the outside output.
// Infinite lines always go to the intersecting output. It measures through an
// extents accumulator ("OdGiExtAccum", which must be registered when the filter
// is made: else OdError eNotInitializedYet). While neither the box nor a limit is
// in force the filter is out of its sources' way: they draw into the outside
// output's destination as it was when they were linked.

#include "ge/OdGeExtents2d.h"
#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

class OdGiConveyorContext;
class OdGiDeviation;

class OdGiSpatialFilter : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiSpatialFilter)

    virtual OdGiConveyorOutput& intersectingOutput() = 0;
    virtual OdGiConveyorOutput& outsideOutput() = 0;
    // Stores the box and limits, then relinks every source.
    virtual void set(const OdGeExtents2d& box, bool clipLower, double lowerZ, bool clipUpper, double upperZ) = 0;
    virtual void get(OdGeExtents2d& box, bool& clipLower, double& lowerZ, bool& clipUpper,
                     double& upperZ) const = 0;
    // True when a draw context is set and its flags share a bit with the mask
    // (1 lightweight polylines, 2 NURBS curves, 4 text, 8 shapes are broken up first).
    virtual bool simplifies(OdUInt32 mask) const = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    virtual void setDeviation(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviation(const OdArray<double>& deviations) = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiSpatialFilter> createObject();
};
typedef OdSmartPtr<OdGiSpatialFilter> OdGiSpatialFilterPtr;
