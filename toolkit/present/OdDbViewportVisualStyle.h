#pragma once
// The bodies the viewport data adapters share beyond the camera: copying a
// coordinate system and the per-viewport settings between view objects,
// giving a graphics view the render mode and visual style that a viewport's
// shade-plot mode asks for, and the navigation display setting kept in an
// object's extended data ("ACAD_NAV_VCDISPLAY": the 1001 application item,
// then a 1070 item holding 0 to 3). Each takes the adapter whose own
// operations write the target.

#include "db/core/OdDbObjectId.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbAbstractViewportData;
class OdGsViewImpl;

// Copies the source's UCS (orthographic kind, named UCS or axes) and its
// elevation into the target through the adapter; nothing for a null source or
// one without a UCS. A source without a view extension throws
// OdError_NotThatKindOfClass.
void odDbCopyUcs(const OdDbAbstractViewportData& adapter, OdRxObject* pTarget, const OdRxObject* pSource);
// Copies every per-viewport setting of the source (read through its own
// viewport data) into the target, in a fixed order.
void odDbCopyViewportSettings(const OdDbAbstractViewportData& adapter, OdRxObject* pTarget, const OdRxObject* pSource);
// Applies the viewport's shade-plot mode (2 while its plot switch is on) to the
// view: 0 leaves the view and answers false; 1 wireframe, 2 hidden, 3 and 5
// shaded, 4 the shade-plot visual style; 6 and above leave the view and answer
// true. A view that is no graphics view, or whose extension does not take
// plot render modes, or a viewport without settings object: false.
bool odDbSetRenderModeFromVisualStyle(const OdDbAbstractViewportData& adapter, OdRxObject* pView,
                                      const OdRxObject* pViewport);

OdInt16 odDbNavigationDisplay(const OdRxObject* pObject);
// 145 (nothing changed) above 3; otherwise the chain becomes the application
// item and one 1070 item (registering the application when the object had no
// such data) and the answer is 0.
OdResult odDbSetNavigationDisplay(OdRxObject* pObject, OdInt16 setting);

// The render mode of a visual style by its type: 0 gives 3, 1 gives 5, 2 gives
// 4, 4 gives 0, 5 gives 1, 6 gives 2, any other 6; a missing object or one of
// another class 0.
OdInt32 renderModeOfVisualStyle(const OdDbObjectId& visualStyleId);
// The entry of the name in the visual-style dictionary of the object's
// database; null when there is none.
OdDbObjectId visualStyleIdByName(const OdRxObject* pObject, const OdString& name);
// The view as the class named "OdGsViewImpl" (looked up at each call; OdError
// 255 when it is not registered); null when the view is not one.
OdSmartPtr<OdGsViewImpl> castToGsViewImpl(const OdRxObject* pView);
