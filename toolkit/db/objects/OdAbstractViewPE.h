#pragma once
// OdAbstractViewPE: the view protocol extension that the presentation layer
// registers on view-like objects (viewports, view records). The database only
// declares it and calls it; an object without it answers null to the query.

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdRxObject.h"

class OdGeBoundBlock3d;

class OdAbstractViewPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdAbstractViewPE)

    // Fits the view of pView to the given extents, or to the drawing's extents
    // for null, leaving the margin factor around them.
    virtual void zoomExtents(OdRxObject* pView, const OdGeBoundBlock3d* pExtents, double marginFactor) const = 0;

    // The visible size of the view, in drawing units.
    virtual double fieldWidth(const OdRxObject* pView) const = 0;
    virtual double fieldHeight(const OdRxObject* pView) const = 0;
    // The direction from the target to the eye.
    virtual OdGeVector3d direction(const OdRxObject* pView) const = 0;
    // The view centre relative to the target, in the view plane.
    virtual OdGePoint2d viewOffset2d(const OdRxObject* pView) const = 0;
    // Places the camera of pView.
    virtual void setView(OdRxObject* pView, const OdGePoint3d& target, const OdGeVector3d& direction,
                         const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool bPerspective,
                         const OdGePoint2d& viewOffset) const = 0;
    virtual void setRenderMode(OdRxObject* pView, OdInt32 mode) const = 0;

    // Registers the class description (the extensions are registered by their makers).
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdAbstractViewPE> OdAbstractViewPEPtr;
