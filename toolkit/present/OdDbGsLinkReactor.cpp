/*
 * Keeps a graphics view in step with the database object it shows. createLinkReactor attaches a
 * reactor to the object and records the view in the object's viewport data; after that the
 * object's notifications drive the view, by a camera copy for a model reactor and through the
 * layout helper for a paper one. A paper reactor moves its view between a plain pointer, used
 * while the view is shown, and a counted one, used while the viewport is erased. detachLinkReactor
 * undoes the link and passes the viewport on to another reactor's view when one is left.
 */
#include "present/OdDbGsLinkReactor.h"

#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbAbstractViewportData.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbViewport.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "present/OdGsLayoutHelper.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbGsLinkReactorMS, OdDbObjectReactor)
OD_RX_DEFINE_CLASS(OdDbGsLinkReactor, OdDbGsLinkReactorMS)

namespace {

// The index of the view in the helper's device; -1 when it is not there.
OdInt32 indexInDevice(OdGsDevice* pDevice, const OdGsView* pView)
{
    const OdInt32 count = pDevice->numViews();
    for (OdInt32 i = 0; i < count; ++i) {
        if (pDevice->viewAt(i) == pView)
            return i;
    }
    return -1;
}

// The helper's layout for read; null when it does not open.
OdDbObjectPtr openHelperLayout(const OdGsPaperLayoutHelper* pHelper)
{
    return pHelper->layoutId().openObject(OdDb::kForRead);
}

}  // namespace

// The model class goes first because the paper class names it as its parent; rxUninit takes them
// away in the opposite order.
void OdDbGsLinkReactorMS::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdDbGsLinkReactorMS", OdRxObject::desc(), nullptr);
    odgiRegisterNodeClass(OdDbGsLinkReactor::g_pDesc, u"OdDbGsLinkReactor", g_pDesc, nullptr);
}

void OdDbGsLinkReactorMS::rxUninit()
{
    odgiUnregisterNodeClass(OdDbGsLinkReactor::g_pDesc);
    odgiUnregisterNodeClass(g_pDesc);
}

void OdDbGsLinkReactorMS::erased(const OdDbObject*, bool) {}

// With the id null, a later detachLinkReactor returns before it tries to open the object.
void OdDbGsLinkReactorMS::goodbye(const OdDbObject*)
{
    m_viewportId = OdDbObjectId();
}

void OdDbGsLinkReactorMS::modified(const OdDbObject* pObject)
{
    if (pObject->isErased())
        return;
    const OdAbstractViewPEPtr pViewPE(m_pView);
    pViewPE->copyView(m_pView, pObject);
}

void OdDbGsLinkReactor::erased(const OdDbObject* pObject, bool erasing)
{
    if (erasing) {
        // A second erase notice finds no current view and leaves the saved view and index as the
        // first one set them.
        if (!m_pView)
            return;
        // The index must be read while the view is still in the device, and the counted pointer
        // must be set before eraseView, since the device may hold the last other reference.
        m_savedIndex = indexInDevice(m_pHelper, m_pView);
        m_pSavedView = m_pView;
        m_pView = nullptr;
        m_pHelper->eraseView(m_pSavedView.get());
    } else {
        if (m_pSavedView.isNull())
            return;
        m_pView = m_pSavedView.get();
        // A view whose place no longer exists (the device lost views meanwhile) goes last.
        if (m_savedIndex < 0 || m_savedIndex > m_pHelper->numViews())
            m_pHelper->addView(m_pView);
        else
            m_pHelper->insertView(m_savedIndex, m_pView);
        // Let go only after the device has the view again; until then this reference keeps it
        // alive.
        m_pSavedView.release();
        // The helper keeps no place for a view it took out: the view is placed
        // and clipped again from the viewport brought back.
        if (auto* pViewport = dynamic_cast<OdDbViewport*>(const_cast<OdDbObject*>(pObject)))
            m_pHelper->setupViewportView(m_pView, pViewport);
    }
    m_pHelper->applyMaxActiveViewports(true);
    m_pHelper->syncWithLayout(openHelperLayout(m_pHelper).get(), false);
}

void OdDbGsLinkReactor::modified(const OdDbObject* pObject)
{
    // While its viewport is erased a paper reactor has a null m_pView, which the steps below would
    // dereference.
    if (pObject->isErased())
        return;
    if (OdDbViewport* pViewport = dynamic_cast<OdDbViewport*>(const_cast<OdDbObject*>(pObject))) {
        m_pHelper->setupViewportView(m_pView, pViewport);
        OdGsClientViewInfo info;
        m_pView->clientViewInfo(info);
        // Only a view inside the overall view bears on the active-viewport limit; other views are
        // just set up.
        if (info.viewportFlags & OdGsClientViewInfo::kInsideOverallView) {
            m_pHelper->applyMaxActiveViewports(true);
            m_pHelper->syncWithLayout(openHelperLayout(m_pHelper).get(), false);
        }
        return;
    }
    // Another watched object (the viewport's clip entity) changed: the viewport
    // takes its clip loops again.
    const OdSmartPtr<OdDbViewport> pOwn(m_viewportId.safeOpenObject(OdDb::kForRead));
    if (pOwn->isNonRectClipOn())
        m_pHelper->setupViewportView(m_pView, pOwn.get());
}

OdDbGsLinkReactorMSPtr createLinkReactor(OdGsView* pView, OdDbObject* pViewport, OdGsPaperLayoutHelper* pHelper)
{
    if (!pView || !pViewport)
        throw OdError(eInvalidInput);
    OdDbGsLinkReactorMSPtr pReactor;
    if (pHelper) {
        OdSmartPtr<OdDbGsLinkReactor> pPaper = OdRxObjectImpl<OdDbGsLinkReactor>::createObject();
        pPaper->m_pHelper = pHelper;
        pReactor = OdDbGsLinkReactorMSPtr(static_cast<OdDbGsLinkReactorMS*>(pPaper.get()));
    } else {
        pReactor = OdRxObjectImpl<OdDbGsLinkReactorMS>::createObject();
    }
    // Linking a second view to the same object leaves both reactors attached, but setGsView below
    // makes the newest view the one shown.
    pViewport->addReactor(pReactor.get());
    pReactor->m_pView = pView;
    pReactor->m_viewportId = pViewport->objectId();
    const OdDbAbstractViewportDataPtr pData(pViewport);
    pData->setGsView(pViewport, pView);
    return pReactor;
}

void detachLinkReactor(OdDbGsLinkReactorMS* pReactor)
{
    if (!pReactor || pReactor->viewportId().isNull())
        return;
    // The true argument opens an erased viewport too, so a paper reactor can be detached while its
    // view is out of the device.
    const OdDbObjectPtr pViewport = pReactor->viewportId().openObject(OdDb::kForRead, true);
    if (pViewport.isNull())
        return;
    // The object keeps the reactor counted: hold it while it is taken off.
    const OdDbGsLinkReactorMSPtr pHold(pReactor);
    pViewport->removeReactor(pReactor);
    const OdDbAbstractViewportDataPtr pData(pViewport);
    // currentView also answers with the saved view, so the comparison holds for an erased
    // viewport.
    if (pData->gsView(pViewport) != pReactor->currentView())
        return;
    pData->setGsView(pViewport, nullptr);
    const OdArray<OdDbObjectReactorPtr> remaining = pViewport->transientReactors();
    // Each link reactor found overwrites the link set before it: with A and B remaining, B's view
    // is set first, then A's, and A's stays. Reactors of other kinds give a null query and are
    // passed over.
    for (OdUInt32 i = remaining.size(); i-- > 0;) {
        const OdDbGsLinkReactorMSPtr pLink = OdDbGsLinkReactorMS::query(remaining[i].get());
        if (pLink)
            pData->setGsView(pViewport, pLink->currentView());
    }
}
