#include "present/OdDbLayoutViewSetup.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbLayoutViewports.h"
#include "db/objects/OdDbSymbolTable.h"
#include "gi/context/OdGsView.h"
#include "present/OdDbAveModule.h"
#include "present/OdGiContextForDbDatabase.h"
#include "present/OdGsModelLayoutHelperImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawable.h"

namespace {

constexpr OdInt32 kLineweightTableSize = 24;

// The context as the database's context, and its database.
OdGiContextForDbDatabasePtr databaseContextOf(OdGiContext* pContext)
{
    if (!pContext)
        throwOdError(eNullPtr);
    OdGiContextForDbDatabasePtr pDbContext(pContext);
    if (!pDbContext->database())
        throwOdError(eNoDatabase);
    return pDbContext;
}

void requireDevice(const OdGsDevice* pDevice)
{
    if (!pDevice)
        throwOdError(eNullPtr);
}

// Adds the object of the id to the view as a root drawable with the model;
// an object that is no drawable gives the view nothing to draw.
void addRootDrawable(OdGsView* pView, const OdDbObjectId& id, OdGsModel* pModel)
{
    const OdGiDrawablePtr pDrawable = OdGiDrawable::query(id.safeOpenObject().get());
    if (pDrawable)
        pView->add(pDrawable.get(), pModel);
}

bool isActiveRecordName(const OdString& name)
{
    return name.iCompare(u"*Active") == 0;
}

}  // namespace

OdGsLayoutHelperPtr setupModelLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext)
{
    const OdGiContextForDbDatabasePtr pDbContext = databaseContextOf(pContext);
    requireDevice(pDevice);
    pDevice->setUserGiContext(pContext);
    OdDbDatabase* pDb = pDbContext->database();

    const OdDbObjectId modelSpaceId = pDb->getModelSpaceId();
    const OdDbBlockTableRecordPtr pModelSpace(modelSpaceId.safeOpenObject());
    const OdDbLayoutPtr pLayout(pModelSpace->getLayoutId().safeOpenObject());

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
        OdGsModelLayoutHelperImpl::fillLineweightTable(lineweights, pHost ? pHost->lineweightDisplayScale() : 0.55);
    }
    const OdRxArrayIteratorPtr pAve = aveObjectsFor(pDb);

    for (; !pIter->done(); pIter->step(true, true)) {
        const OdDbViewportTableRecordPtr pRecord(pIter->getRecord().get());
        if (!isActiveRecordName(pRecord->getName()))
            continue;
        OdGsClientViewInfo info;
        pDbContext->fillClientViewInfo(pRecord->objectId(), info);
        // The wrapped device takes the view: the helper links its views once they are all there.
        const OdGsViewPtr pView = pDevice->createView(&info, false);
        pDevice->addView(pView);
        OdAbstractViewPEPtr(pView.get())->copyView(pView.get(), pRecord.get());
        addRootDrawable(pView, modelSpaceId, pModel);
        if (bLineweights)
            pView->setLineweightPixelTable(kLineweightTableSize, lineweights.getPtr());
        else
            pView->setLineweightScale(0.0);
        pView->setViewportBorderVisibility(false);
        if (pAve) {
            pAve->reset();
            pView->initLights(pAve.get());
        }
        if (bPlotting) {
            // A plot shows the one view over the whole device.
            pView->setViewport(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 1.0));
            break;
        }
    }

    ensureLayoutViewportObjects(pLayout);
    pHelper->setActiveViewport(pLayout->firstViewportId());
    if (pHelper->helperInt().linkingAllowed())
        pHelper->linkViews();
    return OdGsLayoutHelperPtr(pHelper.get());
}

OdGsLayoutHelperPtr setupPaperLayoutViews(OdGsDevice* pDevice, OdDbStub*, OdGiContext* pContext)
{
    databaseContextOf(pContext);
    requireDevice(pDevice);
    // The paper-space helper is not there yet.
    throwOdError(eNotInitializedYet);
}

OdGsLayoutHelperPtr setupActiveLayoutViews(OdGsDevice* pDevice, OdGiContext* pContext)
{
    OdDbDatabase* pDb = databaseContextOf(pContext)->database();
    if (pDb->tiledModelMode())
        return setupModelLayoutViews(pDevice, pContext);
    const OdDbObjectPtr pPaperSpace = pDb->getPaperSpaceId().openObject();
    if (pPaperSpace.isNull())
        return pDevice ? OdGsLayoutHelperPtr(pDevice) : OdGsLayoutHelperPtr();
    const OdDbObjectId layoutId = OdDbBlockTableRecordPtr(pPaperSpace.get())->getLayoutId();
    return setupPaperLayoutViews(pDevice, layoutId, pContext);
}

OdGsLayoutHelperPtr setupLayoutViews(OdDbStub* layoutId, OdGsDevice* pDevice, OdGiContext* pContext)
{
    OdDbDatabase* pDb = databaseContextOf(pContext)->database();
    const OdDbLayoutPtr pLayout(OdDbObjectId(layoutId).safeOpenObject());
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
