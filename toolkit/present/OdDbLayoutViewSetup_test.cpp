/*
 * Checks the layout set-ups on an in-memory database, calling them directly and through the
 * database extension. The fixture supplies a model layout, a paper layout and one "*Active"
 * record, along with a device whose views record what they are given. Each test adds records or
 * sheet viewports, runs a set-up, then reads back the views, their order and the recorded calls.
 * Since a set-up adds views to its device, tests that run a second one and count afresh use a new
 * device for it.
 */
#include "present/OdDbLayoutViewSetup.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbViewport.h"
#include "db/objects/testing/RecordingViewPE.h"
#include "ge/OdGeBoundBlock3d.h"
#include "gi/context/OdDbBaseDatabasePE.h"
#include "present/OdDbAveModule.h"
#include "present/OdDbLayoutUpdater.h"
#include "present/OdGsModelLayoutHelperImpl.h"
#include "present/testing/LayoutHelperTestSupport.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A linked view that notes the module objects it is handed, as the iterator stands then.
class ObjectsView : public LinkedView {
public:
    // Reads the current object without resetting the iterator, so the note shows where the caller
    // left it. The pointers are not owned; the test must keep the objects alive while it compares
    // them.
    void initLights(OdRxObject* pObjects) override
    {
        const OdRxIteratorPtr pIter(pObjects);
        firstObjects.push_back(pIter->object().get());
    }
    std::vector<const OdRxObject*> firstObjects;
};
typedef OdSmartPtr<ObjectsView> ObjectsViewPtr;

// A device whose views are all ObjectsView instances. Because a helper creates its views through
// the wrapped device, the tests can inspect views made by either kind of set-up.
class SetupDevice : public HelperTestDevice {
public:
    OdGsViewPtr createView(const OdGsClientViewInfo* pInfo, bool bFlag) override
    {
        OdSmartPtr<ObjectsView> pView = OdRxObjectImpl<ObjectsView>::createObject();
        pView->init(this, pInfo, bFlag);
        // The extension pointer is copied when the view is created, so a test that wants another
        // extension must set it on the device before the set-up runs.
        pView->pViewPE = pViewPE;
        ++viewsCreated;
        return OdGsViewPtr(pView.get());
    }
    // The static cast holds because createView above makes no other class of view.
    ObjectsView* objectsViewAt(OdInt32 index) { return static_cast<ObjectsView*>(viewAt(index)); }
};
typedef OdSmartPtr<SetupDevice> SetupDevicePtr;

// A view extension that also records the corners and zooms it is asked for.
class ZoomingViewPE : public CopyRecordingViewPE {
public:
    // Only notes the corners and leaves the view's own viewport as it was, so a later change of
    // that viewport must come from another call.
    void setCorners(OdRxObject*, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const override
    {
        corners.emplace_back(lowerLeft, upperRight);
    }
    bool zoomExtents(OdRxObject*, const OdGeBoundBlock3d*, double factor) const override
    {
        factors.push_back(factor);
        // Reports success, so the caller carries on as if the zoom had taken place.
        return true;
    }
    // The overrides are const, so the records they fill have to be mutable.
    mutable std::vector<std::pair<OdGePoint2d, OdGePoint2d>> corners;
    mutable std::vector<double> factors;
};

// A viewport record's camera: looking down on the origin, showing a box.
class RecordCameraPE : public RecordingViewPE {
public:
    OdGePoint3d target(const OdRxObject*) const override { return OdGePoint3d::kOrigin; }
    OdGeVector3d upVector(const OdRxObject*) const override { return OdGeVector3d::kYAxis; }
    bool isPerspective(const OdRxObject*) const override { return false; }
    bool viewExtents(const OdRxObject*, OdGeBoundBlock3d& extents) const override
    {
        // The box is 8 wide and 4 high, centred on (2, 1), so it is neither square nor centred on
        // the target.
        extents.setMinMax(OdGePoint3d(-2.0, -1.0, 0.0), OdGePoint3d(6.0, 3.0, 0.0));
        return true;
    }
};

// A "TD_Ave" module that lists the objects it is given.
class ListingAveModule : public OdDbAveModule {
public:
    // The name must match the one the set-up looks up and the one the fixture unloads, so all of
    // them use the same constant.
    OdString moduleName() const override { return kAveModuleName; }
    void listObjects(OdDbDatabase*, OdArray<OdRxObjectPtr>& objects) override
    {
        for (const OdRxObjectPtr& p : listed)
            objects.append(p);
    }
    // Smart pointers keep the listed objects alive for as long as the module is loaded.
    std::vector<OdRxObjectPtr> listed;
};

// A database with a model layout, a paper layout and the "*Active" viewport
// record, and a device that makes views answering a recording view extension.
class LayoutSetup : public LinkTest {
protected:
    LayoutSetup()
    {
        // Another test may have registered the device class already. The flag makes the fixture
        // undo only a registration it made itself.
        if (!OdGsDevice::desc()) {
            OdGsBaseVectorizeDevice::rxInit();
            bDeviceRegisteredHere = true;
        }
        modelLayoutId = addLayout(pDb->getModelSpaceId());
        paperLayoutId = addLayout(pDb->getPaperSpaceId());
        activeId = addViewportRecord(u"*Active");
        // Tiled model mode is the starting state; tests of the sheet through the active-layout
        // call must switch it off.
        pDb->setTiledModelMode(true);
        device = newSetupDevice();
    }
    ~LayoutSetup() override
    {
        // The device goes before its class may be unregistered below, so no instance held by the
        // fixture outlives its class description.
        device.release();
        // Runs for every test, including those that added no module, so a listing module cannot
        // leak into the next one.
        odrxSystemServices->unloadModule(kAveModuleName);
        if (bDeviceRegisteredHere)
            OdGsBaseVectorizeDevice::rxUninit();
    }

    OdDbObjectId addLayout(const OdDbObjectId& blockId)
    {
        OdDbLayoutPtr pLayout = OdDbLayout::createObject();
        // The layout joins the database first, because the block can only point back at it once it
        // has an id.
        pDb->addNewObject(pLayout);
        pLayout->setBlockTableRecordId(blockId);
        // The link is needed in both directions: the model set-up goes from block to layout, the
        // paper set-up from layout to block.
        OdDbBlockTableRecordPtr(blockId.safeOpenObject(OdDb::kForWrite))->setLayoutId(pLayout->objectId());
        return pLayout->objectId();
    }
    // A further viewport record that a drawing may hold under the name, which the
    // table would refuse to add under that name.
    OdDbObjectId addRecordNamed(const OdChar* name)
    {
        // The record enters under a free name and is renamed directly in its implementation, past
        // the table's check. The placeholder is fixed, so a second call in one test would try to
        // add the same name again.
        const OdDbViewportTableRecordPtr pRecord =
            addRecord<OdDbViewportTableRecord>(pDb->getViewportTableId(), u"Placeholder");
        static_cast<OdDbSymbolTableRecordImpl*>(pRecord->impl())->m_name = name;
        return pRecord->objectId();
    }
    // A viewport on the sheet of the size (view height its height), switched on or
    // off, listed with the paper layout.
    OdDbObjectId addSheetViewport(double width, double height, bool bOn = true)
    {
        // The first viewport added to the layout takes the part of the overall one, so the order
        // of calls in a test matters. Setting the view height to the height gives a scale of one
        // to one.
        OdDbViewportPtr pViewport = OdDbViewport::createObject();
        const OdDbObjectId id = OdDbBlockTableRecordPtr(pDb->getPaperSpaceId().safeOpenObject(OdDb::kForWrite))
                                    ->appendOdDbEntity(pViewport);
        OdDbLayoutPtr(paperLayoutId.safeOpenObject(OdDb::kForWrite))->addViewport(id);
        pViewport->setWidth(width);
        pViewport->setHeight(height);
        pViewport->setViewHeight(height);
        if (bOn)
            pViewport->setOn();
        else
            pViewport->setOff();
        return id;
    }
    static OdDbViewportPtr viewportOf(const OdGsView* pView)
    {
        // Goes back from a view to its viewport through the id stored in the client info at
        // creation. A view whose info holds no viewport id makes the open throw.
        OdGsClientViewInfo info;
        pView->clientViewInfo(info);
        return OdDbViewportPtr(OdDbObjectId(info.viewportObjectId).safeOpenObject());
    }
    SetupDevicePtr newSetupDevice()
    {
        SetupDevicePtr pDevice = OdRxObjectImpl<SetupDevice>::createObject();
        // The device keeps a bare pointer to the fixture's extension, which therefore has to
        // outlive the device and its views.
        pDevice->pViewPE = &viewPE;
        return pDevice;
    }
    static OdDbBaseDatabasePEPtr databaseExtension()
    {
        // Fetched from the class description rather than built here, so the tests use the
        // extension that is registered for databases.
        return OdDbBaseDatabasePEPtr(OdDbDatabase::desc()->getExtension(OdDbBaseDatabasePE::desc()));
    }
    std::vector<std::pair<const OdRxObject*, OdDbObjectId>> copiedRecords() const
    {
        std::vector<std::pair<const OdRxObject*, OdDbObjectId>> copies;
        // The recorded sources are bare object pointers. Turning them into ids lets a test compare
        // them with the records it made; the cast requires each source to be a database object.
        for (const auto& [pView, pSource] : viewPE.copies)
            copies.emplace_back(pView, static_cast<const OdDbObject*>(pSource)->objectId());
        return copies;
    }

    bool bDeviceRegisteredHere = false;
    OdDbObjectId modelLayoutId;
    OdDbObjectId paperLayoutId;
    OdDbObjectId activeId;
    SetupDevicePtr device;
};

TEST_F(LayoutSetup, EveryActiveRecordOfAnyCaseGivesALinkedViewOfTheWrappedDevice)
{
    // The upper-case name proves that the match ignores case, and the record "Named" below must
    // add no view: three records, two views.
    const OdDbObjectId secondId = addRecordNamed(u"*ACTIVE");
    addViewportRecord(u"Named");
    OdGsLayoutHelperPtr pHelper = setupModelLayoutViews(device, context);

    ASSERT_TRUE(OdGsModelLayoutHelper::cast(pHelper.get()));
    EXPECT_EQ(pHelper->layoutId(), modelLayoutId);
    EXPECT_EQ(pHelper->underlyingDevice().get(), device.get());
    EXPECT_EQ(device->userGiContext(), context.get());
    ASSERT_EQ(device->numViews(), 2);
    OdGsView* pFirst = device->viewAt(0);
    OdGsView* pSecond = device->viewAt(1);
    using Copy = std::pair<const OdRxObject*, OdDbObjectId>;
    // The pairs show both that each view copied its own record and that views follow the table's
    // order, the fixture's record first.
    EXPECT_EQ(copiedRecords(), (std::vector<Copy>{{pFirst, activeId}, {pSecond, secondId}}));
    OdGsClientViewInfo info;
    pSecond->clientViewInfo(info);
    // Each view must carry its own record's id; sharing the first one's would break the link
    // checked further down.
    EXPECT_EQ(info.viewportObjectId, secondId.stub());
    for (OdInt32 i = 0; i < 2; ++i) {
        ObjectsView* pView = device->objectsViewAt(i);
        EXPECT_EQ(pView->scales, std::vector<double>{0.0});  // lineweights not displayed
        EXPECT_TRUE(pView->tables.empty());
        EXPECT_FALSE(pView->isViewportBorderVisible());
        EXPECT_TRUE(pView->firstObjects.empty());  // no module, no objects
        ASSERT_EQ(pView->rootDrawables().size(), 1u);
        EXPECT_EQ(pView->rootDrawables()[0].drawableId, pDb->getModelSpaceId().stub());
    }
    EXPECT_EQ(pHelper->activeView().get(), pFirst);  // the table's active record
    EXPECT_EQ(linkedView(activeId), pFirst);
    EXPECT_EQ(linkedView(secondId), pSecond);
    // The links are looked up again after the release, to show that the helper holds them and not
    // the device, which is still alive here.
    pHelper.release();
    EXPECT_EQ(linkedView(activeId), nullptr);  // the links go with the helper
}

TEST_F(LayoutSetup, WhilePlottingOnlyTheFirstActiveRecordIsShownOverTheWholeDevice)
{
    // Together with the fixture's record this makes two matches, so a count of one view proves
    // that the loop stops after the first.
    addRecordNamed(u"*Active");
    // Display is switched on deliberately: the zero scale below then results from plotting and not
    // from the display setting being off.
    pDb->setLineweightDisplay(true);
    context->setPlotting(true);
    const OdGsLayoutHelperPtr pHelper = setupModelLayoutViews(device, context);
    ASSERT_EQ(device->numViews(), 1);
    ObjectsView* pView = device->objectsViewAt(0);
    OdGePoint2d lowerLeft;
    OdGePoint2d upperRight;
    pView->getViewport(lowerLeft, upperRight);
    EXPECT_EQ(lowerLeft, OdGePoint2d(0.0, 0.0));
    EXPECT_EQ(upperRight, OdGePoint2d(1.0, 1.0));
    EXPECT_EQ(pView->scales, std::vector<double>{0.0});  // a plot takes no display table
    EXPECT_TRUE(pView->tables.empty());
}

TEST_F(LayoutSetup, DisplayedLineweightsGiveEachViewTheHostsPixelTable)
{
    pDb->setLineweightDisplay(true);
    const OdGsLayoutHelperPtr pHelper = setupModelLayoutViews(device, context);
    ASSERT_EQ(device->numViews(), 1);
    OdArray<OdUInt8> expected;
    // The expected table comes from the same function with the host's scale, so this checks that
    // the table and scale reach the view, not the values in the table.
    OdGsModelLayoutHelperImpl::fillLineweightTable(expected, host.lineweightDisplayScale());
    ObjectsView* pView = device->objectsViewAt(0);
    ASSERT_EQ(pView->tables.size(), 1u);
    EXPECT_EQ(pView->tables[0], std::vector<OdUInt8>(expected.begin(), expected.end()));
    // An empty list shows that the table replaces the zero scale and is not followed by it.
    EXPECT_TRUE(pView->scales.empty());
}

TEST_F(LayoutSetup, TheOptionalModulesObjectsReachEveryViewFromTheFirst)
{
    addRecordNamed(u"*Active");
    OdSmartPtr<ListingAveModule> pModule = OdRxObjectImpl<ListingAveModule>::createObject();
    const OdDbObjectPtr pFirst = addEntity().openObject();
    const OdDbObjectPtr pSecond = addEntity().openObject();
    // Two different objects are listed, so a view handed an iterator that had already moved on
    // would note the second one.
    pModule->listed = {pFirst, pSecond};
    odrxSystemServices->addModule(pModule.get(), 0);
    // The test drops its own reference, leaving the loaded module to the fixture's destructor,
    // which unloads it by name.
    pModule.release();

    const OdGsLayoutHelperPtr pHelper = setupModelLayoutViews(device, context);
    ASSERT_EQ(device->numViews(), 2);
    for (OdInt32 i = 0; i < 2; ++i)
        EXPECT_EQ(device->objectsViewAt(i)->firstObjects, std::vector<const OdRxObject*>{pFirst.get()});
}

TEST_F(LayoutSetup, TheDatabaseExtensionSetsUpTheModelLayoutInTiledModelMode)
{
    const OdDbBaseDatabasePEPtr pPE = databaseExtension();
    const OdRxObjectPtr pResult = pPE->setupActiveLayoutViews(device, context);
    ASSERT_TRUE(OdGsModelLayoutHelper::cast(pResult.get()));
    // The plain object returned must also convert to a device and back to a layout helper, since
    // callers receive only the general type.
    const OdGsDevicePtr pAsDevice(pResult);
    EXPECT_EQ(OdGsLayoutHelperPtr(pAsDevice)->underlyingDevice().get(), device.get());
    EXPECT_EQ(device->numViews(), 1);

    // A fresh device, so the count of one view below belongs to this second set-up alone.
    const SetupDevicePtr pOther = newSetupDevice();
    pDb->setTiledModelMode(false);  // a layout given by id does not ask the mode
    const OdRxObjectPtr pByLayout = pPE->setupLayoutViews(pOther, context, modelLayoutId.stub());
    ASSERT_TRUE(OdGsModelLayoutHelper::cast(pByLayout.get()));
    EXPECT_EQ(pOther->numViews(), 1);
}

TEST_F(LayoutSetup, LayoutsSetUpThroughTheDatabaseExtensionFollowTheHeaderValues)
{
    const OdRxObjectPtr pHelper = databaseExtension()->setupActiveLayoutViews(device, context);
    ASSERT_FALSE(pHelper.isNull());
    // The header values change only after the set-up, so the layouts can hold them only if the
    // changes were passed on. Limits and base go to the model layout, paper extents to the sheet.
    pDb->setModelLimitsMax(OdGePoint2d(420.0, 297.0));
    pDb->setModelInsertionBase(OdGePoint3d(1.0, 2.0, 3.0));
    pDb->setPaperExtentsMin(OdGePoint3d(-5.0, -6.0, 0.0));
    const OdDbLayoutPtr pModel(modelLayoutId.safeOpenObject());
    const OdDbLayoutPtr pPaper(paperLayoutId.safeOpenObject());
    EXPECT_EQ(pModel->layoutImpl()->m_limitsMax, OdGePoint2d(420.0, 297.0));
    EXPECT_EQ(pModel->layoutImpl()->m_insertionBase, OdGePoint3d(1.0, 2.0, 3.0));
    EXPECT_EQ(pPaper->layoutImpl()->m_extentsMin, OdGePoint3d(-5.0, -6.0, 0.0));

    // A second set-up keeps one updater: a notice reaches it once.
    const SetupDevicePtr pOther = newSetupDevice();
    databaseExtension()->setupLayoutViews(pOther, context, paperLayoutId.stub());
    // One removal must be enough. Had the second set-up left a further registration behind, the
    // new minimum would still reach the model layout and the last check would fail.
    pDb->removeReactor(&OdDbLayoutUpdater::instance());
    pDb->setModelLimitsMin(OdGePoint2d(7.0, 8.0));
    EXPECT_NE(OdDbLayoutPtr(modelLayoutId.safeOpenObject())->layoutImpl()->m_limitsMin, OdGePoint2d(7.0, 8.0));
}

TEST_F(LayoutSetup, TheDatabaseExtensionFitsAndZoomsAModelHelpersActiveView)
{
    OdStaticRxObject<ZoomingViewPE> zoomingPE;
    // Has to come before the set-up, because views take over the device's extension when they are
    // created.
    device->pViewPE = &zoomingPE;
    OdStaticRxObject<RecordCameraPE> recordPE;
    // The extension is added to the record class itself, which outlives this test, so it is taken
    // off again at the end.
    OdDbViewportTableRecord::desc()->addExtension(OdAbstractViewPE::desc(), &recordPE);
    const OdDbBaseDatabasePEPtr pPE = databaseExtension();
    const OdGsLayoutHelperPtr pHelper = setupModelLayoutViews(device, context);
    ObjectsView* pView = device->objectsViewAt(0);
    // A part of the device is chosen so that the later check for the full rectangle cannot pass by
    // default.
    pView->setViewport(OdGePoint2d(0.25, 0.25), OdGePoint2d(0.5, 0.5));
    // The set-up has already copied the record into the view once; clearing that leaves only the
    // copies made by the calls under test.
    zoomingPE.copies.clear();

    const OdGsDCRect rect{{0, 0}, {640, 480}};
    // A null database and a null device are refused with different codes, and the two checks after
    // them show that neither call copied a view or resized the device first.
    EXPECT_EQ(odErrorCodeOf([&] { pPE->zoomToExtents(rect, pHelper, nullptr, true, 0); }), eNullObjectId);
    EXPECT_EQ(odErrorCodeOf([&] { pPE->zoomToExtents(rect, nullptr, pDb, true, 0); }), eNullPtr);
    EXPECT_TRUE(zoomingPE.copies.empty());
    EXPECT_EQ(device->outputRect().m_max, OdGePoint2d());  // nothing was resized

    pPE->zoomToExtents(rect, pHelper, pDb, false, 0);
    // Exactly one new copy is expected, again from the active record into the same view, so the
    // zoom starts from the record's camera.
    ASSERT_EQ(zoomingPE.copies.size(), 1u);
    EXPECT_EQ(zoomingPE.copies[0].first, pView);
    EXPECT_EQ(static_cast<const OdDbObject*>(zoomingPE.copies[0].second)->objectId(), activeId);
    ASSERT_EQ(zoomingPE.corners.size(), 1u);
    EXPECT_EQ(zoomingPE.corners[0].second, OdGePoint2d(1.0, 1.0));
    // One zoom with a factor of 1.02 is expected, so the extents are not fitted edge to edge.
    EXPECT_EQ(zoomingPE.factors, std::vector<double>{1.02});
    EXPECT_EQ(device->outputRect().m_max, OdGePoint2d(640.0, 480.0));

    OdGsDCRect plotRect{};
    pPE->applyPlotSettings(plotRect, pHelper, pDb);
    OdGePoint2d lowerLeft;
    OdGePoint2d upperRight;
    pView->getViewport(lowerLeft, upperRight);
    // The view still had its corners at 0.25 and 0.5, as the recording extension does not move
    // them; reaching 0 and 1 is the work of the plot settings.
    EXPECT_EQ(lowerLeft, OdGePoint2d(0.0, 0.0));  // the plotted view covers the device
    EXPECT_EQ(upperRight, OdGePoint2d(1.0, 1.0));
    OdDbViewportTableRecord::desc()->removeExtension(OdAbstractViewPE::desc());
}

TEST_F(LayoutSetup, ASheetWithoutAnOverallViewportGetsOneOfTheDefaultSize)
{
    struct Case {
        const char* what;
        OdInt16 measurement;
        double width;
        double height;
    };
    // The two rows cover both branches of the size choice: measurement 1 gives 205.6 by 156.0, and
    // 0 gives 8.4 by 6.4.
    const Case cases[] = {{"metric", 1, 205.6, 156.0}, {"imperial", 0, 8.4, 6.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pDb->setMeasurementSystem(c.measurement);
        const SetupDevicePtr pDevice = newSetupDevice();
        // The sheet has no viewport yet, so this call has to make one, which happens only while
        // the database's stateFlag2000 is false.
        OdGsLayoutHelperPtr pHelper = setupPaperLayoutViews(pDevice, paperLayoutId, context);
        ASSERT_TRUE(OdGsPaperLayoutHelper::cast(pHelper.get()));
        EXPECT_EQ(pHelper->layoutId(), paperLayoutId);
        ASSERT_EQ(pDevice->numViews(), 1);
        EXPECT_EQ(OdGsPaperLayoutHelperPtr(pHelper)->overallView().get(), pDevice->viewAt(0));
        OdGsClientViewInfo info;
        pDevice->viewAt(0)->clientViewInfo(info);
        EXPECT_TRUE(info.viewportFlags & OdGsClientViewInfo::kOverallView);
        // The overall view shows the layout, then the sheet's block.
        const auto& roots = pDevice->objectsViewAt(0)->rootDrawables();
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_EQ(roots[0].drawableId, paperLayoutId.stub());
        EXPECT_EQ(roots[1].drawableId, pDb->getPaperSpaceId().stub());

        const OdDbViewportPtr pOverall = viewportOf(pDevice->viewAt(0));
        // The viewport behind the view must be the one the layout lists first, and the next check
        // has it owned by the sheet's block: both registrations are needed.
        EXPECT_EQ(pOverall->objectId(), OdDbLayoutPtr(paperLayoutId.safeOpenObject())->firstViewportId());
        EXPECT_EQ(pOverall->ownerId(), pDb->getPaperSpaceId());
        EXPECT_DOUBLE_EQ(pOverall->width(), c.width);
        EXPECT_DOUBLE_EQ(pOverall->height(), c.height);
        // The view height has to equal the height, not the width, for the sheet to appear at one
        // to one.
        EXPECT_DOUBLE_EQ(pOverall->viewHeight(), c.height);
        EXPECT_TRUE(pOverall->isOn());
        // The helper and its links go before the viewport they refer to is erased.
        pHelper.release();
        // The next case finds no overall viewport again.
        ASSERT_EQ(OdDbObjectPtr(pOverall->objectId().safeOpenObject(OdDb::kForWrite))->erase(), eOk);
    }
}

TEST_F(LayoutSetup, ViewportViewsStopAtTheLimitOfActiveViewportsCountingTheOverallView)
{
    addSheetViewport(300.0, 200.0);  // the overall viewport
    // The order of these calls sets the outcome: the switched-off and the empty viewport come
    // before the first one that counts, so they would use up the limit if they were counted.
    const OdDbObjectId off = addSheetViewport(50.0, 40.0, false);
    addSheetViewport(1e-12, 40.0);  // nothing to show: no view, not counted
    const OdDbObjectId first = addSheetViewport(50.0, 40.0);
    addSheetViewport(60.0, 40.0);

    // The overall view alone reaches a limit of 1, so not even the switched-off viewport gets a
    // view.
    pDb->setMaxActiveViewports(1);
    const OdGsLayoutHelperPtr pAlone = setupPaperLayoutViews(device, paperLayoutId, context);
    EXPECT_EQ(device->numViews(), 1);

    // With a limit of 2 the count starts at 1. The switched-off viewport leaves it at 1, the one
    // of width 1e-12 is skipped, and the next raises it to 2. The 60-wide viewport therefore gets
    // no view, and the three views are the overall one, the hidden one and the first counted.
    pDb->setMaxActiveViewports(2);
    const SetupDevicePtr pDevice = newSetupDevice();
    const OdGsLayoutHelperPtr pHelper = setupPaperLayoutViews(pDevice, paperLayoutId, context);
    ASSERT_EQ(pDevice->numViews(), 3);  // the switched-off viewport's view is not counted
    EXPECT_EQ(viewportOf(pDevice->viewAt(1))->objectId(), off);
    EXPECT_FALSE(pDevice->viewAt(1)->isVisible());
    EXPECT_EQ(viewportOf(pDevice->viewAt(2))->objectId(), first);
    EXPECT_TRUE(pDevice->viewAt(2)->isVisible());
}

TEST_F(LayoutSetup, TheDatabaseExtensionSetsUpTheSheetOutsideTiledModelMode)
{
    // With an overall viewport already present none is made, so two viewports on the sheet give
    // two views.
    addSheetViewport(300.0, 200.0);
    addSheetViewport(50.0, 40.0);
    pDb->setTiledModelMode(false);
    const OdDbBaseDatabasePEPtr pPE = databaseExtension();
    const OdRxObjectPtr pActive = pPE->setupActiveLayoutViews(device, context);
    ASSERT_TRUE(OdGsPaperLayoutHelper::cast(pActive.get()));
    EXPECT_EQ(device->numViews(), 2);

    const SetupDevicePtr pDevice = newSetupDevice();
    // The mode now points at model space while the id names the sheet; getting a paper helper
    // proves that the id decides.
    pDb->setTiledModelMode(true);  // a layout given by id does not ask the mode
    const OdRxObjectPtr pByLayout = pPE->setupLayoutViews(pDevice, context, paperLayoutId.stub());
    ASSERT_TRUE(OdGsPaperLayoutHelper::cast(pByLayout.get()));
    EXPECT_EQ(pDevice->numViews(), 2);
}

TEST_F(LayoutSetup, APaletteForTheLayoutLeavesTheHelpersViewsAlone)
{
    addSheetViewport(300.0, 200.0);
    addSheetViewport(50.0, 40.0);
    const OdDbBaseDatabasePEPtr pPE = databaseExtension();
    const OdGsLayoutHelperPtr pHelper = setupPaperLayoutViews(device, paperLayoutId, context);
    ASSERT_EQ(device->numViews(), 2);
    // The palette call gets the helper, yet the colours are read from the wrapped device, so they
    // must be passed through. The view count is checked again after each group of calls, to show
    // that no set-up ran.
    pPE->setupPalette(pHelper, context, paperLayoutId.stub(), 0);
    EXPECT_EQ(device->getBackgroundColor(), 0xADAEADu);
    OdInt32 count = 0;
    const OdUInt32* pPalette = device->getLogicalPalette(count);
    ASSERT_EQ(count, 256);
    EXPECT_EQ(pPalette[0], 0xFFFFFFu);
    EXPECT_EQ(device->numViews(), 2);

    // The same helper with the model layout's id gives another background, so the colour follows
    // the layout named and not the kind of helper.
    pPE->setupPalette(pHelper, context, modelLayoutId.stub(), 0);
    EXPECT_EQ(device->getBackgroundColor(), 0u);
    // A background that is not zero replaces the default. Only the low three bytes are kept, so
    // 0x01FF0000 becomes 0xFF0000, and the context receives the same colour as the device.
    pPE->setupPalette(pHelper, context, modelLayoutId.stub(), 0x01FF0000);
    EXPECT_EQ(device->getBackgroundColor(), 0xFF0000u);
    EXPECT_EQ(context->backgroundColor(), 0xFF0000u);
    EXPECT_EQ(device->numViews(), 2);
}

TEST_F(LayoutSetup, WithoutAPaperSpaceBlockTheDeviceMustAlreadyBeAHelper)
{
    pDb->setTiledModelMode(false);
    // An erased block no longer opens, which is the state the active set-up has to answer without
    // throwing on the open itself.
    ASSERT_EQ(pDb->getPaperSpaceId().safeOpenObject(OdDb::kForWrite)->erase(), eOk);
    ASSERT_TRUE(pDb->getPaperSpaceId().openObject().isNull());

    // The plain device fails the conversion to a layout helper, while the null device on the next
    // line skips it and gives a null result.
    EXPECT_EQ(odErrorCodeOf([&] { setupActiveLayoutViews(device, context); }), eNotThatKindOfClass);
    EXPECT_TRUE(setupActiveLayoutViews(nullptr, context).isNull());
    // Model mode is used briefly to obtain a genuine helper, as it needs no paper-space block.
    pDb->setTiledModelMode(true);
    const OdGsLayoutHelperPtr pHelper = setupActiveLayoutViews(device, context);
    pDb->setTiledModelMode(false);
    // The same pointer must come back: the helper is passed on, not wrapped a second time.
    EXPECT_EQ(setupActiveLayoutViews(pHelper, context).get(), pHelper.get());
    EXPECT_EQ(device->numViews(), 1);  // nothing more was set up
}

TEST_F(LayoutSetup, BadArgumentsAreRefusedBeforeTheDeviceChanges)
{
    // The right class but with no database set, so it passes the class check and fails the one
    // after it.
    OdGiContextForDbDatabasePtr pNoDatabase = OdGiContextForDbDatabase::createObject();
    OdStaticRxObject<TestGiContext> otherContext;
    struct Case {
        const char* what;
        std::function<void()> call;
        OdResult code;
    };
    // The rows share one device, so the two checks after the loop hold for all of them together.
    // They are lambdas because each call must run inside the code that catches its error.
    const Case cases[] = {
        {"no context", [&] { setupActiveLayoutViews(device, nullptr); }, eNullPtr},
        {"a context of another class", [&] { setupActiveLayoutViews(device, &otherContext); }, eNotThatKindOfClass},
        {"a context without a database", [&] { setupModelLayoutViews(device, pNoDatabase); }, eNoDatabase},
        {"no device", [&] { setupModelLayoutViews(nullptr, context); }, eNullPtr},
        {"a layout id that is null", [&] { setupLayoutViews(nullptr, device, context); }, eNullObjectId},
        {"a model space that names no layout",
         [&] {
             // Clears the link from block to layout, which the model set-up follows. The change
             // stays in the database, so a later row needing the model layout would fail in the
             // same way.
             OdDbBlockTableRecordPtr(pDb->getModelSpaceId().safeOpenObject(OdDb::kForWrite))
                 ->setLayoutId(OdDbObjectId());
             setupModelLayoutViews(device, context);
         },
         eNullObjectId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(odErrorCodeOf(c.call), c.code);
    }
    EXPECT_EQ(device->numViews(), 0);
    // An unset context shows that the layout is opened before setUserGiContext is called; in the
    // reverse order the last row would leave the context on the device.
    EXPECT_EQ(device->userGiContext(), nullptr);
}

}  // namespace
