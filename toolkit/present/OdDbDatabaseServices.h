#pragma once
// Bodies of the database extension's operations that need this layer: the
// database's extension (OdDbDatabasePE) reaches them through its hooks, which
// the presentation module sets.

#include "runtime/OdRxIterator.h"

class OdDbDatabase;
class OdGiContext;

// Loads the plot-style table of the active layout into the context (an
// OdGiContextForDbDatabase, else OdError_NotThatKindOfClass) when the layout
// plots with plot styles and the context is plotting: the layout's style sheet
// is found through the host services and opened through the system services.
// An empty style-sheet name, a file not found or not opened loads nothing.
void odDbLoadLayoutPlotStyleTable(OdGiContext* pContext, OdDbDatabase* pDb);

// An iterator over the layer table's live records.
OdRxIteratorPtr odDbNewLayerIterator(OdDbDatabase* pDb);
