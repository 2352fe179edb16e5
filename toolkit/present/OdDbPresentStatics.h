#pragma once
// The presentation's static objects: the record protocol extensions, the raster image loader,
// the viewport and plot data adapters and the layout updater, built at start-up in this order
// and destroyed at exit in the reverse order. In the program they come right after the
// database's statics (db/core/OdDbStatics.h), whose default progress meter is built first and
// destroyed last. The presentation module registers them (odDbPresentationInit); the layout
// updater is reached through OdDbLayoutUpdater::instance.

class OdDbAbstractPlotDataForDbPlotSettings;
class OdDbAbstractPlotDataForDbViewport;
class OdDbAbstractViewportDataForDbViewTabRec;
class OdDbAbstractViewportDataForDbViewport;
class OdDbAbstractViewportDataForDbVpTabRec;
class OdDbBaseBlockPEImpl;
class OdDbBaseBlockRefPEImpl;
class OdDbBaseLayerPEImpl;
class OdDbBaseLayoutPEImpl;
class OdDbBaseLongTransactionPEImpl;
class OdDbBaseSortEntsPEImpl;
class OdGiRasterImageLoaderForDbDatabase;

// The singletons (none is counted: releasing one leaves it alone).
OdDbBaseBlockPEImpl& odDbBaseBlockPE();
OdDbBaseBlockRefPEImpl& odDbBaseBlockRefPE();
OdDbBaseLayerPEImpl& odDbBaseLayerPE();
OdDbBaseLayoutPEImpl& odDbBaseLayoutPE();
OdDbBaseLongTransactionPEImpl& odDbBaseLongTransactionPE();
OdDbAbstractPlotDataForDbPlotSettings& odDbPlotSettingsPlotData();
OdDbAbstractPlotDataForDbViewport& odDbViewportPlotData();
OdGiRasterImageLoaderForDbDatabase& odDbRasterImageLoader();
OdDbBaseSortEntsPEImpl& odDbBaseSortEntsPE();
OdDbAbstractViewportDataForDbViewTabRec& odDbViewTabRecViewportData();
OdDbAbstractViewportDataForDbViewport& odDbViewportViewportData();
OdDbAbstractViewportDataForDbVpTabRec& odDbVpTabRecViewportData();
