#pragma once
// The graphics system's device and its views (see OdGiInterfaceClass.h for
// the accessors).

#include "runtime/OdGiInterfaceClass.h"

class OdGeMatrix3d;
class OdGePoint2d;

class OdGsDevice : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGsDevice)
    OD_GI_DECLARE_DESC()
};

class OdGsView : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGsView)
    OD_GI_DECLARE_RXCLASS()

public:
    // The render mode: -1 to 6 (0 plain wires in 2D, 1 hidden lines, 2 and the
    // others shaded forms); what the geometry simplifier decides fills and edges by.
    virtual OdInt32 mode() const = 0;
    // Whether the view is shown on its device; a viewport switched off hides its view.
    virtual bool isVisible() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Device units per hundredth of a millimetre of lineweight; 0 when not set.
    virtual double lineweightToDeviceScale() const { return 0.0; }
    // The view's range as two corners, its measure over that range, and its scale:
    // what a view-scaled linetype component is sized by.
    virtual void rangeCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const = 0;
    virtual double rangeMeasure() const = 0;
    virtual double scaleValue() const = 0;
    // Writes the matrix from world to device coordinates into matrix; a view that
    // has no device leaves matrix as it was.
    virtual void worldToDeviceMatrix(OdGeMatrix3d& /*matrix*/) const {}
};
