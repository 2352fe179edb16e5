/*
 * Drives a graphics device that shows one paper layout: an overall view for the sheet, a view for
 * each viewport taken up, and at times an active model view placed last. Viewport views are set up
 * from their database objects, which leaves sheet extents and clip loops in m_viewRecords;
 * update() turns these into device coordinates through the overall view's matrix. The records run
 * parallel to the device's views by index, so views must be added, inserted and erased through the
 * helper. Once linkViews() has run, database notices lead to syncWithLayout() and
 * applyMaxActiveViewports(), which add, show and hide viewport views.
 */
#include "present/OdGsPaperLayoutHelperImpl.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbAbstractViewportData.h"
#include "db/objects/OdDbEntity.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbLayoutViewports.h"
#include "db/objects/OdDbViewport.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gs/filer/OdGsFiler.h"
#include "present/ClippingBoundaryBuilder.h"
#include "present/OdDbRootDrawables.h"
#include "present/OdGiContextForDbDatabase.h"
#include "present/OdGsModelLayoutHelperImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include <cmath>
#include <new>

namespace {

// The helper kind written after the active index (0 is the model helper).
constexpr OdUInt8 kPaperHelperKind = 1;

// The viewport entity of the object; null stays null.
OdDbViewport* viewportOf(OdDbObject* pObject)
{
    if (!pObject)
        return nullptr;
    auto* pViewport = dynamic_cast<OdDbViewport*>(pObject);
    // An object of another class is an error, not a null result, so callers that get null know
    // there was no object at all.
    if (!pViewport)
        throw OdError_NotThatKindOfClass(pObject->rxClass(), OdDbViewport::desc());
    return pViewport;
}

// The viewport object's graphics view, through its viewport data.
OdGsView* linkedViewOf(OdDbObject* pViewport)
{
    const OdDbAbstractViewportDataPtr pData(pViewport);
    return pData->gsView(pViewport);
}

// A null viewport is ignored, while a null view is passed on and clears the link.
void linkViewportToView(OdDbObject* pViewport, OdGsView* pView)
{
    if (!pViewport)
        return;
    const OdDbAbstractViewportDataPtr pData(pViewport);
    pData->setGsView(pViewport, pView);
}

// Whether the layer of the clip entity is frozen (false when either does not open).
bool clipLayerFrozen(const OdDbObjectId& clipEntityId)
{
    const OdDbObjectPtr pObject = clipEntityId.openObject(OdDb::kForRead);
    const OdDbEntityPtr pEntity = OdDbEntity::query(pObject.get());
    if (pEntity.isNull())
        return false;
    const OdDbObjectPtr pLayerObject = pEntity->layerId().openObject(OdDb::kForRead);
    const OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::query(pLayerObject.get());
    return pLayer && pLayer->isFrozen();
}

// Sizes are compared within the paper tolerance rather than with zero, and the sign is ignored.
// The same test guards the division by sheet width in updateViewportViews().
bool isPaperSizeZero(double value)
{
    return std::fabs(value) <= kOdGePaperTol;
}

// A viewport too small to show anything gets no view.
bool viewportHasArea(const OdDbViewport* pViewport)
{
    return !isPaperSizeZero(pViewport->viewHeight()) && !isPaperSizeZero(pViewport->width()) && !isPaperSizeZero(pViewport->height());
}

// Sheet points lie in the plane z = 0. The z of the transformed point is dropped because device
// rectangles are flat.
OdGePoint2d sheetPointOnDevice(const OdGeMatrix3d& sheetToDevice, const OdGePoint2d& point)
{
    const OdGePoint3d placed = sheetToDevice * OdGePoint3d(point.x, point.y, 0.0);
    return OdGePoint2d(placed.x, placed.y);
}

}  // namespace

OdGsPaperLayoutHelperImplPtr OdGsPaperLayoutHelperImpl::createObject()
{
    return OdRxObjectImpl<OdGsPaperLayoutHelperImpl>::createObject();
}

OdGsPaperLayoutHelperImpl::~OdGsPaperLayoutHelperImpl()
{
    try {
        // Reactors and the callback point back at this helper, so they have to go before its
        // members do.
        if (m_int.linkingAllowed()) {
            removeAllLinkReactors();
            m_int.setCallback(nullptr);
        }
        // The overall viewport may still be linked to the active model view, which this helper is
        // about to release. The link is cleared here so that the viewport does not keep a pointer
        // to a released view.
        if (m_pActiveModelView) {
            const OdDbLayoutPtr pLayout = openLayout();
            const OdDbObjectId overallId = pLayout ? pLayout->firstViewportId() : OdDbObjectId();
            if (overallId.isValid()) {
                const OdDbObjectPtr pOverall = overallId.openObject(OdDb::kForRead, true);
                const OdDbAbstractViewportDataPtr pData = OdDbAbstractViewportData::query(pOverall.get());
                // Only a link to this helper's own model view is cleared. If the viewport has
                // since been linked to another view, that link stays.
                if (pData && pData->gsView(pOverall.get()) == m_pActiveModelView.get())
                    pData->setGsView(pOverall.get(), nullptr);
            }
        }
    } catch (...) {
        // A destructor must not throw; what the helper holds is let go below.
    }
    m_viewportIds.clear();
    m_pActiveModelView.release();
    m_viewRecords.clear();
}

// ---- Records

const OdGsPaperLayoutHelperImpl::ViewRecord& OdGsPaperLayoutHelperImpl::viewRecord(OdInt32 index) const
{
    if (index < 0 || OdUInt32(index) >= m_viewRecords.size())
        throw OdError_InvalidIndex();
    return m_viewRecords[OdUInt32(index)];
}

OdGsPaperLayoutHelperImpl::ViewRecord& OdGsPaperLayoutHelperImpl::record(OdInt32 index)
{
    if (index < 0 || OdUInt32(index) >= m_viewRecords.size())
        throw OdError_InvalidIndex();
    return m_viewRecords[OdUInt32(index)];
}

// Keeps a copy of the loops in sheet coordinates; updateViewportViews() converts them for the
// device. The points of all loops follow each other in one array, so sizes 4 and 3 mean that
// pPoints must hold 7 points. A count of zero or less clears the clip, and the pointers may then
// be null. An index outside the device's views is ignored.
void OdGsPaperLayoutHelperImpl::setViewportClip(OdInt32 index, OdInt32 loopCount, const int* pSizes,
                                                const OdGePoint3d* pPoints)
{
    if (index < 0 || index >= dev().numViews())
        return;
    ViewRecord& rec = record(index);
    rec.loopCount = loopCount;
    rec.loopSizes.clear();
    rec.loopPoints.clear();
    if (loopCount <= 0)
        return;
    OdUInt32 total = 0;
    for (OdInt32 i = 0; i < loopCount; ++i) {
        rec.loopSizes.append(pSizes[i]);
        total += OdUInt32(pSizes[i]);
    }
    for (OdUInt32 i = 0; i < total; ++i)
        rec.loopPoints.append(pPoints[i]);
}

// ---- Views and their links

void OdGsPaperLayoutHelperImpl::addView(OdGsView* pView)
{
    dev().addView(pView);
    // The records grow to the device's view count, so the new last view gets an empty record at
    // its own index.
    const OdUInt32 count = OdUInt32(dev().numViews());
    if (m_viewRecords.size() < count)
        m_viewRecords.resize(count);
    if (m_int.linkingAllowed())
        addLinkReactor(pView, this);
}

// An index equal to the record count is accepted and appends. The new record goes in at the same
// index as the view, so the records of later views shift along with them.
void OdGsPaperLayoutHelperImpl::insertView(OdInt32 index, OdGsView* pView)
{
    // Checked before the device changes, so a refused index leaves both as they were.
    if (index < 0 || OdUInt32(index) > m_viewRecords.size())
        throw OdError_InvalidIndex();
    dev().insertView(index, pView);
    m_viewRecords.insertAt(OdUInt32(index), ViewRecord());
    if (m_int.linkingAllowed())
        addLinkReactor(pView, this);
}

bool OdGsPaperLayoutHelperImpl::eraseView(OdInt32 index)
{
    // The reactor is removed while the view can still be fetched by index; after the erase this
    // index may name the next view or none.
    if (m_int.linkingAllowed() && index >= 0 && index < dev().numViews())
        removeLinkReactor(dev().viewAt(index));
    // When the device refuses the index, the records stay untouched and still match its views.
    if (!dev().eraseView(index))
        return false;
    if (index < 0 || OdUInt32(index) >= m_viewRecords.size())
        throw OdError_InvalidIndex();
    m_viewRecords.removeAt(OdUInt32(index));
    return true;
}

// Finds the view's index and leaves the rest to the overload by index, which also drops the
// record. A view that is not on the device gives false, so callers may pass one that has already
// been taken off.
bool OdGsPaperLayoutHelperImpl::eraseView(OdGsView* pView)
{
    OdInt32 index = 0;
    if (!m_int.findView(pView, index))
        return false;
    if (m_int.linkingAllowed())
        removeLinkReactor(pView);
    return eraseView(index);
}

void OdGsPaperLayoutHelperImpl::eraseAllViews()
{
    // The reactors are taken off while the device still has its views; the callback goes too, as
    // no linked view remains.
    if (m_int.linkingAllowed()) {
        removeAllLinkReactors();
        m_int.setCallback(nullptr);
    }
    dev().eraseAllViews();
    m_viewRecords.clear();
}

OdGsViewPtr OdGsPaperLayoutHelperImpl::overallView() const
{
    OdGsDevice* pDevice = m_int.device();
    // A restored index is not trusted to name a view.
    if (!pDevice || m_overallViewIndex < 0 || m_overallViewIndex >= pDevice->numViews())
        return OdGsViewPtr();
    return OdGsViewPtr(pDevice->viewAt(m_overallViewIndex));
}

// Only the index is kept, not the view, so the view must already be on the device; otherwise this
// throws.
void OdGsPaperLayoutHelperImpl::setOverallView(OdGsView* pView)
{
    OdInt32 index = 0;
    if (!m_int.findView(pView, index))
        throw OdError(eInvalidInput);
    m_overallViewIndex = index;
}

void OdGsPaperLayoutHelperImpl::setupViewportView(OdGsView* pView, OdDbObject* pViewport)
{
    OdInt32 index = 0;
    if (!m_int.findView(pView, index))
        throw OdError(eInvalidInput);
    setupViewportViewAt(index, pViewport);
}

OdGsViewPtr OdGsPaperLayoutHelperImpl::addViewportView(OdDbObject* pViewport)
{
    return insertViewportView(-1, pViewport);
}

// A negative index appends. The view has to be on the device before setupViewportView() is called,
// because that looks up its index and fills the record there. The new view ends up as the active
// one, so a caller that wants to keep the earlier active view must restore it, as syncWithLayout()
// does.
OdGsViewPtr OdGsPaperLayoutHelperImpl::insertViewportView(OdInt32 index, OdDbObject* pViewport)
{
    if (!pViewport)
        throw OdError(eInvalidInput);
    const OdGiContextForDbDatabasePtr pContext(dev().userGiContext());
    OdGsClientViewInfo info;
    pContext->fillClientViewInfo(pViewport->objectId().stub(), info);
    info.viewportFlags |= OdGsClientViewInfo::kInsideOverallView;
    const OdGsViewPtr pView = createView(&info, false);
    pView->setDisplayOption(0);
    if (index < 0)
        addView(pView.get());
    else
        insertView(index, pView.get());
    setupViewportView(pView.get(), pViewport);
    // The viewport shows model space, so that block becomes the root drawable of its view.
    if (OdDbDatabase* pDb = m_int.database())
        odDbAddRootDrawable(pView.get(), pDb->getModelSpaceId(), m_int.gsModel());
    makeViewActive(pView.get());
    return pView;
}

// Copies the viewport's view parameters, frozen layers, sheet extents and clip state to the view
// at the index. A null object leaves the view as it is, and an object that is not a viewport
// throws.
void OdGsPaperLayoutHelperImpl::setupViewportViewAt(OdInt32 index, OdDbObject* pObject)
{
    OdDbViewport* pViewport = viewportOf(pObject);
    if (!pViewport)
        return;
    OdGsView* pView = dev().viewAt(index);
    const OdAbstractViewPEPtr pViewPE = OdAbstractViewPE::query(pView);
    if (pViewPE.isNull())
        throw OdError_NotThatKindOfClass(pView->rxClass(), OdAbstractViewPE::desc());
    pViewPE->copyView(pView, pViewport);
    pViewport->copyPlanViewTo(pView);

    OdDbObjectIdArray frozen;
    pViewport->getFrozenLayers(frozen);
    // The whole list of frozen layers is handed over at once when the view's extension also
    // handles viewport data. Otherwise the old list is cleared first, so that layers thawed since
    // the last setup do not stay frozen in the view.
    if (const auto* pData = dynamic_cast<const OdDbAbstractViewportData*>(pViewPE.get())) {
        OdArray<OdDbStub*> ids;
        for (const OdDbObjectId& id : frozen)
            ids.append(id.stub());
        pData->setObjectIdList(pView, ids);
    } else {
        pView->clearFrozenLayers();
        for (const OdDbObjectId& id : frozen)
            pView->freezeLayer(id.stub());
    }

    const OdGePoint3d centre = pViewport->centerPoint();
    const double halfWidth = pViewport->width() / 2.0;
    const double halfHeight = pViewport->height() / 2.0;
    if (index < dev().numViews()) {
        ViewRecord& rec = record(index);
        // The extents are stored as corners on the sheet: a centre at (100, 50) with width 40 and
        // height 20 gives (80, 40) and (120, 60).
        rec.lowerLeft = OdGePoint2d(centre.x - halfWidth, centre.y - halfHeight);
        rec.upperRight = OdGePoint2d(centre.x + halfWidth, centre.y + halfHeight);
    }

    const OdDbObjectPtr pOverallObject = overallViewport();
    OdDbViewport* pOverall = viewportOf(pOverallObject.get());
    // The overall viewport is the sheet itself and is not clipped. Without an overall view the
    // clip is left as it was.
    if (!pOverall || pOverall == pViewport)
        return;
    const bool bClipped = pViewport->isNonRectClipOn();
    const OdDbObjectId clipId = pViewport->nonRectClipEntityId();
    // Only the clip entity's own layer flag counts; whether the overall viewport
    // freezes that layer does not matter.
    const bool bClipLayerFrozen = bClipped && clipId.isValid() && clipLayerFrozen(clipId);
    // The clip is only marked here. Its loops are built in updateViewportViews(), where the
    // overall view is at hand to set the curve deviation. A frozen clip layer, or a viewport layer
    // frozen in the overall viewport, clears the loops instead.
    if (bClipped && !bClipLayerFrozen && !pOverall->isLayerFrozen(pViewport->layerId())) {
        ViewRecord& rec = record(index);
        rec.clipPending = true;
        rec.clipEntityId = clipId;
    } else {
        setViewportClip(index, 0, nullptr, nullptr);
    }
}

// The helper stores no id for the overall viewport; it comes from the client information of the
// overall view. Without that view the result is null.
OdDbObjectPtr OdGsPaperLayoutHelperImpl::overallViewport() const
{
    const OdGsViewPtr pOverall = overallView();
    if (pOverall.isNull())
        return OdDbObjectPtr();
    OdGsClientViewInfo info;
    pOverall->clientViewInfo(info);
    return OdDbObjectId(info.viewportObjectId).openObject(OdDb::kForRead);
}

OdDbLayoutPtr OdGsPaperLayoutHelperImpl::openLayout() const
{
    const OdDbObjectPtr pObject = m_int.layoutId().openObject(OdDb::kForRead);
    if (pObject.isNull())
        return OdDbLayoutPtr();
    return OdDbLayoutPtr(pObject);
}

// Gives -1 both when there is no active model view and when one is held but is not on the device.
// The second case is normal: arrangeSheetAfterUpdate() can erase the view from the device while
// m_pActiveModelView goes on holding it for the next update.
OdInt32 OdGsPaperLayoutHelperImpl::activeModelViewIndex() const
{
    OdInt32 index = -1;
    if (m_pActiveModelView.isNull() || !m_int.device() || !m_int.findView(m_pActiveModelView.get(), index))
        return -1;
    return index;
}

// ---- Update

void OdGsPaperLayoutHelperImpl::update(OdGsDCRect* pUpdatedRect)
{
    // The count is taken before the active model view may join, so the tests for more than one
    // view below refer to the views present at the start. A sheet with just its overall view needs
    // no rearranging.
    const OdInt32 count = dev().numViews();
    OdGiContext* pGiContext = dev().userGiContext();
    OdDbDatabase* pDb = m_int.database();
    const OdDbLayoutPtr pLayout = openLayout();
    if (!pGiContext || !pDb || pLayout.isNull()) {
        // Without a layout or a context the sheet, its viewports and their
        // lineweights are unknown: the device draws what it has.
        dev().update(pUpdatedRect);
        return;
    }
    const OdGiContextForDbDatabasePtr pContext(pGiContext);
    const bool bLinetypeScaling = pLayout->paperLinetypeScaling();
    const OdDbObjectId sheetId = pLayout->getBlockTableRecordId();
    if (count > 0) {
        const OdGsViewPtr pOverall = overallView();
        if (pOverall) {
            // The opened object is not used; the call throws if the sheet's block cannot be
            // opened, before any view is changed.
            sheetId.safeOpenObject(OdDb::kForRead);
            const bool bPlotting = pContext->isPlotGeneration();
            // A scale of 0 is used when lineweights are not displayed, but plotting computes the
            // scale regardless of that setting. The viewport views get the same value as the
            // overall view.
            const double scale = pDb->lineweightDisplay() || bPlotting
                                     ? OdGsModelLayoutHelperImpl::lineweightToDcScale(pOverall.get(), pDb,
                                                                                       pLayout.get(), bPlotting)
                                     : 0.0;
            pOverall->setLineweightScale(scale);
            pOverall->setAlternateScaleMultiplier(1.0);
            pOverall->setDisplayOption(1);
            if (count > 1)
                arrangeSheetBeforeUpdate(pContext.get(), pOverall.get(), pLayout.get(), sheetId);
            // This comes after the rearranging because views may have joined or left the device
            // there; the loop inside counts them afresh.
            updateViewportViews(pContext.get(), pOverall.get(), bLinetypeScaling, scale);
        }
    }
    dev().update(pUpdatedRect);
    if (count > 1)
        arrangeSheetAfterUpdate(pContext.get(), pLayout.get(), sheetId);
}

// Decides which view holds the sheet's block during the coming device update, and which view the
// overall viewport is linked to. arrangeSheetAfterUpdate() puts the sheet back afterwards, so the
// two must be called as a pair around the device's update.
void OdGsPaperLayoutHelperImpl::arrangeSheetBeforeUpdate(OdGiContextForDbDatabase* pContext, OdGsView* pOverall,
                                                         const OdDbLayout* pLayout, const OdDbObjectId& sheetId)
{
    const bool bViewportsFirst = pLayout->drawViewportsFirst();
    const bool bFlag80 = pContext->flag80();
    const bool bFlag100 = pContext->flag100();
    const bool bHadModelView = m_pActiveModelView.get() != nullptr;
    OdGsModel* pModel = m_int.gsModel();

    bool bSwitch = false;  // the sheet changes views (else it only stays where it is)
    if (bFlag80 && !bViewportsFirst && !bHadModelView) {
        createActiveModelView(pContext, pOverall, pLayout, bViewportsFirst);
        // With flag 100 set, a switch is made on each update that draws viewports first. With it
        // clear, a switch is made only when the layout's setting differs from the last update's.
        // For example, false before and true now switches once, and the next update with true only
        // keeps the arrangement.
        bSwitch = true;
    } else if ((bViewportsFirst && bFlag100) || !(bFlag100 || bViewportsFirst == m_bViewportsFirst)) {
        if (!bHadModelView)
            createActiveModelView(pContext, pOverall, pLayout, bViewportsFirst);
        bSwitch = true;
    }

    // The active model view joins the device once, as its last view.
    const auto addModelView = [this] {
        if (activeModelViewIndex() < 0)
            addView(m_pActiveModelView.get());
    };
    if (bSwitch) {
        const OdDbObjectPtr pOverallViewport = pLayout->firstViewportId().safeOpenObject(OdDb::kForRead);
        // Called only for its check: it throws if the layout's first viewport is an object of
        // another class.
        viewportOf(pOverallViewport.get());
        if (bFlag80 && bViewportsFirst) {
            // createActiveModelView() has already given the sheet to the model view in this case,
            // so it leaves the overall view and is not drawn in both.
            odDbEraseRootDrawable(pOverall, sheetId);
            if (!bHadModelView) {
                addModelView();
                linkViewportToView(pOverallViewport.get(), m_pActiveModelView.get());
            }
        } else if (bFlag80) {
            // An existing model view got the sheet at the end of the last update and must lose it
            // again for this one. A new one has no sheet yet, because createActiveModelView() adds
            // it only when viewports are drawn first.
            if (bHadModelView) {
                odDbEraseRootDrawable(m_pActiveModelView.get(), sheetId);
            } else {
                addModelView();
                linkViewportToView(pOverallViewport.get(), m_pActiveModelView.get());
            }
        } else if (bViewportsFirst) {
            odDbEraseRootDrawable(pOverall, sheetId);
            // The last update may have taken the model view off the device, so it is added again
            // if it is not there.
            addModelView();
            linkViewportToView(pOverallViewport.get(), m_pActiveModelView.get());
        } else {
            // The plain arrangement: the overall view draws the sheet, the model view leaves the
            // device and the viewport is linked to the overall view again.
            odDbAddRootDrawable(pOverall, sheetId, pModel);
            if (m_pActiveModelView)
                eraseView(m_pActiveModelView.get());
            linkViewportToView(pOverallViewport.get(), pOverall);
        }
    } else {
        // Even without a switch, the last update ended by putting the sheet back, so it has to be
        // removed again before this one draws.
        if (bViewportsFirst)
            odDbEraseRootDrawable(pOverall, sheetId);
        else if (bFlag80 && m_pActiveModelView)
            odDbEraseRootDrawable(m_pActiveModelView.get(), sheetId);
        const OdDbObjectPtr pOverallViewport = pLayout->firstViewportId().openObject(OdDb::kForRead);
        const OdDbAbstractViewportDataPtr pData = OdDbAbstractViewportData::query(pOverallViewport.get());
        // Only a missing link is filled in here; an existing one is kept.
        if (pData && !pData->gsView(pOverallViewport.get()))
            pData->setGsView(pOverallViewport.get(),
                             bViewportsFirst || bFlag80 ? m_pActiveModelView.get() : pOverall);
    }
    // Remembered both for arrangeSheetAfterUpdate() and for the comparison at the next update.
    m_bViewportsFirst = bViewportsFirst;
    // The model view stands in for the overall view, so it takes over its view parameters at each
    // update and follows its pans and zooms.
    if ((bViewportsFirst || bFlag80) && m_pActiveModelView)
        pOverall->copyViewParametersTo(m_pActiveModelView.get());
}

// Gives the sheet back to the view it was removed from before the device update. With viewports
// first that is the overall view; with flag 80 alone it is the active model view.
void OdGsPaperLayoutHelperImpl::arrangeSheetAfterUpdate(OdGiContextForDbDatabase* pContext, const OdDbLayout* pLayout,
                                                        const OdDbObjectId& sheetId)
{
    const OdGsViewPtr pOverall = overallView();
    if (m_bViewportsFirst) {
        if (pOverall)
            odDbAddRootDrawable(pOverall.get(), sheetId, m_int.gsModel());
        // With flag 100 the model view is on the device only during the update. The viewport is
        // linked back to the overall view, so the link does not name a view that has left the
        // device.
        if (pContext->flag100()) {
            const OdDbObjectPtr pOverallViewport = pLayout->firstViewportId().safeOpenObject(OdDb::kForRead);
            if (m_pActiveModelView)
                eraseView(m_pActiveModelView.get());
            linkViewportToView(pOverallViewport.get(), pOverall.get());
        }
    } else if (pContext->flag80() && m_pActiveModelView) {
        odDbAddRootDrawable(m_pActiveModelView.get(), sheetId, m_int.gsModel());
    }
}

// Creates the view and keeps it in m_pActiveModelView, but does not add it to the device; the
// caller does that. The sheet becomes its root drawable only when viewports are drawn first, as
// otherwise it must not draw the sheet during the update.
void OdGsPaperLayoutHelperImpl::createActiveModelView(OdGiContextForDbDatabase* pContext, OdGsView* pOverall,
                                                      const OdDbLayout* pLayout, bool bViewportsFirst)
{
    OdGsClientViewInfo info;
    pContext->fillClientViewInfo(pLayout->firstViewportId().stub(), info);
    info.viewportFlags |= OdGsClientViewInfo::kOverallView | OdGsClientViewInfo::kSameAsOverallView |
                          OdGsClientViewInfo::kIdIsViewNumber;
    // The view shares the overall view's number; its object stays the overall viewport.
    OdGsClientViewInfo overallInfo;
    pOverall->clientViewInfo(overallInfo);
    info.viewportId = overallInfo.viewportId;
    m_pActiveModelView = createView(&info, true);
    m_pActiveModelView->setDisplayOption(0);
    if (bViewportsFirst)
        odDbAddRootDrawable(m_pActiveModelView.get(), pLayout->getBlockTableRecordId(), m_int.gsModel());
}

// Takes the stored sheet extents, so setupViewportViewAt() must have filled the record for the
// view to land in its place.
void OdGsPaperLayoutHelperImpl::placeViewportView(OdInt32 index, const OdGeMatrix3d& sheetToDevice)
{
    const ViewRecord& rec = record(index);
    dev().viewAt(index)->setViewport(
        OdGsDCRectDouble{sheetPointOnDevice(sheetToDevice, rec.lowerLeft), sheetPointOnDevice(sheetToDevice, rec.upperRight)});
}

// Places each viewport view on the device and sets its linetype scale, clip and lineweight scale.
// The overall view and the active model view are passed over after the contextual colours, since
// they cover the sheet and have no extents of their own in the records.
void OdGsPaperLayoutHelperImpl::updateViewportViews(OdGiContextForDbDatabase* pContext, OdGsView* pOverall,
                                                    bool bLinetypeScaling, double lineweightScale)
{
    const OdGeMatrix3d sheetToDevice = pOverall->worldToDeviceMatrix();
    const OdInt32 count = dev().numViews();
    for (OdInt32 i = 0; i < count; ++i) {
        OdGsView* pView = dev().viewAt(i);
        if (pContext->contextualColorsWanted())
            pContext->updateContextualColors(pView);
        if (pView == pOverall || pView == m_pActiveModelView.get())
            continue;
        placeViewportView(i, sheetToDevice);
        const ViewRecord& placed = record(i);
        const double sheetWidth = placed.upperRight.x - placed.lowerLeft.x;
        // The multiplier is the ratio of model width to sheet width: a viewport 10 units wide on
        // the sheet that shows 200 model units gets 20. A width of practically zero falls back to
        // 1 and avoids the division.
        if (!isPaperSizeZero(sheetWidth) && bLinetypeScaling)
            pView->setAlternateScaleMultiplier(pView->fieldWidth() / sheetWidth);
        else
            pView->setAlternateScaleMultiplier(1.0);
        if (placed.clipPending) {
            const OdDbObjectId clipId = placed.clipEntityId;
            OdStaticRxObject<ClippingBoundaryBuilder> builder;
            builder.setContext(dev().userGiContext());
            // Curves in the boundary lie on the sheet, so the overall view decides how finely they
            // are divided.
            builder.deviationRedir().bindView(pOverall, 0);
            if (builder.build(clipId)) {
                const auto& loops = builder.loops();
                setViewportClip(i, loops.loopCount, loops.loopSizes.getPtr(), loops.points.getPtr());
            } else {
                setViewportClip(i, 0, nullptr, nullptr);
            }
            // The mark is cleared even when no boundary could be built, so a failing clip entity
            // is not tried again until the viewport is set up anew.
            record(i).clipPending = false;
        }
        const ViewRecord& rec = record(i);
        if (rec.loopCount > 0) {
            OdArray<OdGePoint2d> points;
            points.reserve(rec.loopPoints.size());
            for (const OdGePoint3d& point : rec.loopPoints) {
                // The loops stay in sheet coordinates and are converted at each update, so the
                // clip follows any change of the overall view without being rebuilt.
                const OdGePoint3d placedPoint = sheetToDevice * point;
                points.append(OdGePoint2d(placedPoint.x, placedPoint.y));
            }
            pView->setViewportClipRegion(rec.loopCount, rec.loopSizes.getPtr(), points.getPtr());
        }
        pView->setLineweightScale(lineweightScale);
    }
}

// The device is resized first because the viewport rectangles come from the overall view's matrix.
// Only the rectangles are renewed here; clip regions are converted again at the next update().
void OdGsPaperLayoutHelperImpl::onSize(const OdGsDCRectDouble& rect)
{
    dev().onSize(rect);
    const OdInt32 count = dev().numViews();
    if (count <= 1)
        return;
    const OdGsViewPtr pOverall = overallView();
    if (pOverall.isNull())
        return;
    const OdGeMatrix3d sheetToDevice = pOverall->worldToDeviceMatrix();
    for (OdInt32 i = 0; i < count; ++i) {
        const OdGsView* pView = dev().viewAt(i);
        if (pView != pOverall.get() && pView != m_pActiveModelView.get())
            placeViewportView(i, sheetToDevice);
    }
}

// ---- Active viewports

bool OdGsPaperLayoutHelperImpl::setActiveViewportAtPoint(const OdGePoint2d& devicePoint)
{
    OdGsDevice& device = dev();
    const OdInt32 count = device.numViews();
    // The active model view has the same parameters as the overall view and would catch points
    // meant for the viewports beneath it, so it is skipped. It is looked for only in last place,
    // where it is kept.
    const bool bSkipLast = m_pActiveModelView && count > 0 && device.viewAt(count - 1) == m_pActiveModelView.get();
    // Views are tried from the last to the first, so where viewports overlap, the one with the
    // higher index is chosen.
    for (OdInt32 i = count - 1; i >= 0; --i) {
        if (i == m_overallViewIndex || (bSkipLast && i == count - 1))
            continue;
        OdGsView* pView = device.viewAt(i);
        if (pView->isVisible() && pView->pointInViewport(devicePoint)) {
            m_int.setActiveViewIndex(i);
            return true;
        }
    }
    const OdGsViewPtr pOverall = overallView();
    if (pOverall.isNull())
        return false;
    // A point outside the visible viewports activates the sheet itself.
    m_int.setActiveViewIndex(m_overallViewIndex);
    return true;
}

// Shows or hides viewport views so that no more than the database's limit are in use. An unchanged
// limit is skipped unless bForce is set, which is needed after views were added or viewports
// changed. True means that the pass was made, not that a view changed.
bool OdGsPaperLayoutHelperImpl::applyMaxActiveViewports(bool bForce)
{
    OdDbDatabase* pDb = m_int.database();
    if (!m_int.linkingAllowed() || !pDb)
        return false;
    const OdInt32 limit = pDb->maxActiveViewports();
    if (openLayout().isNull())
        return false;
    if (limit == m_maxActiveViewports && !bForce)
        return false;
    m_maxActiveViewports = limit;
    OdInt32 count = dev().numViews();
    // The active model view is the last one, so lowering the count by one leaves it out.
    if (activeModelViewIndex() >= 0)
        --count;
    OdInt32 used = 0;
    // Places are given out in view order, and the overall view uses one. With a limit of 3 and the
    // views overall, A on, B off, C on, D on, the places go to overall, A and C; B is hidden
    // without using a place, and D is hidden because none is left.
    for (OdInt32 i = 0; i < count; ++i, ++used) {
        OdGsView* pView = dev().viewAt(i);
        OdGsClientViewInfo info;
        pView->clientViewInfo(info);
        const OdDbObjectPtr pObject = OdDbObjectId(info.viewportObjectId).openObject(OdDb::kForRead);
        const OdDbViewport* pViewport = dynamic_cast<const OdDbViewport*>(pObject.get());
        if (!pViewport || i == m_overallViewIndex)
            continue;
        if (used < limit) {
            const bool bOn = pViewport->isOn();
            if (bOn && !pView->isVisible())
                pView->show();
            else if (!bOn && pView->isVisible())
                pView->hide();
            // An off viewport leaves its place to the next one.
            if (!bOn)
                --used;
        } else if (pView->isVisible()) {
            pView->hide();
        }
    }
    return true;
}

// Takes up layout viewports that have no entry in m_viewportIds, then follows the layout's active
// viewport. The result is true when a viewport was taken up or the active viewport changed; a pass
// made only because of bModified does not count.
bool OdGsPaperLayoutHelperImpl::syncWithLayout(OdDbObject* pLayoutObject, bool bModified)
{
    if (!m_int.linkingAllowed() || !pLayoutObject)
        return false;
    const OdDbLayoutPtr pLayout(pLayoutObject);
    bool bResult = false;
    bool bTookUp = false;
    OdDbObjectId overallId;
    if (const OdGsViewPtr pOverall = overallView()) {
        OdGsClientViewInfo info;
        pOverall->clientViewInfo(info);
        overallId = OdDbObjectId(info.viewportObjectId);
    }
    // Counts the viewports in use, with the overall one among them, and ends the walk when the
    // limit is reached. Viewports beyond it are not taken up.
    OdInt32 on = 0;
    for (OdDbObjectIteratorPtr pIter = newLayoutViewportIterator(pLayout.get());
         !pIter->done() && on < m_maxActiveViewports; pIter->step()) {
        const OdDbObjectId id = pIter->objectId();
        OdUInt32 at = 0;
        if (m_viewportIds.find(id, at)) {
            // A known viewport needs no new view, but it uses a place if it is on.
            const OdDbObjectPtr pObject = id.safeOpenObject(OdDb::kForRead);
            if (viewportOf(pObject.get())->isOn())
                ++on;
            continue;
        }
        if (id == overallId) {
            ++on;
            continue;
        }
        const OdDbObjectPtr pObject = id.openObject(OdDb::kForRead);
        OdDbViewport* pViewport = viewportOf(pObject.get());
        if (!pViewport || !viewportHasArea(pViewport))
            continue;
        // The active model view stays the last view; new viewport views go before it.
        const OdInt32 modelViewIndex = activeModelViewIndex();
        const bool bHasModelView = modelViewIndex >= 0;
        const OdInt32 considered = dev().numViews() - (bHasModelView ? 1 : 0);
        OdInt32 visible = 0;
        OdInt32 lastVisible = 0;
        for (OdInt32 i = 0; i < considered; ++i) {
            if (dev().viewAt(i)->isVisible()) {
                ++visible;
                lastVisible = i;
            }
        }
        // insertViewportView() makes the new view active, so the current one is remembered and
        // restored below.
        const OdGsViewPtr pRemembered = activeView();
        // A view already linked to the viewport is reused; a new one is created only without such
        // a link.
        OdGsViewPtr pView(linkedViewOf(pViewport));
        if (pView.isNull()) {
            // With all places taken, the new view goes in at the last visible view's index and
            // pushes that one back. With a limit of 3 and visible views 0, 1 and 2, the new view
            // becomes 2 and the old one 3, which the forced pass below then hides if the viewports
            // before it are on.
            if (visible == m_maxActiveViewports)
                pView = insertViewportView(lastVisible, pViewport);
            else if (bHasModelView)
                pView = insertViewportView(modelViewIndex, pViewport);
            else
                pView = addViewportView(pViewport);
        }
        if (!pViewport->isOn() && pView->isVisible()) {
            pView->hide();
            // Cancels the increment further down, so a viewport that is off does not use a place.
            --on;
        }
        try {
            m_viewportIds.append(id);
        } catch (const std::bad_alloc&) {
            throw OdError(eOutOfMemory);
        }
        if (pRemembered)
            makeViewActive(pRemembered.get());
        ++on;
        bResult = true;
        bTookUp = true;
    }
    if (bTookUp || bModified)
        applyMaxActiveViewports(true);
    const OdDbObjectId activeId = pLayout->activeViewportId();
    if (activeId != m_activeViewportId) {
        OdInt32 index = 0;
        // The active viewport may have no view; the index is then left alone, but the id is still
        // stored so the same change is not reported again.
        if (m_int.findViewByViewport(activeId, index))
            m_int.setActiveViewIndex(index);
        m_activeViewportId = activeId;
        bResult = true;
    }
    return bResult;
}

// Starts the linking and records the present state: the viewport ids of all views, the active
// viewport and the limit. Later notices are compared with these values, so without them viewports
// that already have views would look new.
void OdGsPaperLayoutHelperImpl::linkViews()
{
    if (!m_int.linkingAllowed())
        return;
    linkAllViews(this);
    m_int.setCallback(this);
    const OdInt32 count = dev().numViews();
    m_viewportIds.clear();
    try {
        m_viewportIds.reserve(OdUInt32(count));
        for (OdInt32 i = 0; i < count; ++i) {
            OdGsClientViewInfo info;
            dev().viewAt(i)->clientViewInfo(info);
            m_viewportIds.append(OdDbObjectId(info.viewportObjectId));
        }
    } catch (const std::bad_alloc&) {
        throw OdError(eOutOfMemory);
    }
    if (const OdDbLayoutPtr pLayout = openLayout())
        m_activeViewportId = pLayout->activeViewportId();
    if (OdDbDatabase* pDb = m_int.database())
        m_maxActiveViewports = pDb->maxActiveViewports();
}

// ---- Database notices

void OdGsPaperLayoutHelperImpl::onObjectModified(const OdDbObject* pObject)
{
    // Notices about other objects are ignored. Passing true forces the visibility pass even when
    // no viewport is new, as a viewport may have been turned on or off.
    if (pObject && pObject->objectId() == m_int.layoutId())
        syncWithLayout(const_cast<OdDbObject*>(pObject), true);
}

void OdGsPaperLayoutHelperImpl::onViewportsChanged(const OdDbDatabase*)
{
    // The limit is brought up to date first because syncWithLayout() uses it to end its walk. A
    // layout that does not open is passed on as null, which that method ignores.
    applyMaxActiveViewports(false);
    const OdDbObjectPtr pLayout = m_int.layoutId().openObject(OdDb::kForRead);
    syncWithLayout(pLayout.get(), false);
}

// ---- Device state

bool OdGsPaperLayoutHelperImpl::saveDeviceState(OdGsFiler* pFiler) const
{
    // loadDeviceState() reads these fields in the same order and with the matching calls, so a
    // change on one side needs the same change on the other. The device's own state follows even
    // when this section is not written.
    if (pFiler->isWriteSection(OdGsLayoutHelperInt::kDeviceStateSection)) {
        m_int.writeStateHead(pFiler, kPaperHelperKind);
        pFiler->writeHandle(m_activeViewportId.stub());
        pFiler->writeInt32A(OdUInt32(m_maxActiveViewports));
        pFiler->writeInt32D(OdUInt32(m_overallViewIndex));
        pFiler->writeSectionEnd();
    }
    dev().saveDeviceState(pFiler);
    return true;
}

bool OdGsPaperLayoutHelperImpl::loadDeviceState(OdGsFiler* pFiler)
{
    // Everything is read into locals first: a section that turns out short or
    // unterminated changes nothing of the helper.
    OdDbObjectId layoutId = m_int.layoutId();
    OdInt32 activeIndex = m_int.activeViewIndex();
    OdDbObjectId activeViewportId;
    OdInt32 limit = 0;
    OdInt32 overallIndex = 0;
    try {
        // Without a section head that can be used, the helper keeps its values and only the
        // device's state is loaded.
        if (!m_int.readStateHead(pFiler, layoutId, activeIndex))
            return dev().loadDeviceState(pFiler);
        activeViewportId = OdDbObjectId(pFiler->readHandle());
        limit = OdInt32(pFiler->readInt32A());
        overallIndex = OdInt32(pFiler->readInt32D());
        // A section that does not end here was not read as it was written, so the load stops
        // before the helper or the device is changed.
        if (!pFiler->checkEOF())
            return false;
    } catch (const OdError&) {
        return false;
    }
    // From here on all fields have been read. The overall index is stored as read; overallView()
    // compares it with the device's view count at each use.
    m_int.setLayoutId(layoutId);
    m_int.setActiveViewIndex(activeIndex);
    m_activeViewportId = activeViewportId;
    m_maxActiveViewports = limit;
    m_overallViewIndex = overallIndex;
    return dev().loadDeviceState(pFiler);
}
