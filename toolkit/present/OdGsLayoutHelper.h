#pragma once
// The layout helper interfaces. A layout helper is a graphics device that wraps
// another device and keeps that device's views in step with one layout of a
// drawing database: most device operations pass through unchanged, the view
// operations also link each view to its viewport object, and updating first
// brings the views' lineweights in line with the database. The model-space
// helper shows the model layout (one view per active viewport record), a
// paper-space helper a sheet (an overall view and one view per viewport entity).
//
// Operations after OdGsDevice's, in this order (39-49, then paper 50-54).

#include "db/core/OdDbObjectId.h"
#include "gi/context/OdGsDevice.h"
#include "ge/OdGePoint2d.h"
#include "runtime/OdStreamBuf.h"

class OdDbObject;
class OdGsModel;

class OdGsLayoutHelper : public OdGsDevice {
    OD_RX_DECLARE_CLASS(OdGsLayoutHelper)

    // 39: the layout shown; null while detached.
    virtual OdDbObjectId layoutId() const = 0;
    // 40-41: the wrapped device's view at the active index (may be null); a view
    // not in the device throws OdError 5.
    virtual OdGsViewPtr activeView() const = 0;
    virtual void makeViewActive(OdGsView* pView) = 0;
    // 42-43: the graphics-cache model shared by the database's helpers (not
    // counted; null when none is used) and the wrapped device.
    virtual OdGsModel* gsModel() = 0;
    virtual OdGsDevicePtr underlyingDevice() const = 0;
    // 44-45: makes the view of the viewport object, or the topmost visible view
    // containing the device point, active; false (nothing changed) when none.
    virtual bool setActiveViewport(const OdDbObjectId& viewportId) = 0;
    virtual bool setActiveViewportAtPoint(const OdGePoint2d& devicePoint) = 0;
    // 46: sets each view's viewport object's graphics view to the view.
    virtual void linkViewportsToViews() = 0;
    // 47-49: whether the wrapped device keeps its state, and the helper's state
    // saved to and restored from a graphics-cache stream (the 32-bit argument
    // is not used).
    virtual bool supportLayoutState() = 0;
    virtual bool saveLayoutState(OdStreamBuf* pStream, OdUInt32 reserved = 0) = 0;
    virtual bool restoreLayoutState(OdStreamBuf* pStream, OdUInt32 reserved = 0) = 0;

    // OdError 313 when registered already, 255 when not registered (the three
    // interfaces register and unregister together).
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGsLayoutHelper> OdGsLayoutHelperPtr;

class OdGsModelLayoutHelper : public OdGsLayoutHelper {
    OD_RX_DECLARE_CLASS(OdGsModelLayoutHelper)
};
typedef OdSmartPtr<OdGsModelLayoutHelper> OdGsModelLayoutHelperPtr;

class OdGsPaperLayoutHelper : public OdGsLayoutHelper {
    OD_RX_DECLARE_CLASS(OdGsPaperLayoutHelper)

    // 50-51: the view of the sheet; a view not in the device throws OdError 5.
    virtual OdGsViewPtr overallView() const = 0;
    virtual void setOverallView(OdGsView* pView) = 0;
    // 52: sets the view up from the viewport entity (OdError 5 for a view not
    // in the device).
    virtual void setupViewportView(OdGsView* pView, OdDbObject* pViewport) = 0;
    // 53-54: a new view for the viewport entity, appended or inserted at index.
    virtual OdGsViewPtr addViewportView(OdDbObject* pViewport) = 0;
    virtual OdGsViewPtr insertViewportView(OdInt32 index, OdDbObject* pViewport) = 0;

    // The steps the link reactors of the helper's views take after a viewport
    // is erased, brought back or changed: showing no more viewports than the
    // database allows (force: even when the limit is unchanged), and taking up
    // the viewports of the layout.
    virtual bool applyMaxActiveViewports(bool bForce) = 0;
    virtual bool syncWithLayout(OdDbObject* pLayout, bool bModified) = 0;
};
typedef OdSmartPtr<OdGsPaperLayoutHelper> OdGsPaperLayoutHelperPtr;
