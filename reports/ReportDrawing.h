// CReportDrawing: what evaluating a report reads of its drawing. The drawing document implements
// it; tests give small drawings of their own. Evaluation only reads through it.
#pragma once

#include "annotation/DimUnit.h"
#include "shapes/FixedGeometry.h"

#include <afxcoll.h>

class CReportDrawing {
public:
    virtual ~CReportDrawing() = default;

    virtual int GetReportLayerCount() const = 0;
    // The ratio at which the shapes of layer index (0 to count - 1) are measured: the drawing's
    // ratio for the layer's scale.
    virtual void GetReportLayerRatio(int layer, ScaleRatio& out) const = 0;
    // The top-level shapes (CVxShape) of layer index, head first; a group is one shape.
    virtual const CObList& GetReportLayerShapes(int layer) const = 0;
    // A copy of the drawing's unit formatter.
    virtual CDimUnit GetReportUnits() const = 0;
};
