/*
 * Builds the views through which a device shows one layout of a database. Both set-ups follow the
 * same path: check context and device, open the layout, give the device the context, wrap the
 * device in a helper, create and fill the views, then name the active viewport and link. The
 * checks and the opening of the layout come first because they throw, and a throw there leaves the
 * device unchanged. The two choosing functions only decide which set-up runs, one from the
 * database's mode and one from the layout's block. The odDb functions hand the same helper back as
 * a plain object.
 */
#include "present/OdDbLayoutViewSetup.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbLayoutViewports.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbViewport.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGsView.h"
#include "present/OdDbAveModule.h"
#include "present/OdDbLayoutPlotDefaults.h"
#include "present/OdDbRootDrawables.h"
#include "present/OdGiContextForDbDatabase.h"
#include "present/OdGsModelLayoutHelperImpl.h"
#include "present/OdGsPaperLayoutHelperImpl.h"
#include "runtime/OdError.h"

#include <cmath>

namespace {

// The view receives this count with a bare pointer, so it must not exceed the number of entries
// fillLineweightTable writes.
constexpr OdInt32 kLineweightTableSize = 24;

// The context as the database's context, and its database.
OdGiContextForDbDatabasePtr databaseContextOf(OdGiContext* pContext)
{
    if (!pContext)
        throwOdError(eNullPtr);
    // Constructing the typed pointer is also the class check: a context of another class throws
    // here, before the database is asked for.
    OdGiContextForDbDatabasePtr pDbContext(pContext);
    if (!pDbContext->database())
        throwOdError(eNoDatabase);
    return pDbContext;
}

// Called before the first use of the device, so a null device ends in an error code and not in a
// null dereference at setUserGiContext.
void requireDevice(const OdGsDevice* pDevice)
{
    if (!pDevice)
        throwOdError(eNullPtr);
}

bool isActiveRecordName(const OdString& name)
{
    // The whole name is compared without regard to case, so "*ACTIVE" matches and "*Active1" does
    // not.
    return name.iCompare(u"*Active") == 0;
}

// A viewport that shows something: a view height and a size on the sheet.
bool hasExtent(const OdDbViewport* pViewport)
{
    // The absolute values let a negative size count as an extent. All three measures must exceed
    // the tolerance: a width of 1e-12 with a height of 40 still shows nothing.
    return std::fabs(pViewport->viewHeight()) > kOdGePaperTol && std::fabs(pViewport->width()) > kOdGePaperTol &&
           std::fabs(pViewport->height()) > kOdGePaperTol;
}

// The overall viewport a sheet without one gets: the database's defaults, the
// default size for its measurement, switched on, listed with the layout.
OdDbObjectId addOverallViewport(OdDbDatabase* pDb, OdDbLayout* pLayout)
{
    const OdDbViewportPtr pViewport = OdDbViewport::createObject();
    const OdDbObjectId sheetId = pLayout->getBlockTableRecordId();
    // The viewport joins the sheet's block first, because the layout lists it by the id it gets
    // here.
    const OdDbObjectId id = OdDbBlockTableRecordPtr(sheetId.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(pViewport);
    // The caller opened the layout for reading only, so it has to be upgraded before its viewport
    // list changes.
    if (!pLayout->isWriteEnabled())
        pLayout->upgradeOpenSelf();
    pLayout->addViewport(id);
    // Defaults go in before the sizes below, so they cannot overwrite them.
    pViewport->setDatabaseDefaults(pDb);
    const bool bMetric = pDb->measurementSystem() == 1;
    const double width = bMetric ? kMetricOverallWidth : kImperialOverallWidth;
    const double height = bMetric ? kMetricOverallHeight : kImperialOverallHeight;
    pViewport->setWidth(width);
    pViewport->setHeight(height);
    // A view height equal to the height shows the sheet at one to one: on a metric sheet, 156.0
    // units of view fill 156.0 units of height.
    pViewport->setViewHeight(height);
    pViewport->setOn();
    return id;
}

// One view per viewport of the sheet other than the overall one, while fewer
// than the database's limit are active (the overall view counts). A viewport
// switched off gets its view hidden and is not counted.
void addViewportViews(OdGsPaperLayoutHelperImpl* pHelper, const OdDbLayout* pLayout, const OdDbObjectId& overallId)
{
    const OdInt32 limit = pLayout->database()->maxActiveViewports();
    // Starts at 1 for the overall view. With a limit of 2, one counted viewport ends the loop;
    // with a limit of 1 or less the loop body does not run.
    OdInt32 active = 1;
    for (OdDbObjectIteratorPtr pIter = newLayoutViewportIterator(pLayout); active < limit && !pIter->done();
         pIter->step(true, true)) {
        if (pIter->objectId() == overallId)
            continue;
        const OdDbViewportPtr pViewport(pIter->entity().get());
        // Tested before a view is made, so an empty viewport neither gets a view nor uses up a
        // place under the limit.
        if (!hasExtent(pViewport))
            continue;
        const OdGsViewPtr pView = pHelper->addViewportView(pViewport);
        if (!pViewport->isOn() && pView->isVisible())
            pView->hide();
        else
            ++active;
    }
}

}  // namespace

OdGsLayoutHelperPtr setupModelLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext)
{
    const OdGiContextForDbDatabasePtr pDbContext = databaseContextOf(pContext);
    requireDevice(pDevice);
    OdDbDatabase* pDb = pDbContext->database();
    // Opened before the device changes: a layout that does not open leaves it alone.
    const OdDbObjectId modelSpaceId = pDb->getModelSpaceId();
    // The layout is reached through the model-space block. A block that names no layout makes the
    // second open throw, still ahead of any change to the device.
    const OdDbBlockTableRecordPtr pModelSpace(modelSpaceId.safeOpenObject());
    const OdDbLayoutPtr pLayout(pModelSpace->getLayoutId().safeOpenObject());
    pDevice->setUserGiContext(pContext);

    const OdGsModelLayoutHelperImplPtr pHelper = OdGsModelLayoutHelperImpl::createObject();
    pHelper->helperInt().attach(pDevice, pLayout->objectId());
    OdGsModel* pModel = pHelper->gsModel();

    const OdDbViewportTablePtr pTable(pDb->getViewportTableId().safeOpenObject());
    const OdDbSymbolTableIteratorPtr pIter = pTable->newIterator(true, true);

    // A plot draws lineweights as the plot settings say, never the display's table.
    const bool bPlotting = pDbContext->isPlotGeneration();
    const bool bLineweights = !bPlotting && pDb->lineweightDisplay();
    OdArray<OdUInt8> lineweights;
    if (bLineweights) {
        OdDbHostAppServices* pHost = pDb->appServices();
        // The scale is the host's choice; 0.55 stands in when the database has no application
        // services.
        OdGsModelLayoutHelperImpl::fillLineweightTable(lineweights, pHost ? pHost->lineweightDisplayScale() : 0.55);
    }
    const OdRxArrayIteratorPtr pAve = aveObjectsFor(pDb);

    for (; !pIter->done(); pIter->step(true, true)) {
        const OdDbViewportTableRecordPtr pRecord(pIter->getRecord().get());
        if (!isActiveRecordName(pRecord->getName()))
            continue;
        OdGsClientViewInfo info;
        // The record's id travels in the view info, and it is how a view is later traced back to
        // its viewport.
        pDbContext->fillClientViewInfo(pRecord->objectId(), info);
        // The wrapped device takes the view: the helper links its views once they are all there.
        const OdGsViewPtr pView = pDevice->createView(&info, false);
        pDevice->addView(pView);
        OdAbstractViewPEPtr(pView.get())->copyView(pView.get(), pRecord.get());
        odDbAddRootDrawable(pView, modelSpaceId, pModel);
        // A view gets either the pixel table or a scale of zero, not both. The array lives outside
        // the loop, so its pointer stays valid for each view.
        if (bLineweights)
            pView->setLineweightPixelTable(kLineweightTableSize, lineweights.getPtr());
        else
            pView->setLineweightScale(0.0);
        pView->setViewportBorderVisibility(false);
        if (pAve) {
            // One iterator serves all the views, so it is put back to the start before each use; a
            // view may have moved it on.
            pAve->reset();
            pView->initLights(pAve.get());
        }
        // Placed after copyView so that nothing taken from the record can replace the full
        // rectangle. The break means the first matching record in table order is the one plotted.
        if (bPlotting) {
            // A plot shows the one view over the whole device.
            pView->setViewport(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 1.0));
            break;
        }
    }

    ensureLayoutViewportObjects(pLayout);
    pHelper->setActiveViewport(pLayout->firstViewportId());
    // Linking waits until all views exist and the active viewport is set. Here it depends on the
    // helper allowing it, while the paper set-up links without asking.
    if (pHelper->helperInt().linkingAllowed())
        pHelper->linkViews();
    return OdGsLayoutHelperPtr(pHelper.get());
}

OdGsLayoutHelperPtr setupPaperLayoutViews(OdGsDevice* pDevice, OdDbStub* layoutStub, OdGiContext* pContext)
{
    const OdGiContextForDbDatabasePtr pDbContext = databaseContextOf(pContext);
    requireDevice(pDevice);
    const OdDbObjectId layoutId(layoutStub);
    // Opened before the device changes: a layout that does not open leaves it alone.
    const OdDbLayoutPtr pLayout(layoutId.safeOpenObject());
    pDevice->setUserGiContext(pContext);
    OdDbDatabase* pDb = pDbContext->database();

    const OdGsPaperLayoutHelperImplPtr pHelper = OdGsPaperLayoutHelperImpl::createObject();
    pHelper->helperInt().attach(pDevice, layoutId);
    OdGsModel* pModel = pHelper->gsModel();
    const OdDbObjectId sheetId = pLayout->getBlockTableRecordId();
    OdDbObjectId overallId = pLayout->firstViewportId();
    // Only with this flag clear is a missing or erased overall viewport replaced. With it set the
    // id is used as it stands, and a null id makes the open below throw.
    if (!pDb->stateFlag2000()) {
        if (overallId.isNull() || overallId.isErased())
            overallId = addOverallViewport(pDb, pLayout);
        applyLayoutPlotDefaults(pLayout, pDb);
    }
    ensureLayoutViewportObjects(pLayout);
    // The second argument lets an erased viewport open too, which can still be the case when the
    // branch above was skipped.
    const OdDbViewportPtr pOverall(overallId.safeOpenObject(OdDb::kForRead, true));

    OdGsClientViewInfo info;
    pDbContext->fillClientViewInfo(overallId, info);
    // The flag has to be in the info before createView, since the view is created from it.
    info.viewportFlags |= OdGsClientViewInfo::kOverallView;
    const OdGsViewPtr pOverallView = pHelper->createView(&info, false);
    pHelper->addView(pOverallView);
    pHelper->setOverallView(pOverallView);
    // Set up at the overall view's own index, wherever the device had put it.
    pHelper->setupViewportView(pOverallView, pOverall);
    odDbAddRootDrawable(pOverallView, layoutId, pModel);
    odDbAddRootDrawable(pOverallView, sheetId, pModel);

    // Runs after the overall view is added, so on a device without views the overall view has
    // index 0 and the viewports follow in iteration order.
    addViewportViews(pHelper, pLayout, overallId);
    pHelper->setActiveViewport(overallId);
    pHelper->linkViews();
    return OdGsLayoutHelperPtr(pHelper.get());
}

OdGsLayoutHelperPtr setupActiveLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext)
{
    OdDbDatabase* pDb = databaseContextOf(pContext)->database();
    if (pDb->tiledModelMode())
        return setupModelLayoutViews(pDevice, pContext);
    // Opened with openObject, which yields null for an erased block where safeOpenObject would
    // throw, so the case can be answered below.
    const OdDbObjectPtr pPaperSpace = pDb->getPaperSpaceId().openObject();
    // The null test keeps the class check away from a null device. For any other device the
    // conversion throws unless it already is a layout helper, which is then returned with nothing
    // set up.
    if (pPaperSpace.isNull())
        return pDevice ? OdGsLayoutHelperPtr(pDevice) : OdGsLayoutHelperPtr();
    const OdDbObjectId layoutId = OdDbBlockTableRecordPtr(pPaperSpace.get())->getLayoutId();
    return setupPaperLayoutViews(pDevice, layoutId, pContext);
}

OdGsLayoutHelperPtr setupLayoutViews(OdDbStub* layoutId, OdGsDevice* pDevice, OdGiContext* pContext)
{
    OdDbDatabase* pDb = databaseContextOf(pContext)->database();
    const OdDbLayoutPtr pLayout(OdDbObjectId(layoutId).safeOpenObject());
    // The choice rests on the layout's block alone; tiled model mode plays no part when a layout
    // is given by id.
    if (pLayout->getBlockTableRecordId() == pDb->getModelSpaceId())
        return setupModelLayoutViews(pDevice, pContext);
    return setupPaperLayoutViews(pDevice, layoutId, pContext);
}

OdRxObjectPtr odDbSetupActiveLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext)
{
    return OdRxObjectPtr(setupActiveLayoutViews(pDevice, pContext).get());
}

OdRxObjectPtr odDbSetupLayoutViews(OdDbStub* layoutId, OdGsDevice* pDevice, OdGiContext* pContext)
{
    return OdRxObjectPtr(setupLayoutViews(layoutId, pDevice, pContext).get());
}
