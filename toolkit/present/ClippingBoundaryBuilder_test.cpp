/*
 * Checks how ClippingBoundaryBuilder turns the geometry an entity draws into loops of points. A
 * test puts a ClipEntity into the database with a lambda as its drawing, passes the id to build(),
 * and reads the loop count, the loop sizes and the points back from loops(). The builder is a
 * member of the fixture, so a second build() in the same test meets what the first one left. The
 * view tests also bind a view through deviationRedir(), which must happen before build(), because
 * the bound view decides how finely a circle is split.
 */
#include "present/ClippingBoundaryBuilder.h"

#include "gi/testing/TestPolyline.h"
#include "gi/testing/VectorizerNodeClasses.h"
#include "gs/testing/GsTestObjects.h"
#include "gs/view/OdGsViewImpl.h"
#include "present/testing/PresentTestSupport.h"
#include "runtime/OdError.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <functional>
#include <vector>

namespace {

// An entity that is also a drawable: its world pass runs the test's drawing.
// It counts its own references (both bases share the one count).
class ClipEntity : public OdDbEntity, public OdGiDrawable {
public:
    void addRef() override { ++m_nRefs; }
    void release() override
    {
        if (--m_nRefs == 0)
            delete this;
    }
    OdInt32 refCount() const override { return m_nRefs; }
    // Both bases could answer this, so the call names OdDbEntity, as rxClass() does; the object
    // then presents itself by its database class.
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override
    {
        return OdDbEntity::queryExtension(pProtocolClass);
    }
    OdRxClass* rxClass() const override { return OdDbEntity::rxClass(); }
    // The drawable side answers as an object without id or cache node, although addClipEntity()
    // does put the entity into a database.
    bool isPersistent() const override { return false; }
    OdDbStub* id() const override { return nullptr; }
    void setGsNode(OdGsCache*) override {}
    OdGsCache* gsNode() const override { return nullptr; }

    // Runs inside build(). Lambdas that capture the test's arrays by reference therefore need
    // those arrays to be alive until the last build() of that entity.
    std::function<void(OdGiWorldGeometry&)> drawing;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits*) const override { return 0; }
    bool drawWorldImpl(OdGiWorldDraw* pWd) const override
    {
        // Calling an empty std::function throws std::bad_function_call, so an entity without a
        // drawing draws nothing and still returns true.
        if (drawing)
            drawing(pWd->geometry());
        return true;
    }
    void drawViewportImpl(OdGiViewportDraw*) const override {}

private:
    // Starts at 1 for the code that calls new; addClipEntity() passes that reference on instead of
    // adding a second one.
    OdInt32 m_nRefs = 1;
};

class ClipBuilderTest : public PresentTest {
protected:
    ClipBuilderTest() { builder.setContext(nullptr); }

    OdDbObjectId addClipEntity(std::function<void(OdGiWorldGeometry&)> drawing)
    {
        auto* pEntity = new ClipEntity;
        pEntity->drawing = std::move(drawing);
        // kOdRxObjAttach takes over the reference from new without another addRef(). pHeld gives
        // it back on return, so from then on the entity lives by what the database holds.
        const OdDbEntityPtr pHeld(static_cast<OdDbEntity*>(pEntity), kOdRxObjAttach);
        return pDb->addNewObject(pHeld.get());
    }
    // The loops' sizes as built.
    std::vector<int> sizes() const
    {
        // Copied into a std::vector so that EXPECT_EQ can compare it with a plain list of expected
        // sizes.
        const auto& loops = builder.loops();
        return std::vector<int>(loops.loopSizes.begin(), loops.loopSizes.end());
    }

    // Declared before the builder, so it is constructed first and destroyed after it.
    VectorizerClasses classes;
    OdStaticRxObject<ClippingBoundaryBuilder> builder;
};

// One inner vector stands for one polyline() call of the drawing.
typedef std::vector<std::vector<OdGePoint3d>> Pieces;

// An empty sizes list also means that build() is expected to return false.
struct LoopCase {
    const char* name;
    Pieces pieces;
    std::vector<int> sizes;
};

// A to D are the corners of a 4 by 3 rectangle in counterclockwise order; E lies away from it.
const OdGePoint3d clipA(0, 0, 0), clipB(4, 0, 0), clipC(4, 3, 0), clipD(0, 3, 0), clipE(9, 9, 0);

// In the first case 3 + 3 points share clipC, which is kept once, giving 5. In the second the
// closed piece begins at clipA, where the open one ended, yet the two stay apart as 2 and 4.
const LoopCase kLoopCases[] = {
    {"an open piece continued where it ends joins one loop", {{clipA, clipB, clipC}, {clipC, clipD, clipE}}, {5}},
    {"a closed piece after an open one ending at its start starts its own", {{clipE, clipA}, {clipA, clipB, clipC, clipA}}, {2, 4}},
    {"a piece that does not start where the last ended starts its own", {{clipA, clipB}, {clipC, clipD}}, {2, 2}},
    {"a single point gives nothing", {{clipA}}, {}},
};

TEST_F(ClipBuilderTest, PolylinePiecesFormLoops)
{
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        const Pieces pieces = c.pieces;
        const OdDbObjectId id = addClipEntity([pieces](OdGiWorldGeometry& geometry) {
            for (const auto& piece : pieces)
                geometry.polyline(OdInt32(piece.size()), piece.data(), nullptr, -1);
        });
        EXPECT_EQ(builder.build(id), !c.sizes.empty());
        EXPECT_EQ(builder.loops().loopCount, OdInt32(c.sizes.size()));
        EXPECT_EQ(sizes(), c.sizes);
        // The points of all loops lie in one array, so its length has to be the sum of the sizes:
        // 2 + 4 = 6 for the second case.
        int total = 0;
        for (int size : c.sizes)
            total += size;
        EXPECT_EQ(OdInt32(builder.loops().points.size()), total);
    }
}

TEST_F(ClipBuilderTest, JoinedLoopKeepsThePointsInOrderWithoutTheSharedOne)
{
    const OdGePoint3d first[] = {clipA, clipB, clipC};
    // Starts on the last point of the first piece and ends at (0, 1, 0), short of clipA, so the
    // joined loop stays open with 3 + 3 - 1 = 5 points.
    const OdGePoint3d second[] = {clipC, clipD, clipA + OdGeVector3d(0, 1, 0)};
    const OdDbObjectId id = addClipEntity([&](OdGiWorldGeometry& geometry) {
        geometry.polyline(3, first, nullptr, -1);
        geometry.polyline(3, second, nullptr, -1);
    });
    ASSERT_TRUE(builder.build(id));
    const std::vector<OdGePoint3d> expected = {clipA, clipB, clipC, clipD, clipA + OdGeVector3d(0, 1, 0)};
    ASSERT_EQ(builder.loops().points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(builder.loops().points[OdUInt32(i)].isEqualTo(expected[i])) << i;
}

TEST_F(ClipBuilderTest, TwoByTwoMeshGivesTheCellOutline)
{
    // The grid is given row by row, A B then D C, while the outline runs around the cell. The
    // expected order therefore swaps the last two and repeats clipA to close the loop, which makes
    // 5 points.
    const OdGePoint3d grid[] = {clipA, clipB, clipD, clipC};
    const OdDbObjectId id = addClipEntity([&](OdGiWorldGeometry& geometry) { geometry.mesh(2, 2, grid, nullptr, nullptr, nullptr); });
    ASSERT_TRUE(builder.build(id));
    EXPECT_EQ(sizes(), std::vector<int>{5});
    const OdGePoint3d expected[] = {clipA, clipB, clipC, clipD, clipA};
    for (OdUInt32 i = 0; i < 5; ++i)
        EXPECT_TRUE(builder.loops().points[i].isEqualTo(expected[i])) << i;
}

// A single row spans no cell, so build() reports false and leaves neither a loop nor stray points
// behind.
TEST_F(ClipBuilderTest, MeshOfOneRowGivesNoLoop)
{
    const OdGePoint3d row[] = {clipA, clipB, clipC};
    const OdDbObjectId id = addClipEntity([&](OdGiWorldGeometry& geometry) { geometry.mesh(1, 3, row, nullptr, nullptr, nullptr); });
    EXPECT_FALSE(builder.build(id));
    EXPECT_EQ(builder.loops().loopCount, 0);
    EXPECT_TRUE(builder.loops().points.isEmpty());
}

// The width of 0.5 must leave no trace in the result: the three vertices come back exactly as they
// were added.
TEST_F(ClipBuilderTest, WidePolylineIsTakenByItsCentreLine)
{
    OdStaticRxObject<TestPolyline> polyline;
    polyline.add(0, 0);
    polyline.add(4, 0);
    polyline.add(4, 3);
    polyline.constantWidthValue = 0.5;
    const OdDbObjectId id = addClipEntity([&](OdGiWorldGeometry& geometry) { geometry.pline(polyline); });
    ASSERT_TRUE(builder.build(id));
    EXPECT_EQ(sizes(), std::vector<int>{3});
    const OdGePoint3d expected[] = {clipA, clipB, clipC};
    for (OdUInt32 i = 0; i < 3; ++i)
        EXPECT_TRUE(builder.loops().points[i].isEqualTo(expected[i])) << i;
}

// If the second build() added to the first, the sizes would be {2, 2}, since the piece does not
// start where it ended.
TEST_F(ClipBuilderTest, BuildStartsAfresh)
{
    const OdGePoint3d piece[] = {clipA, clipB};
    const OdDbObjectId id = addClipEntity([&](OdGiWorldGeometry& geometry) {
        geometry.polyline(2, piece, nullptr, -1);
    });
    ASSERT_TRUE(builder.build(id));
    ASSERT_TRUE(builder.build(id));
    EXPECT_EQ(sizes(), std::vector<int>{2});
}

// A null id is an ordinary false, while an object that is no entity throws; the loops are empty
// after both.
TEST_F(ClipBuilderTest, BadClipEntities)
{
    EXPECT_FALSE(builder.build(OdDbObjectId()));
    const OdDbObjectId objectId = pDb->addNewObject(newTestObject());
    EXPECT_EQ(odErrorCodeOf([&] { builder.build(objectId); }), eNotThatKindOfClass);
    EXPECT_EQ(builder.loops().loopCount, 0);
}

// Views with the same 100-pixel viewport over fields of different widths.
class ClipBuilderViewTest : public ClipBuilderTest {
protected:
    // The view class has to be registered before circlePoints() binds a view; bindView() refuses
    // the view otherwise, as the last test shows.
    ClipBuilderViewTest()
    {
        OdGsViewImpl::rxInit();
        device = OdRxObjectImpl<TestDevice>::createObject();
    }
    // The builder belongs to the base fixture and outlives this destructor. It has to let go of
    // the view before the device is released, and the class is unregistered after both.
    ~ClipBuilderViewTest() override
    {
        builder.deviationRedir().bindView(nullptr, 0);
        device.release();
        OdGsViewImpl::rxUninit();
    }
    // The viewport is 100 pixels wide, so the field sets the resolution: 20 units give 5 pixels
    // per unit, 2000 units give 0.05.
    TestViewPtr viewOverField(double field)
    {
        OdGsViewPtr pView = device->createView(nullptr, false);
        device->addView(pView.get());
        pView->setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
        pView->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), field, field, false);
        return TestViewPtr(static_cast<TestView*>(pView.get()));
    }
    OdInt32 circlePoints(OdGsView* pView)
    {
        // Bound before build(), because the circle is split while the entity draws.
        builder.deviationRedir().bindView(pView, 0);
        const OdDbObjectId id = addClipEntity([](OdGiWorldGeometry& geometry) {
            geometry.circle(OdGePoint3d::kOrigin, 10.0, OdGeVector3d::kZAxis);
        });
        EXPECT_TRUE(builder.build(id));
        EXPECT_EQ(builder.loops().loopCount, 1);
        return OdInt32(builder.loops().points.size());
    }

    TestDevicePtr device;
};

// The circle's radius of 10 units is 50 pixels in the fine view and half a pixel in the coarse
// one. Even then more than 2 points must remain, or the loop would enclose nothing.
TEST_F(ClipBuilderViewTest, CoarserViewGivesFewerCirclePoints)
{
    const TestViewPtr fine = viewOverField(20.0);
    const TestViewPtr coarse = viewOverField(2000.0);
    const OdInt32 finePoints = circlePoints(fine.get());
    const OdInt32 coarsePoints = circlePoints(coarse.get());
    EXPECT_GT(coarsePoints, 2);
    EXPECT_LT(coarsePoints, finePoints);
}

TEST_F(ClipBuilderViewTest, BoundViewAnswersTheBuildersDeviation)
{
    const TestViewPtr view = viewOverField(20.0);
    EXPECT_EQ(builder.deviation(0, OdGePoint3d::kOrigin), 0.0);
    builder.deviationRedir().bindView(view.get(), 0);
    EXPECT_EQ(builder.deviationRedir().view(), static_cast<OdGsViewImpl*>(view.get()));
    const double bound = builder.deviation(0, OdGePoint3d::kOrigin);
    EXPECT_GT(bound, 0.0);
    EXPECT_EQ(bound, view->deviation(0, OdGePoint3d::kOrigin, true));
    // A null view discards the mode passed with it: 3 goes in, 0 is read back, and the deviation
    // returns to 0.
    builder.deviationRedir().bindView(nullptr, 3);
    EXPECT_EQ(builder.deviationRedir().view(), nullptr);
    EXPECT_EQ(builder.deviationRedir().mode(), 0);
    EXPECT_EQ(builder.deviation(0, OdGePoint3d::kOrigin), 0.0);
}

// Uses the plain fixture on purpose: ClipBuilderViewTest would register OdGsViewImpl and the view
// would be accepted. The refusal also drops the mode, so 1 reads back as 0.
TEST_F(ClipBuilderTest, ViewIsNotBoundWhileItsClassIsUnknown)
{
    TestDevicePtr device = OdRxObjectImpl<TestDevice>::createObject();
    OdGsViewPtr pView = device->createView(nullptr, false);
    builder.deviationRedir().bindView(pView.get(), 1);
    EXPECT_EQ(builder.deviationRedir().view(), nullptr);
    EXPECT_EQ(builder.deviationRedir().mode(), 0);
}

}  // namespace
