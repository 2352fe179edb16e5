/*
 * Ties the presentation layer to the database through two tables: one pairs record classes with
 * the singletons that extend them, the other lists adapter classes to register. Start-up walks
 * both tables from the top, registers three more classes and fills the database extension's hooks
 * last. Shut-down goes the opposite way, so the hooks are emptied before the classes behind them
 * go. The bRegisteredHere flags carry the only state between the two calls, recording which
 * interfaces this layer has to unregister.
 */
#include "present/OdDbPresentationModule.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbDatabasePE.h"
#include "db/objects/OdDbAbstractPlotData.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbAbstractViewportData.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbLongTransaction.h"
#include "db/objects/OdDbPlotSettings.h"
#include "db/objects/OdDbSortentsTable.h"
#include "db/objects/OdDbViewport.h"
#include "present/OdDbAbstractPlotDataImpls.h"
#include "present/OdDbAbstractViewportDataForAbstractViewTabRec.h"
#include "present/OdDbAbstractViewportDataForDbViewport.h"
#include "present/OdDbBaseLayerPEImpl.h"
#include "present/OdDbBaseLayoutPEImpl.h"
#include "present/OdDbBaseLongTransactionPEImpl.h"
#include "present/OdDbBaseSortEntsPEImpl.h"
#include "present/OdDbBlockPEImpls.h"
#include "present/OdDbDatabaseServices.h"
#include "present/OdDbGsLinkReactor.h"
#include "present/OdDbLayoutHelperFitting.h"
#include "present/OdDbLayoutPalette.h"
#include "present/OdDbLayoutViewSetup.h"
#include "present/OdDbLinetypeDescription.h"
#include "present/OdDbPresentStatics.h"
#include "present/OdGiContextForDbDatabase.h"
#include "present/OdGiRasterImageLoaderForDbDatabase.h"
#include "present/OdGsLayoutHelper.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

#include <iterator>

namespace {

// A singleton of OdDbPresentStatics.h as the object a record's description extends with.
template <auto Accessor>
OdRxObject& singleton()
{
    // Converts the concrete reference to OdRxObject& in a real function, because a pointer to the
    // accessor itself has another return type and would not fit RecordExtension::extension.
    return Accessor();
}

// One record extension: its interface, the record class it extends and the
// singleton that answers.
struct RecordExtension {
    // Called afresh at each use, since the result is null until the interface is registered and
    // the table is filled earlier than that.
    OdRxClass* (*interfaceDesc)();
    void (*interfaceInit)();
    void (*interfaceUninit)();
    OdRxClass* (*recordDesc)();
    // Start-up hands the address of this object to the record class, so it has to outlive the
    // registration.
    OdRxObject& (*extension)();
    // True just on the row whose interfaceInit start-up ran. Of the three OdAbstractViewPE rows,
    // the first finds no descriptor and takes the flag; the other two find it registered and stay
    // false, so the interface is unregistered once.
    bool bRegisteredHere;
};

// Not const, because start-up and shut-down write the flags. Among rows that share an interface,
// the first can own the registration, and the backward walk at shut-down reaches it after the
// others have detached.
RecordExtension g_extensions[] = {
    {&OdDbBaseLayerPE::desc, &OdDbBaseLayerPE::rxInit, &OdDbBaseLayerPE::rxUninit, &OdDbLayerTableRecord::desc,
     &singleton<&odDbBaseLayerPE>, false},
    {&OdDbBaseBlockPE::desc, &OdDbBaseBlockPE::rxInit, &OdDbBaseBlockPE::rxUninit, &OdDbBlockTableRecord::desc,
     &singleton<&odDbBaseBlockPE>, false},
    {&OdDbBaseBlockRefPE::desc, &OdDbBaseBlockRefPE::rxInit, &OdDbBaseBlockRefPE::rxUninit,
     &OdDbBlockReference::desc, &singleton<&odDbBaseBlockRefPE>, false},
    {&OdDbBaseSortEntsPE::desc, &OdDbBaseSortEntsPE::rxInit, &OdDbBaseSortEntsPE::rxUninit,
     &OdDbSortentsTable::desc, &singleton<&odDbBaseSortEntsPE>, false},
    {&OdDbBaseLongTransactionPE::desc, &OdDbBaseLongTransactionPE::rxInit, &OdDbBaseLongTransactionPE::rxUninit,
     &OdDbLongTransaction::desc, &singleton<&odDbBaseLongTransactionPE>, false},
    {&OdDbBaseLayoutPE::desc, &OdDbBaseLayoutPE::rxInit, &OdDbBaseLayoutPE::rxUninit, &OdDbLayout::desc,
     &singleton<&odDbBaseLayoutPE>, false},
    {&OdGiRasterImageLoaderPE::desc, &OdGiRasterImageLoaderPE::rxInit, &OdGiRasterImageLoaderPE::rxUninit,
     &OdDbDatabase::desc, &singleton<&odDbRasterImageLoader>, false},
    // The view records answer both as plain views and as viewport data.
    {&OdAbstractViewPE::desc, &OdAbstractViewPE::rxInit, &OdAbstractViewPE::rxUninit, &OdDbViewport::desc, &singleton<&odDbViewportViewportData>, false},
    {&OdAbstractViewPE::desc, &OdAbstractViewPE::rxInit, &OdAbstractViewPE::rxUninit, &OdDbViewportTableRecord::desc, &singleton<&odDbVpTabRecViewportData>, false},
    {&OdAbstractViewPE::desc, &OdAbstractViewPE::rxInit, &OdAbstractViewPE::rxUninit, &OdDbViewTableRecord::desc, &singleton<&odDbViewTabRecViewportData>, false},
    {&OdDbAbstractViewportData::desc, &OdDbAbstractViewportData::rxInit, &OdDbAbstractViewportData::rxUninit, &OdDbViewport::desc, &singleton<&odDbViewportViewportData>, false},
    {&OdDbAbstractViewportData::desc, &OdDbAbstractViewportData::rxInit, &OdDbAbstractViewportData::rxUninit, &OdDbViewportTableRecord::desc, &singleton<&odDbVpTabRecViewportData>, false},
    {&OdDbAbstractViewportData::desc, &OdDbAbstractViewportData::rxInit, &OdDbAbstractViewportData::rxUninit, &OdDbViewTableRecord::desc, &singleton<&odDbViewTabRecViewportData>, false},
    {&OdDbAbstractPlotData::desc, &OdDbAbstractPlotData::rxInit, &OdDbAbstractPlotData::rxUninit, &OdDbPlotSettings::desc, &singleton<&odDbPlotSettingsPlotData>, false},
    {&OdDbAbstractPlotData::desc, &OdDbAbstractPlotData::rxInit, &OdDbAbstractPlotData::rxUninit, &OdDbViewport::desc, &singleton<&odDbViewportPlotData>, false},
};

// The adapters' own classes, registered after the interfaces they derive from.
struct AdapterClass {
    void (*init)();
    void (*uninit)();
};

// Walked downwards at start-up and upwards at shut-down, so a class has to stand below any class
// in the table it derives from. Both walks are unconditional, so no flag is kept here.
const AdapterClass g_adapterClasses[] = {
    {&OdDbAbstractViewportDataForDbViewport::rxInit, &OdDbAbstractViewportDataForDbViewport::rxUninit},
    {&OdDbAbstractViewportDataForAbstractViewTabRec::rxInit, &OdDbAbstractViewportDataForAbstractViewTabRec::rxUninit},
    {&OdDbAbstractViewportDataForDbVpTabRec::rxInit, &OdDbAbstractViewportDataForDbVpTabRec::rxUninit},
    {&OdDbAbstractViewportDataForDbViewTabRec::rxInit, &OdDbAbstractViewportDataForDbViewTabRec::rxUninit},
    {&OdDbAbstractPlotDataForDbPlotSettings::rxInit, &OdDbAbstractPlotDataForDbPlotSettings::rxUninit},
    {&OdDbAbstractPlotDataForDbViewport::rxInit, &OdDbAbstractPlotDataForDbViewport::rxUninit},
};

// The database extension's graphics contexts: a new counted context bound to
// the database (null allowed) and tracking its destruction.
OdSmartPtr<OdGiContext> newDatabaseContext(OdRxObject* pDb)
{
    // This local holds one reference and the returned pointer takes its own, so the context
    // outlives the local's release.
    const OdGiContextForDbDatabasePtr pContext = OdGiContextForDbDatabase::createObject();
    // An object that is not a database casts to null and leaves the context without a database,
    // just as a null argument does.
    pContext->setDatabase(OdDbDatabase::cast(pDb).get(), true);
    return OdSmartPtr<OdGiContext>(pContext.get());
}

}  // namespace

void odDbPresentationInit()
{
    for (RecordExtension& e : g_extensions) {
        // An interface that already has a descriptor is left alone and its flag stays false, so
        // shut-down will not unregister what somebody else registered.
        if (!e.interfaceDesc()) {
            e.interfaceInit();
            e.bRegisteredHere = true;
        }
        // Needs both descriptors, which is why the interface is registered just before and the
        // record class must exist before this function is called: recordDesc() is dereferenced
        // untested.
        e.recordDesc()->addExtension(e.interfaceDesc(), &e.extension());
    }
    for (const AdapterClass& c : g_adapterClasses)
        c.init();
    OdGiContextForDbDatabase::rxInit();
    OdGsLayoutHelper::rxInit();
    OdDbGsLinkReactorMS::rxInit();
    // The member pointer picks the slot to fill. A slot filled from here on needs a matching empty
    // assignment in odDbPresentationUninit, or the database extension would keep calling into this
    // layer after shut-down.
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::createGiContext, &newDatabaseContext);
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::loadPlotStyleTable, &odDbLoadLayoutPlotStyleTable);
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::newLayerIterator, &odDbNewLayerIterator);
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::linetypeDescription, &odDbLinetypeDescription);
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::applyLayoutPalette, &odDbApplyLayoutPalette);
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::setupActiveLayoutViews, &odDbSetupActiveLayoutViews);
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::setupLayoutViews, &odDbSetupLayoutViews);
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::applyPlotSettings, &odDbApplyPlotSettings);
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::zoomToExtents, &odDbZoomToExtents);
}

void odDbPresentationUninit()
{
    // An empty value clears the slot. Clearing createGiContext before OdGiContextForDbDatabase is
    // unregistered keeps newDatabaseContext from being called for a class that is gone.
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::createGiContext, {});
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::loadPlotStyleTable, {});
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::newLayerIterator, {});
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::linetypeDescription, {});
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::applyLayoutPalette, {});
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::setupActiveLayoutViews, {});
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::setupLayoutViews, {});
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::applyPlotSettings, {});
    OdDbDatabasePE::setHook(&OdDbDatabasePE::Hooks::zoomToExtents, {});
    // These three go in the reverse of their registration, and a class without a descriptor is
    // skipped.
    if (OdDbGsLinkReactorMS::desc())
        OdDbGsLinkReactorMS::rxUninit();
    if (OdGsLayoutHelper::desc())
        OdGsLayoutHelper::rxUninit();
    if (OdGiContextForDbDatabase::desc())
        OdGiContextForDbDatabase::rxUninit();
    for (auto it = std::rbegin(g_adapterClasses); it != std::rend(g_adapterClasses); ++it)
        it->uninit();
    // Backwards, so for OdDbAbstractPlotData the viewport row detaches first; then the plot
    // settings row detaches and, if it holds the flag, unregisters the interface that no row uses
    // any more.
    for (auto it = std::rbegin(g_extensions); it != std::rend(g_extensions); ++it) {
        // Either class may already be unregistered by now, and then there is nothing to detach
        // from.
        if (OdRxClass* pRecord = it->recordDesc(); pRecord && it->interfaceDesc())
            pRecord->removeExtension(it->interfaceDesc());
        if (it->bRegisteredHere && it->interfaceDesc())
            it->interfaceUninit();
        // Reset so that a later start-up decides afresh who registers the interface.
        it->bRegisteredHere = false;
    }
}
