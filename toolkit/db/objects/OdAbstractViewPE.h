#pragma once
// OdAbstractViewPE: the view protocol extension that the presentation layer
// registers on view-like objects (viewports, view records). The database only
// declares it and calls it; an object without it answers null to the query.

#include "runtime/OdRxObject.h"

class OdGeBoundBlock3d;

class OdAbstractViewPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdAbstractViewPE)

    // Fits the view of pView to the given extents, or to the drawing's extents
    // for null, leaving the margin factor around them.
    virtual void zoomExtents(OdRxObject* pView, const OdGeBoundBlock3d* pExtents, double marginFactor) const = 0;

    // Registers the class description (the extensions are registered by their makers).
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdAbstractViewPE> OdAbstractViewPEPtr;
