#pragma once
// OdGiOrthoClipper ("OdGiOrthoClipper"): the conveyor node that clips what passes
// to a 2D boundary and to lower and upper Z limits (a false flag: no limit on
// that side). Its class is registered by its implementation; nodes that embed a
// clipper create it through the class.

#include "ge/OdGePoint2d.h"
#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

class OdGiConveyorContext;
class OdGiDeviation;

class OdGiOrthoClipper : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiOrthoClipper)

    virtual void set(const OdArray<OdGePoint2d>& boundary, bool clipLower = false, double lowerZ = 0.0,
                     bool clipUpper = false, double upperZ = 0.0) = 0;
    virtual void set(OdUInt32 numPoints, const OdGePoint2d* points, bool clipLower = false, double lowerZ = 0.0,
                     bool clipUpper = false, double upperZ = 0.0) = 0;
    virtual void get(OdArray<OdGePoint2d>& boundary, bool& clipLower, double& lowerZ, bool& clipUpper,
                     double& upperZ) const = 0;
    virtual void setDeviation(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviation(const OdArray<double>& deviations) = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    virtual void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) = 0;

    // A new node through the registered class (255 when not registered).
    static OdSmartPtr<OdGiOrthoClipper> createObject();
};
typedef OdSmartPtr<OdGiOrthoClipper> OdGiOrthoClipperPtr;
