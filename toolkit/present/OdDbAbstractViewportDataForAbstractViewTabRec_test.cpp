/*
 * Exercises the adapters that let view table records be read and written through the abstract
 * viewport data interface. Two record classes are covered, the viewport configuration and the
 * named view, and each has its own adapter class over a shared base. An adapter takes the record
 * as an argument on every call, so the tests set values on one side and read them back on the
 * other. They pin down where the two differ: the configuration stores grid, snap and corner
 * settings, while the named view answers with constants. Wrong classes and bad values must raise
 * specific error codes.
 */
#include "present/OdDbAbstractViewportDataForAbstractViewTabRec.h"

#include "db/core/OdDbDatabase.h"
#include "present/testing/ViewportDataTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// GoogleTest builds a new fixture for each test, so both records start fresh and no test depends
// on changes made by another.
class ViewRecordData : public ViewportDataTest {
protected:
    OdDbViewportTableRecordPtr pConfig = addViewRecord<OdDbViewportTableRecord>(u"*Active");
    OdDbViewTableRecordPtr pView = addViewRecord<OdDbViewTableRecord>(u"Front");
};

TEST_F(ViewRecordData, EachRecordClassHasItsAdapter)
{
    EXPECT_EQ(dataOf(pConfig)->rxClass(), OdDbAbstractViewportDataForDbVpTabRec::desc());
    EXPECT_EQ(dataOf(pView)->rxClass(), OdDbAbstractViewportDataForDbViewTabRec::desc());
    // Compares pointers, not just classes: the general query and the fixture's lookup must hand
    // back the same adapter object.
    EXPECT_EQ(OdAbstractViewPE::query(pView).get(), dataOf(pView).get());
    // Asked for a base class, the adapter answers itself.
    const OdDbAbstractViewportDataPtr pData = dataOf(pConfig);
    EXPECT_EQ(pData->queryExtension(OdDbAbstractViewportDataForAbstractViewTabRec::desc()).get(), pData.get());
    EXPECT_EQ(pData->queryExtension(OdDbAbstractViewportData::desc()).get(), pData.get());
}

TEST_F(ViewRecordData, ACentreOffsetMovesTheTarget)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pView);
    pView->setTarget(OdGePoint3d(1.0, 2.0, 3.0));
    EXPECT_EQ(pData->target(pView), OdGePoint3d(1.0, 2.0, 3.0));  // centre (0, 0)
    // The adapter reports the stored target plus the centre offset laid out in the view plane.
    // Here that plane matches world X and Y, so (1, 2, 3) with centre (-1, 4) gives (1 - 1, 2 + 4,
    // 3) = (0, 6, 3).
    pView->setCenterPoint(OdGePoint2d(-1.0, 4.0));
    EXPECT_TRUE(pData->target(pView).isEqualTo(OdGePoint3d(0.0, 6.0, 3.0)));
}

TEST_F(ViewRecordData, SetViewDerivesAMissingSideFromTheRecordsProportions)
{
    // A zero side means "derive it". The starting ratio is 20 / 5 = 4, so height 10 gives width 10
    // * 4 = 40, and width 8 gives height 8 / 4 = 2. With both sides zero there is nothing to scale
    // from, and zeros are stored.
    struct Case {
        const char* name;
        double w, h, wantWidth, wantHeight;
    };
    // The record starts 20 wide and 5 high each time.
    const Case cases[] = {
        {"width missing", 0.0, 10.0, 40.0, 10.0},
        {"height missing", 8.0, 0.0, 8.0, 2.0},
        {"both given", 3.0, 7.0, 3.0, 7.0},
        {"both missing", 0.0, 0.0, 0.0, 0.0},
    };
    const OdDbAbstractViewportDataPtr pData = dataOf(pConfig);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset on each pass, because setView overwrites the size and the next case would
        // otherwise derive its side from the previous result.
        pConfig->setWidth(20.0);
        pConfig->setHeight(5.0);
        pData->setView(pConfig, OdGePoint3d(1.0, 1.0, 1.0), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, c.w, c.h, false,
                       OdGePoint2d());
        EXPECT_DOUBLE_EQ(pConfig->width(), c.wantWidth);
        EXPECT_DOUBLE_EQ(pConfig->height(), c.wantHeight);
        // No offset: the centre is (0, 0) and the target is stored as given.
        EXPECT_EQ(pConfig->centerPoint(), OdGePoint2d(0.0, 0.0));
        EXPECT_EQ(pConfig->target(), OdGePoint3d(1.0, 1.0, 1.0));
    }
    // A negative height is refused and the height stays.
    EXPECT_EQ(odErrorCodeOf([&] {
                  pData->setView(pConfig, OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, -1.0, -1.0, false,
                                 OdGePoint2d());
              }),
              eInvalidInput);
    // The 0.0 is left over from the last table case, "both missing", so reordering or adding cases
    // changes the value expected here.
    EXPECT_DOUBLE_EQ(pConfig->height(), 0.0);
}

TEST_F(ViewRecordData, SetViewRoundTripsTheCamera)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pView);
    // The two vectors are perpendicular (0 - 1 + 1 = 0) and of unit length, so the up vector can
    // be compared directly after the round trip.
    const OdGeVector3d direction = OdGeVector3d(0.0, -1.0, 1.0).normal();
    const OdGeVector3d up = OdGeVector3d(1.0, 1.0, 1.0).normal();
    pData->setView(pView, OdGePoint3d(1.0, 2.0, 3.0), direction, up, 6.0, 3.0, true, OdGePoint2d(2.0, 1.0));
    // Since target() adds the centre offset, getting the same point back with offset (2, 1)
    // requires setView to store a target shifted the opposite way.
    EXPECT_TRUE(pData->target(pView).isEqualTo(OdGePoint3d(1.0, 2.0, 3.0)));
    EXPECT_TRUE(pData->upVector(pView).isEqualTo(up));
    EXPECT_EQ(pData->viewOffset2d(pView), OdGePoint2d(2.0, 1.0));
    EXPECT_TRUE(pData->isPerspective(pView));
    EXPECT_DOUBLE_EQ(pData->fieldWidth(pView), 6.0);
    pData->setRenderMode(pView, 7);
    // The adapter accepts the render mode call without error, but the record's own mode stays 0.
    EXPECT_EQ(pView->renderMode(), 0);
}

TEST_F(ViewRecordData, TheConfigurationKeepsItsSettings)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pConfig);
    pData->setCorners(pConfig, OdGePoint2d(0.25, 0.0), OdGePoint2d(1.0, 0.5));
    EXPECT_TRUE(pData->hasCorners(pConfig));
    EXPECT_EQ(pData->upperRightCorner(pConfig), OdGePoint2d(1.0, 0.5));
    // A bad upper-right corner leaves both corners as they were.
    EXPECT_EQ(odErrorCodeOf([&] { pData->setCorners(pConfig, OdGePoint2d(0.0, 0.0), OdGePoint2d(1.2, 1.0)); }),
              eInvalidInput);
    EXPECT_EQ(pData->lowerLeftCorner(pConfig), OdGePoint2d(0.25, 0.0));
    EXPECT_EQ(pData->upperRightCorner(pConfig), OdGePoint2d(1.0, 0.5));

    pData->setGridMajor(pConfig, 7);
    pData->setGridBoundToLimits(pConfig, false);
    pData->setGridFollow(pConfig, true);
    pData->setSnapBase(pConfig, OdGePoint2d(1.0, 2.0));
    pData->setGridIncrement(pConfig, OdGeVector2d(3.0, 4.0));
    pData->setUcsFollowModeOn(pConfig, true);
    EXPECT_EQ(pData->gridMajor(pConfig), 7);
    // An exact comparison: after the two calls above, no grid flag other than these two bits may
    // be set.
    EXPECT_EQ(pConfig->viewportRecordImpl()->m_gridFlags, 0x1 | 0x8);
    EXPECT_EQ(pData->snapBase(pConfig), OdGePoint2d(1.0, 2.0));
    EXPECT_EQ(pData->gridIncrement(pConfig), OdGeVector2d(3.0, 4.0));
    // Masked, unlike the grid flags, so the other view mode bits may hold anything.
    EXPECT_EQ(pConfig->viewImpl()->m_viewMode & 0x8, 0x8);
}

TEST_F(ViewRecordData, ANamedViewAnswersFixedSettings)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pView);
    // These setters succeed silently and store nothing that the getters report: 1000 still reads
    // as 100, and 9 still reads as 5.
    pData->setCircleZoomPercent(pView, 1000);
    pData->setGridMajor(pView, 9);
    pData->setSnapOn(pView, true);
    EXPECT_EQ(pData->circleZoomPercent(pView), 100);
    EXPECT_EQ(pData->gridMajor(pView), 5);
    EXPECT_FALSE(pData->isSnapOn(pView));
    EXPECT_TRUE(pData->isGridBoundToLimits(pView));
    EXPECT_EQ(pData->snapIncrement(pView), OdGeVector2d(1.0, 1.0));
    EXPECT_FALSE(pData->hasCorners(pView));
    EXPECT_EQ(pData->upperRightCorner(pView), OdGePoint2d(1.0, 1.0));
    EXPECT_TRUE(pData->settingsObject(pView, false).isNull());

    // Its UCS byte can only be cleared here.
    pView->setUcs(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    // An assertion that stops the test, because the clearing checks below would prove nothing if
    // setUcs had not turned the flag on.
    ASSERT_TRUE(pData->isUcsSavedWithViewport(pView));
    pData->setUcsSavedWithViewport(pView, false);
    EXPECT_FALSE(pData->hasUcs(pView));
    pData->setUcsSavedWithViewport(pView, true);
    EXPECT_FALSE(pData->isUcsSavedWithViewport(pView));
}

TEST_F(ViewRecordData, ANamedViewMeasuresNothing)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pView);
    OdGeBoundBlock3d extents;
    EXPECT_FALSE(pData->viewExtents(nullptr, extents));
    EXPECT_FALSE(pData->viewExtents(pView, extents));
    // Null and a named view both give a plain false, but a record of the other class raises an
    // error. The same record is then accepted by viewExtentsWith, which therefore does not check
    // the class.
    EXPECT_EQ(odErrorCodeOf([&] { pData->viewExtents(pConfig, extents); }), eNotThatKindOfClass);
    // The override answers without asking.
    EXPECT_TRUE(pData->viewExtentsWith(pConfig, extents, true, true, nullptr));
}

TEST_F(ViewRecordData, TheConfigurationShowsTheModelSpaceUcsUnlessItKeepsItsOwn)
{
    const OdDbAbstractViewportDataPtr pData = dataOf(pConfig);
    pDb->setCurrentUcs(false, OdGePoint3d(1.0, 2.0, 3.0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
    pDb->setCurrentElevation(false, 2.5);
    pConfig->setUcs(OdGePoint3d(7.0, 7.0, 7.0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    pConfig->setElevation(1.0);
    // Cleared after setUcs, since on a named view that call leaves this flag on.
    pConfig->setUcsSavedWithViewport(false);

    OdGePoint3d origin;
    OdGeVector3d x, y;
    pData->getUcs(pConfig, origin, x, y);
    EXPECT_EQ(origin, OdGePoint3d(1.0, 2.0, 3.0));
    EXPECT_DOUBLE_EQ(pData->elevation(pConfig), 2.5);
    // Only the flag changes here, so the origin (7, 7, 7) and elevation 1.0 must have stayed in
    // the record while the database values were being shown.
    pData->setUcsSavedWithViewport(pConfig, true);
    pData->getUcs(pConfig, origin, x, y);
    EXPECT_EQ(origin, OdGePoint3d(7.0, 7.0, 7.0));
    EXPECT_DOUBLE_EQ(pData->elevation(pConfig), 1.0);
}

TEST_F(ViewRecordData, TheConfigurationsSettingsObjectNeedsADatabase)
{
    // Created but never added to a database, unlike the fixture's records.
    const OdDbViewportTableRecordPtr pLoose = OdDbViewportTableRecord::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { dataOf(pConfig)->settingsObject(pLoose, false); }), eNoDatabase);
}

TEST_F(ViewRecordData, ObjectsOfAnotherClassAreRefused)
{
    const OdDbViewportPtr pViewport = OdDbViewport::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { dataOf(pConfig)->hasCorners(pViewport); }), eNotThatKindOfClass);
    // Sharing a base adapter is not enough: a configuration record is refused by the named view's
    // adapter.
    EXPECT_EQ(odErrorCodeOf([&] { dataOf(pView)->gridMajor(pConfig); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { dataOf(pView)->fieldWidth(pViewport); }), eNotThatKindOfClass);
}

}  // namespace
