#pragma once
// OdGiRectIntersDetector ("OdGiRectIntersDetector"): tells its destination whether
// what is drawn into it meets a detection prism: an axis-aligned rectangle in the
// xy plane carried along z, optionally cut by a lower and an upper limit. It does
// not pass geometry on: each meeting it finds by itself is reported as a
// polylineProc with no points (marker -1); a piece its own tests cannot decide
// goes through an internal prism intersector ("OdGiOrthoPrismIntersector", which
// must be registered when the detector is made: else OdError 255), which passes
// the part inside the prism to the destination. Any call the destination receives
// is therefore a meeting. With equal corners and no limit the detector is out of
// the chain.

#include "ge/OdGePoint2d.h"
#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

class OdGiConveyorContext;
class OdGiDeviation;

class OdGiRectIntersDetector : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiRectIntersDetector)

    // The first two points are opposite corners; fewer than two throw
    // OdError_InvalidIndex and change nothing. A limit whose flag is false is absent.
    virtual void setRectangle(const OdArray<OdGePoint2d>& points, bool clipLower, double lowerZ, bool clipUpper,
                              double upperZ) = 0;
    virtual void setRectangle(const OdGePoint2d* corners, bool clipLower, double lowerZ, bool clipUpper,
                              double upperZ) = 0;
    // The ordered corners; a limit value is written only when its flag is set.
    virtual void getRectangle(OdArray<OdGePoint2d>& points, bool& clipLower, double& lowerZ, bool& clipUpper,
                              double& upperZ) const = 0;
    virtual void setDeviation(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviation(const OdArray<double>& deviations) = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiRectIntersDetector> createObject();
};
typedef OdSmartPtr<OdGiRectIntersDetector> OdGiRectIntersDetectorPtr;
