#pragma once
// OdGiOrthoClipper ("OdGiOrthoClipper"): cuts geometry already in view coordinates
// to an upright prism: an optional closed boundary in the xy plane and optional
// lower and upper z limits. It cuts nothing itself: a prism intersector does the
// cutting and a spatial filter sorts primitives by their extents first, so that
// what lies wholly outside is dropped without cutting and what lies wholly inside
// a rectangle passes untouched. While it has neither a boundary nor a limit
// the clipper is out of its sources' way: they draw straight into its destination.
//
// Creating one creates its two inner nodes through their classes
// ("OdGiOrthoPrismIntersector", "OdGiSpatialFilter"; OdError eNotInitializedYet
// when either is not registered).

#include "ge/OdGePoint2d.h"
#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

class OdGiConveyorContext;
class OdGiDeviation;

class OdGiOrthoClipper : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiOrthoClipper)

    // clipLower with lowerZ keeps what lies at or above lowerZ, clipUpper with upperZ
    // what lies at or below upperZ; a false flag means no limit on that side. Two
    // points are opposite corners of a rectangle, in any order. One point throws
    // OdError eInvalidInput from the prism intersector and changes nothing.
    virtual void set(const OdArray<OdGePoint2d>& points, bool clipLower, double lowerZ, bool clipUpper,
                     double upperZ) = 0;
    virtual void set(OdUInt32 count, const OdGePoint2d* points, bool clipLower, double lowerZ, bool clipUpper,
                     double upperZ) = 0;
    // As the prism intersector keeps them; a flag is set when its limit is in force.
    virtual void get(OdArray<OdGePoint2d>& points, bool& clipLower, double& lowerZ, bool& clipUpper,
                     double& upperZ) const = 0;
    virtual void setDeviation(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviation(const OdArray<double>& deviations) = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    // Stores the destination and hands it to the inner nodes without relinking
    // the sources.
    virtual void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) = 0;

    static void rxInit();
    static void rxUninit();
    // A new clipper through the registered class (255 when not registered).
    static OdSmartPtr<OdGiOrthoClipper> createObject();
};
typedef OdSmartPtr<OdGiOrthoClipper> OdGiOrthoClipperPtr;
