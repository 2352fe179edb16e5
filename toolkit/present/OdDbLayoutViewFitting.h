#pragma once
// Preparing a layout helper's view from the database: fitting it to the
// active layout's plot settings, and zooming it to what the active viewport
// shows. The helper is passed as its device with the view it gives (a model
// helper's active view, a paper helper's overall view) and whether it shows
// model space; the view objects are reached through their OdAbstractViewPE.

#include "gi/context/OdGsDevice.h"

class OdDbDatabase;

// Sets pView's camera to what the active layout plots: the named view of
// plot type 3, else the active viewport record (model) or the layout's overall
// viewport (paper), framed by plot type (display, extents, limits, view,
// window, layout). paperRect gets the printed rectangle on the paper in
// points; the view then covers the whole device and pHelper is sized to the
// plotted area.
void fitViewToLayoutPlot(OdGsDCRect& paperRect, OdGsDevice* pHelper, OdGsView* pView, bool bModelHelper,
                         OdDbDatabase* pDb);

// Sizes pHelper to rect, sets pView from the active viewport object (model:
// the "*Active" viewport record, its corners the whole device; paper: the
// overall viewport of the current layout, when it has one) and zooms it to the
// extents that object shows, widened by zoomExtentsMarginFactor.
void zoomViewToLayoutExtents(const OdGsDCRect& rect, OdGsDevice* pHelper, OdGsView* pView, bool bModelHelper,
                             OdDbDatabase* pDb, bool bTight);
