/*
 * Tests a paper layout helper over a fake device that counts its updates and state loads. The
 * fixture builds a paper layout whose sheet runs from (0, 0) to (100, 100) and maps it onto a
 * device of the same size with y reversed, so sheet point (x, y) lands at (x, 100 - y), and the
 * expected rectangles follow from that. Tests add viewport entities to the sheet, let the helper
 * make views for them, then compare the device's views with the helper's records, which must stay
 * in step index by index. View 0 is the overall view set up by the fixture.
 */
#include "present/OdGsPaperLayoutHelperImpl.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbViewport.h"
#include "gs/testing/IdHandleFiler.h"
#include "present/OdDbRootDrawables.h"
#include "present/testing/LayoutHelperTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// A device that lets a test look at its views while it updates.
class WatchedDevice : public HelperTestDevice {
public:
    // The hook runs after the base update but before control returns to the helper, so a test sees
    // the views as they stand between the helper's preparations and its restoring of the sheet.
    void update(OdGsDCRect* pRect) override
    {
        HelperTestDevice::update(pRect);
        // Calling an empty std::function throws, and tests that set no hook still update the
        // device.
        if (onUpdate)
            onUpdate();
    }
    std::function<void()> onUpdate;
};

// Whether the view shows the object of the id as a root drawable.
bool shows(const OdGsView* pView, const OdDbObjectId& id)
{
    // The cast is unchecked: the view has to be an OdGsViewImpl, since the list of root drawables
    // is read from the implementation class.
    const auto& entries = static_cast<const OdGsViewImpl*>(pView)->rootDrawables();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const RootDrawable& entry) { return entry.drawableId == id.stub(); });
}

OdGsDCRectDouble rectOf(const OdGsView* pView)
{
    OdGsDCRectDouble rect;
    pView->getViewport(rect);
    return rect;
}

// A paper layout on the database's paper-space block with its overall
// viewport (a 100 x 100 sheet centred on (50, 50)), and a paper helper over a
// watched device holding the overall view as the layout view set-up makes it,
// the sheet shown in it, drawn onto a 100 x 100 device with y pointing down.
class PaperHelperTest : public LinkTest {
protected:
    // Sets up the layout, then the device and helper, then the overall view as view 0. The layout
    // and the paper-space block are made to refer to each other before the first viewport is
    // added.
    PaperHelperTest()
    {
        OdDbLayoutPtr pLayout = OdDbLayout::createObject();
        pDb->addNewObject(pLayout);
        pLayout->setBlockTableRecordId(pDb->getPaperSpaceId());
        layoutId = pLayout->objectId();
        OdDbBlockTableRecordPtr(pDb->getPaperSpaceId().safeOpenObject(OdDb::kForWrite))->setLayoutId(layoutId);
        // Closes the layout, because addViewport opens it again for write.
        pLayout.release();
        overallId = addViewport(OdGePoint2d(50, 50), 100, 100);

        device = OdRxObjectImpl<WatchedDevice>::createObject();
        device->setUserGiContext(context.get());
        device->pViewPE = &viewPE;
        helper = OdGsPaperLayoutHelperImpl::createObject();
        helper->helperInt().attach(device, layoutId);
        OdGsClientViewInfo info;
        context->fillClientViewInfo(overallId.stub(), info);
        // Marks the view as the overall one before it is created from this information.
        info.viewportFlags |= OdGsClientViewInfo::kOverallView;
        overall = helper->createView(&info, false);
        // The view has to be in the device before the next call, as setOverallView refuses a view
        // the device does not hold.
        helper->addView(overall);
        helper->setOverallView(overall);
        helper->setupViewportViewAt(0, overallId.safeOpenObject());
        odDbAddRootDrawable(overall, pDb->getPaperSpaceId(), nullptr);
        // Comes after the set-up from the viewport entity, which sets a camera of its own. Looking
        // straight down at (50, 50) with a 100 x 100 field onto a 100 x 100 rectangle gives one
        // device unit per sheet unit.
        overall->setView(OdGePoint3d(50, 50, 10), OdGePoint3d(50, 50, 0), OdGeVector3d::kYAxis, 100, 100, false);
        overall->setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
    }
    ~PaperHelperTest() override
    {
        // The helper goes first, while the overall view and the device are still held. Left to the
        // members' own destructors, the overall view's pointer would be dropped before the helper.
        helper.release();
        overall.release();
        device.release();
    }

    // A viewport entity on the sheet, listed in the layout, closed.
    OdDbObjectId addViewport(const OdGePoint2d& centre, double width, double height)
    {
        OdDbViewportPtr pViewport = OdDbViewport::createObject();
        // The entity joins the block before its id is used below, since an object has no id until
        // it is in a database. The temporary pointer closes the block at the end of the statement.
        OdDbBlockTableRecordPtr(pDb->getPaperSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(pViewport);
        pViewport->setCenterPoint(OdGePoint3d(centre.x, centre.y, 0.0));
        pViewport->setWidth(width);
        pViewport->setHeight(height);
        // The view height equals the height on the sheet, so one model unit is drawn as one sheet
        // unit.
        pViewport->setViewHeight(height);
        // Opens the layout for write, so a caller must not be holding it open.
        OdDbLayoutPtr(layoutId.safeOpenObject(OdDb::kForWrite))->addViewport(pViewport->objectId());
        return pViewport->objectId();
    }
    // Its corners on the sheet are (5 - 2, 5 - 1) = (3, 4) and (5 + 2, 5 + 1) = (7, 6).
    OdDbObjectId addSmallViewport() { return addViewport(OdGePoint2d(5, 5), 4, 2); }
    // n viewports on the sheet, each with its view.
    std::vector<OdDbObjectId> addViewportsWithViews(int n)
    {
        // The centres are 20 apart and the sides 10 long, so the viewports do not overlap: for n =
        // 3 they span x from 5 to 15, 25 to 35 and 45 to 55, with y from 5 to 15. When only the
        // overall view exists beforehand, ids[i] gets view i + 1.
        std::vector<OdDbObjectId> ids;
        for (int i = 0; i < n; ++i) {
            ids.push_back(addViewport(OdGePoint2d(10.0 + 20.0 * i, 10), 10, 10));
            helper->addViewportView(ids.back().safeOpenObject());
        }
        return ids;
    }
    // An erased viewport opens only with bErased set, which the tests that undo an erase rely on.
    OdDbViewportPtr openViewport(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead, bool bErased = false)
    {
        return OdDbViewportPtr(id.safeOpenObject(mode, bErased));
    }
    OdDbLayoutPtr openLayout(OdDb::OpenMode mode = OdDb::kForRead)
    {
        return OdDbLayoutPtr(layoutId.safeOpenObject(mode));
    }
    std::vector<bool> visibility() const
    {
        // Reads the device rather than the helper, in view order, so the overall view comes first
        // and an active model view would be listed too.
        std::vector<bool> shown;
        for (OdInt32 i = 0; i < device->numViews(); ++i)
            shown.push_back(device->viewAt(i)->isVisible());
        return shown;
    }
    OdDbObjectId addLayer(const OdChar* name, bool bFrozen)
    {
        OdDbLayerTableRecordPtr pLayer = addRecord<OdDbLayerTableRecord>(pDb->getLayerTableId(), name);
        pLayer->setIsFrozen(bFrozen);
        return pLayer->objectId();
    }

    OdDbObjectId layoutId;
    OdDbObjectId overallId;
    OdSmartPtr<WatchedDevice> device;
    OdGsPaperLayoutHelperImplPtr helper;
    OdGsViewPtr overall;
};

// ---- Active viewports

struct LimitCase {
    const char* name;
    std::vector<bool> on;       // the viewports after the overall one
    std::vector<bool> visible;  // every view, the overall one first
};

// With a limit of 2 the overall view takes one place and leaves one. If all three viewports are
// on, the first gets it; if the first is off it uses no place, so the second is shown and the
// third hidden.
TEST_F(PaperHelperTest, TheLimitOfActiveViewportsCountsTheOverallViewAndSkipsOffViewports)
{
    const LimitCase cases[] = {
        {"three on", {true, true, true}, {true, true, false, false}},
        {"off, on, on", {false, true, true}, {true, false, true, false}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes out the views of the previous case from the back, because erasing a view moves the
        // later ones down. In the first case there is nothing at these indices yet.
        helper->eraseView(OdInt32(3));
        helper->eraseView(OdInt32(2));
        helper->eraseView(OdInt32(1));
        const std::vector<OdDbObjectId> ids = addViewportsWithViews(3);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (!c.on[i])
                openViewport(ids[i], OdDb::kForWrite)->setOff();
        }
        pDb->setMaxActiveViewports(2);
        // Forced because the second case sets the same limit as the first, and an unforced call
        // would return false without looking at the new views.
        EXPECT_TRUE(helper->applyMaxActiveViewports(true));
        EXPECT_EQ(visibility(), c.visible);
        EXPECT_EQ(helper->maxActiveViewports(), 2);
        // The same limit again changes nothing unless forced.
        EXPECT_FALSE(helper->applyMaxActiveViewports(false));
    }
}

// The viewport covers 5 to 15 in both directions on the sheet, which is x from 5 to 15 and y from
// 85 to 95 on the device. So (10, 90) is inside it and (90, 10) is not, yet the call returns true
// for both.
TEST_F(PaperHelperTest, AtAPointOutsideEveryViewportTheOverallViewBecomesActive)
{
    addViewportsWithViews(1);
    // Places the viewport's view on the device from its record; the hit test works in device
    // coordinates.
    helper->onSize(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
    // The view just added is already the active one, so the first call below has to change it.
    ASSERT_EQ(helper->activeView().get(), helper->viewAt(1));
    EXPECT_TRUE(helper->setActiveViewportAtPoint(OdGePoint2d(90, 10)));
    EXPECT_EQ(helper->activeView().get(), overall.get());
    EXPECT_TRUE(helper->setActiveViewportAtPoint(OdGePoint2d(10, 90)));
    EXPECT_EQ(helper->activeView().get(), helper->viewAt(1));
}

// One sync both makes the missing view and moves the active view to it. A repeat finds nothing to
// do and returns false, and a null layout returns false even when reported as modified.
TEST_F(PaperHelperTest, SyncTakesUpNewViewportsAndFollowsTheActiveOne)
{
    helper->linkViews();
    EXPECT_EQ(helper->activeViewportId(), overallId);
    const OdDbObjectId added = addViewport(OdGePoint2d(20, 20), 10, 10);
    // A viewport without area gets no view.
    addViewport(OdGePoint2d(60, 60), 10, 1e-12);
    // The temporary pointer closes the layout after the change, so the next line can open it for
    // read.
    openLayout(OdDb::kForWrite)->setActiveViewportId(added);
    EXPECT_TRUE(helper->syncWithLayout(openLayout(), false));
    ASSERT_EQ(helper->numViews(), 2);
    EXPECT_EQ(linkedView(added), helper->viewAt(1));
    EXPECT_EQ(helper->activeViewportId(), added);
    EXPECT_EQ(helper->activeView().get(), helper->viewAt(1));
    EXPECT_FALSE(helper->syncWithLayout(openLayout(), false));
    EXPECT_FALSE(helper->syncWithLayout(nullptr, true));
}

// ---- Placing and clipping

TEST_F(PaperHelperTest, AViewRecordsItsViewportsCornersOnTheSheet)
{
    // The record keeps sheet units, while the view's rectangle is in device units and is derived
    // from the record on onSize.
    helper->addViewportView(addSmallViewport().safeOpenObject());
    ASSERT_EQ(helper->numViewRecords(), 2);
    EXPECT_EQ(helper->viewRecord(1).lowerLeft, OdGePoint2d(3, 4));
    EXPECT_EQ(helper->viewRecord(1).upperRight, OdGePoint2d(7, 6));
    helper->onSize(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
    const OdGsDCRectDouble placed = rectOf(helper->viewAt(1));
    EXPECT_NEAR(placed.m_min.x, 3.0, 1e-9);
    // Device y runs downwards: the lower edge at sheet y = 4 becomes 100 - 4 = 96 and the upper
    // edge at 6 becomes 94. m_min is therefore the lower left corner, not the smallest y.
    EXPECT_NEAR(placed.m_min.y, 96.0, 1e-9);
    EXPECT_NEAR(placed.m_max.x, 7.0, 1e-9);
    EXPECT_NEAR(placed.m_max.y, 94.0, 1e-9);
}

TEST_F(PaperHelperTest, OnSizeWithOnlyTheOverallViewChangesNothing)
{
    const OdGsDCRectDouble before = rectOf(overall);
    // A copy, not a reference, so the comparison below is with the values from before the resize.
    const OdGsPaperLayoutHelperImpl::ViewRecord record = helper->viewRecord(0);
    helper->onSize(OdGsDCRectDouble{OdGePoint2d(0, 300), OdGePoint2d(300, 0)});
    const OdGsDCRectDouble after = rectOf(overall);
    EXPECT_EQ(after.m_min, before.m_min);
    EXPECT_EQ(after.m_max, before.m_max);
    EXPECT_EQ(helper->viewRecord(0).lowerLeft, record.lowerLeft);
    EXPECT_EQ(helper->viewRecord(0).upperRight, record.upperRight);
    EXPECT_EQ(helper->numViewRecords(), 1);
}

// The first four flags describe the case; bPending is the expected result, a clip entity waiting
// to be turned into loops.
struct ClipCase {
    const char* name;
    bool bClipped;
    bool bViewportLayerFrozenInOverall;
    bool bClipLayerFrozen;
    bool bClipLayerFrozenInOverall;
    bool bPending;
};

// A clip is dropped when the viewport's own layer is frozen in the overall viewport or the clip
// entity's layer is frozen altogether. Freezing the clip entity's layer in the overall viewport
// alone does not drop it.
TEST_F(PaperHelperTest, ClipEntitiesOnHiddenLayersGiveNoClip)
{
    const ClipCase cases[] = {
        {"not clipped", false, false, false, false, false},
        {"clipped", true, false, false, false, true},
        {"viewport's layer frozen in the overall viewport", true, true, false, false, false},
        {"clip entity on a frozen layer", true, false, true, false, false},
        {"clip entity's layer frozen only in the overall viewport", true, false, false, true, true},
    };
    const OdDbObjectId viewportLayer = addLayer(u"Viewports", false);
    const OdDbObjectId frozenLayer = addLayer(u"Frozen", true);
    const OdDbObjectId clipLayer = addLayer(u"Clips", false);
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        OdDbObjectIdArray frozenInOverall;
        if (c.bViewportLayerFrozenInOverall)
            frozenInOverall.append(viewportLayer);
        if (c.bClipLayerFrozenInOverall)
            frozenInOverall.append(clipLayer);
        OdDbViewportPtr pOverall = openViewport(overallId, OdDb::kForWrite);
        // Undoes the freezing left by the previous case, so that each row of the table stands
        // alone.
        pOverall->thawAllLayers();
        pOverall->freezeLayers(frozenInOverall);
        // Closes the overall viewport so the helper can open it to look up its frozen layers.
        pOverall.release();

        const OdDbObjectId clipId = addEntity();
        OdDbEntityPtr(clipId.safeOpenObject(OdDb::kForWrite))->setLayer(c.bClipLayerFrozen ? frozenLayer : clipLayer);
        OdDbViewportPtr pViewport = openViewport(addSmallViewport(), OdDb::kForWrite);
        pViewport->setLayer(viewportLayer);
        // The entity is set in the unclipped case too, so there the switch alone decides that no
        // clip is recorded.
        pViewport->setNonRectClipEntityId(clipId);
        if (c.bClipped)
            pViewport->setNonRectClipOn();
        const OdGsViewPtr pView = helper->addViewportView(pViewport);
        // addViewportView appends, so the new viewport's record is the last one.
        const OdGsPaperLayoutHelperImpl::ViewRecord& record = helper->viewRecord(helper->numViews() - 1);
        EXPECT_EQ(record.clipPending, c.bPending);
        EXPECT_EQ(record.clipEntityId, c.bPending ? clipId : OdDbObjectId());
        // Zero even for a pending clip: the loops are made by the next update, and none is run
        // here.
        EXPECT_EQ(record.loopCount, 0);
    }
}

// The field is 8 wide and the viewport 4 wide on the sheet, so the multiplier becomes 8 / 4 = 2
// once the layout's flag is set. Without the flag it stays 1, as it does for the overall view in
// both cases.
TEST_F(PaperHelperTest, LinetypeScalingScalesAViewByItsFieldOverItsSheetWidth)
{
    const OdGsViewPtr pView = helper->addViewportView(addSmallViewport().safeOpenObject());
    pView->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 8, 4, false);
    helper->update();
    EXPECT_EQ(pView->alternateScaleMultiplier(), 1.0);
    openLayout(OdDb::kForWrite)->layoutImpl()->m_layoutFlags |= OdDbLayoutImpl::kPaperLinetypeScaling;
    helper->update();
    EXPECT_DOUBLE_EQ(pView->alternateScaleMultiplier(), 8.0 / 4.0);
    EXPECT_EQ(overall->alternateScaleMultiplier(), 1.0);
    const OdGsDCRectDouble placed = rectOf(pView);
    EXPECT_NEAR(placed.m_min.x, 3.0, 1e-9);
    EXPECT_NEAR(placed.m_max.y, 94.0, 1e-9);
}

// ---- The sheet and the active model view

TEST_F(PaperHelperTest, ViewportsFirstMovesTheSheetOutOfTheOverallViewWhileTheDeviceUpdates)
{
    helper->addViewportView(addSmallViewport().safeOpenObject());
    openLayout(OdDb::kForWrite)->layoutImpl()->m_plotLayoutFlags |= OdDbPlotSettingsImpl::kDrawViewportsFirst;
    const OdDbObjectId sheetId = pDb->getPaperSpaceId();
    // Both values start out different from what is expected, so the checks fail if the hook never
    // runs.
    bool bSheetInOverall = true;
    OdInt32 viewsWhileUpdating = 0;
    device->onUpdate = [&] {
        bSheetInOverall = shows(overall, sheetId);
        viewsWhileUpdating = device->numViews();
    };
    ASSERT_TRUE(shows(overall, sheetId));
    helper->update();
    OdGsView* pModelView = helper->activeModelView();
    ASSERT_NE(pModelView, nullptr);
    EXPECT_FALSE(bSheetInOverall);
    // The overall view, the small viewport's view and the active model view, which was added
    // before the device updated and has a record like the others.
    EXPECT_EQ(viewsWhileUpdating, 3);
    EXPECT_EQ(helper->viewAt(2), pModelView);
    EXPECT_EQ(helper->numViewRecords(), 3);
    // The sheet is back in the overall view once the update returns, though it was missing from it
    // while the device was updating.
    EXPECT_TRUE(shows(overall, sheetId));
    EXPECT_TRUE(shows(pModelView, sheetId));
    EXPECT_TRUE(helper->viewportsFirst());
    // The overall viewport is now linked to the active model view instead of the overall view.
    EXPECT_EQ(linkedView(overallId), pModelView);
    OdGsClientViewInfo info;
    pModelView->clientViewInfo(info);
    EXPECT_EQ(info.viewportObjectId, overallId.stub());
    EXPECT_EQ(info.viewportFlags & 0xE, 0xEu);

    // A second update keeps the one model view.
    helper->update();
    EXPECT_EQ(helper->numViews(), 3);
    EXPECT_EQ(helper->activeModelView(), pModelView);
    EXPECT_TRUE(shows(overall, sheetId));
}

// The view gets a rectangle that placing would change, so finding it untouched shows that the
// helper skipped its own work. The device's counter still rises with each call.
TEST_F(PaperHelperTest, UpdateWithoutALayoutOrAContextUpdatesTheDeviceOnly)
{
    const OdGsViewPtr pView = helper->addViewportView(addSmallViewport().safeOpenObject());
    const OdGsDCRectDouble unplaced{OdGePoint2d(0, 1), OdGePoint2d(1, 0)};
    pView->setViewport(unplaced);
    device->setUserGiContext(nullptr);
    helper->update();
    EXPECT_EQ(device->updates, 1);
    EXPECT_EQ(rectOf(pView).m_min, unplaced.m_min);
    // The context is put back so that only the missing layout can cause the second early exit.
    device->setUserGiContext(context.get());
    helper->helperInt().setLayoutId(OdDbObjectId());
    helper->update();
    EXPECT_EQ(device->updates, 2);
    EXPECT_EQ(rectOf(pView).m_max, unplaced.m_max);
    EXPECT_EQ(helper->activeModelView(), nullptr);
}

// ---- Saved state

TEST_F(PaperHelperTest, TheDeviceStateRoundTrips)
{
    // The saved values differ from those of a new helper (null active viewport, limit 0, overall
    // index 0), so a load that restored nothing would be noticed.
    const OdDbObjectId viewportId = addViewportsWithViews(1).front();
    openLayout(OdDb::kForWrite)->setActiveViewportId(viewportId);
    pDb->setMaxActiveViewports(3);
    // linkViews copies the active viewport and the limit into the helper, which is where saving
    // takes them from, so both are set beforehand.
    helper->linkViews();
    helper->setOverallView(helper->viewAt(1));
    OdStreamBufPtr pStream = OdMemoryStreamImpl<OdStreamBuf>::createObject();
    ASSERT_TRUE(helper->saveDeviceState(IdHandleFiler::on(pStream, true)));

    OdSmartPtr<WatchedDevice> other = OdRxObjectImpl<WatchedDevice>::createObject();
    other->setUserGiContext(context.get());
    OdGsPaperLayoutHelperImplPtr restored = OdGsPaperLayoutHelperImpl::createObject();
    restored->helperInt().attach(other, layoutId);
    ASSERT_TRUE(restored->loadDeviceState(IdHandleFiler::on(pStream, false)));
    EXPECT_EQ(restored->activeViewportId(), viewportId);
    EXPECT_EQ(restored->maxActiveViewports(), 3);
    EXPECT_EQ(restored->overallViewIndex(), 1);
    EXPECT_EQ(restored->helperInt().activeViewIndex(), helper->helperInt().activeViewIndex());
    // The wrapped device read its own state once, after the helper's section.
    EXPECT_EQ(other->stateLoads, 1);
}

// The section is read whole before anything is applied, so a cut at any of these places leaves the
// helper as new. One helper serves all cuts, which means a value leaking from one failed load
// would also show up in the later rounds.
TEST_F(PaperHelperTest, AStateCutShortLoadsNothing)
{
    // The version-100 header: section 0 with its size, magic, version and end marker.
    constexpr std::size_t kHeaderBytes = 20;
    helper->setOverallView(helper->viewAt(0));
    pDb->setMaxActiveViewports(5);
    helper->linkViews();
    OdStreamBufPtr pStream = OdMemoryStreamImpl<OdStreamBuf>::createObject();
    ASSERT_TRUE(helper->saveDeviceState(IdHandleFiler::on(pStream, true)));
    std::vector<OdUInt8> bytes(std::size_t(pStream->length()));
    // Writing left the stream at its end; the copy has to start from the first byte.
    pStream->rewind();
    pStream->getBytes(bytes.data(), OdUInt32(bytes.size()));
    OdGsPaperLayoutHelperImplPtr fresh = OdGsPaperLayoutHelperImpl::createObject();
    fresh->helperInt().attach(device, layoutId);
    // Every cut after the section's id and before its end marker.
    for (std::size_t cut = kHeaderBytes + 4; cut + 4 < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        OdStreamBufPtr pShort = OdMemoryStreamImpl<OdStreamBuf>::createObject();
        pShort->putBytes(bytes.data(), OdUInt32(cut));
        OdGsFilerPtr pReader = IdHandleFiler::on(pShort, false);
        ASSERT_TRUE(pReader);
        EXPECT_FALSE(fresh->loadDeviceState(pReader));
        EXPECT_EQ(fresh->maxActiveViewports(), 0);
        EXPECT_TRUE(fresh->activeViewportId().isNull());
        EXPECT_EQ(fresh->overallViewIndex(), 0);
    }
    // After a failed section the wrapped device is not asked to load its state at all.
    EXPECT_EQ(device->stateLoads, 0);
}

// ---- Bad input

TEST_F(PaperHelperTest, ViewsNotInTheDeviceAndRecordsPastTheEndAreRefused)
{
    // createView only makes the view; it is not in the device until added.
    const OdGsViewPtr stranger = device->createView(nullptr, false);
    const OdDbObjectId viewportId = addSmallViewport();
    EXPECT_EQ(odErrorCodeOf([&] { helper->setOverallView(stranger); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { helper->setupViewportView(stranger, viewportId.safeOpenObject()); }),
              eInvalidInput);
    EXPECT_EQ(helper->overallView().get(), overall.get());
    // Indices run from 0 to the count minus 1, so the count itself is the first one refused.
    EXPECT_EQ(odErrorCodeOf([&] { helper->viewRecord(helper->numViewRecords()); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { helper->viewRecord(-1); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { helper->setupViewportViewAt(0, layoutId.safeOpenObject()); }),
              eNotThatKindOfClass);
    // Erasing an unknown view reports false, whereas the set-up calls above throw for it.
    EXPECT_FALSE(helper->eraseView(stranger));
    EXPECT_EQ(helper->numViews(), 1);
}

TEST_F(PaperHelperTest, AnIndexPastTheRecordsIsRefusedBeforeTheDeviceChanges)
{
    // A view the device holds without a record of the helper's.
    device->addView(device->createView(nullptr, false));
    // The device now has 2 views and the helper 1 record. Index 2 would be a valid end position
    // for the device but lies past the records, so the helper has to check its own count before
    // passing the call on.
    ASSERT_EQ(device->numViews(), helper->numViewRecords() + 1);
    const OdGsViewPtr pView = device->createView(nullptr, false);
    const OdInt32 pastTheRecords = helper->numViewRecords() + 1;
    EXPECT_EQ(odErrorCodeOf([&] { helper->insertView(pastTheRecords, pView); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { helper->insertView(-1, pView); }), eInvalidIndex);
    EXPECT_EQ(device->numViews(), helper->numViewRecords() + 1);
}

// ---- Link reactors with the helper

TEST_F(PaperHelperTest, ErasingAViewportTakesItsViewOutAndUndoingPutsTheSameViewBack)
{
    const std::vector<OdDbObjectId> ids = addViewportsWithViews(3);
    pDb->setMaxActiveViewports(2);
    helper->linkViews();
    helper->applyMaxActiveViewports(true);
    ASSERT_EQ(visibility(), (std::vector<bool>{true, true, false, false}));
    // Holding a reference keeps the view alive after it leaves the device, so the later pointer
    // comparison really proves that the same view came back.
    const OdGsViewPtr pFirst(helper->viewAt(1));

    eraseKept(ids[0]);
    EXPECT_EQ(helper->numViews(), 3);
    EXPECT_EQ(helper->numViewRecords(), 3);
    // The place it left goes to the next viewport.
    EXPECT_EQ(visibility(), (std::vector<bool>{true, true, false}));

    ASSERT_EQ(openViewport(ids[0], OdDb::kForWrite, true)->erase(false), eOk);
    ASSERT_EQ(helper->numViews(), 4);
    // The view returns to its old index and pushes the others back, and its record returns with
    // it: lower left (10 - 5, 10 - 5) = (5, 5).
    EXPECT_EQ(helper->viewAt(1), pFirst.get());
    EXPECT_EQ(helper->numViewRecords(), 4);
    EXPECT_EQ(helper->viewRecord(1).lowerLeft, OdGePoint2d(5, 5));
    // The limit is applied again without a call from the test: the restored viewport takes the one
    // free place and the next is hidden once more.
    EXPECT_EQ(visibility(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(linkedView(ids[0]), pFirst.get());
}

TEST_F(PaperHelperTest, AViewWhosePlaceIsGoneIsAppendedWhenBroughtBack)
{
    const std::vector<OdDbObjectId> ids = addViewportsWithViews(3);
    helper->linkViews();
    const OdGsViewPtr pLast(helper->viewAt(3));
    eraseKept(ids[2]);
    // With the view at index 1 gone as well, two views remain, and the erased viewport's old index
    // 3 is past the end. The view is then appended at index 2 instead.
    helper->eraseView(helper->viewAt(1));
    ASSERT_EQ(helper->numViews(), 2);
    ASSERT_EQ(openViewport(ids[2], OdDb::kForWrite, true)->erase(false), eOk);
    ASSERT_EQ(helper->numViews(), 3);
    EXPECT_EQ(helper->viewAt(2), pLast.get());
    EXPECT_EQ(helper->numViewRecords(), 3);
}

TEST_F(PaperHelperTest, DestroyingTheHelperUnlinksEveryViewport)
{
    const std::vector<OdDbObjectId> ids = addViewportsWithViews(2);
    openLayout(OdDb::kForWrite)->layoutImpl()->m_plotLayoutFlags |= OdDbPlotSettingsImpl::kDrawViewportsFirst;
    helper->linkViews();
    // The update creates the active model view and links the overall viewport to it, so the
    // helper's end has to clear that link along with those of the ordinary viewport views.
    helper->update();
    ASSERT_NE(helper->activeModelView(), nullptr);
    // Drops the only reference held to the helper, so it is destroyed here while the viewports
    // live on in the database.
    helper.release();
    EXPECT_EQ(linkedView(overallId), nullptr);
    EXPECT_EQ(linkedView(ids[0]), nullptr);
    EXPECT_EQ(linkedView(ids[1]), nullptr);
}

}  // namespace
