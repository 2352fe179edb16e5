#pragma once
// Test support for the layout helpers and the graphics link reactors: a small
// viewport-data adapter that keeps each object's graphics view in a table, a
// view that records its lineweight settings and answers a recording view
// extension, a device whose models are recording models and may be declared
// compatible, and a fixture with a database context and viewport records.

#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbAbstractViewportData.h"
#include "db/objects/OdDbViewport.h"
#include "gs/testing/GsTestObjects.h"
#include "present/OdGiContextForDbDatabase.h"
#include "present/testing/PresentTestSupport.h"

#include <map>
#include <utility>
#include <vector>

// The graphics view of every object it is asked about, kept in a table.
class TestViewportData : public OdDbAbstractViewportData {
public:
    OdGsView* gsView(const OdRxObject* pViewport) const override
    {
        const auto it = views.find(pViewport);
        return it == views.end() ? nullptr : it->second;
    }
    void setGsView(OdRxObject* pViewport, OdGsView* pView) const override { views[pViewport] = pView; }
    OdGePoint2d viewOffset2d(const OdRxObject*) const override { return OdGePoint2d(); }

    mutable std::map<const OdRxObject*, OdGsView*> views;
};

// A view extension that records the objects views are set from.
class CopyRecordingViewPE : public OdAbstractViewPE {
public:
    OdGeVector3d direction(const OdRxObject*) const override { return OdGeVector3d::kZAxis; }
    double fieldWidth(const OdRxObject*) const override { return 1.0; }
    double fieldHeight(const OdRxObject*) const override { return 1.0; }
    OdGePoint2d viewOffset2d(const OdRxObject*) const override { return OdGePoint2d(); }
    void setView(OdRxObject*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, bool,
                 const OdGePoint2d&) const override
    {
    }
    void setRenderMode(OdRxObject*, OdInt32) const override {}
    void copyView(OdRxObject* pView, const OdRxObject* pSource) const override { copies.emplace_back(pView, pSource); }

    mutable std::vector<std::pair<const OdRxObject*, const OdRxObject*>> copies;
};

// A test view that records its lineweight settings and answers the view extension.
class LinkedView : public TestView {
public:
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override
    {
        if (pViewPE && pProtocolClass && pProtocolClass == OdAbstractViewPE::desc())
            return OdRxObjectPtr(pViewPE);
        return TestView::queryExtension(pProtocolClass);
    }
    void setLineweightScale(double scale) override
    {
        scales.push_back(scale);
        TestView::setLineweightScale(scale);
    }
    void setLineweightPixelTable(OdInt32 count, const OdUInt8* pPixels) override
    {
        tables.emplace_back(pPixels, pPixels + count);
        TestView::setLineweightPixelTable(count, pPixels);
    }

    const CopyRecordingViewPE* pViewPE = nullptr;
    std::vector<double> scales;
    std::vector<std::vector<OdUInt8>> tables;
};
typedef OdSmartPtr<LinkedView> LinkedViewPtr;

// A device of linked views whose models record their notices.
class HelperTestDevice : public TestDevice {
public:
    OdGsViewPtr createView(const OdGsClientViewInfo* pInfo, bool bFlag) override
    {
        OdSmartPtr<LinkedView> pView = OdRxObjectImpl<LinkedView>::createObject();
        pView->init(this, pInfo, bFlag);
        pView->pViewPE = pViewPE;
        ++viewsCreated;
        return OdGsViewPtr(pView.get());
    }
    OdSmartPtr<OdGsModel> createModel() override
    {
        ++modelsCreated;
        return bMakesModels ? newModel() : OdSmartPtr<OdGsModel>();
    }
    virtual OdSmartPtr<OdGsModel> newModel() { return OdRxObjectImpl<RecordingModel>::createObject(); }
    bool isModelCompatible(OdGsModel*) const override { return bCompatible; }
    void update(OdGsDCRect*) override { ++updates; }
    bool saveDeviceState(OdGsFiler*) const override { return bKeepsState; }
    bool loadDeviceState(OdGsFiler*) override
    {
        ++stateLoads;
        return true;
    }

    const CopyRecordingViewPE* pViewPE = nullptr;
    bool bMakesModels = true;
    bool bCompatible = true;
    bool bKeepsState = false;
    int modelsCreated = 0;
    int updates = 0;
    int stateLoads = 0;
};
typedef OdSmartPtr<HelperTestDevice> HelperTestDevicePtr;

// The presentation classes, a viewport-data adapter on viewport records and
// viewport entities, and a database context.
class LinkTest : public PresentTest {
protected:
    LinkTest()
    {
        if (!OdAbstractViewPE::desc()) {
            OdAbstractViewPE::rxInit();
            bViewPERegisteredHere = true;
        }
        if (!OdDbAbstractViewportData::desc()) {
            OdDbAbstractViewportData::rxInit();
            bDataRegisteredHere = true;
        }
        previousRecordData = OdDbViewportTableRecord::desc()->addExtension(OdDbAbstractViewportData::desc(), &data);
        previousEntityData = OdDbViewport::desc()->addExtension(OdDbAbstractViewportData::desc(), &data);
        context = OdGiContextForDbDatabase::createObject();
        context->setDatabase(pDb, false);
    }
    ~LinkTest() override
    {
        context.release();
        OdDbViewport::desc()->addExtension(OdDbAbstractViewportData::desc(), previousEntityData.get());
        OdDbViewportTableRecord::desc()->addExtension(OdDbAbstractViewportData::desc(), previousRecordData.get());
        if (bDataRegisteredHere)
            OdDbAbstractViewportData::rxUninit();
        if (bViewPERegisteredHere)
            OdAbstractViewPE::rxUninit();
    }

    // A viewport record of the viewport table, closed.
    OdDbObjectId addViewportRecord(const OdChar* name)
    {
        return addRecord<OdDbViewportTableRecord>(pDb->getViewportTableId(), name)->objectId();
    }
    HelperTestDevicePtr newDevice()
    {
        HelperTestDevicePtr pDevice = OdRxObjectImpl<HelperTestDevice>::createObject();
        pDevice->setUserGiContext(context.get());
        pDevice->pViewPE = &viewPE;
        return pDevice;
    }
    // A view of the device (not added) showing the viewport object.
    static LinkedViewPtr viewOf(OdGsDevice* pDevice, const OdDbObjectId& viewportId)
    {
        OdGsClientViewInfo info;
        info.viewportObjectId = viewportId.stub();
        OdGsViewPtr pView = pDevice->createView(&info, false);
        return LinkedViewPtr(static_cast<LinkedView*>(pView.get()));
    }
    OdGsView* linkedView(const OdDbObjectId& viewportId) const
    {
        const OdDbObjectPtr pObject = viewportId.safeOpenObject(OdDb::kForRead, true);
        return data.gsView(pObject.get());
    }

    OdStaticRxObject<TestViewportData> data;
    OdStaticRxObject<CopyRecordingViewPE> viewPE;
    OdRxObjectPtr previousRecordData;
    OdRxObjectPtr previousEntityData;
    bool bDataRegisteredHere = false;
    bool bViewPERegisteredHere = false;
    OdGiContextForDbDatabasePtr context;
};
