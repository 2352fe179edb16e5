/*
 * Exercises a model-to-view conveyor node through its interface and through the clip stage
 * accessors of its implementation. The fixture links a model and an eye entry point to the node
 * and a recording sink to its output, so a test can push transforms, boundaries or deviations,
 * draw one segment and read back the points that arrive. Comparing destination addresses shows
 * whether a step of the node is in the chain or has been bypassed. Failing calls are turned into
 * error codes by a wrapper, except in one test whose handler returns instead of throwing.
 */
#include "ge/OdGeContext.h"
#include "ge/OdGeScale3d.h"
#include "gi/conveyor/OdGiClipBoundaryData.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiModelToViewProcImpl.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"
#include "gi/testing/ClipNodeClassesFixture.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Global because the geometry library's handler is a plain function pointer and has no object in
// which to keep the code.
int g_reportedCode = 0;
void reportAndReturn(int code)
{
    g_reportedCode = code;
}

// Installs a geometry error handler that returns, for one scope.
class ReturningErrorHandler {
public:
    // The previous handler is saved in the initializer list, before the body overwrites it. The
    // code is reset so that a value left by an earlier scope cannot satisfy a check.
    ReturningErrorHandler() : m_saved(OdGeContext::gErrorFunc)
    {
        g_reportedCode = 0;
        OdGeContext::gErrorFunc = &reportAndReturn;
    }
    // Runs also when an ASSERT leaves the test early, so the returning handler does not leak into
    // later tests.
    ~ReturningErrorHandler() { OdGeContext::gErrorFunc = m_saved; }
    // A copy would restore the saved handler a second time, at the end of some other scope.
    ReturningErrorHandler(const ReturningErrorHandler&) = delete;
    ReturningErrorHandler& operator=(const ReturningErrorHandler&) = delete;

private:
    OdGeContext::ErrorFunc m_saved;
};

// Two points stand for opposite corners: (0, 0) and (10, 10) cut a segment at y 5 down to x 0 to
// 10.
OdGiClipBoundaryData rectangle(double x0, double y0, double x1, double y1)
{
    OdGiClipBoundaryData boundary;
    boundary.points.append(OdGePoint2d(x0, y0));
    boundary.points.append(OdGePoint2d(x1, y1));
    return boundary;
}

// The z factor 0 makes the determinant 1 * 1 * 0 = 0, so the matrix has no inverse.
OdGeMatrix3d singularMatrix()
{
    return OdGeMatrix3d::scaling(OdGeScale3d(1.0, 1.0, 0.0));
}

class ModelToView : public ClipNodeClassesFixture {
protected:
    void SetUp() override
    {
        ClipNodeClassesFixture::SetUp();
        // Must come before createObject, which throws eNotInitializedYet while the class is
        // unregistered.
        OdGiModelToViewProc::rxInit();
        pNode = OdGiModelToViewProc::createObject();
        pNode->output().setDestGeometry(sink);
        context.traits().setContext(&giContext);
        pNode->setDrawContext(&context);
        pNode->modelInput().addSourceNode(modelEntry);
        pNode->eyeInput().addSourceNode(eyeEntry);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the node goes before its class is unregistered, and the base
        // fixture's classes go last.
        pNode.release();
        OdGiModelToViewProc::rxUninit();
        ClipNodeClassesFixture::TearDown();
    }
    // The cast is unchecked and relies on createObject having built this implementation class.
    OdGiModelToViewProcImpl& impl() { return static_cast<OdGiModelToViewProcImpl&>(*pNode); }
    // Needs at least one pushed stage, because the pointer is dereferenced without a test.
    const OdGiModelToViewProcImpl::ClipStage& top() { return *impl().topStage(); }
    // Points are given in the current model space and run through whatever the model entry is
    // linked to before they reach the sink.
    void modelSegment(const OdGePoint3d& a, const OdGePoint3d& b)
    {
        const OdGePoint3d pts[2] = {a, b};
        modelEntry.geometry().polylineProc(2, pts, nullptr, nullptr, -1);
    }
    // Taking the boundary by value lets a test reuse its own object for several pushes. The copy
    // dies on return, so drawing afterwards works from what the node keeps itself.
    void push(OdGiClipBoundaryData boundary) { pNode->pushClipBoundary(&boundary); }

    RecordingConveyorGeometry sink;
    OdGiConveyorEntryPoint modelEntry;
    OdGiConveyorEntryPoint eyeEntry;
    OdGiModelToViewProcPtr pNode;
    OdStaticRxObject<TestGiContext> giContext;
    // Declared after giContext, to which its traits point, so it is destroyed first.
    TestDrawContext context;
};

TEST_F(ModelToView, NewNodeDrawsStraightIntoTheDestination)
{
    // With identity transforms and no stage there is nothing to compute, so the entries are linked
    // past the node's own steps.
    EXPECT_EQ(&modelEntry.destGeometry(), &sink);
    EXPECT_EQ(&eyeEntry.destGeometry(), &sink);
    EXPECT_FALSE(pNode->hasClipStages());
    EXPECT_FALSE(pNode->isEverythingClipped());
    EXPECT_TRUE(pNode->queryExtension(OdGiModelToViewProc::desc()).get() != nullptr);
}

TEST_F(ModelToView, ModelTransformsAccumulateAndPop)
{
    const OdGeMatrix3d a = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
    const OdGeMatrix3d b = OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0);
    pNode->pushModelTransform(a);
    pNode->pushModelTransform(b);
    // The latest push is applied to a point first. The order shows in the result: a * b takes the
    // origin to (1, 2, 3), while b * a would double and turn that offset.
    EXPECT_TRUE(pNode->modelToWorldTransform().isEqualTo(a * b));
    EXPECT_TRUE(pNode->worldToModelTransform().isEqualTo((a * b).inverse()));
    EXPECT_TRUE(pNode->modelInputXform().transform().isEqualTo(a * b));
    pNode->popModelTransform();
    EXPECT_TRUE(pNode->modelToWorldTransform().isEqualTo(a));
    pNode->popModelTransform();
    EXPECT_TRUE(pNode->modelToWorldTransform().isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_TRUE(pNode->worldToModelTransform().isEqualTo(OdGeMatrix3d::kIdentity));
    // Both pushes are already popped, so a third pop meets an empty stack.
    EXPECT_EQ(odErrorCodeOf([&] { pNode->popModelTransform(); }), eInvalidIndex);
}

TEST_F(ModelToView, WorldToEyeByMatrix)
{
    pNode->setWorldToEyeTransform(OdGeMatrix3d::kIdentity);
    EXPECT_EQ(&modelEntry.destGeometry(), &sink);
    EXPECT_TRUE(pNode->modelToEyeTransform().isEqualTo(OdGeMatrix3d::kIdentity));

    const OdGeMatrix3d t = OdGeMatrix3d::translation(OdGeVector3d(4, 5, 6));
    pNode->setWorldToEyeTransform(t);
    EXPECT_TRUE(pNode->worldToEyeTransform().isEqualTo(t));
    EXPECT_TRUE(pNode->modelToEyeTransform().isEqualTo(t));
    EXPECT_TRUE(pNode->eyeToWorldTransform().isEqualTo(t.inverse()));
    // No model transform is pushed, so model space is world space and the two inverses must agree.
    EXPECT_TRUE(pNode->eyeToModelTransform().isEqualTo(pNode->eyeToWorldTransform()));
    modelSegment(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    ASSERT_EQ(sink.calls.size(), 1u);
    // The start (0, 0, 0) moved by (4, 5, 6).
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(4, 5, 6)));

    // Back to the identity: the model input steps out of the chain again.
    pNode->setWorldToEyeTransform(OdGeMatrix3d::kIdentity);
    EXPECT_TRUE(pNode->eyeToWorldTransform().isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_EQ(&modelEntry.destGeometry(), &sink);
}

TEST_F(ModelToView, WorldToEyeByCoordinateSystem)
{
    // The eye looks down the world's x axis from (10, 0, 0).
    const OdGePoint3d origin(10, 0, 0);
    pNode->setWorldToEyeTransform(origin, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
    EXPECT_TRUE(pNode->eyeToWorldTransform() * OdGePoint3d(0, 0, 0) == origin);
    // Relative to the origin the point is (0, 1, 2). Its components along the eye axes y, z and x
    // are 1, 2 and 0.
    EXPECT_TRUE(pNode->worldToEyeTransform() * OdGePoint3d(10, 1, 2) == OdGePoint3d(1, 2, 0));
    EXPECT_TRUE(pNode->eyeToModelTransform().isEqualTo(pNode->eyeToWorldTransform()));

    // A singular system is refused and changes nothing.
    const OdGeMatrix3d before = pNode->worldToEyeTransform();
    // The same vector for two axes makes the columns dependent, so the system cannot be inverted.
    EXPECT_EQ(odErrorCodeOf([&] {
                  pNode->setWorldToEyeTransform(origin, OdGeVector3d::kYAxis, OdGeVector3d::kYAxis,
                                                OdGeVector3d::kXAxis);
              }),
              eSingularMatrix);
    EXPECT_TRUE(pNode->worldToEyeTransform().isEqualTo(before));
}

TEST_F(ModelToView, EyeToOutputWithoutStages)
{
    const OdGeMatrix3d p = OdGeMatrix3d::scaling(3.0);
    const OdGeMatrix3d t = OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0));
    pNode->setWorldToEyeTransform(t);
    pNode->setEyeToOutputTransform(p);
    EXPECT_TRUE(pNode->eyeToOutputTransform().isEqualTo(p));
    // The output transform comes last: a model x becomes 3 * (x + 1). Eye geometry is already past
    // the world-to-eye step, so its input carries the scaling alone.
    EXPECT_TRUE(pNode->modelInputXform().transform().isEqualTo(p * pNode->modelToEyeTransform()));
    EXPECT_TRUE(pNode->eyeInputXform().transform().isEqualTo(p));
}

TEST_F(ModelToView, AStageCutsInItsOwnSpaceAndPopRestores)
{
    pNode->pushModelTransform(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)));
    // The boundary lies in the model space of the push.
    push(rectangle(0, 0, 10, 10));
    EXPECT_TRUE(pNode->hasClipStages());
    EXPECT_NE(&modelEntry.destGeometry(), &sink);
    modelSegment(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0));
    ASSERT_EQ(sink.calls.size(), 1u);
    // The cut happens before the shift: x -5 to 5 is trimmed to 0 to 5 in model space, then moved
    // by 100.
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(100, 5, 0)));
    EXPECT_TRUE(sink.last().points[1].isEqualTo(OdGePoint3d(105, 5, 0)));

    // Eye geometry (here world geometry: the view is the identity) is cut by the
    // same boundary, placed at x 100.
    sink.calls.clear();
    // Eye points skip the model transform, so x 95 to 105 is trimmed at 100 without being moved.
    const OdGePoint3d eyePts[2] = {OdGePoint3d(95, 5, 0), OdGePoint3d(105, 5, 0)};
    eyeEntry.geometry().polylineProc(2, eyePts, nullptr, nullptr, -1);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(100, 5, 0)));

    pNode->popClipBoundary();
    EXPECT_FALSE(pNode->hasClipStages());
    EXPECT_EQ(impl().bottomStage(), nullptr);
    sink.calls.clear();
    modelSegment(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0));
    ASSERT_EQ(sink.calls.size(), 1u);
    // The cut is gone but the model transform is still pushed: -5 + 100 = 95.
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(95, 5, 0)));
    // An empty clip stack reports eNotApplicable, whereas an empty transform stack reports
    // eInvalidIndex.
    EXPECT_EQ(odErrorCodeOf([&] { pNode->popClipBoundary(); }), eNotApplicable);
}

TEST_F(ModelToView, NestedStagesCutByBoth)
{
    push(rectangle(0, 0, 10, 10));
    push(rectangle(5, -5, 20, 20));
    EXPECT_FALSE(pNode->isEverythingClipped());
    // The first boundary leaves x 0 to 10 and the second 5 to 20, so their overlap 5 to 10
    // remains. After the pop the start falls back to 0.
    modelSegment(OdGePoint3d(-5, 5, 0), OdGePoint3d(25, 5, 0));
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(5, 5, 0)));
    EXPECT_TRUE(sink.last().points[1].isEqualTo(OdGePoint3d(10, 5, 0)));
    pNode->popClipBoundary();
    sink.calls.clear();
    modelSegment(OdGePoint3d(-5, 5, 0), OdGePoint3d(25, 5, 0));
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(0, 5, 0)));
    pNode->popClipBoundary();
}

TEST_F(ModelToView, DisjointBoundaryShowsNothingUntilPopped)
{
    push(rectangle(0, 0, 10, 10));
    push(rectangle(20, 20, 30, 30));
    EXPECT_TRUE(pNode->isEverythingClipped());
    // The depth counts stages from the first disjoint one upward. The third boundary equals the
    // first, yet it sits on an empty stage and gets depth 2; popping it returns to 1 and does not
    // make anything visible.
    EXPECT_EQ(OdGiModelToViewProcImpl::stageEmptyDepth(top()), 1);
    push(rectangle(0, 0, 10, 10));
    EXPECT_EQ(OdGiModelToViewProcImpl::stageEmptyDepth(top()), 2);
    pNode->popClipBoundary();
    EXPECT_TRUE(pNode->isEverythingClipped());
    pNode->popClipBoundary();
    EXPECT_FALSE(pNode->isEverythingClipped());
    EXPECT_TRUE(pNode->hasClipStages());
    // The first stage still cuts.
    modelSegment(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0));
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(0, 5, 0)));
}

TEST_F(ModelToView, NoDisjointTestAcrossTurnedClipSpacesOrWithoutTwoPoints)
{
    push(rectangle(0, 0, 10, 10));
    OdGiClipBoundaryData turned = rectangle(20, 20, 30, 30);
    // A quarter turn about x puts the rectangle in another plane, so its 2D corners cannot be
    // compared with those of the first stage. In a shared clip space, 20 to 30 against 0 to 10
    // would count as disjoint.
    turned.toClipSpace = OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kXAxis);
    push(turned);
    EXPECT_FALSE(pNode->isEverythingClipped());
    EXPECT_EQ(OdGiModelToViewProcImpl::stageEmptyDepth(top()), 0);

    OdGiClipBoundaryData none;
    // A boundary without points is accepted, unlike one with a single point, which is refused as
    // eInvalidInput.
    push(none);
    EXPECT_FALSE(pNode->isEverythingClipped());
    EXPECT_EQ(OdGiModelToViewProcImpl::stageEmptyDepth(top()), 0);
}

TEST_F(ModelToView, StagesTakeTheDeviationInClipSpace)
{
    OdArray<double> values;
    // The same value at all five indexes, so the result does not depend on which index is asked.
    for (int i = 0; i < 5; ++i)
        values.append(0.1);
    pNode->setDeviation(values);
    OdGiClipBoundaryData scaled = rectangle(0, 0, 10, 10);
    scaled.toClipSpace = OdGeMatrix3d::scaling(2.0);
    push(scaled);
    auto* pSimplifier =
        dynamic_cast<OdGiGeometrySimplifier*>(&OdGiModelToViewProcImpl::stageClipper(top()).prismIntersector());
    // A failed cast gives null, so the test has to stop here before the pointer is used.
    ASSERT_NE(pSimplifier, nullptr);
    // Clip space is twice as large as model space, so the tolerance grows with it: 0.1 * 2 = 0.2.
    EXPECT_DOUBLE_EQ(pSimplifier->deviation(0, OdGePoint3d(1, 2, 3)), 0.2);
    pNode->popClipBoundary();

    CountingDeviation tenth;
    tenth.value = 0.1;
    pNode->setDeviation(&tenth);
    push(scaled);
    const OdGiDeviation& stageDeviation = OdGiModelToViewProcImpl::stageDeviation(top());
    // Two different indexes and points give the same 0.2, since the scale is uniform and the
    // object returns a constant.
    EXPECT_DOUBLE_EQ(stageDeviation.deviation(0, OdGePoint3d(0, 0, 0)), 0.2);
    EXPECT_DOUBLE_EQ(stageDeviation.deviation(4, OdGePoint3d(7, -3, 1)), 0.2);
    pSimplifier =
        dynamic_cast<OdGiGeometrySimplifier*>(&OdGiModelToViewProcImpl::stageClipper(top()).prismIntersector());
    EXPECT_DOUBLE_EQ(pSimplifier->deviation(0, OdGePoint3d(1, 2, 3)), 0.2);
    pNode->popClipBoundary();

    // No object after all: the values apply to stages pushed from now on.
    pNode->setDeviation(nullptr);
    push(scaled);
    pSimplifier =
        dynamic_cast<OdGiGeometrySimplifier*>(&OdGiModelToViewProcImpl::stageClipper(top()).prismIntersector());
    // The values and the object both lead to 0.2, so the number alone cannot tell the source. An
    // unchanged call count shows that the object was not asked.
    const int askedBefore = tenth.asked;
    EXPECT_DOUBLE_EQ(pSimplifier->deviation(0, OdGePoint3d(1, 2, 3)), 0.2);
    EXPECT_EQ(tenth.asked, askedBefore);
}

TEST_F(ModelToView, DestinationReachesTheBottomStage)
{
    push(rectangle(0, 0, 10, 10));
    push(rectangle(0, 0, 20, 20));
    RecordingConveyorGeometry other;
    pNode->output().setDestGeometry(other);
    EXPECT_EQ(&pNode->output().destGeometry(), &other);
    // The bottom stage delivers to the output, so it has to receive the new destination even
    // though another stage lies above it.
    EXPECT_EQ(&OdGiModelToViewProcImpl::stageXform(*impl().bottomStage()).destGeometry(), &other);
    pNode->popClipBoundary();
    pNode->popClipBoundary();
    // With the stages gone the inputs deliver directly. They must point to the new destination and
    // not to the sink that was set before the pushes.
    EXPECT_EQ(&pNode->modelInputXform().output().destGeometry(), &other);
    EXPECT_EQ(&pNode->eyeInputXform().output().destGeometry(), &other);
    EXPECT_EQ(&modelEntry.destGeometry(), &other);
}

TEST_F(ModelToView, BadBoundariesPushNothing)
{
    push(rectangle(0, 0, 10, 10));
    // The links and the top stage are remembered so that a push failing halfway, after relinking
    // something, would be noticed.
    OdGiConveyorGeometry* const pBefore = &modelEntry.destGeometry();
    OdGiConveyorGeometry* const pEyeBefore = &eyeEntry.destGeometry();
    const auto* const pTopBefore = impl().topStage();

    OdGiClipBoundaryData badPlacement = rectangle(0, 0, 5, 5);
    badPlacement.placement = singularMatrix();
    EXPECT_EQ(odErrorCodeOf([&] { push(badPlacement); }), eSingularMatrix);
    OdGiClipBoundaryData badClipSpace = rectangle(0, 0, 5, 5);
    badClipSpace.toClipSpace = singularMatrix();
    EXPECT_EQ(odErrorCodeOf([&] { push(badClipSpace); }), eSingularMatrix);
    OdGiClipBoundaryData onePoint;
    // One point can describe neither a rectangle nor a polygon.
    onePoint.points.append(OdGePoint2d(1, 1));
    EXPECT_EQ(odErrorCodeOf([&] { push(onePoint); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { pNode->pushClipBoundary(nullptr); }), eInvalidInput);

    EXPECT_EQ(impl().topStage(), pTopBefore);
    EXPECT_EQ(&modelEntry.destGeometry(), pBefore);
    EXPECT_EQ(&eyeEntry.destGeometry(), pEyeBefore);
    // The surviving stage still trims the segment at x 0, so the refused pushes left it working.
    modelSegment(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0));
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(0, 5, 0)));
}

TEST_F(ModelToView, AReturningHandlerLetsTheIdentityStand)
{
    // The push no longer throws for a singular matrix, so the code is read from g_reportedCode and
    // not through odErrorCodeOf.
    ReturningErrorHandler handler;
    OdGiClipBoundaryData badPlacement = rectangle(0, 0, 10, 10);
    badPlacement.placement = singularMatrix();
    push(badPlacement);
    EXPECT_EQ(g_reportedCode, eSingularMatrix);
    ASSERT_TRUE(pNode->hasClipStages());
    // The stage works as if the placement were the identity.
    modelSegment(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0));
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(0, 5, 0)));
    EXPECT_TRUE(sink.last().points[1].isEqualTo(OdGePoint3d(5, 5, 0)));
}

// A plain TEST, because the fixture's SetUp would register the class and creation would succeed.
TEST(ModelToViewClass, CreationNeedsTheRegisteredClass)
{
    EXPECT_EQ(odErrorCodeOf([] { OdGiModelToViewProc::createObject(); }), eNotInitializedYet);
}

} // namespace
