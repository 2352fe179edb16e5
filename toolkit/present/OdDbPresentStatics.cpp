/*
 * Owns the presentation's long-lived objects and hands out references to them. They live in an
 * unnamed namespace, so other sources reach them through the accessor functions or
 * OdDbLayoutUpdater::instance. Keeping them all in one source is what fixes their order of
 * construction and destruction.
 */
#include "present/OdDbPresentStatics.h"

#include "present/OdDbAbstractPlotDataImpls.h"
#include "present/OdDbAbstractViewportDataForAbstractViewTabRec.h"
#include "present/OdDbAbstractViewportDataForDbViewport.h"
#include "present/OdDbBaseLayerPEImpl.h"
#include "present/OdDbBaseLayoutPEImpl.h"
#include "present/OdDbBaseLongTransactionPEImpl.h"
#include "present/OdDbBaseSortEntsPEImpl.h"
#include "present/OdDbBlockPEImpls.h"
#include "present/OdDbLayoutUpdater.h"
#include "present/OdGiRasterImageLoaderForDbDatabase.h"
#include "runtime/OdRxObjectImpl.h"

// Defined in build order: C++ orders the construction of statics only within one source, and
// destroys them in the reverse order.
namespace {

// Reordering these definitions changes the order at start-up and at exit. A new object belongs
// after those it uses while being built or destroyed.
OdStaticRxObject<OdDbBaseBlockPEImpl> g_blockPE;
OdStaticRxObject<OdDbBaseBlockRefPEImpl> g_blockRefPE;
OdStaticRxObject<OdDbBaseLayerPEImpl> g_layerPE;
OdStaticRxObject<OdDbBaseLayoutPEImpl> g_layoutPE;
OdStaticRxObject<OdDbBaseLongTransactionPEImpl> g_longTransactionPE;
OdStaticRxObject<OdDbAbstractPlotDataForDbPlotSettings> g_plotSettingsData;
OdStaticRxObject<OdDbAbstractPlotDataForDbViewport> g_viewportPlotData;
OdStaticRxObject<OdGiRasterImageLoaderForDbDatabase> g_rasterImageLoader;
OdStaticRxObject<OdDbBaseSortEntsPEImpl> g_sortEntsPE;
OdStaticRxObject<OdDbAbstractViewportDataForDbViewTabRec> g_viewTabRecData;
OdStaticRxObject<OdDbAbstractViewportDataForDbViewport> g_viewportData;
OdStaticRxObject<OdDbAbstractViewportDataForDbVpTabRec> g_vpTabRecData;
// Built last and so destroyed first, while the objects above still exist.
OdDbLayoutUpdater g_layoutUpdater;

}  // namespace

// Each accessor returns the same object on every call and builds nothing itself. A static
// initialiser in another source may therefore run before the object it asks for has been
// constructed.
OdDbBaseBlockPEImpl& odDbBaseBlockPE() { return g_blockPE; }
OdDbBaseBlockRefPEImpl& odDbBaseBlockRefPE() { return g_blockRefPE; }
OdDbBaseLayerPEImpl& odDbBaseLayerPE() { return g_layerPE; }
OdDbBaseLayoutPEImpl& odDbBaseLayoutPE() { return g_layoutPE; }
OdDbBaseLongTransactionPEImpl& odDbBaseLongTransactionPE() { return g_longTransactionPE; }
OdDbAbstractPlotDataForDbPlotSettings& odDbPlotSettingsPlotData() { return g_plotSettingsData; }
OdDbAbstractPlotDataForDbViewport& odDbViewportPlotData() { return g_viewportPlotData; }
OdGiRasterImageLoaderForDbDatabase& odDbRasterImageLoader() { return g_rasterImageLoader; }
OdDbBaseSortEntsPEImpl& odDbBaseSortEntsPE() { return g_sortEntsPE; }
OdDbAbstractViewportDataForDbViewTabRec& odDbViewTabRecViewportData() { return g_viewTabRecData; }
OdDbAbstractViewportDataForDbViewport& odDbViewportViewportData() { return g_viewportData; }
OdDbAbstractViewportDataForDbVpTabRec& odDbVpTabRecViewportData() { return g_vpTabRecData; }

// Returns the static above rather than a function-local one, so the updater is built at its place
// in the order and not on first use.
OdDbLayoutUpdater& OdDbLayoutUpdater::instance()
{
    return g_layoutUpdater;
}
