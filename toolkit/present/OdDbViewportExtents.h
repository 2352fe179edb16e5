#pragma once
// The extents of what a viewport entity or viewport configuration shows,
// measured as a layout would show it: through a temporary graphics view of
// the drawing (class "OdGsViewImpl", made through the class dictionary) that
// takes the object's view, asked for the extents of its contents in its eye
// coordinates. When the view finds nothing the database's limits stand in;
// the sheet's own viewport of a layout adds the paper rectangles of the
// layout's other viewports.
//
// The temporary view, its extension, the context (on the stack), the module
// and the database are held only for the call and released on every exit.
// Errors: "OdGsViewImpl" not registered OdError 255; the created object not of
// that class OdError 63; a view without OdAbstractViewPE
// OdError_NotThatKindOfClass. A class that creates no object counts as a view
// that found nothing.

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeVector3d.h"

class OdDbAbstractViewportData;
class OdDbViewport;
class OdDbViewportTableRecord;
class OdGeBoundBlock3d;

// A configuration: true when the view found extents; otherwise the model-space
// limits box in eye coordinates and false only when the two limits are equal.
// No database: OdError 122.
bool odDbVpTabRecViewExtents(const OdDbViewportTableRecord* pRecord, OdGeBoundBlock3d& extents);

// A viewport entity: the view's extents, else its limits; always true.
bool odDbViewportViewExtents(const OdDbAbstractViewportData& adapter, const OdDbViewport* pViewport,
                             OdGeBoundBlock3d& extents);
// With bUseGiven only the other viewports are added (through pWorldToEye when
// given) and the answer is bGivenAnswer, or true once a rectangle was added.
bool odDbViewportViewExtentsWith(const OdDbAbstractViewportData& adapter, const OdDbViewport* pViewport,
                                 OdGeBoundBlock3d& extents, bool bUseGiven, bool bGivenAnswer,
                                 const OdGeMatrix3d* pWorldToEye);

// The steps of the entity's computation.
// The view's extents and its world-to-eye matrix; false without a database.
bool gsViewExtents(const OdDbViewport* pViewport, OdGeBoundBlock3d& extents, OdGeMatrix3d& worldToEye);
// The paper limits (the sheet's own viewport) or model limits through the
// matrix; OdError 122 without a database.
void limitsExtents(const OdDbViewport* pViewport, OdGeBoundBlock3d& extents, const OdGeMatrix3d& worldToEye);
// For the sheet's own viewport: the paper rectangles of the layout's other
// viewports added to the block (the first corner starts it while bHave is
// false). Always true.
bool addOtherViewports(const OdDbAbstractViewportData& adapter, const OdDbViewport* pViewport,
                       OdGeBoundBlock3d& extents, bool& bHave, const OdGeMatrix3d* pWorldToEye);
// The block becomes its axis-aligned box when each side lies along an axis
// (either sense) or has no length.
void alignBoxToAxes(OdGeBoundBlock3d& extents, const OdGeVector3d& side1, const OdGeVector3d& side2,
                    const OdGeVector3d& side3);
