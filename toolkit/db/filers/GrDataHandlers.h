#pragma once
// The handlers of the proxy-graphics records, one per operation code 0 to 51,
// in the table grDataHandlers. A handler is entered with the drawer positioned
// after the record's 8-byte header (size, code) and with the code stored in the
// drawer; it reads its record's fields and draws them into the world draw:
// geometry through its geometry, attributes through its sub-entity traits
// (which stay in force for the records after it). Reads past the record throw
// OdError code 46; what the handler drew before stays drawn.

#include "db/filers/GrDataDrawer.h"

class OdGiWorldDraw;

using GrDataHandler = void (*)(GrDataDrawer& drawer, OdGiWorldDraw& draw);

constexpr OdInt32 kGrDataHandlerCount = 52;
extern const GrDataHandler grDataHandlers[kGrDataHandlerCount];

// The records with more to them than fields and one call.
void grMesh(GrDataDrawer& drawer, OdGiWorldDraw& draw);
void grShell(GrDataDrawer& drawer, OdGiWorldDraw& draw);
void grTextWithStyle(GrDataDrawer& drawer, OdGiWorldDraw& draw);
void grLwpolyline(GrDataDrawer& drawer, OdGiWorldDraw& draw);
void grUnicodeTextWithStyle(GrDataDrawer& drawer, OdGiWorldDraw& draw);
void bgra32Image(GrDataDrawer& drawer, OdGiWorldDraw& draw);
void grPolygonsWithColors(GrDataDrawer& drawer, OdGiWorldDraw& draw);

// Shared by the text records: the drawing code page's text of the narrow
// bytes, and the sub-entity traits' layer and linetype ids by table index.
OdString grNarrowText(GrDataDrawer& drawer, std::string_view bytes);
OdDbObjectId grLayerIdByIndex(GrDataDrawer& drawer, OdInt32 index, const OdDbObjectId& fallback);
OdDbObjectId grLinetypeIdByIndex(GrDataDrawer& drawer, OdInt32 index, const OdDbObjectId& fallback);
