#pragma once
// OdGiOrthoPrismIntersector ("OdGiOrthoPrismIntersector"): keeps the part of its
// geometry that lies inside a prism: a closed boundary in the xy plane (none, a
// rectangle given by two opposite corners, or a polygon of three or more points)
// carried along z between an optional lower and an optional upper limit. What lies
// wholly inside passes as received (curves, text and shapes stay analytic); what
// is cut passes in pieces (tessellated where it must be); what lies outside is
// dropped. While it has neither a boundary nor a limit the node is out of its
// sources' way: they draw straight into its destination.
//
// clipStatus gathers bit 8 whenever a polyline, polygon or shell lost anything,
// until resetClipStatus.

#include "ge/OdGePoint2d.h"
#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

class OdGiConveyorContext;
class OdGiDeviation;

class OdGiOrthoPrismIntersector : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiOrthoPrismIntersector)

    // A limit whose flag is false is absent. One point throws OdError eInvalidInput
    // and changes nothing; no points and no limits take the node out of the chain.
    virtual void setBoundary(const OdArray<OdGePoint2d>& points, bool clipLower, double lowerZ, bool clipUpper,
                             double upperZ) = 0;
    virtual void setBoundary(OdUInt32 count, const OdGePoint2d* points, bool clipLower, double lowerZ,
                             bool clipUpper, double upperZ) = 0;
    // The points as last given (a rectangle as its two corners) and the limits.
    virtual void getBoundary(OdArray<OdGePoint2d>& points, bool& clipLower, double& lowerZ, bool& clipUpper,
                             double& upperZ) const = 0;
    virtual void setDeviation(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviation(const OdArray<double>& deviations) = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    virtual OdUInt32 clipStatus() const = 0;
    virtual void resetClipStatus() = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiOrthoPrismIntersector> createObject();
};
typedef OdSmartPtr<OdGiOrthoPrismIntersector> OdGiOrthoPrismIntersectorPtr;
