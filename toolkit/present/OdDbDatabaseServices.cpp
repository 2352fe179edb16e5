/*
 * Loads the active layout's plot style table into a graphics context and creates the layer
 * iterator. For a load, the layout must plot with styles, the context must be plotting and a style
 * sheet must be named; only then is the host asked for the file. A missing or unopenable file
 * leaves the context without a load, silently.
 */
#include "present/OdDbDatabaseServices.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbLayoutViewports.h"
#include "db/objects/OdDbSymbolTable.h"
#include "present/OdDbIteratorWrappers.h"
#include "present/OdGiContextForDbDatabase.h"
#include "runtime/OdError.h"
#include "runtime/OdRxSystemServices.h"

namespace {

// The file of the style sheet opened for reading, or null when it is not found
// or cannot be opened.
OdStreamBufPtr openStyleSheet(OdDbDatabase* pDb, const OdString& styleSheet)
{
    OdDbHostAppServices* pHost = pDb->appServices();
    if (!pHost)
        return OdStreamBufPtr();
    try {
        const OdString path = pHost->findFile(styleSheet, nullptr, 0);
        if (path.isEmpty())
            return OdStreamBufPtr();
        return odrxSystemServicesOrThrow()->createFile(path, OdRxSystemServices::kFileRead, 0x40,
                                                       OdRxSystemServices::kOpenExisting);
    } catch (const OdError&) {
        return OdStreamBufPtr();
    }
}

}  // namespace

void odDbLoadLayoutPlotStyleTable(OdGiContext* pContext, OdDbDatabase* pDb)
{
    if (!pContext)
        throwOdError(eNullPtr);
    const OdGiContextForDbDatabasePtr pDbContext(pContext);
    // Opened before the conditions, so a missing active layout throws even when nothing would be
    // plotted.
    const OdDbLayoutPtr pLayout(activeLayoutIdOf(pDb).safeOpenObject());
    if (!pLayout->plotPlotStyles() || !pDbContext->isPlotGeneration())
        return;
    const OdString styleSheet = pLayout->currentStyleSheet();
    if (styleSheet.isEmpty())
        return;
    if (const OdStreamBufPtr pStream = openStyleSheet(pDb, styleSheet))
        pDbContext->loadPlotStyleTable(pStream.get());
}

OdRxIteratorPtr odDbNewLayerIterator(OdDbDatabase* pDb)
{
    const OdDbLayerTablePtr pLayers(pDb->getLayerTableId().safeOpenObject());
    // The two flags start the walk at the first layer and skip erased ones.
    return SymbolTableIteratorWrapper::createObject(pLayers->newIterator(true, true));
}
