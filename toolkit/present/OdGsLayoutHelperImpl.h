#pragma once
// OdGsLayoutHelperImpl<T>: what the model-space and paper-space helpers share:
// every device operation passed to the wrapped device, the view operations that
// also keep one link reactor per view, the active view, the shared model, and
// saving and restoring the helper's state through a graphics-cache filer made
// by the "OdGsFilerCreatorPE" extension of the device class. T is
// OdGsModelLayoutHelper or OdGsPaperLayoutHelper; the concrete helper adds
// update, resizing, the device state and the active viewport at a point.
//
// A detached helper (no wrapped device) throws OdError eNullPtr from the
// operations it would pass on.

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbObject.h"
#include "db/objects/OdDbAbstractViewportData.h"
#include "gs/filer/OdGsFiler.h"
#include "present/OdDbGsLinkReactor.h"
#include "present/OdGsLayoutHelper.h"
#include "present/OdGsLayoutHelperInt.h"
#include "runtime/OdArray.h"
#include "runtime/OdError.h"

// A filer over the stream for the database, made through the device class's
// "OdGsFilerCreatorPE" extension; null when the class or the extension is
// missing or the stream does not check. A registered name of another kind
// throws OdError_NotThatKindOfClass.
OdGsFilerPtr odgsCreateLayoutFiler(OdStreamBuf* pStream, bool bWrite, OdRxObject* pDb);

template <class T>
class OdGsLayoutHelperImpl : public T {
public:
    OdGsLayoutHelperImpl() = default;
    OdGsLayoutHelperImpl(const OdGsLayoutHelperImpl&) = delete;
    OdGsLayoutHelperImpl& operator=(const OdGsLayoutHelperImpl&) = delete;
    ~OdGsLayoutHelperImpl() override
    {
        try {
            if (m_int.linkingAllowed()) {
                removeAllLinkReactors();
                m_int.setCallback(nullptr);
            }
        } catch (...) {
            // A destructor must not throw; the binding is still let go below.
        }
        m_int.leaveDatabase();
        m_int.detach();
    }

    OdGsLayoutHelperInt& helperInt() { return m_int; }
    const OdGsLayoutHelperInt& helperInt() const { return m_int; }

    // ---- Device operations passed on.
    OdRxObjectPtr properties() override { return dev().properties(); }
    OdGiContext* userGiContext() const override { return dev().userGiContext(); }
    void setUserGiContext(OdGiContext* pContext) override { dev().setUserGiContext(pContext); }
    void invalidate(const OdGsDCRect& rect) override { dev().invalidate(rect); }
    void invalidate() override { dev().invalidate(); }
    bool isValid() const override { return dev().isValid(); }
    void onSize(const OdGsDCRect& rect) override
    {
        const OdGsDCRectDouble converted{OdGePoint2d(rect.m_min.x, rect.m_min.y),
                                         OdGePoint2d(rect.m_max.x, rect.m_max.y)};
        onSize(converted);
    }
    void onSize(const OdGsDCRectDouble& rect) override { dev().onSize(rect); }
    void onRealizeForegroundPalette() override { dev().onRealizeForegroundPalette(); }
    void onRealizeBackgroundPalette() override { dev().onRealizeBackgroundPalette(); }
    void onDisplayChange(OdInt32 bitsPerPixel, OdInt32 xPixels, OdInt32 yPixels) override
    {
        dev().onDisplayChange(bitsPerPixel, xPixels, yPixels);
    }
    // The new view is not added.
    OdGsViewPtr createView(const OdGsClientViewInfo* pInfo = nullptr, bool bFlag = false) override
    {
        return dev().createView(pInfo, bFlag);
    }
    void addView(OdGsView* pView) override
    {
        dev().addView(pView);
        if (m_int.linkingAllowed())
            addLinkReactor(pView, nullptr);
    }
    OdSmartPtr<OdGsModel> createModel() override { return dev().createModel(); }
    // A helper takes no other model.
    bool isModelCompatible(OdGsModel*) const override { return false; }
    void insertView(OdInt32 index, OdGsView* pView) override
    {
        dev().insertView(index, pView);
        if (m_int.linkingAllowed())
            addLinkReactor(pView, nullptr);
    }
    bool eraseView(OdInt32 index) override
    {
        if (m_int.linkingAllowed() && index >= 0 && index < dev().numViews())
            removeLinkReactor(dev().viewAt(index));
        return dev().eraseView(index);
    }
    bool eraseView(OdGsView* pView) override
    {
        if (m_int.linkingAllowed())
            removeLinkReactor(pView);
        return dev().eraseView(pView);
    }
    void eraseAllViews() override
    {
        if (m_int.linkingAllowed()) {
            removeAllLinkReactors();
            m_int.setCallback(nullptr);
        }
        dev().eraseAllViews();
    }
    OdInt32 numViews() const override { return dev().numViews(); }
    OdGsView* viewAt(OdInt32 index) override { return dev().viewAt(index); }
    bool setBackgroundColor(OdUInt32 color) override { return dev().setBackgroundColor(color); }
    OdUInt32 getBackgroundColor() override { return dev().getBackgroundColor(); }
    void setLogicalPalette(const OdUInt32* pPalette, OdInt32 count) override
    {
        dev().setLogicalPalette(pPalette, count);
    }
    const OdUInt32* getLogicalPalette(OdInt32& count) const override { return dev().getLogicalPalette(count); }

    // ---- Layout helper operations.
    OdDbObjectId layoutId() const override { return m_int.layoutId(); }
    OdGsViewPtr activeView() const override
    {
        OdGsDevice* pDevice = m_int.device();
        const OdInt32 index = m_int.activeViewIndex();
        // A restored index is not trusted to name a view.
        if (!pDevice || index < 0 || index >= pDevice->numViews())
            return OdGsViewPtr();
        return OdGsViewPtr(pDevice->viewAt(index));
    }
    void makeViewActive(OdGsView* pView) override
    {
        OdInt32 index = 0;
        if (!m_int.findView(pView, index))
            throw OdError(eInvalidInput);
        m_int.setActiveViewIndex(index);
    }
    OdGsModel* gsModel() override { return m_int.gsModel(); }
    OdGsDevicePtr underlyingDevice() const override { return OdGsDevicePtr(m_int.device()); }
    bool setActiveViewport(const OdDbObjectId& viewportId) override
    {
        OdInt32 index = 0;
        if (!m_int.findViewByViewport(viewportId, index))
            return false;
        m_int.setActiveViewIndex(index);
        return true;
    }
    void linkViewportsToViews() override
    {
        OdGsDevice* pDevice = m_int.device();
        if (!pDevice || !m_int.database())
            return;
        const OdInt32 count = pDevice->numViews();
        for (OdInt32 i = 0; i < count; ++i) {
            OdGsView* pView = pDevice->viewAt(i);
            OdGsClientViewInfo info;
            pView->clientViewInfo(info);
            const OdDbObjectPtr pViewport = OdDbObjectId(info.viewportObjectId).openObject(OdDb::kForRead);
            if (pViewport.isNull())
                continue;
            const OdDbAbstractViewportDataPtr pData(pViewport);
            pData->setGsView(pViewport, pView);
        }
    }
    bool supportLayoutState() override { return dev().saveDeviceState(nullptr); }
    bool saveLayoutState(OdStreamBuf* pStream, OdUInt32 = 0) override
    {
        const OdGsFilerPtr pFiler = odgsCreateLayoutFiler(pStream, true, m_int.database());
        return pFiler && this->saveDeviceState(pFiler.get());
    }
    bool restoreLayoutState(OdStreamBuf* pStream, OdUInt32 = 0) override
    {
        try {
            const OdGsFilerPtr pFiler = odgsCreateLayoutFiler(pStream, false, m_int.database());
            if (pFiler.isNull() || pFiler->readSection() != 1 || !pFiler->checkDbHash(m_int.database()))
                return false;
            if (pFiler->readHandle() != m_int.layoutId().stub())
                return false;
            return this->loadDeviceState(pFiler.get());
        } catch (const OdError&) {
            // Stored bytes are not trusted: a stream cut short is no state.
            return false;
        }
    }

    // ---- Link reactors.
    void addLinkReactor(OdGsView* pView, OdGsPaperLayoutHelper* pPaperHelper)
    {
        if (findLinkReactor(pView) >= 0)
            return;
        OdGsClientViewInfo info;
        pView->clientViewInfo(info);
        const OdDbObjectPtr pViewport = OdDbObjectId(info.viewportObjectId).safeOpenObject(OdDb::kForRead);
        m_linkReactors.append(createLinkReactor(pView, pViewport.get(), pPaperHelper));
    }
    void linkAllViews(OdGsPaperLayoutHelper* pPaperHelper)
    {
        const OdInt32 count = dev().numViews();
        for (OdInt32 i = 0; i < count; ++i)
            addLinkReactor(dev().viewAt(i), pPaperHelper);
    }
    void removeLinkReactor(const OdGsView* pView)
    {
        const OdInt32 at = findLinkReactor(pView);
        if (at < 0)
            return;
        const OdDbGsLinkReactorMSPtr pReactor = m_linkReactors[OdUInt32(at)];
        detachLinkReactor(pReactor.get());
        m_linkReactors.removeAt(OdUInt32(at));
    }
    void removeAllLinkReactors()
    {
        while (!m_linkReactors.isEmpty()) {
            const OdDbGsLinkReactorMSPtr pReactor = m_linkReactors.last();
            detachLinkReactor(pReactor.get());
            m_linkReactors.removeAt(m_linkReactors.size() - 1);
        }
    }
    const OdArray<OdDbGsLinkReactorMSPtr>& linkReactors() const { return m_linkReactors; }

protected:
    OdGsDevice& dev() const
    {
        OdGsDevice* pDevice = m_int.device();
        if (!pDevice)
            throw OdError(eNullPtr);
        return *pDevice;
    }
    // The index of the reactor showing the view; -1 when it has none. A paper
    // reactor whose viewport is erased shows none: the helper erasing the view
    // it keeps leaves it attached, so that undoing the erase brings the view back.
    OdInt32 findLinkReactor(const OdGsView* pView) const
    {
        for (OdUInt32 i = 0; i < m_linkReactors.size(); ++i) {
            if (m_linkReactors[i]->view() == pView)
                return OdInt32(i);
        }
        return -1;
    }

    OdGsLayoutHelperInt m_int;
    OdArray<OdDbGsLinkReactorMSPtr> m_linkReactors;
};
