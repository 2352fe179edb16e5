/*
 * Checks two things against one small view: the node chain a selection conveyor builds, and the
 * shape with which a spatial index is queried. Projection and clipping are set on the view before
 * a conveyor or shape is made, because both take the view as it is at that moment. The shapes for
 * all space and for no space are shared objects and are recognised by their address; other shapes
 * are checked by their corners or by what they contain. The last tests use a real index, first for
 * its box and then for the entities a query visits.
 */
#include "gs/view/OdGsSelectionConveyor.h"
#include "gs/view/OdGsSelectionShape.h"

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gi/testing/SiTestEntities.h"
#include "gi/testing/VectorizerNodeClasses.h"
#include "gs/testing/GsTestObjects.h"
#include "runtime/OdSiSpatialIndex.h"
#include "runtime/testing/FakeSystemServices.h"

#include <gtest/gtest.h>

namespace {

// A device 100 units square with one view onto a 10 x 10 field around the origin,
// looking down -z from z = 10.
class SelectionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The conveyor's constructor creates nodes of these classes and raises an error if they
        // are not registered yet.
        OdGiSelectProc::rxInit();
        OdGiPerspectivePreprocessor::rxInit();
        device = OdRxObjectImpl<TestDevice>::createObject();
        device->onSize(OdGsDCRectDouble{OdGePoint2d(0, 0), OdGePoint2d(100, 100)});
        OdGsClientViewInfo info;
        OdGsViewPtr pView = device->createView(&info, false);
        device->addView(pView.get());
        view = TestViewPtr(static_cast<TestView*>(pView.get()));
        // The corners are given with y from 100 to 0, so device y runs down while the view's y
        // runs up. Ten units over 100 device units make one pixel 0.1 of a unit.
        view->setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
        view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(), OdGeVector3d(0, 1, 0), 10, 10, 0);
    }
    // The view and the device go first, while the node classes are still registered.
    void TearDown() override
    {
        view.release();
        device.release();
        OdGiPerspectivePreprocessor::rxUninit();
        OdGiSelectProc::rxUninit();
    }
    // The camera is that of SetUp; the last argument, 1 in place of 0, makes the projection a
    // perspective one.
    void makePerspective() { view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(), OdGeVector3d(0, 1, 0), 10, 10, 1); }
    // Sets all four values each time, so a case in a loop inherits nothing from the case before
    // it.
    void clip(bool front, double frontZ, bool back, double backZ)
    {
        view->setEnableFrontClip(front);
        view->setFrontClip(frontZ);
        view->setEnableBackClip(back);
        view->setBackClip(backZ);
    }
    // Reads the planes back and also checks that the clipper has no boundary points: the selection
    // window is the business of the select proc, not of the clipper.
    static void clipperPlanes(const OdGiOrthoClipper& clipper, bool& lower, double& lowerZ, bool& upper,
                              double& upperZ)
    {
        OdArray<OdGePoint2d> points;
        clipper.get(points, lower, lowerZ, upper, upperZ);
        EXPECT_TRUE(points.isEmpty());
    }

    FakeSystemServices services;
    VectorizerClasses classes;
    TestDevicePtr device;
    TestViewPtr view;
};

TEST_F(SelectionFixture, AParallelViewWithoutClippingSelectsStraightIntoTheSelectProc)
{
    const OdGsSelectionConveyor conveyor(*view);
    EXPECT_EQ(&conveyor.entry(), &conveyor.selectProc());
    EXPECT_EQ(conveyor.clipper(), nullptr);
    EXPECT_EQ(conveyor.transform(), nullptr);
    EXPECT_EQ(conveyor.perspectivePreprocessor(), nullptr);
    EXPECT_EQ(conveyor.rxClass(), OdGiSelectProc::desc());
    EXPECT_EQ(conveyor.queryExtension(OdGiConveyorNode::desc()).get(), &conveyor);
    EXPECT_EQ(conveyor.queryExtension(OdGiSelectProc::desc()).get(), &conveyor);
    EXPECT_EQ(conveyor.refCount(), 1);
}

TEST_F(SelectionFixture, AClippedParallelViewClipsAtItsPlanes)
{
    clip(true, 4, false, -3);
    const OdGsSelectionConveyor conveyor(*view);
    ASSERT_NE(conveyor.clipper(), nullptr);
    EXPECT_EQ(&conveyor.entry(), conveyor.clipper());
    EXPECT_EQ(conveyor.transform(), nullptr);
    // The flags start as the opposite of what is expected, so a get that wrote nothing would fail
    // the checks.
    bool lower = true;
    bool upper = false;
    double lowerZ = 0;
    double upperZ = 0;
    clipperPlanes(*conveyor.clipper(), lower, lowerZ, upper, upperZ);
    // With the back clip off, its depth of -3 has no meaning and is not compared.
    EXPECT_FALSE(lower);
    EXPECT_TRUE(upper);
    EXPECT_DOUBLE_EQ(upperZ, 4);
}

TEST_F(SelectionFixture, APerspectiveViewClipsInFrontOfItsCamera)
{
    makePerspective();
    const double f = view->focalLength();
    // The cases below need a positive focal length: with a negative one, twice f would no longer
    // be the farther plane.
    ASSERT_GT(f, 0);
    struct Case {
        const char* name;
        bool front;
        double frontZ;
        double wantUpper;
    };
    // With f = 10 the fixed limit is 9.5. A front clip at 20 lies beyond it and changes nothing,
    // while one at 5 is nearer and wins.
    const Case cases[] = {
        {"no front clip", false, 0, 0.95 * f},
        {"a farther front clip", true, 2 * f, 0.95 * f},
        {"a nearer front clip", true, 0.5 * f, 0.5 * f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The planes have to be set before the conveyor is built, which is why each case builds
        // its own.
        clip(c.front, c.frontZ, true, -5);
        const OdGsSelectionConveyor conveyor(*view);
        ASSERT_NE(conveyor.clipper(), nullptr);
        ASSERT_NE(conveyor.transform(), nullptr);
        ASSERT_NE(conveyor.perspectivePreprocessor(), nullptr);
        EXPECT_EQ(&conveyor.entry(), conveyor.clipper());
        bool lower = false;
        bool upper = false;
        double lowerZ = 0;
        double upperZ = 0;
        clipperPlanes(*conveyor.clipper(), lower, lowerZ, upper, upperZ);
        EXPECT_TRUE(lower);
        EXPECT_DOUBLE_EQ(lowerZ, -5);
        EXPECT_TRUE(upper);
        EXPECT_DOUBLE_EQ(upperZ, c.wantUpper);
        EXPECT_DOUBLE_EQ(conveyor.transform()->transform().entry[3][2], -1.0 / f);
    }
}

OdGeExtents3d box(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return OdGeExtents3d(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1));
}

// Two corners describe a block only when it lies along the axes, so isBox is asserted before they
// are read. A failed assertion leaves this helper but not the test that called it.
void expectBox(const OdSiShape& shape, const OdGeExtents3d& want)
{
    const auto* pBlock = dynamic_cast<const OdSi::BBox*>(&shape);
    ASSERT_NE(pBlock, nullptr);
    ASSERT_TRUE(pBlock->isBox());
    OdGePoint3d lo;
    OdGePoint3d hi;
    pBlock->getMinMax(lo, hi);
    EXPECT_TRUE(lo.isEqualTo(want.minPoint(), OdGeTol(1e-9, 1e-9))) << lo.x << " " << lo.y << " " << lo.z;
    EXPECT_TRUE(hi.isEqualTo(want.maxPoint(), OdGeTol(1e-9, 1e-9))) << hi.x << " " << hi.y << " " << hi.z;
}

// The window is in units of the view plane, not in pixels.
const OdGePoint2d kWindow[2] = {OdGePoint2d(-3, -3), OdGePoint2d(3, 3)};

TEST_F(SelectionFixture, EmptyExtentsAndAnEmptyDepthRangeNeedNoGeometry)
{
    // Empty extents give nothing to cut the window down to, so the query takes all space.
    EXPECT_EQ(&OdGsSelectionShape(*view, OdGeExtents3d(), 2, kWindow).shape(), &OdGsSelectionShape::overallSpace());
    clip(true, 1, true, 5);  // the front clip lies behind the back clip
    EXPECT_EQ(&OdGsSelectionShape(*view, box(-1, -1, -1, 1, 1, 1), 2, kWindow).shape(),
              &OdGsSelectionShape::noSpace());
    // The clip planes now leave the depths 1 to 5, but the extents end at 0.5.
    clip(true, 5, true, 1);  // a range that misses the extents in depth
    EXPECT_EQ(&OdGsSelectionShape(*view, box(-1, -1, -1, 1, 1, 0.5), 2, kWindow).shape(),
              &OdGsSelectionShape::noSpace());
}

TEST_F(SelectionFixture, AParallelWindowBlockHoldsShrinksOrMissesTheExtents)
{
    // One pixel is a tenth of a unit here.
    const OdGeExtents3d inside = box(-1, -1, -1, 1, 1, 1);
    expectBox(OdGsSelectionShape(*view, inside, 2, kWindow).shape(), inside);
    // The window's edge at 3 is widened by one pixel to 3.1 and cuts the extents there. Their
    // other sides, at -1, lie within the window and stay.
    expectBox(OdGsSelectionShape(*view, box(-1, -1, -1, 10, 10, 1), 2, kWindow).shape(),
              box(-1, -1, -1, 3.1, 3.1, 1));
    // The extents begin at 4, beyond the widened edge of 3.1.
    EXPECT_EQ(&OdGsSelectionShape(*view, box(4, 4, -1, 5, 5, 1), 2, kWindow).shape(),
              &OdGsSelectionShape::noSpace());
    // Without a window the block is the view's whole field, cut to the extents' depth.
    expectBox(OdGsSelectionShape(*view, box(-20, -20, -2, 20, 20, 2), 0, nullptr).shape(),
              box(-5, -5, -2, 5, 5, 2));
}

TEST_F(SelectionFixture, AFieldSeenAtAnAngleStaysABlockAcrossTheExtents)
{
    // The camera looks down at 45 degrees between x and z, so the field's sides no longer run
    // along the world axes.
    view->setView(OdGePoint3d(10, 0, 10), OdGePoint3d(), OdGeVector3d(0, 1, 0), 10, 10, 0);
    const OdGsSelectionShape chosen(*view, box(-20, -20, -20, 20, 20, 20), 0, nullptr);
    const auto* pBlock = dynamic_cast<const OdSi::BBox*>(&chosen.shape());
    ASSERT_NE(pBlock, nullptr);
    EXPECT_FALSE(pBlock->isBox());
    EXPECT_TRUE(pBlock->contains(box(-1, -1, -1, 1, 1, 1), false, OdGeTol()));
    // This box lies within the extents, but sideways of the view direction it is about 21 units
    // from the centre, where the field reaches 5. A block along the axes, drawn around the
    // extents, would have met it.
    EXPECT_FALSE(pBlock->intersects(box(15, -1, -15, 16, 1, -14), false, OdGeTol()));
}

TEST_F(SelectionFixture, APerspectiveVolumeHoldsOrMissesTheExtents)
{
    makePerspective();
    const OdGeExtents3d small = box(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5);
    // A volume that holds the extents whole has nothing to cut off, so the extents themselves
    // serve as a plain box.
    expectBox(OdGsSelectionShape(*view, small, 0, nullptr).shape(), small);
    expectBox(OdGsSelectionShape(*view, small, 2, kWindow).shape(), small);
    const OdGePoint2d aside[2] = {OdGePoint2d(3, 3), OdGePoint2d(4, 4)};
    EXPECT_EQ(&OdGsSelectionShape(*view, small, 2, aside).shape(), &OdGsSelectionShape::noSpace());
    // These extents reach past the window's sides, so the real perspective volume is needed for
    // the query.
    const OdGsSelectionShape crossing(*view, box(-20, -20, -1, 20, 20, 1), 2, kWindow);
    EXPECT_NE(dynamic_cast<const OdSi::Volume*>(&crossing.shape()), nullptr);
}

TEST_F(SelectionFixture, AContainerIsSelectedInItsIndexBoxMetWithTheViewsExtents)
{
    SiBoxEntity a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    SiBoxEntity b(OdGePoint3d(3, 0, 0), OdGePoint3d(4, 1, 1));
    OdSiSpatialIndexPtr pIndex = OdSiSpatialIndex::createObject(0, 0, 30, 30, kOdGeDefaultTol);
    OdSiSpatialIndexPtr pEmpty = OdSiSpatialIndex::createObject(0, 0, 30, 30, kOdGeDefaultTol);
    pIndex->insert(&a);
    pIndex->insert(&b);
    // The two entities reach from 0 to 4 in x but only to 1 in y and z; the longest side counts
    // for all three axes.
    const OdGeExtents3d cube = box(0, 0, 0, 4, 4, 4);  // the index's box once built
    const OdGeExtents3d node = box(-1, -1, -1, 2, 2, 2);

    struct Case {
        const char* name;
        OdGeExtents3d viewExtents;
        const OdSiSpatialIndex* pIndex;
        OdGeExtents3d want;
    };
    // The index's cube from 0 to 4 is met with the view's extents, or with the node's when the
    // view has none: 2 to 10 leaves 2 to 4. Extents that miss the cube are ignored and the whole
    // cube is kept. An empty index has no box of its own, so the limit is taken as it is.
    const Case cases[] = {
        {"the view has none: the container's own limit it", OdGeExtents3d(), pIndex.get(), box(0, 0, 0, 2, 2, 2)},
        {"the view's extents overlap", box(2, 2, 2, 10, 10, 10), pIndex.get(), box(2, 2, 2, 4, 4, 4)},
        {"the view's extents miss the index", box(10, 10, 10, 11, 11, 11), pIndex.get(), cube},
        {"an empty index takes the limit", box(2, 2, 2, 10, 10, 10), pEmpty.get(), box(2, 2, 2, 10, 10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setSceneExtents(c.viewExtents, false);
        const OdGeExtents3d got = OdGsSelectionShape::containerBox(*view, *c.pIndex, node);
        EXPECT_EQ(got.minPoint(), c.want.minPoint());
        EXPECT_EQ(got.maxPoint(), c.want.maxPoint());
    }
}

TEST_F(SelectionFixture, AFrontClipBehindTheBackClipVisitsOnlyTheUnboundedEntities)
{
    SiBoxEntity bounded(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    // An entity made without corners has no box, so the index cannot rule it out by its place.
    SiBoxEntity unbounded;
    OdSiSpatialIndexPtr pIndex = OdSiSpatialIndex::createObject(0, 0, 30, 30, kOdGeDefaultTol);
    pIndex->insert(&bounded);
    pIndex->insert(&unbounded);

    SiRecordingVisitor all;
    OdGsSelectionShape::queryContainer(*view, *pIndex, OdGeExtents3d(), 2, kWindow, all);
    // No clip plane is set yet, and the empty extents ask for all space, so both entities are
    // found.
    EXPECT_EQ(all.entities(), (std::vector<OdSiEntity*>{&bounded, &unbounded}));

    clip(true, -2, true, 2);
    SiRecordingVisitor none;
    OdGsSelectionShape::queryContainer(*view, *pIndex, OdGeExtents3d(), 2, kWindow, none);
    // No space holds no boxed entity, but the unbounded one is visited all the same, and its visit
    // is marked false.
    EXPECT_EQ(none.visits, (std::vector<std::pair<OdSiEntity*, bool>>{{&unbounded, false}}));
}

}  // namespace
