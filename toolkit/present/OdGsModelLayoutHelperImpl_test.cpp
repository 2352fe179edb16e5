/*
 * Checks the model layout helper by what reaches its recording views, model and device, not by
 * drawn pixels. The ModelHelperTest fixture builds two layouts, two viewport records and one
 * helper with a view on each record; tests about sharing, refusal or a dying database attach
 * further helpers of their own. The stream tests either send a saved state through a round trip or
 * write a section field by field, so they depend on the order in which the helper writes. Classes
 * and extensions are registered globally during set-up and taken back in the destructor.
 */
#include "present/OdGsModelLayoutHelperImpl.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/core/OdDbStub.h"
#include "gi/context/OdDbBaseDatabasePE.h"
#include "gs/filer/OdGsModuleServices.h"
#include "gs/filer/testing/FilerTestSupport.h"
#include "present/testing/LayoutHelperTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// The filer fixture's stream helpers.
struct Streams : FilerTest {
    using FilerTest::appendBytes;
    using FilerTest::bytesOf;
    using FilerTest::newStream;
    using FilerTest::rawReaderOn;
    using FilerTest::rawWriterOn;
};

// A recording model that also notes the database's notices.
class NoticeModel : public RecordingModel {
public:
    // The mode is noted at the moment of the call, because the helper sets it just before
    // onAdded() and nothing else tells a new object from one brought back.
    void onAdded(const OdRxObject* pObject, OdDbStub* parentId) override
    {
        notices.push_back({"added", pObject, parentId, additionMode()});
    }
    void onModified(const OdRxObject* pObject, OdDbStub* parentId) override
    {
        notices.push_back({"modified", pObject, parentId, additionMode()});
    }
    void onErased(const OdRxObject* pObject, OdDbStub* parentId) override
    {
        notices.push_back({"erased", pObject, parentId, additionMode()});
    }
    // The pointers are plain and keep nothing alive, so use them for comparison and do not follow
    // them once a test has moved on.
    struct Notice {
        std::string what;
        const OdRxObject* pObject;
        OdDbStub* parentId;
        AdditionMode mode;
    };
    std::vector<Notice> notices;
};

// Hands out the noting model wherever the helper asks its device for one, which is what makes the
// cast to NoticeModel in the notice test valid.
class NoticeDevice : public HelperTestDevice {
public:
    OdSmartPtr<OdGsModel> newModel() override { return OdRxObjectImpl<NoticeModel>::createObject(); }
};

// Ids travel as the drawing database's handles.
class HandleDatabasePE : public OdDbBaseDatabasePE {
public:
    OdDbStub* getObjectId(OdRxObject* pDb, OdUInt64 handle) const override
    {
        // The cast is unchecked, so only drawing databases may be passed in.
        return static_cast<OdDbDatabase*>(pDb)->objectIdForHandle(OdDbHandle(handle)).stub();
    }
    // A null id travels as handle 0.
    OdUInt64 handleOf(OdDbStub* id) const override { return id ? odDbStubHandle(id) : 0; }
    OdRxObject* databaseOf(OdDbStub* id) const override { return id ? id->database() : nullptr; }
};

// A model layout helper over a test device with two views of two viewport
// records, the filer classes and their creator registered.
class ModelHelperTest : public LinkTest {
protected:
    ModelHelperTest()
    {
        // An earlier user of the process may have registered the device classes already. The flag
        // makes the destructor unregister them only if this fixture did it.
        if (!OdGsDevice::desc()) {
            OdGsBaseVectorizeDevice::rxInit();
            bDeviceRegisteredHere = true;
        }
        OdGsFiler::rxInit();
        OdGsFilerCreatorPE::rxInit();
        OdGsFilerDbHashPE::rxInit();
        OdGsDevice::desc()->addExtension(OdGsFilerCreatorPE::desc(), OdGsFilerCreatorPEImpl::instance());
        // The extension that was there before is kept, so that the destructor can put it back.
        previousDatabasePE = OdDbDatabase::desc()->addExtension(OdDbBaseDatabasePE::desc(), &databasePE);
        OdGsModuleServices::loadExtensionTable();

        // Two layouts over different blocks allow a state saved for one to be offered to the
        // other.
        layoutId = addLayout(pDb->getModelSpaceId());
        otherLayoutId = addLayout(pDb->getPaperSpaceId());
        activeId = addViewportRecord(u"*Active");
        secondId = addViewportRecord(u"Second");
        device = newDevice();
        helper = newHelper(device);
        // The order matters: the first view gets index 0 and starts out active, the second gets
        // index 1 and lies on top.
        firstView = addView(helper, activeId);
        secondView = addView(helper, secondId);
    }
    ~ModelHelperTest() override
    {
        // Views, helper and device are let go while their classes are still registered; the rest
        // undoes the set-up in roughly reverse order.
        firstView.release();
        secondView.release();
        helper.release();
        device.release();
        OdGsModuleServices::unloadExtensionTable();
        // databasePE is a member and dies with the fixture, so the class descriptor must not go on
        // holding it.
        OdDbDatabase::desc()->addExtension(OdDbBaseDatabasePE::desc(), previousDatabasePE.get());
        OdGsDevice::desc()->removeExtension(OdGsFilerCreatorPE::desc());
        OdGsFilerDbHashPE::rxUninit();
        OdGsFilerCreatorPE::rxUninit();
        OdGsFiler::rxUninit();
        if (bDeviceRegisteredHere)
            OdGsBaseVectorizeDevice::rxUninit();
    }

    OdDbObjectId addLayout(const OdDbObjectId& blockId)
    {
        OdDbLayoutPtr pLayout = OdDbLayout::createObject();
        pDb->addNewObject(pLayout);
        pLayout->setBlockTableRecordId(blockId);
        return pLayout->objectId();
    }
    OdGsModelLayoutHelperImplPtr newHelper(OdGsDevice* pDevice, const OdDbObjectId* pLayoutId = nullptr)
    {
        OdGsModelLayoutHelperImplPtr pHelper = OdGsModelLayoutHelperImpl::createObject();
        // Attaching comes before any view is added, since views are made from and added to the
        // bound device.
        pHelper->helperInt().attach(pDevice, pLayoutId ? *pLayoutId : layoutId);
        return pHelper;
    }
    LinkedViewPtr addView(OdGsModelLayoutHelperImpl* pHelper, const OdDbObjectId& viewportId)
    {
        LinkedViewPtr pView = viewOf(pHelper->underlyingDevice().get(), viewportId);
        // Both views start with the same 100 by 100 rectangle, so they overlap completely until a
        // test shrinks or hides one.
        pView->setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
        pHelper->addView(pView.get());
        return pView;
    }
    void update() { helper->update(); }

    bool bDeviceRegisteredHere = false;
    OdStaticRxObject<HandleDatabasePE> databasePE;
    OdRxObjectPtr previousDatabasePE;
    OdDbObjectId layoutId;
    OdDbObjectId otherLayoutId;
    OdDbObjectId activeId;
    OdDbObjectId secondId;
    HelperTestDevicePtr device;
    OdGsModelLayoutHelperImplPtr helper;
    LinkedViewPtr firstView;
    LinkedViewPtr secondView;
};

TEST(ModelLayoutHelper, LineweightTableAtTheDefaultScale)
{
    OdArray<OdUInt8> table;
    // The stray entry proves that filling replaces the old contents instead of appending to them.
    table.append(99);
    OdGsModelLayoutHelperImpl::fillLineweightTable(table, 0.55);
    // Factor 8 gives 4.4 + 0.5 = 4.9, so 4, while factor 10 gives 5.5 + 0.5 = 6.0, so 6.
    const std::vector<OdUInt8> expected = {1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 4, 6, 6, 7, 8, 9, 10, 11, 11, 13, 14, 15, 17, 17};
    EXPECT_EQ(std::vector<OdUInt8>(table.begin(), table.end()), expected);
}

TEST(ModelLayoutHelper, LineweightWidthsPastAByteAreHeldAtItsLimit)
{
    struct Case {
        const char* name;
        double scale;
        OdUInt8 thinnest;  // factor 2
        OdUInt8 widest;    // factor 30
    };
    // At scale 10 the widest entry would be 30 * 10 = 300 and is held at 255, while the thinnest
    // is 2 * 10 = 20. At scale -1 both products are below zero and end at 0.
    const Case cases[] = {
        {"widest past a byte", 10.0, 20, 255},
        {"huge", 1e30, 255, 255},
        {"negative", -1.0, 0, 0},
        {"no number", std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OdArray<OdUInt8> table;
        OdGsModelLayoutHelperImpl::fillLineweightTable(table, c.scale);
        ASSERT_EQ(table.size(), 24u);
        EXPECT_EQ(table[0], c.thinnest);
        EXPECT_EQ(table[23], c.widest);
    }
}

TEST_F(ModelHelperTest, ViewsAddedThroughTheHelperAreLinked)
{
    EXPECT_EQ(helper->linkReactors().size(), 2u);
    EXPECT_EQ(linkedView(activeId), firstView.get());
    EXPECT_EQ(linkedView(secondId), secondView.get());
    // Erasing through the helper must both drop the link reactor and clear the viewport's pointer
    // to its view.
    helper->eraseView(secondView.get());
    EXPECT_EQ(helper->linkReactors().size(), 1u);
    EXPECT_EQ(linkedView(secondId), nullptr);
    EXPECT_EQ(helper->numViews(), 1);
    helper->eraseAllViews();
    EXPECT_TRUE(helper->linkReactors().isEmpty());
    EXPECT_EQ(linkedView(activeId), nullptr);
}

TEST_F(ModelHelperTest, ASecondHelperWithACompatibleDeviceSharesTheModel)
{
    // The fixture's own helper was attached before a model was wanted and holds no share, so the
    // count starts at 1 with the first helper made here.
    context->setCacheModelWanted(true);
    HelperTestDevicePtr firstDevice = newDevice();
    OdGsModelLayoutHelperImplPtr first = newHelper(firstDevice);
    ASSERT_NE(first->gsModel(), nullptr);
    auto* pCache = dynamic_cast<OdGsLayoutHelperIntCache*>(pDb->gsNode());
    ASSERT_NE(pCache, nullptr);
    EXPECT_EQ(pCache->model(), first->gsModel());
    EXPECT_EQ(pCache->m_refCount, 1);

    HelperTestDevicePtr secondDevice = newDevice();
    OdGsModelLayoutHelperImplPtr second = newHelper(secondDevice);
    EXPECT_EQ(second->gsModel(), first->gsModel());
    EXPECT_EQ(pCache->m_refCount, 2);
    // The same model pointer and no model created show that the second helper joined the cache.
    EXPECT_EQ(secondDevice->modelsCreated, 0);

    // The first release only lowers the count from 2 to 1, so the cache stays in its slot. The
    // second deletes it, after which pCache must not be used.
    first.release();
    EXPECT_EQ(pDb->gsNode(), pCache);
    second.release();
    EXPECT_EQ(pDb->gsNode(), nullptr);
}

TEST_F(ModelHelperTest, NoSharedModelForAnIncompatibleDeviceOrAChangedPlottingAnswer)
{
    context->setCacheModelWanted(true);
    OdGsModelLayoutHelperImplPtr first = newHelper(newDevice());
    ASSERT_NE(first->gsModel(), nullptr);
    HelperTestDevicePtr incompatible = newDevice();
    incompatible->bCompatible = false;
    EXPECT_EQ(newHelper(incompatible)->gsModel(), nullptr);
    // The context is the one the cache was made with, but its plotting answer has turned from
    // false to true, so the model is withheld.
    context->setPlotting(true);
    EXPECT_EQ(newHelper(newDevice())->gsModel(), nullptr);
    // Neither refused helper may have taken a share: the count is still that of the first helper
    // alone.
    EXPECT_EQ(dynamic_cast<OdGsLayoutHelperIntCache*>(pDb->gsNode())->m_refCount, 1);
}

TEST_F(ModelHelperTest, NoModelWhenTheDeviceMakesNoneOrNoneIsWanted)
{
    EXPECT_EQ(helper->gsModel(), nullptr);
    EXPECT_EQ(pDb->gsNode(), nullptr);
    context->setCacheModelWanted(true);
    HelperTestDevicePtr modelless = newDevice();
    // The context wants a model but the device returns none, so no empty cache may be left in the
    // database's slot.
    modelless->bMakesModels = false;
    EXPECT_EQ(newHelper(modelless)->gsModel(), nullptr);
    EXPECT_EQ(pDb->gsNode(), nullptr);
}

TEST_F(ModelHelperTest, SharedModelOpensTheDatabasesObjects)
{
    context->setCacheModelWanted(true);
    OdGsModelLayoutHelperImplPtr shared = newHelper(newDevice());
    const OdDbObjectId entityId = addEntity();
    EXPECT_TRUE(shared->gsModel()->openDrawable(entityId.stub()).isNull());
    EXPECT_TRUE(shared->gsModel()->openDrawable(nullptr).isNull());
}

TEST_F(ModelHelperTest, DisabledLinkReactorsAreNeitherMadeNorRemoved)
{
    // The context is shared by all devices of the fixture, so the flag also governs the helper
    // that was linked during set-up.
    context->setFlags(OdGiContextForDbDatabase::kNoLinkReactors, true);
    HelperTestDevicePtr other = newDevice();
    OdGsModelLayoutHelperImplPtr unlinked = newHelper(other);
    addView(unlinked, activeId);
    EXPECT_TRUE(unlinked->linkReactors().isEmpty());

    helper->eraseView(OdInt32(0));
    helper->eraseAllViews();
    // Both reactors were made before the flag was set. With linking disabled they stay, although
    // their views are gone.
    EXPECT_EQ(helper->linkReactors().size(), 2u);
    EXPECT_EQ(helper->numViews(), 0);
    // Linking is allowed again before the fixture lets its helper go.
    context->setFlags(OdGiContextForDbDatabase::kNoLinkReactors, false);
}

TEST_F(ModelHelperTest, LineweightDisplaySwitchedOffResetsEveryViewOnce)
{
    pDb->setLineweightDisplay(true);
    update();
    ASSERT_EQ(firstView->tables.size(), 1u);
    EXPECT_EQ(firstView->tables[0].size(), 24u);
    EXPECT_EQ(secondView->tables.size(), 1u);
    pDb->setLineweightDisplay(false);
    update();
    EXPECT_EQ(firstView->scales, std::vector<double>{0.0});
    EXPECT_EQ(secondView->scales, std::vector<double>{0.0});
    // The display is still off, so this update must not reset the views again, yet the device is
    // updated each time, which makes three updates in all.
    update();
    EXPECT_EQ(firstView->scales.size(), 1u);
    EXPECT_EQ(firstView->tables.size(), 1u);
    EXPECT_FALSE(helper->lineweightDisplay());
    EXPECT_EQ(device->updates, 3);
}

TEST_F(ModelHelperTest, TinyScaleChangesDoNotRebuild)
{
    pDb->setLineweightDisplay(true);
    update();
    // Differences are measured from the last applied scale, 0.55: a step of 1e-11 lies within the
    // tolerance, one of 1e-9 lies beyond it.
    host.m_lineweightDisplayScale = 0.55 + 1e-11;
    update();
    EXPECT_EQ(firstView->tables.size(), 1u);
    host.m_lineweightDisplayScale = 0.55 + 1e-9;
    update();
    EXPECT_EQ(firstView->tables.size(), 2u);
    EXPECT_EQ(helper->lineweightDisplayScale(), 0.55 + 1e-9);
}

TEST_F(ModelHelperTest, ScaleChangeWhilePlottingWaitsForThePlotToEnd)
{
    pDb->setLineweightDisplay(true);
    update();
    context->setPlotting(true);
    host.m_lineweightDisplayScale = 1.0;
    update();
    EXPECT_EQ(firstView->tables.size(), 1u);
    // The old scale must stay stored, because that is what makes the first update after the plot
    // see a difference.
    EXPECT_EQ(helper->lineweightDisplayScale(), 0.55);
    context->setPlotting(false);
    update();
    ASSERT_EQ(firstView->tables.size(), 2u);
    // At scale 1.0 the first entry is 2 * 1.0 + 0.5 = 2.5, cut to 2; at 0.55 it was 1.
    EXPECT_EQ(firstView->tables[1][0], 2);
    EXPECT_EQ(helper->lineweightDisplayScale(), 1.0);
}

TEST_F(ModelHelperTest, PhysicalLineweightsScaleEveryView)
{
    context->setFlags(OdGiContextForDbDatabase::kPhysicalLineweights, true);
    pDb->setMeasurementSystem(1);
    firstView->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 10.0, 10.0, false);
    pDb->setLineweightDisplay(true);
    update();
    ASSERT_EQ(firstView->scales.size(), 1u);
    // The expected value comes from the same function, so this checks how it is applied, with the
    // view, the layout and the display scale of 0.55, and not the formula itself.
    const double expected = OdGsModelLayoutHelperImpl::lineweightToDcScale(
        firstView.get(), pDb, OdDbLayoutPtr(layoutId.safeOpenObject()).get(), false) * 0.55;
    EXPECT_DOUBLE_EQ(firstView->scales[0], expected);
    EXPECT_GT(expected, 0.0);
    // Physical lineweights are rebuilt on every update.
    update();
    EXPECT_EQ(firstView->scales.size(), 2u);
    // Physical lineweights go to the views as a scale and never as a pixel table.
    EXPECT_TRUE(firstView->tables.empty());
}

TEST_F(ModelHelperTest, LineweightScaleWhilePlottingWithoutPrintedLineweightsIsZero)
{
    firstView->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 10.0, 10.0, false);
    OdDbLayoutPtr pLayout(layoutId.safeOpenObject(OdDb::kForWrite));
    // Assigning the whole flag word leaves printed lineweights and plot styles both off, the only
    // combination that gives zero while plotting.
    pLayout->layoutImpl()->m_plotLayoutFlags = OdDbPlotSettingsImpl::kScaleLineweights;
    EXPECT_EQ(OdGsModelLayoutHelperImpl::lineweightToDcScale(firstView.get(), pDb, pLayout, true), 0.0);
    // The zero needs a plot and a layout together: without plotting, or without a layout to ask,
    // the scale stays positive.
    EXPECT_GT(OdGsModelLayoutHelperImpl::lineweightToDcScale(firstView.get(), pDb, pLayout, false), 0.0);
    EXPECT_GT(OdGsModelLayoutHelperImpl::lineweightToDcScale(firstView.get(), pDb, nullptr, true), 0.0);
    // Turning on printed lineweights alone is enough to bring the plotted scale back.
    pLayout->layoutImpl()->m_plotLayoutFlags |= OdDbPlotSettingsImpl::kPrintLineweights;
    EXPECT_GT(OdGsModelLayoutHelperImpl::lineweightToDcScale(firstView.get(), pDb, pLayout, true), 0.0);
}

TEST_F(ModelHelperTest, ContextualColoursAreUpdatedForEveryView)
{
    // Without contextual colours of their own the views are left alone; the
    // update still reaches the device.
    context->setFlags(OdGiContextForDbDatabase::kContextualColors, true);
    update();
    EXPECT_EQ(device->updates, 1);
}

TEST_F(ModelHelperTest, ActiveViewportAtAPoint)
{
    // The second view now covers only one quarter, so (10, 10) lies in both views and goes to the
    // upper one, while (80, 80) lies in the first view only.
    secondView->setViewport(OdGsDCRectDouble{OdGePoint2d(0, 50), OdGePoint2d(50, 0)});
    EXPECT_TRUE(helper->setActiveViewportAtPoint(OdGePoint2d(10, 10)));
    EXPECT_EQ(helper->activeView().get(), secondView.get());
    EXPECT_TRUE(helper->setActiveViewportAtPoint(OdGePoint2d(80, 80)));
    EXPECT_EQ(helper->activeView().get(), firstView.get());
    // A point outside all views is answered with false and keeps the previous active view.
    EXPECT_FALSE(helper->setActiveViewportAtPoint(OdGePoint2d(500, 500)));
    EXPECT_EQ(helper->activeView().get(), firstView.get());
    // Being active does not help a hidden view: the hit test skips it and reaches the first view
    // beneath.
    secondView->hide();
    helper->makeViewActive(secondView.get());
    EXPECT_TRUE(helper->setActiveViewportAtPoint(OdGePoint2d(10, 10)));
    EXPECT_EQ(helper->activeView().get(), firstView.get());
}

TEST_F(ModelHelperTest, ActiveViewByViewOrViewport)
{
    helper->makeViewActive(secondView.get());
    EXPECT_EQ(helper->activeView().get(), secondView.get());
    // This view is made for the device but never added to the helper, so it cannot become active,
    // and the attempt must leave the active view alone.
    LinkedViewPtr stranger = viewOf(device, activeId);
    EXPECT_EQ(odErrorCodeOf([&] { helper->makeViewActive(stranger.get()); }), eInvalidInput);
    EXPECT_EQ(helper->activeView().get(), secondView.get());
    EXPECT_TRUE(helper->setActiveViewport(activeId));
    EXPECT_EQ(helper->activeView().get(), firstView.get());
    // A layout's id names no view's viewport, so the search misses and nothing moves.
    EXPECT_FALSE(helper->setActiveViewport(layoutId));
    EXPECT_EQ(helper->activeView().get(), firstView.get());
}

TEST_F(ModelHelperTest, TheViewportTableLeadsTheActiveView)
{
    // Linking records the table's id and sets the callback; without it the notices below would not
    // move the active view.
    helper->linkViews();
    EXPECT_EQ(helper->viewportTableId(), pDb->getViewportTableId());
    // The table's active record is the first view's.
    helper->makeViewActive(secondView.get());
    const OdDbObjectPtr pTable = pDb->getViewportTableId().safeOpenObject();
    // The notice is sent by hand to the embedded reactor, which passes it on to the helper through
    // the callback.
    helper->helperInt().objectModified(pDb, pTable.get());
    EXPECT_EQ(helper->activeView().get(), firstView.get());
    // Another object's change leaves the active view.
    helper->makeViewActive(secondView.get());
    // The changed object is a viewport record and not the table itself, so it is filtered out by
    // its id.
    helper->helperInt().objectModified(pDb, activeId.safeOpenObject().get());
    EXPECT_EQ(helper->activeView().get(), secondView.get());
}

TEST_F(ModelHelperTest, StateRoundTrips)
{
    helper->linkViews();
    // Index 1, display on and scale 0.75 all differ from a new helper's values, so defaults cannot
    // pass for a restored state.
    helper->makeViewActive(secondView.get());
    pDb->setLineweightDisplay(true);
    host.m_lineweightDisplayScale = 0.75;
    // The update is needed before saving, as the helper takes over the switch and the scale only
    // while updating.
    update();
    OdStreamBufPtr pStream = Streams::newStream();
    ASSERT_TRUE(helper->saveLayoutState(pStream));

    OdGsModelLayoutHelperImplPtr restored = newHelper(newDevice());
    // The state holds the active view as an index, so the restored helper needs its views added in
    // the same order.
    addView(restored, activeId);
    addView(restored, secondId);
    pStream->rewind();
    ASSERT_TRUE(restored->restoreLayoutState(pStream));
    EXPECT_EQ(restored->activeView().get(), restored->viewAt(1));
    EXPECT_TRUE(restored->lineweightDisplay());
    EXPECT_EQ(restored->lineweightDisplayScale(), 0.75);
    EXPECT_EQ(restored->viewportTableId(), pDb->getViewportTableId());
    EXPECT_EQ(restored->layoutId(), layoutId);
}

TEST_F(ModelHelperTest, StateOfAnotherLayoutIsRefusedAndChangesNothing)
{
    OdGsModelLayoutHelperImplPtr other = newHelper(newDevice(), &otherLayoutId);
    addView(other, activeId);
    addView(other, secondId);
    // The saved index is 1 while the fixture's helper stands at 0, so a state wrongly taken over
    // would show.
    other->makeViewActive(other->viewAt(1));
    OdStreamBufPtr pStream = Streams::newStream();
    ASSERT_TRUE(other->saveLayoutState(pStream));
    pStream->rewind();
    EXPECT_FALSE(helper->restoreLayoutState(pStream));
    EXPECT_EQ(helper->activeView().get(), firstView.get());
    EXPECT_EQ(helper->layoutId(), layoutId);
    EXPECT_FALSE(helper->lineweightDisplay());
    // The refusal has to come before the wrapped device is asked to load anything.
    EXPECT_EQ(device->stateLoads, 0);
}

TEST_F(ModelHelperTest, ASectionCutShortLoadsNothing)
{
    helper->makeViewActive(secondView.get());
    OdStreamBufPtr pStream = Streams::newStream();
    ASSERT_TRUE(helper->saveLayoutState(pStream));
    const std::vector<OdUInt8> bytes = Streams::bytesOf(pStream);
    // Going back to the first view makes a partly loaded index 1 visible in every round of the
    // loop.
    helper->makeViewActive(firstView.get());
    // Every cut before the end marker of the helper's section.
    for (std::size_t cut = 0; cut + 4 < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        OdStreamBufPtr pShort = Streams::newStream();
        Streams::appendBytes(pShort, std::vector<OdUInt8>(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut)));
        pShort->rewind();
        EXPECT_FALSE(helper->restoreLayoutState(pShort));
        EXPECT_EQ(helper->activeView().get(), firstView.get());
        EXPECT_FALSE(helper->lineweightDisplay());
    }
}

TEST_F(ModelHelperTest, LoadingWithoutTheEndMarkerAnswersFalse)
{
    OdStreamBufPtr pStream = Streams::newStream();
    OdGsFilerPtr pWriter = Streams::rawWriterOn(pStream);
    pWriter->writeSectionBegin(1);
    pWriter->writeDbHash(pDb);
    pWriter->writeHandle(layoutId.stub());
    // Index 1, display on and scale 2.0 differ from what the helper holds, so a field applied too
    // early would be noticed.
    pWriter->writeInt32D(1);
    pWriter->writeByteA(0);
    pWriter->writeByteA(1);
    pWriter->writeDouble(2.0);
    pWriter->writeHandle(nullptr);
    pWriter->writeInt32D(7);  // where the end marker belongs
    pWriter->writeSectionEnd();
    OdGsFilerPtr pReader = Streams::rawReaderOn(pStream);
    EXPECT_FALSE(helper->loadDeviceState(pReader));
    EXPECT_EQ(helper->activeView().get(), firstView.get());
    EXPECT_FALSE(helper->lineweightDisplay());
    // With the helper's own section refused, the wrapped device's load must not start either.
    EXPECT_EQ(device->stateLoads, 0);
}

TEST_F(ModelHelperTest, AStoredScaleThatIsNoNumberIsRefused)
{
    // Such a scale would keep every later scale change from rebuilding the views.
    for (double scale : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(scale);
        OdStreamBufPtr pStream = Streams::newStream();
        OdGsFilerPtr pWriter = Streams::rawWriterOn(pStream);
        // The section is complete and properly ended, so the scale is the only reason left to
        // refuse it.
        pWriter->writeSectionBegin(1);
        pWriter->writeDbHash(pDb);
        pWriter->writeHandle(layoutId.stub());
        pWriter->writeInt32D(1);
        pWriter->writeByteA(0);
        pWriter->writeByteA(1);
        pWriter->writeDouble(scale);
        pWriter->writeHandle(nullptr);
        pWriter->writeSectionEnd();
        OdGsFilerPtr pReader = Streams::rawReaderOn(pStream);
        EXPECT_FALSE(helper->loadDeviceState(pReader));
        EXPECT_EQ(helper->activeView().get(), firstView.get());
        EXPECT_FALSE(helper->lineweightDisplay());
        EXPECT_EQ(helper->lineweightDisplayScale(), 0.55);
        EXPECT_EQ(device->stateLoads, 0);
    }
}

TEST_F(ModelHelperTest, AForeignSectionGoesToTheWrappedDevice)
{
    OdStreamBufPtr pStream = Streams::newStream();
    OdGsFilerPtr pWriter = Streams::rawWriterOn(pStream);
    // Section 5 is not the helper's own. The head is rewound and the device is given the stream,
    // which its load counter confirms.
    pWriter->writeSectionBegin(5);
    pWriter->writeInt32D(3);
    pWriter->writeSectionEnd();
    OdGsFilerPtr pReader = Streams::rawReaderOn(pStream);
    EXPECT_TRUE(helper->loadDeviceState(pReader));
    EXPECT_EQ(device->stateLoads, 1);
}

TEST_F(ModelHelperTest, SupportOfLayoutStateIsTheDevices)
{
    EXPECT_FALSE(helper->supportLayoutState());
    // The helper has no answer of its own; it changes along with the device's.
    device->bKeepsState = true;
    EXPECT_TRUE(helper->supportLayoutState());
}

TEST_F(ModelHelperTest, TheDatabaseGoingAwayDetachesTheHelper)
{
    OdGiContextForDbDatabasePtr otherContext = OdGiContextForDbDatabase::createObject();
    otherContext->setDatabase(pOtherDb, true);
    otherContext->setCacheModelWanted(true);
    HelperTestDevicePtr otherDevice = OdRxObjectImpl<HelperTestDevice>::createObject();
    otherDevice->setUserGiContext(otherContext.get());
    // The helper merely stores this id, so any id of the other database that is not null will do
    // as a layout.
    const OdDbObjectId otherLayout = pOtherDb->getModelSpaceId();
    OdGsModelLayoutHelperImplPtr orphan = newHelper(otherDevice, &otherLayout);
    ASSERT_NE(orphan->gsModel(), nullptr);
    // Letting go of the database destroys it, and its notice must make the helper drop device,
    // layout, model and database pointer.
    pOtherDb.release();
    EXPECT_TRUE(orphan->layoutId().isNull());
    EXPECT_EQ(orphan->gsModel(), nullptr);
    EXPECT_TRUE(orphan->underlyingDevice().isNull());
    EXPECT_EQ(orphan->helperInt().database(), nullptr);
    // Detaching does not release the helper itself: the test's reference is still the only one.
    EXPECT_EQ(orphan->refCount(), 1);
    // Without a device, operations that pass through to it throw instead of answering with empty
    // values.
    EXPECT_EQ(odErrorCodeOf([&] { orphan->numViews(); }), eNullPtr);
}

TEST_F(ModelHelperTest, DatabaseChangesReachTheSharedModel)
{
    context->setCacheModelWanted(true);
    OdSmartPtr<NoticeDevice> noticeDevice = OdRxObjectImpl<NoticeDevice>::createObject();
    noticeDevice->setUserGiContext(context.get());
    OdGsModelLayoutHelperImplPtr watching = newHelper(noticeDevice);
    auto* pModel = static_cast<NoticeModel*>(watching->gsModel());
    ASSERT_NE(pModel, nullptr);
    const OdDbObjectId entityId = addEntity();
    eraseKept(entityId);
    // The object is opened although it is erased, which the true allows, and erase(false) then
    // brings it back.
    ASSERT_EQ(OdDbObjectPtr(entityId.safeOpenObject(OdDb::kForWrite, true))->erase(false), eOk);
    std::vector<std::string> seen;
    for (const auto& notice : pModel->notices)
        seen.push_back(notice.what + (notice.mode == OdGsModel::kBroughtBack ? " back" : ""));
    // A notice that is missing gives the position past the end. The chain of comparisons therefore
    // proves that all three arrived and in which order, while other notices may lie between them.
    const auto at = [&](const char* what) { return std::find(seen.begin(), seen.end(), what) - seen.begin(); };
    ASSERT_LT(at("added"), std::ptrdiff_t(seen.size()));
    EXPECT_LT(at("added"), at("erased"));
    EXPECT_LT(at("erased"), at("added back"));
    EXPECT_LT(at("added back"), std::ptrdiff_t(seen.size()));
}

TEST_F(ModelHelperTest, WithoutAModelChangesInvalidateTheDevice)
{
    // The fixture's helper has no model, so a change in the database can show only as the device
    // losing its valid state.
    device->setValid(true);
    addEntity();
    EXPECT_FALSE(device->isValid());
}

TEST_F(ModelHelperTest, UpdateWithoutAContextUpdatesTheDeviceOnly)
{
    pDb->setLineweightDisplay(true);
    // The context is removed after attaching, so the helper still has its database, and the
    // missing context alone must keep the lineweights untouched.
    device->setUserGiContext(nullptr);
    update();
    EXPECT_EQ(device->updates, 1);
    EXPECT_TRUE(firstView->tables.empty());
}

TEST_F(ModelHelperTest, DevicesOperationsPassThrough)
{
    EXPECT_EQ(helper->underlyingDevice().get(), device.get());
    EXPECT_FALSE(helper->isModelCompatible(nullptr));
    EXPECT_TRUE(helper->setBackgroundColor(0x123456));
    EXPECT_EQ(device->getBackgroundColor(), 0x123456u);
    EXPECT_EQ(helper->getBackgroundColor(), 0x123456u);
    // Making a view through the helper does not add it, so the count stays at two until
    // insertView().
    const OdGsViewPtr pCreated = viewOf(helper, secondId);
    EXPECT_EQ(helper->numViews(), 2);
    helper->insertView(0, pCreated);
    EXPECT_EQ(helper->viewAt(0), pCreated.get());
    // The inserted view is linked as well. Two views now show the second record, and the viewport
    // points to the one linked last.
    EXPECT_EQ(helper->linkReactors().size(), 3u);
    EXPECT_EQ(linkedView(secondId), pCreated.get());
    EXPECT_EQ(helper->rxClass(), OdGsModelLayoutHelper::desc());
    EXPECT_EQ(helper->queryExtension(OdGsLayoutHelper::desc()).get(), helper.get());
}

TEST_F(ModelHelperTest, AttachingToAContextOfAnotherClassIsRefused)
{
    OdStaticRxObject<TestOpeningContext> foreign;
    HelperTestDevicePtr foreignDevice = OdRxObjectImpl<HelperTestDevice>::createObject();
    foreignDevice->setUserGiContext(&foreign);
    OdGsModelLayoutHelperImplPtr refused = OdGsModelLayoutHelperImpl::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { refused->helperInt().attach(foreignDevice, layoutId); }), eNotThatKindOfClass);

    HelperTestDevicePtr bareDevice = OdRxObjectImpl<HelperTestDevice>::createObject();
    // A device with no context at all gives the same error as one with a context of another class.
    EXPECT_EQ(odErrorCodeOf([&] { refused->helperInt().attach(bareDevice, layoutId); }), eNotThatKindOfClass);
    // After both refusals the helper must not have kept either device.
    EXPECT_EQ(refused->underlyingDevice().get(), nullptr);
}

}  // namespace
