/*
 * Sets up a drawing with one paper sheet and swaps in a fake graphics view, so viewport and plot
 * data code can be tested without a real view. The fixture's constructor builds the sheet and its
 * layout, and tests add viewports and view records through its helpers. While a FakeGsViewClass
 * object lives, the OdGsViewImpl descriptor creates FakeGsView objects, and camera values set
 * through GsViewTestPE land in them. Tests steer and inspect the fake through static slots that
 * its instances share, so a value can carry over from one test to the next unless it is reset.
 */
#pragma once
// Test support for the viewport and plot data adapters: a fixture with the
// presentation layer registered and a paper layout to put viewports on, and a
// stand-in for the graphics system's view class "OdGsViewImpl" (a view whose
// extents answer is chosen by the test) with a view extension that hands the
// camera to the view.

#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbAbstractPlotData.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbAbstractViewportData.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbViewport.h"
#include "ge/OdGeBoundBlock3d.h"
#include "gs/properties/OdGsModuleObject.h"
#include "gs/view/OdGsViewImpl.h"
#include "present/testing/PresentTestSupport.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/testing/FakeSystemServices.h"

class ViewportDataTest : public PresentTest {
protected:
    // The member initializers of pSheet and pLayout run before this body, so both objects exist
    // here but do not belong to the database until the body adds them.
    ViewportDataTest()
    {
        // The graphics module stands loaded, so measuring views loads nothing.
        const OdSmartPtr<FakeModule> pModule = OdRxObjectImpl<FakeModule>::createObject();
        pModule->m_name = kOdGsModuleName;
        odrxSystemServices->addModule(pModule, 0);
        OdDbBlockTablePtr pBlocks(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
        pSheet->setName(u"*Paper_Space0");
        pBlocks->add(pSheet);
        pDb->addNewObject(pLayout);
        // The sheet and the layout refer to each other by object id, so both links are made after
        // both objects have been added to the database.
        pLayout->setBlockTableRecordId(pSheet->objectId());
        pSheet->setLayoutId(pLayout->objectId());
    }

    // A viewport of the sheet, listed in the layout (the first is the sheet's own).
    OdDbViewportPtr addViewport(const OdGePoint3d& center = OdGePoint3d(), double width = 4.0, double height = 2.0)
    {
        OdDbViewportPtr pViewport = OdDbViewport::createObject();
        pViewport->setCenterPoint(center);
        pViewport->setWidth(width);
        pViewport->setHeight(height);
        // Appending comes before the layout call because the viewport gets its object id on
        // entering the database.
        pSheet->appendOdDbEntity(pViewport);
        pLayout->addViewport(pViewport->objectId());
        return pViewport;
    }
    template <class Record>
    OdSmartPtr<Record> addViewRecord(const OdChar* name)
    {
        // The descriptor of Record picks the table: OdDbViewTableRecord goes to the view table,
        // and a different type falls through to the viewport table.
        const OdDbObjectId tableId =
            Record::desc() == OdDbViewTableRecord::desc() ? pDb->getViewTableId() : pDb->getViewportTableId();
        return addRecord<Record>(tableId, name);
    }

    static OdDbAbstractViewportDataPtr dataOf(const OdRxObject* pObject)
    {
        return OdDbAbstractViewportDataPtr(pObject);
    }
    static OdDbAbstractPlotDataPtr plotDataOf(const OdRxObject* pObject) { return OdDbAbstractPlotDataPtr(pObject); }

    // Takes out the module the constructor added, found by the same name, so that each test
    // registers its own.
    ~ViewportDataTest() override { odrxSystemServices->unloadModule(kOdGsModuleName); }

    OdDbBlockTableRecordPtr pSheet = OdDbBlockTableRecord::createObject();
    OdDbLayoutPtr pLayout = OdDbLayout::createObject();
};

// The view class's stand-in: it keeps the camera it is given and answers the
// extents the test chose; counts the views alive.
class FakeGsView : public OdGsViewImpl {
public:
    FakeGsView() { ++alive(); }
    ~FakeGsView() override { --alive(); }

    // A test can compare this count before and after a call to see whether the code let go of its
    // views. FakeGsViewClass does not reset it.
    static int& alive()
    {
        static int s_alive = 0;
        return s_alive;
    }
    // What every new view answers.
    static bool& foundExtents()
    {
        // viewExtents reads this flag when it is called, so a change also affects views that
        // already exist.
        static bool s_found = false;
        return s_found;
    }
    static OdGeBoundBlock3d& extentsFound()
    {
        // Matters only while foundExtents() is true. FakeGsViewClass leaves the box as it is, so a
        // test that turns the flag on should set the box as well.
        static OdGeBoundBlock3d s_extents;
        return s_extents;
    }
    static OdGiContext*& lastContext()
    {
        // Keeps the argument of the latest setUserGiContext call on whichever view, null included,
        // so a test can read it after that view is gone. The raw pointer does not keep the context
        // alive.
        static OdGiContext* s_pContext = nullptr;
        return s_pContext;
    }

    bool viewExtents(OdGeBoundBlock3d& extents) override
    {
        // When nothing is found the caller's block stays untouched, and only the return value
        // tells the two cases apart.
        if (foundExtents())
            extents = extentsFound();
        return foundExtents();
    }
    OdGiContext* userGiContext() const override { return m_pContext; }
    void setUserGiContext(OdGiContext* pContext) override
    {
        m_pContext = pContext;
        lastContext() = pContext;
    }
    OdGsViewVectorizer* getVectorizer(bool) override { return nullptr; }
    void releaseVectorizer(OdGsViewVectorizer*) override {}
    void rangeCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        lowerLeft = OdGePoint2d(0.0, 0.0);
        upperRight = OdGePoint2d(1.0, 1.0);
    }
    double rangeMeasure() const override { return 1.0; }
    double scaleValue() const override { return 1.0; }

private:
    OdGiContext* m_pContext = nullptr;
};

// Handed to setConstructor below, so code that creates a view through the class descriptor
// receives a FakeGsView without knowing it.
inline OdRxObjectPtr newFakeGsView()
{
    return OdRxObjectPtr(OdRxObjectImpl<FakeGsView, OdGsViewImpl>::createObject().get());
}

// The camera of a graphics view through the view extension: position = target
// + direction; the settings it does not keep are taken and dropped.
class GsViewTestPE : public OdAbstractViewPE {
public:
    // The getters receive a const OdRxObject, so constness is cast away here. The downcast is
    // unchecked: the object passed in must be an OdGsView.
    static OdGsView* viewOf(const OdRxObject* pView) { return static_cast<OdGsView*>(const_cast<OdRxObject*>(pView)); }

    OdGePoint3d target(const OdRxObject* pView) const override { return viewOf(pView)->target(); }
    OdGeVector3d direction(const OdRxObject* pView) const override
    {
        // Points from the target to the camera and is not normalized, so its length is the camera
        // distance that setView was given.
        return viewOf(pView)->position() - viewOf(pView)->target();
    }
    OdGeVector3d upVector(const OdRxObject* pView) const override { return viewOf(pView)->upVector(); }
    double fieldWidth(const OdRxObject* pView) const override { return viewOf(pView)->fieldWidth(); }
    double fieldHeight(const OdRxObject* pView) const override { return viewOf(pView)->fieldHeight(); }
    bool isPerspective(const OdRxObject* pView) const override { return viewOf(pView)->isPerspective(); }
    OdGePoint2d viewOffset2d(const OdRxObject*) const override { return OdGePoint2d(0.0, 0.0); }
    bool supportsViewOffset(const OdRxObject*) const override { return false; }
    void setView(OdRxObject* pView, const OdGePoint3d& target, const OdGeVector3d& direction,
                 const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool bPerspective,
                 const OdGePoint2d& viewOffset) const override
    {
        // The offset is folded into the target, which is why viewOffset2d answers zero afterwards.
        // With target (0,0,0), direction (0,0,1), up (0,1,0) and offset (2,3), the sideways axis
        // is (1,0,0), the shifted target (2,3,0) and the position (2,3,1). Only the sideways axis
        // is normalized, so upVector is expected to have unit length.
        const OdGePoint3d shifted =
            target + upVector.crossProduct(direction).normal() * viewOffset.x + upVector * viewOffset.y;
        viewOf(pView)->setView(shifted + direction, shifted, upVector, fieldWidth, fieldHeight, bPerspective ? 1 : 0);
    }
    double lensLength(const OdRxObject*) const override { return 50.0; }
    void setLensLength(OdRxObject*, double) const override {}
    OdInt32 renderMode(const OdRxObject*) const override { return m_renderMode; }
    void setRenderMode(OdRxObject*, OdInt32 mode) const override { m_renderMode = mode; }
    OdDbStub* visualStyle(const OdRxObject*) const override { return m_visualStyle; }
    void setVisualStyle(OdRxObject*, OdDbStub* visualStyleId) const override { m_visualStyle = visualStyleId; }
    bool sharesRenderSettings(const OdRxObject*, const OdRxObject*) const override { return false; }
    bool takesPlotRenderMode(const OdRxObject*) const override { return m_bTakesPlotRenderMode; }
    bool hasCorners(const OdRxObject*) const override { return false; }
    void setCorners(OdRxObject*, const OdGePoint2d&, const OdGePoint2d&) const override {}
    void setViewSwitchA(OdRxObject*, bool) const override {}
    void setViewSwitchB(OdRxObject*, bool) const override {}
    void setViewSwitchC(OdRxObject*, bool) const override {}
    void setViewDistanceA(OdRxObject*, double) const override {}
    void setViewDistanceB(OdRxObject*, double) const override {}
    void setElevation(OdRxObject*, double) const override {}

    // Mutable because the setters are const overrides. The value lives in the extension and not in
    // a view, so views served by the same extension share it; -1 means that no mode has been set
    // yet.
    mutable OdInt32 m_renderMode = -1;
    mutable OdDbStub* m_visualStyle = nullptr;
    // Not mutable, since no override writes it; a test changes it through the pe member of
    // FakeGsViewClass.
    bool m_bTakesPlotRenderMode = true;
};

// Registers "OdGsViewImpl" making FakeGsView objects, with GsViewTestPE as
// its view extension, for the life of the object.
class FakeGsViewClass {
public:
    FakeGsViewClass()
    {
        // rxInit comes first because the descriptor has to exist before a constructor and an
        // extension can be attached to it.
        OdGsViewImpl::rxInit();
        OdGsViewImpl::desc()->setConstructor(&newFakeGsView);
        OdGsViewImpl::desc()->addExtension(OdAbstractViewPE::desc(), &pe);
        // These two slots are static and may hold values from an earlier test. The camera settings
        // need no reset, as pe is new with each object.
        FakeGsView::foundExtents() = false;
        FakeGsView::lastContext() = nullptr;
    }
    ~FakeGsViewClass()
    {
        // The extension is detached while both the descriptor and pe still exist; pe is destroyed
        // only after this body ends.
        OdGsViewImpl::desc()->removeExtension(OdAbstractViewPE::desc());
        OdGsViewImpl::rxUninit();
    }
    // The descriptor holds the address of this object's pe, so a copy would register nothing and
    // then undo the registration a second time.
    FakeGsViewClass(const FakeGsViewClass&) = delete;
    FakeGsViewClass& operator=(const FakeGsViewClass&) = delete;

    OdStaticRxObject<GsViewTestPE> pe;
};
