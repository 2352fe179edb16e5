#pragma once
// Turning a bare graphics device into the layout helper of one layout of the
// context's database. The model layout gets a model helper with one view per
// viewport record named "*Active" (any case), each showing the model-space
// block; a paper layout gets a paper helper with an overall view of the sheet
// (an overall viewport of the default size is made when the sheet has none)
// and one view per viewport entity, no more than the database's limit of
// active viewports (the overall view counts). The helper wraps the device,
// which is given the context; the views are created by and added to the
// wrapped device.
//
// The context must be an OdGiContextForDbDatabase (OdError_NotThatKindOfClass
// otherwise; a null context throws OdError 20, one without a database
// OdError 122); a null device throws OdError 20.

#include "present/OdGsLayoutHelper.h"

class OdDbStub;
class OdGiContext;

// The viewport sizes on a sheet that has no overall viewport, in sheet units.
inline constexpr double kMetricOverallWidth = 205.6;
inline constexpr double kMetricOverallHeight = 156.0;
inline constexpr double kImperialOverallWidth = 8.4;
inline constexpr double kImperialOverallHeight = 6.4;

// The layout the database shows: model space in tiled model mode, else the
// paper-space block's layout. When the paper-space block does not open, the
// device itself is the answer: null for a null device, OdError_NotThatKindOfClass
// for a device that is no layout helper.
OdGsLayoutHelperPtr setupActiveLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext);
// The layout of the id (opened with safeOpenObject): the model helper when its
// block is the model-space block, else a paper helper.
OdGsLayoutHelperPtr setupLayoutViews(OdDbStub* layoutId, OdGsDevice* pDevice, OdGiContext* pContext);
OdGsLayoutHelperPtr setupModelLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext);
OdGsLayoutHelperPtr setupPaperLayoutViews(OdGsDevice* pDevice, OdDbStub* layoutId, OdGiContext* pContext);

// The database extension's bodies for the two set-ups: the helper as a toolkit object.
OdRxObjectPtr odDbSetupActiveLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext);
OdRxObjectPtr odDbSetupLayoutViews(OdDbStub* layoutId, OdGsDevice* pDevice, OdGiContext* pContext);
