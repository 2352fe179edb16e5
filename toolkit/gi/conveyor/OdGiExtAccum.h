#pragma once
// OdGiExtAccum ("OdGiExtAccum"): a terminal node that measures what reaches it.
// Every primitive enlarges one axis-aligned box, exactly where the primitive
// allows it (circles, arcs, elliptic arcs, wide polylines, images, text boxes);
// NURBS curves and outlines are sampled by the deviation first. Infinite lines,
// rays and metafiles add nothing, and nothing is passed on. The node is always in
// the chain. Text and shapes are measured through the draw context's graphics
// context: without a context they throw OdError eNullPtr.

#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

class OdGeExtents3d;
class OdGiConveyorContext;
class OdGiDeviation;

class OdGiExtAccum : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiExtAccum)

    // The node measures under a wrapper of the context that hides the polyline
    // segment-marker and hidden-behind-extents flags and swallows text notices;
    // null forgets the context.
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    virtual void setDeviation(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviation(const OdArray<double>& deviations) = 0;
    // The node's own geometry, to draw into directly.
    virtual OdGiConveyorGeometry& geometry() = 0;
    // False, with extents untouched, while nothing valid was measured.
    virtual bool getExtents(OdGeExtents3d& extents) const = 0;
    // Replaces the box (an empty box starts a new measurement).
    virtual void resetExtents(const OdGeExtents3d& extents) = 0;
    // Widens a valid box to hold the given one; an invalid box takes it as it is.
    virtual void addExtents(const OdGeExtents3d& extents) = 0;
    virtual void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiExtAccum> createObject();
};
typedef OdSmartPtr<OdGiExtAccum> OdGiExtAccumPtr;
