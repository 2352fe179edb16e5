/*
 * Turns plot settings and viewport data into a camera for a helper's view. Fitting picks the
 * object that stands for the view, reads its camera through the adapter, frames it by plot type,
 * moves the centre onto the plane of the stored target and then lets the sheet place the result on
 * paper. Zooming is simpler: size the device, copy the object's camera and zoom to its extents.
 * The framing helpers share one form, a centre in world coordinates with a width and height
 * measured in the eye plane.
 */
#include "present/OdDbLayoutViewFitting.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbLayoutViewports.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbViewport.h"
#include "ge/OdGeBoundBlock3d.h"
#include "present/OdDbPlotSheet.h"

#include <cmath>

namespace {

// The viewport object a helper's view stands for: the "*Active" record for
// model space, the layout's overall viewport for a sheet (null when it has none).
OdDbObjectId activeViewportObject(OdDbDatabase* pDb, const OdDbLayout* pLayout, bool bModelHelper)
{
    // The layout is not touched on this path, so a model helper may pass a null one.
    if (bModelHelper)
        return OdDbViewportTablePtr(pDb->getViewportTableId().safeOpenObject())->activeViewportId();
    return pLayout->firstViewportId();
}

// The target the object stores itself (a viewport's, or a view record's).
OdGePoint3d storedTarget(const OdDbObject* pObject)
{
    // The query comes first because a viewport is not a view record; what is not a viewport must
    // be a view record, or the cast below fails.
    if (const OdDbViewportPtr pViewport = OdDbViewport::query(pObject))
        return pViewport->viewTarget();
    return OdDbAbstractViewTableRecordPtr(const_cast<OdDbObject*>(pObject))->target();
}

// The camera a plot frames: its centre and field.
struct PlotFrame {
    OdGePoint3d centre;
    double width = 0.0;
    double height = 0.0;
};

// A window given by two corners in the view's eye plane.
PlotFrame windowFrame(const OdGePoint2d& first, const OdGePoint2d& second, const OdGeMatrix3d& eyeToWorld,
                      const OdGeVector3d& targetShift)
{
    // The corners may come in either order, as sizes are absolute and the middle is symmetric.
    // Corners (4, 5) and (1, 1) give width 3, height 4 and middle (2.5, 3), which is then taken to
    // world coordinates and moved back by the shift.
    PlotFrame frame;
    frame.width = std::fabs(second.x - first.x);
    frame.height = std::fabs(second.y - first.y);
    const OdGePoint3d middle((first.x + second.x) / 2.0, (first.y + second.y) / 2.0, 0.0);
    frame.centre = eyeToWorld * middle - targetShift;
    return frame;
}

// What the object shows, from its extents in its eye coordinates.
PlotFrame extentsFrame(const OdAbstractViewPE* pAdapter, const OdDbObject* pObject, const OdGeMatrix3d& eyeToWorld,
                       const OdGeMatrix3d& worldToEye)
{
    PlotFrame frame;
    OdGeBoundBlock3d extents;
    // Without extents the frame keeps its zero width and height and its default centre.
    if (!pAdapter->viewExtents(pObject, extents))
        return frame;
    OdGePoint3d first;
    OdGePoint3d second;
    extents.getMinMax(first, second);
    // The centre is taken in world coordinates, but the sizes have to be measured along the eye
    // axes, so the corners are transformed back before they are subtracted.
    first = eyeToWorld * first;
    second = eyeToWorld * second;
    frame.centre.set((first.x + second.x) / 2.0, (first.y + second.y) / 2.0, (first.z + second.z) / 2.0);
    first = worldToEye * first;
    second = worldToEye * second;
    frame.width = std::fabs(second.x - first.x);
    frame.height = std::fabs(second.y - first.y);
    return frame;
}

}  // namespace

void fitViewToLayoutPlot(OdGsDCRect& paperRect, OdGsDevice* pHelper, OdGsView* pView, bool bModelHelper,
                         OdDbDatabase* pDb)
{
    const OdDbLayoutPtr pLayout(activeLayoutIdOf(pDb).safeOpenObject());
    OdDbPlotSheet sheet = OdDbPlotSheet::of(pLayout);

    OdDbObjectPtr pObject;
    if (sheet.plotType == OdDbPlotSheet::kView) {
        const OdDbViewTablePtr pViews(pDb->getViewTableId().safeOpenObject());
        pObject = OdDbViewTableRecordPtr(pViews->getAt(pLayout->plotViewName()).safeOpenObject()).get();
    } else {
        // A sheet without an overall viewport gives a null id, and the safe opening then throws
        // instead of going on without a camera.
        pObject = activeViewportObject(pDb, pLayout, bModelHelper).safeOpenObject();
    }
    const OdGePoint3d reference = storedTarget(pObject);
    const OdAbstractViewPEPtr pAdapter(pObject.get());
    const OdGePoint3d target = pAdapter->target(pObject);
    const bool bPerspective = pAdapter->isPerspective(pObject);
    const OdGeVector3d direction = pAdapter->direction(pObject);
    const OdGeVector3d upVector = pAdapter->upVector(pObject);
    const OdGeMatrix3d eyeToWorld = pAdapter->eyeToWorld(pObject);
    const OdGeMatrix3d worldToEye = pAdapter->worldToEye(pObject);
    const bool bAlongZ = direction.normal() == OdGeVector3d::kZAxis;

    // The starting frame is the object's own camera; display and named-view plots keep it, and the
    // other types replace it below.
    PlotFrame frame{target, pAdapter->fieldWidth(pObject), pAdapter->fieldHeight(pObject)};
    switch (sheet.plotType) {
    case OdDbPlotSheet::kExtents:
        frame = extentsFrame(pAdapter, pObject, eyeToWorld, worldToEye);
        break;
    case OdDbPlotSheet::kLimits:
        // The limits are a flat rectangle, used as a window only when the view looks straight
        // along Z. From another direction the object's extents are framed instead.
        if (bAlongZ) {
            const OdGePoint2d first = pDb->modelLimitsMin();
            const OdGePoint2d second = pDb->modelLimitsMax();
            frame = windowFrame(first, second, eyeToWorld, target - reference);
        } else {
            frame = extentsFrame(pAdapter, pObject, eyeToWorld, worldToEye);
        }
        break;
    case OdDbPlotSheet::kWindow: {
        double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
        pLayout->plotWindowArea(a, b, c, d);
        frame = windowFrame(OdGePoint2d(c, d), OdGePoint2d(a, b), eyeToWorld, target - reference);
        break;
    }
    case OdDbPlotSheet::kLayout:
        sheet.layoutWindow(frame.centre, frame.width, frame.height);
        break;
    default:  // display, named view
        break;
    }
    if (sheet.plotType != OdDbPlotSheet::kView) {
        // Onto the plane through the stored target across the view direction.
        const OdGeVector3d unit = direction.normal();
        // Takes away the part of the offset that lies along the view direction. With centre (10,
        // 20, 1), stored target (0, 0, 5) and unit (0, 0, 1) the product is -4, so the centre
        // moves to (10, 20, 5).
        frame.centre -= unit * (frame.centre - reference).dotProduct(unit);
    }
    pView->setView(frame.centre + direction, frame.centre, upVector, frame.width, frame.height,
                   bPerspective ? 1 : 0);

    OdGsDCRect area{};
    // Placement needs the final field size, so it follows the framing; it fills both the printed
    // rectangle and the area the device is sized to.
    sheet.place(frame.width, frame.height, paperRect, area);
    pView->setViewport(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 1.0));
    pHelper->onSize(area);
}

void zoomViewToLayoutExtents(const OdGsDCRect& rect, OdGsDevice* pHelper, OdGsView* pView, bool bModelHelper,
                             OdDbDatabase* pDb, bool bTight)
{
    OdGsDCRectDouble area;
    area.m_min.set(rect.m_min.x, rect.m_min.y);
    area.m_max.set(rect.m_max.x, rect.m_max.y);
    pHelper->onSize(area);
    const OdAbstractViewPEPtr pViewAdapter(pView);
    // A model helper finds its object through the viewport table, so no layout is opened for it.
    const OdDbLayoutPtr pLayout =
        bModelHelper ? OdDbLayoutPtr() : OdDbLayoutPtr(activeLayoutIdOf(pDb).safeOpenObject());
    // The plain opening lets a missing viewport through as null; the view then keeps its camera
    // and is zoomed without a given box.
    const OdDbObjectPtr pObject = activeViewportObject(pDb, pLayout, bModelHelper).openObject();
    OdGeBoundBlock3d extents;
    bool bExtents = false;
    if (pObject) {
        // The copy precedes the corners and the zoom, so that both act on the camera taken from
        // the object.
        pViewAdapter->copyView(pView, pObject);
        if (bModelHelper)
            pViewAdapter->setCorners(pView, OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 1.0));
        bExtents = OdAbstractViewPEPtr(pObject.get())->viewExtents(pObject, extents);
    }
    pViewAdapter->zoomExtents(pView, bExtents ? &extents : nullptr, zoomExtentsMarginFactor(bTight, pView));
}
