#pragma once
// The database extension's plot fitting and zoom to extents for a layout
// helper: the view they prepare is the helper's own, a model helper's active
// view or a paper helper's overall view, held for the call. A null helper
// throws OdError 20, one that is neither kind OdError_NotThatKindOfClass, a
// helper without such a view OdError 20; each before anything changes.

#include "gi/context/OdGsDevice.h"

class OdDbDatabase;
class OdGsLayoutHelper;

// Fits the view to the active layout's plot settings; plotRect gets the
// plotted rectangle on the paper in points.
void odDbApplyPlotSettings(OdGsDCRect& plotRect, OdGsLayoutHelper* pHelper, OdDbDatabase* pDb);
// Sizes the helper to rect and zooms the view to what the database's active
// viewport shows (tight: a smaller margin).
void odDbZoomToExtents(const OdGsDCRect& rect, OdGsLayoutHelper* pHelper, OdDbDatabase* pDb, bool bTight);
