#include "present/OdDbViewportExtents.h"

#include "db/core/OdDbDatabase.h"
#include "present/OdGiContextForDbDatabase.h"
#include "present/testing/ViewportDataTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ViewportExtents : public ViewportDataTest {
protected:
    // The block's corners in x and y, and whether it is a box.
    static void expectBox(const OdGeBoundBlock3d& block, double x0, double y0, double x1, double y1)
    {
        EXPECT_TRUE(block.isBox());
        EXPECT_NEAR(block.minPoint().x, x0, 1e-9);
        EXPECT_NEAR(block.minPoint().y, y0, 1e-9);
        EXPECT_NEAR(block.maxPoint().x, x1, 1e-9);
        EXPECT_NEAR(block.maxPoint().y, y1, 1e-9);
    }

    FakeGsViewClass viewClass;
    OdDbViewportTableRecordPtr pConfig = addViewRecord<OdDbViewportTableRecord>(u"*Active");
};

TEST_F(ViewportExtents, AConfigurationAnswersWhatTheViewFound)
{
    FakeGsView::foundExtents() = true;
    FakeGsView::extentsFound() = OdGeBoundBlock3d(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6));
    const OdInt32 dbRefs = pDb->refCount();
    OdGeBoundBlock3d extents;
    bool bFound = false;
    ASSERT_EQ(odErrorCodeOf([&] { bFound = dataOf(pConfig)->viewExtents(pConfig, extents); }), eOk);
    EXPECT_TRUE(bFound);
    expectBox(extents, 1, 2, 4, 5);
    // The view went with its context; the context was bound to the drawing, untracked.
    EXPECT_EQ(FakeGsView::alive(), 0);
    EXPECT_EQ(pDb->refCount(), dbRefs);
    ASSERT_NE(FakeGsView::lastContext(), nullptr);
}

TEST_F(ViewportExtents, WithoutExtentsAConfigurationTakesTheModelLimits)
{
    pDb->setModelLimitsMin(OdGePoint2d(-2.0, -1.0));
    pDb->setModelLimitsMax(OdGePoint2d(10.0, 5.0));
    OdGeBoundBlock3d extents;
    EXPECT_TRUE(dataOf(pConfig)->viewExtents(pConfig, extents));
    expectBox(extents, -2, -1, 10, 5);  // the plan view: eye x and y are world x and y
    EXPECT_NEAR(extents.minPoint().z, extents.maxPoint().z, 1e-9);

    // Equal limits: the box is a point and the answer is false.
    pDb->setModelLimitsMax(OdGePoint2d(-2.0, -1.0));
    EXPECT_FALSE(dataOf(pConfig)->viewExtents(pConfig, extents));
}

TEST_F(ViewportExtents, TheSheetViewportCoversTheOtherViewportsRectangles)
{
    const OdDbViewportPtr pSheetViewport = addViewport(OdGePoint3d(6.0, 4.5, 0.0), 12.0, 9.0);
    addViewport(OdGePoint3d(2.0, 2.0, 0.0), 4.0, 2.0);
    addViewport(OdGePoint3d(8.0, 6.0, 0.0), 2.0, 2.0);
    OdGeBoundBlock3d extents;
    EXPECT_TRUE(dataOf(pSheetViewport)->viewExtentsWith(pSheetViewport, extents, false, false, nullptr));
    expectBox(extents, 0.0, 1.0, 9.0, 7.0);

    // With a given answer only the rectangles are added, through the given matrix.
    const OdGeMatrix3d shift = OdGeMatrix3d::translation(OdGeVector3d(10.0, 0.0, 0.0));
    OdGeBoundBlock3d given;
    EXPECT_TRUE(dataOf(pSheetViewport)->viewExtentsWith(pSheetViewport, given, true, false, &shift));
    expectBox(given, 10.0, 1.0, 19.0, 7.0);
    EXPECT_EQ(FakeGsView::alive(), 0);
}

TEST_F(ViewportExtents, AnotherViewportTakesItsLimitsWhenTheViewFindsNothing)
{
    addViewport(OdGePoint3d(6.0, 4.5, 0.0), 12.0, 9.0);
    const OdDbViewportPtr pViewport = addViewport(OdGePoint3d(2.0, 2.0, 0.0), 4.0, 2.0);
    OdGeBoundBlock3d extents;
    EXPECT_TRUE(dataOf(pViewport)->viewExtents(pViewport, extents));
    expectBox(extents, 0.0, 0.0, 12.0, 9.0);  // the model limits
    // Only the sheet viewport adds rectangles; a given answer stands as it is.
    EXPECT_FALSE(dataOf(pViewport)->viewExtentsWith(pViewport, extents, true, false, nullptr));
}

TEST_F(ViewportExtents, BlocksAlongTheAxesBecomeBoxes)
{
    struct Case {
        const char* name;
        OdGeVector3d sides[3];
        bool wantBox;
    };
    const double s = std::sqrt(0.5);
    const Case cases[] = {
        {"along the axes", {OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0), OdGeVector3d(0, 0, 1)}, true},
        {"mirrored", {OdGeVector3d(-2, 0, 0), OdGeVector3d(0, 0, 3), OdGeVector3d(0, -1, 0)}, true},
        {"flat", {OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0), OdGeVector3d(0, 0, 0)}, true},
        {"rotated", {OdGeVector3d(s, s, 0), OdGeVector3d(-s, s, 0), OdGeVector3d(0, 0, 1)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the sides given are looked at; the block starts as a rotated one.
        OdGeBoundBlock3d block(OdGePoint3d(1, 1, 1), OdGeVector3d(s, s, 0), OdGeVector3d(-s, s, 0),
                               OdGeVector3d(0, 0, 1));
        alignBoxToAxes(block, c.sides[0], c.sides[1], c.sides[2]);
        EXPECT_EQ(block.isBox(), c.wantBox);
    }
}

TEST_F(ViewportExtents, ALostOrWrongViewClassIsReported)
{
    OdGeBoundBlock3d extents;
    const OdDbViewportTableRecordPtr pLoose = OdDbViewportTableRecord::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { dataOf(pConfig)->viewExtents(pLoose, extents); }), eNoDatabase);

    OdGsViewImpl::desc()->setConstructor([] { return OdRxObjectPtr(OdDbViewport::createObject().get()); });
    EXPECT_EQ(odErrorCodeOf([&] { dataOf(pConfig)->viewExtents(pConfig, extents); }), eNotThatKindOfClass);

    // A class that makes nothing: the limits stand in.
    OdGsViewImpl::desc()->setConstructor(nullptr);
    EXPECT_TRUE(dataOf(pConfig)->viewExtents(pConfig, extents));
    expectBox(extents, 0.0, 0.0, 12.0, 9.0);

    // A view without the view extension.
    OdGsViewImpl::desc()->setConstructor(&newFakeGsView);
    OdGsViewImpl::desc()->removeExtension(OdAbstractViewPE::desc());
    EXPECT_EQ(odErrorCodeOf([&] { dataOf(pConfig)->viewExtents(pConfig, extents); }), eNotThatKindOfClass);
    EXPECT_EQ(FakeGsView::alive(), 0);
    OdGsViewImpl::desc()->addExtension(OdAbstractViewPE::desc(), &viewClass.pe);
}

class ViewportExtentsWithoutViewClass : public ViewportDataTest {};

TEST_F(ViewportExtentsWithoutViewClass, RaisesCode255)
{
    const OdDbViewportTableRecordPtr pRecord = addViewRecord<OdDbViewportTableRecord>(u"*Active");
    OdGeBoundBlock3d extents;
    EXPECT_EQ(odErrorCodeOf([&] { dataOf(pRecord)->viewExtents(pRecord, extents); }), eNotInitializedYet);
}

}  // namespace
