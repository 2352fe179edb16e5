#pragma once
// OdGiPerspectivePreprocessor ("OdGiPerspectivePreprocessor"): stands in front of a
// perspective projection. What such a projection carries as it is (lines,
// polygons, meshes, shells, NURBS curves, images) passes on untouched, polylines
// and polygons without their normals; what it cannot (circles, arcs, elliptic
// arcs, widths, thicknesses, extrusions, text and shapes) is tessellated by the
// node's geometry simplifier and leaves as polylines and polygons without normal
// or extrusion. A new node is in the chain.

#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"

class OdGiConveyorContext;
class OdGiDeviation;

class OdGiPerspectivePreprocessor : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiPerspectivePreprocessor)

    virtual void setDeviation(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviation(const OdArray<double>& deviations) = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;
    // Puts the node into the chain or takes it out, relinking every source.
    virtual void setEnabled(bool bEnabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiPerspectivePreprocessor> createObject();
};
typedef OdSmartPtr<OdGiPerspectivePreprocessor> OdGiPerspectivePreprocessorPtr;
