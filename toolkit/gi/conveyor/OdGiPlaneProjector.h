#pragma once
// The projector node interfaces. Both flatten every primitive orthogonally onto a
// plane and are out of the chain (their sources send straight to the destination)
// until enable is called.
// OdGiPlaneProjector ("OdGiPlaneProjector"): onto a plane, by default the XY plane.
// OdGiXYProjector ("OdGiXYProjector"): onto the XY plane, by dropping z.

#include "gi/conveyor/OdGiConveyorNode.h"

class OdGePlane;
class OdGeVector3d;
class OdGiConveyorContext;

class OdGiPlaneProjector : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiPlaneProjector)

    // Puts the node into the chain (links every source to it) when it is not yet.
    virtual void enable() = 0;
    // Takes it out again (links every source to the destination).
    virtual void disable() = 0;
    virtual bool isEnabled() const = 0;
    // Copies the plane; the direction of projection is its normal.
    virtual void setProjectionPlane(const OdGePlane& plane) = 0;
    virtual const OdGePlane& projectionPlane() const = 0;
    virtual const OdGeVector3d& projectionDirection() const = 0;
    virtual void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;

    static void rxInit();
    static void rxUninit();
    // A new node through the registered class (255 when not registered).
    static OdSmartPtr<OdGiPlaneProjector> createObject();
};
typedef OdSmartPtr<OdGiPlaneProjector> OdGiPlaneProjectorPtr;

class OdGiXYProjector : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiXYProjector)

    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual bool isEnabled() const = 0;
    virtual void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiXYProjector> createObject();
};
typedef OdSmartPtr<OdGiXYProjector> OdGiXYProjectorPtr;
