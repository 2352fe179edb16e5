/*
 * Checks the viewport extension on viewports of a test database: settings are written through the
 * extension or the entity and read back, often from the other side. A test takes the extension
 * object once and passes the viewport with each call, so later changes to the entity must show up
 * in the answers. Two viewports recur, the sheet's own, which is number 1, and a model viewport;
 * view setting, UCS and settings object follow different rules for the two. Some tests reach into
 * the implementation object to look at status bits or to plant a value directly.
 */
#include "present/OdDbAbstractViewportDataForDbViewport.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "present/testing/ViewportDataTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

// The order of the two members matters: they are initialised as declared, and the viewport added
// first is the one that gets number 1 and is treated as the sheet's own. Swapping them would
// exchange the roles in the tests below.
class ViewportEntityData : public ViewportDataTest {
protected:
    // The sheet's own viewport first, then a model viewport of paper 4 x 2.
    OdDbViewportPtr pSheetViewport = addViewport(OdGePoint3d(), 12.0, 9.0);
    OdDbViewportPtr pViewport = addViewport(OdGePoint3d(5.0, 5.0, 0.0), 4.0, 2.0);
};

TEST_F(ViewportEntityData, IsTheExtensionOfViewportsUnderBothInterfaces)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pViewport);
    EXPECT_EQ(pData->rxClass(), OdDbAbstractViewportDataForDbViewport::desc());
    EXPECT_EQ(OdAbstractViewPE::query(pViewport).get(), pData.get());
    EXPECT_EQ(pData->refCount(), 1);
    EXPECT_EQ(pData->queryExtension(OdAbstractViewPE::desc()).get(), pData.get());
}

TEST_F(ViewportEntityData, ReadsTheStoredViewAsACamera)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pViewport);
    pViewport->setViewDirection(OdGeVector3d(0.0, 0.0, 0.0));
    EXPECT_EQ(pData->direction(pViewport), OdGeVector3d::kZAxis);  // no direction reads as +Z
    pViewport->setViewTarget(OdGePoint3d(1.0, 2.0, 3.0));
    EXPECT_EQ(pData->target(pViewport), OdGePoint3d(1.0, 2.0, 3.0));

    // A centre offset moves the target along the view's x axis and up vector.
    pViewport->setViewCenter(OdGePoint2d(10.0, 20.0));
    // The direction is +Z and the up vector +Y here, so the view's x axis is +X: (1, 2, 3) plus 10
    // along X and 20 along Y gives (11, 22, 3).
    EXPECT_TRUE(pData->target(pViewport).isEqualTo(OdGePoint3d(11.0, 22.0, 3.0)));

    // A quarter twist turns the up vector to +X (minus the twist about the direction).
    pViewport->setTwistAngle(M_PI / 2.0);
    // Turning +Y by minus 90 degrees about +Z gives +X. The comparison uses a tolerance because
    // the sine and cosine of M_PI / 2 are not exact in doubles.
    EXPECT_TRUE(pData->upVector(pViewport).isEqualTo(OdGeVector3d::kXAxis));

    pViewport->setViewHeight(3.0);
    // The width is not stored but follows from the view height and the paper's proportions: 3 * 4
    // / 2 = 6.
    EXPECT_DOUBLE_EQ(pData->fieldWidth(pViewport), 6.0);  // paper 4 x 2
    EXPECT_DOUBLE_EQ(pData->fieldHeight(pViewport), 3.0);
    // Written straight into the field to get a paper height that is almost zero. Dividing by it
    // would give a width near 1.2e12; the extension answers exactly 0 instead.
    pViewport->viewportImpl()->m_height = 1e-11;
    EXPECT_EQ(pData->fieldWidth(pViewport), 0.0);
}

TEST_F(ViewportEntityData, SetViewRoundTripsTheCamera)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pViewport);
    // Direction and up vector are perpendicular (-1 - 1 + 2 = 0), so the up vector can come back
    // unchanged from the stored direction and twist.
    const OdGeVector3d direction = OdGeVector3d(1.0, -1.0, 1.0).normal();
    const OdGeVector3d up = OdGeVector3d(-1.0, 1.0, 2.0).normal();
    // The field 4 x 2 has the paper's proportions, so the height is stored as given. The offset is
    // read back on its own and must not move the target, which stays at (7, 8, 9).
    pData->setView(pViewport, OdGePoint3d(7.0, 8.0, 9.0), direction, up, 4.0, 2.0, true, OdGePoint2d(0.5, -1.5));
    EXPECT_TRUE(pData->target(pViewport).isEqualTo(OdGePoint3d(7.0, 8.0, 9.0)));
    EXPECT_TRUE(pData->direction(pViewport).isEqualTo(direction));
    EXPECT_TRUE(pData->upVector(pViewport).isEqualTo(up));
    EXPECT_EQ(pData->viewOffset2d(pViewport), OdGePoint2d(0.5, -1.5));
    EXPECT_TRUE(pData->isPerspective(pViewport));
    EXPECT_DOUBLE_EQ(pData->fieldHeight(pViewport), 2.0);
}

TEST_F(ViewportEntityData, AViewportKeepsItsPaperProportions)
{
    // Paper 4 x 2: a field wider than that grows the view height.
    struct Case {
        const char* name;
        double width, height, wantViewHeight;
    };
    const Case cases[] = {
        {"wider than the paper", 10.0, 2.0, 5.0},
        {"narrower than the paper", 2.0, 2.0, 2.0},
        {"height missing", 10.0, 0.0, 5.0},
    };
    const OdDbAbstractViewportDataPtr pData = dataOf(pViewport);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pData->setView(pViewport, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, c.width, c.height, false,
                       OdGePoint2d());
        EXPECT_DOUBLE_EQ(pViewport->viewHeight(), c.wantViewHeight);
        EXPECT_DOUBLE_EQ(pViewport->width(), 4.0);  // the paper stays
    }
    // A view height below 1e-50 is refused and changes nothing.
    EXPECT_EQ(odErrorCodeOf([&] {
                  pData->setView(pViewport, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 1e-60, 1e-60,
                                 false, OdGePoint2d());
              }),
              eInvalidInput);
    // The 5 was left by the last case of the table, so this expectation depends on the order of
    // the cases.
    EXPECT_DOUBLE_EQ(pViewport->viewHeight(), 5.0);
}

TEST_F(ViewportEntityData, TheSheetViewportLooksAtTheOriginAndTakesThePaperSize)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pSheetViewport);
    ASSERT_EQ(pSheetViewport->number(), 1);
    // Moves the paper centre away from the origin first, so that the reset to (0, 0, 0) checked
    // below can be seen.
    pSheetViewport->setCenterPoint(OdGePoint3d(6.0, 4.5, 0.0));
    pData->setView(pSheetViewport, OdGePoint3d(3.0, 4.0, 0.0), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 20.0, 10.0,
                   false, OdGePoint2d());
    // The given target (3, 4, 0) ends up in the view centre while the stored target stays at the
    // origin.
    EXPECT_EQ(pSheetViewport->viewTarget(), OdGePoint3d(0.0, 0.0, 0.0));
    EXPECT_TRUE(pSheetViewport->viewCenter().isEqualTo(OdGePoint2d(3.0, 4.0)));
    EXPECT_EQ(pSheetViewport->centerPoint(), OdGePoint3d(0.0, 0.0, 0.0));
    // The paper takes the size of the field, so no proportion correction applies. Had the old 12 x
    // 9 paper been kept, a width of 20 would have needed a view height of 15.
    EXPECT_DOUBLE_EQ(pSheetViewport->viewHeight(), 10.0);
    EXPECT_DOUBLE_EQ(pSheetViewport->width(), 20.0);
    EXPECT_DOUBLE_EQ(pSheetViewport->height(), 10.0);
}

TEST_F(ViewportEntityData, SwitchesAndSettingsAreTheEntitysBits)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pViewport);
    // Switch C is on while status bit 0x10 is clear.
    EXPECT_TRUE(pData->viewSwitchC(pViewport));
    pData->setViewSwitchC(pViewport, false);
    EXPECT_NE(pViewport->viewportImpl()->m_status & 0x10, 0u);
    EXPECT_FALSE(pData->viewSwitchC(pViewport));

    // The bits 0x40000 and 0x100000 have inverted sense: passing false raises them. The bits
    // 0x80000 and 0x200 are raised by true.
    pData->setGridBoundToLimits(pViewport, false);
    EXPECT_NE(pViewport->viewportImpl()->m_status & 0x40000, 0u);
    pData->setGridSubdivisionRestricted(pViewport, false);
    EXPECT_NE(pViewport->viewportImpl()->m_status & 0x100000, 0u);
    pData->setGridAdaptive(pViewport, true);
    EXPECT_NE(pViewport->viewportImpl()->m_status & 0x80000, 0u);
    pData->setGridOn(pViewport, true);
    EXPECT_NE(pViewport->viewportImpl()->m_status & 0x200, 0u);
    pData->setCircleZoomPercent(pViewport, 250);
    EXPECT_EQ(pData->circleZoomPercent(pViewport), 250);

    // A mode beyond 6 is stored as 0.
    pData->setRenderMode(pViewport, 3);
    // Mode 3 is stored first, so the 0 shows that the bad value was replaced and not merely
    // ignored.
    pData->setRenderMode(pViewport, 7);
    EXPECT_EQ(pViewport->renderMode(), 0);

    // A snap increment with a component below 1e-13 keeps the old value.
    pData->setSnapIncrement(pViewport, OdGeVector2d(2.0, 3.0));
    // The vector is refused as a whole: the valid 5.0 is dropped together with the 1e-14.
    pData->setSnapIncrement(pViewport, OdGeVector2d(1e-14, 5.0));
    EXPECT_EQ(pData->snapIncrement(pViewport), OdGeVector2d(2.0, 3.0));

    // The graphics view can be set on a viewport open for read.
    pViewport->impl()->setOpenMode(OdDb::kNotOpen);
    pViewport->impl()->setOpenMode(OdDb::kForRead);
    // No view exists at this address. The pointer may only be stored and compared, never followed,
    // and it is set back to null at the end so that the viewport does not keep it.
    OdGsView* pView = reinterpret_cast<OdGsView*>(std::uintptr_t(0x1000));
    pData->setGsView(pViewport, pView);
    EXPECT_EQ(pData->gsView(pViewport), pView);
    pData->setGsView(pViewport, nullptr);
}

OdArray<OdDbStub*> stubArray(std::initializer_list<OdDbStub*> ids)
{
    OdArray<OdDbStub*> array;
    for (OdDbStub* id : ids)
        array.append(id);
    return array;
}

// Copies the ids into a std::vector, which gtest can compare and print element by element.
std::vector<OdDbStub*> stubVector(const OdArray<OdDbStub*>& ids)
{
    return std::vector<OdDbStub*>(ids.begin(), ids.end());
}

TEST_F(ViewportEntityData, FrozenLayerListsSkipNullAndErasedIds)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pViewport);
    OdDbStub* a = addRecord<OdDbLayerTableRecord>(pDb->getLayerTableId(), u"A")->objectId();
    OdDbStub* b = addRecord<OdDbLayerTableRecord>(pDb->getLayerTableId(), u"B")->objectId();
    // The repeated a and the null must both be dropped, which leaves a and b in the order first
    // given.
    pData->setObjectIdList(pViewport, stubArray({a, b, a, nullptr}));
    // The list starts with a null entry to show that the getter keeps what the caller already has:
    // the result is null, a, b.
    OdArray<OdDbStub*> ids = stubArray({nullptr});
    pData->objectIdList(pViewport, ids);  // appended
    EXPECT_EQ(stubVector(ids), (std::vector<OdDbStub*>{nullptr, a, b}));

    pData->setObjectIdList(pViewport, stubArray({b}));
    // Needed because the getter appends; without it the old entries would stand before the new b.
    // Setting a list replaces the earlier one, so a is gone.
    ids.clear();
    pData->objectIdList(pViewport, ids);
    EXPECT_EQ(stubVector(ids), (std::vector<OdDbStub*>{b}));
}

TEST_F(ViewportEntityData, TheUcsIsTheDatabasesUnlessTheViewportKeepsItsOwn)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pViewport);
    // The flag selects paper space when true. Origins with x of 1, 2 and 9 and elevations of 4, 5
    // and 6 mark model space, paper space and the viewport's own values, so each answer shows its
    // source.
    pDb->setCurrentUcs(false, OdGePoint3d(1.0, 0.0, 0.0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    pDb->setCurrentUcs(true, OdGePoint3d(2.0, 0.0, 0.0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    pDb->setCurrentElevation(false, 4.0);
    pDb->setCurrentElevation(true, 5.0);
    pViewport->setUcs(OdGePoint3d(9.0, 9.0, 9.0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
    pViewport->setElevation(6.0);

    OdGePoint3d origin;
    OdGeVector3d x, y;
    pData->getUcs(pViewport, origin, x, y);
    EXPECT_EQ(origin, OdGePoint3d(1.0, 0.0, 0.0));  // model space
    EXPECT_EQ(x, OdGeVector3d::kYAxis);
    EXPECT_DOUBLE_EQ(pData->elevation(pViewport), 4.0);
    pData->getUcs(pSheetViewport, origin, x, y);
    EXPECT_EQ(origin, OdGePoint3d(2.0, 0.0, 0.0));  // the sheet's own viewport: paper space
    EXPECT_DOUBLE_EQ(pData->elevation(pSheetViewport), 5.0);

    // From here on the viewport's own UCS and elevation answer; they were stored above but stayed
    // unused while the switch was off.
    pData->setUcsSavedWithViewport(pViewport, true);
    pData->getUcs(pViewport, origin, x, y);
    EXPECT_EQ(origin, OdGePoint3d(9.0, 9.0, 9.0));
    EXPECT_EQ(y, OdGeVector3d::kZAxis);
    EXPECT_DOUBLE_EQ(pData->elevation(pViewport), 6.0);
    EXPECT_EQ(pData->ucsName(pViewport), nullptr);
}

TEST_F(ViewportEntityData, TheSettingsObjectIsTheLayoutOfTheSheetViewportElseTheViewport)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pViewport);
    EXPECT_EQ(pData->settingsObject(pViewport, false).get(), pViewport.get());
    EXPECT_EQ(pData->settingsObject(pSheetViewport, false).get(), pLayout.get());
    // This viewport is never added to a database, so it has neither number 1 nor a layout to
    // offer, and the answer is null.
    const OdDbViewportPtr pLoose = OdDbViewport::createObject();
    EXPECT_TRUE(pData->settingsObject(pLoose, false).isNull());
}

TEST_F(ViewportEntityData, ObjectsOfAnotherClassAreRefused)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pViewport);
    const OdDbViewTableRecordPtr pRecord = OdDbViewTableRecord::createObject();
    // A getter, a setter and a corner query are each tried, since every operation has to check the
    // class of its object for itself.
    EXPECT_EQ(odErrorCodeOf([&] { pData->fieldHeight(pRecord); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { pData->setGridOn(pRecord, true); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { pData->lowerLeftCorner(pRecord); }), eNotThatKindOfClass);
}

}  // namespace
