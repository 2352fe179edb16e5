#pragma once
// A layout's viewport lists and the walks over them, and the defaults and sheet
// box of a layout's plot settings.
//
// The lists (OdDbLayoutImpl) are brought in line with the layout's block by
// refreshLayoutViewports: nothing when both have the same length; emptied for
// the model-space layout; otherwise the block's viewports are read in block
// order (erased ones included) and, in the overall-first list, the viewport
// that was first before is kept first.

#include "db/iterators/OdDbObjectIterator.h"
#include "db/objects/OdDbLayout.h"
#include "ge/OdGeExtents2d.h"

class OdDbDatabase;

void refreshLayoutViewports(const OdDbLayout* pLayout);

// An iterator over the overall-first list (the overall viewport, then the others
// in block order), standing on the first live id; the lists refreshed first.
OdDbObjectIteratorPtr newLayoutViewportIterator(const OdDbLayout* pLayout);
// The same over the block-order list.
OdDbObjectIteratorPtr newLayoutBlockOrderIterator(const OdDbLayout* pLayout);
// The live viewports of the layout in block order.
void getViewportArray(const OdDbLayout* pLayout, OdDbObjectIdArray& ids);

// Gives plot settings without a paper size their defaults: plot type 5 (layout),
// rotation 1, device "none_device", and for a metric database (measurement 1)
// an A4 sheet in millimetres, else a Letter sheet with the paper units kept; the
// database's paper limits become the sheet's corners. Settings whose paper width
// and height are both non-zero are left alone: false.
bool applyPlotSettingsDefaults(OdDbPlotSettings* pSettings, OdDbDatabase* pDb);
// Grows box by the four corners of the settings' sheet in paper-space units
// (the margins, scale, units and rotation applied); a box whose minimum lies
// above its maximum becomes the first corner.
void layoutPaperExtents(const OdDbPlotSettings* pSettings, OdGeExtents2d& box);

// The layout of the space the database shows: model space in tiled mode, else
// paper space.
OdDbObjectId activeLayoutIdOf(OdDbDatabase* pDb);
// A new auxiliary object of a viewport (OdError 255 when its class is not
// registered).
OdDbObjectPtr newAuxObject();
// Gives a viewport configuration or a viewport entity its auxiliary object when
// it has none. Nothing outside a database, with state flag 0x2000 set or with
// auxiliary creation off. A viewport other than the overall one of the paper
// layout takes a copy of the active configuration's object when that has one.
void ensureViewportAuxObject(OdDbObject* pObject);
// Gives the layout's active viewport (the model layout's active configuration,
// a paper layout's overall viewport) its auxiliary object, then brings the
// cameras of the database's named views up to date.
void ensureLayoutViewportObjects(const OdDbLayout* pLayout);
