/*
 * Tests the camera moves, the fitting and visibility checks, and the copying of a view. Most tests
 * start from the same camera, 10 above a target at the origin with a field of 20, and compare the
 * camera or the kInvalid flag after a call. That flag matters as much as the numbers: a call that
 * changes nothing should leave it clear, though a zoom by 1 sets it. The copy tests use a second
 * view, or a recorder that notes which setters it is sent.
 */
#include "gs/view/OdGsViewImpl.h"

#include "gs/testing/GsTestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class NavigationFixture : public GsViewTest {
protected:
    void SetUp() override
    {
        GsViewTest::SetUp();
        lookDown(20);
    }
    // The camera as a comparable tuple.
    std::vector<double> camera() const
    {
        const OdGePoint3d p = view->position();
        const OdGePoint3d t = view->target();
        const OdGeVector3d u = view->upVector();
        // Tests compare these values with exact equality, so even a rounding difference counts as
        // a change.
        return {p.x, p.y, p.z, t.x, t.y, t.z, u.x, u.y, u.z, view->fieldWidth(), view->fieldHeight()};
    }
};

TEST_F(NavigationFixture, TurningByNothingChangesNothing)
{
    const auto before = camera();
    view->orbit(0.0, 0.0);
    view->pan(0.0, 0.0);
    EXPECT_EQ(camera(), before);
    EXPECT_EQ(view->flags() & kInvalid, 0u);
}

TEST_F(NavigationFixture, BadArgumentsChangeNothing)
{
    const auto before = camera();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // turnCamera reads NaN as 0, so both angles are zero and it returns early; an infinite angle
    // is rejected before that.
    view->orbit(nan, 0.0);
    view->pan(0.0, nan);
    view->orbit(inf, 0.0);
    view->dolly(nan, 0, 0);
    view->roll(inf);
    // Zero, -1 and NaN all fail the test for being greater than 0, and infinity is caught
    // separately.
    for (double factor : {0.0, -1.0, nan, inf})
        view->zoom(factor);
    EXPECT_EQ(camera(), before);
    EXPECT_EQ(view->flags() & kInvalid, 0u);
}

TEST_F(NavigationFixture, OrbitAboutACameraOnItsTargetUsesTheEyeDistance)
{
    // Puts the camera on its target, so the offset has zero length and orbit has to fall back on
    // the remembered eye vector and distance.
    view->placeCamera(view->target());
    view->orbit(0.0, M_PI / 2.0);
    const OdGePoint3d p = view->position();
    // The substitute offset (0, 0, 10) turned by 90 degrees about the Y axis becomes (10, 0, 0).
    EXPECT_NEAR(p.x, 10.0, 1e-9);
    EXPECT_NEAR(p.z, 0.0, 1e-9);
    EXPECT_NEAR(view->eyeDistance(), 10.0, 1e-9);
    EXPECT_TRUE(view->flags() & kInvalid);
}

TEST_F(NavigationFixture, PanTurnsTheTargetAboutThePosition)
{
    view->pan(0.0, M_PI / 2.0);
    EXPECT_NEAR(view->position().z, 10.0, 1e-9);
    // The offset turns to (10, 0, 0) as in an orbit, but here it is subtracted from the fixed
    // position (0, 0, 10), which puts the target at (-10, 0, 10).
    EXPECT_NEAR(view->target().x, -10.0, 1e-9);
    EXPECT_NEAR(view->target().z, 10.0, 1e-9);
}

TEST_F(NavigationFixture, ZoomByOneStillInvalidates)
{
    // Called only to fill the cache, since otherwise the cleared flag below would prove nothing.
    view->worldToDeviceMatrix();
    ASSERT_TRUE(view->flags() & TGsViewImpl::kWorldToDeviceCached);
    view->zoom(1.0);
    EXPECT_EQ(view->flags() & TGsViewImpl::kWorldToDeviceCached, 0u);
    EXPECT_TRUE(view->flags() & kInvalid);
    EXPECT_EQ(view->fieldWidth(), 20.0);
    view->zoom(2.0);
    EXPECT_EQ(view->fieldWidth(), 10.0);
}

TEST_F(NavigationFixture, DollyMovesCameraAndTarget)
{
    view->dolly(OdGeVector3d(1, 2, 3));
    EXPECT_EQ(view->target(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(view->position(), OdGePoint3d(1, 2, 13));
}

TEST_F(NavigationFixture, ZoomExtentsOfAFittedBoxChangesNothing)
{
    // The box is exactly as wide and high as the field and centred on the target, so applyFit
    // finds no difference.
    view->zoomExtents(OdGePoint3d(-10, -10, -1), OdGePoint3d(10, 10, 1));
    EXPECT_EQ(view->flags() & kInvalid, 0u);
    view->zoomExtents(OdGePoint3d(0, 0, -1), OdGePoint3d(4, 2, 1));
    EXPECT_TRUE(view->flags() & kInvalid);
    // The box spans 0 to 4 and 0 to 2, and the target moves to its centre.
    EXPECT_NEAR(view->target().x, 2.0, 1e-12);
    EXPECT_NEAR(view->target().y, 1.0, 1e-12);
}

TEST_F(NavigationFixture, PointInViewAllowsTheClipTolerance)
{
    view->setEnableFrontClip(true);
    view->setFrontClip(1.0);
    // The view looks straight down on the origin, so eye depth equals world z. Half of 1e-10 past
    // the plane is still accepted, twice that is not.
    EXPECT_TRUE(view->pointInView(OdGePoint3d(0, 0, 1.0 + 0.5e-10)));
    EXPECT_FALSE(view->pointInView(OdGePoint3d(0, 0, 1.0 + 2e-10)));
    // The field reaches 10 to each side, so 11 is out. The box starting at 9 still overlaps it,
    // while the one starting at 11 does not.
    EXPECT_FALSE(view->pointInView(OdGePoint3d(11, 0, 0)));
    EXPECT_TRUE(view->extentsInView(OdGePoint3d(9, 9, -1), OdGePoint3d(30, 30, 0)));
    EXPECT_FALSE(view->extentsInView(OdGePoint3d(11, 0, -1), OdGePoint3d(30, 1, 0)));
}

TEST_F(NavigationFixture, CloneViewCopiesDrawablesAndModels)
{
    OdStaticRxObject<TestOpeningContext> context;
    view->setUserGiContext(&context);
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    OdStaticRxObject<TestRootDrawable> a, b;
    a.m_id = testId(1);
    b.m_id = testId(2);
    // The view keeps ids for its drawables, and the context must be able to resolve them when
    // cloneView asks for the objects.
    context.drawables[a.m_id] = &a;
    context.drawables[b.m_id] = &b;
    view->add(&a, model.get());
    view->add(&b, nullptr);
    OdGsViewPtr pClone = view->cloneView(true, true);
    ASSERT_TRUE(pClone);
    auto* pCopy = static_cast<TestView*>(pClone.get());
    ASSERT_EQ(pCopy->rootDrawables().size(), 2u);
    EXPECT_EQ(pCopy->rootDrawables()[0].drawableId, a.m_id);
    // The same model object is expected, not a copy, and a missing model must stay missing.
    EXPECT_EQ(pCopy->rootDrawables()[0].model.get(), model.get());
    EXPECT_EQ(pCopy->rootDrawables()[1].drawableId, b.m_id);
    EXPECT_EQ(pCopy->rootDrawables()[1].model.get(), nullptr);
    EXPECT_EQ(pCopy->position(), view->position());
    // The drawables and the context are locals, so both views drop their entries and the view lets
    // go of the context before these are destroyed.
    pCopy->eraseAll();
    view->eraseAll();
    view->setUserGiContext(nullptr);

    TestViewPtr alone = OdRxObjectImpl<TestView>::createObject();
    // A view with no device has nothing to create a clone with, so the result is null.
    alone->init(nullptr);
    EXPECT_TRUE(alone->cloneView(true, true).isNull());
}

// Records the order of the parameter calls it receives.
class RecordingParametersView : public OdGsView {
public:
    // Because the recorder is an OdGsView but not an OdGsViewImpl, the copy also has to work
    // without the direct write of the flip flags.
    bool setMode(OdInt32) override
    {
        calls.push_back("setMode");
        return true;
    }
    OdInt32 mode() const override { return 0; }
    void setView(const OdGePoint3d&, const OdGePoint3d&, const OdGeVector3d&, double, double, OdInt32) override
    {
        calls.push_back("setView");
    }
    // The two overloads record different names, since their relative order is part of what is
    // checked.
    void setViewport(const OdGePoint2d&, const OdGePoint2d&) override { calls.push_back("setViewport(normalised)"); }
    void setViewport(const OdGsDCRectDouble&) override { calls.push_back("setViewport(device)"); }
    void setEnableFrontClip(bool) override { calls.push_back("setEnableFrontClip"); }
    void setFrontClip(double) override { calls.push_back("setFrontClip"); }
    void setEnableBackClip(bool) override { calls.push_back("setEnableBackClip"); }
    void setBackClip(double) override { calls.push_back("setBackClip"); }
    void setViewportClipRegion(OdInt32, const OdInt32*, const OdGePoint2d*) override
    {
        calls.push_back("setViewportClipRegion");
    }
    void setLensLength(double) override { calls.push_back("setLensLength"); }
    void setViewportBorderProperties(OdUInt32, OdInt32) override { calls.push_back("setViewportBorderProperties"); }
    void setViewportBorderVisibility(bool) override { calls.push_back("setViewportBorderVisibility"); }
    void setDisplayOption(OdInt32) override { calls.push_back("setDisplayOption"); }
    void clearFrozenLayers() override { calls.push_back("clearFrozenLayers"); }
    void freezeLayer(OdDbStub*) override { calls.push_back("freezeLayer"); }
    void setLineweightPixelTable(OdInt32, const OdUInt8*) override { calls.push_back("setLineweightPixelTable"); }
    void setLineweightScale(double) override { calls.push_back("setLineweightScale"); }
    void setAlternateScaleMultiplier(double) override { calls.push_back("setAlternateScaleMultiplier"); }
    void setLinetypeScaleMultiplier(double) override { calls.push_back("setLinetypeScaleMultiplier"); }
    void setViewClipBoundary(OdGsClipBoundaryRecord*, OdGiAbstractClipBoundary*) override
    {
        calls.push_back("setViewClipBoundary");
    }
    void hide() override { calls.push_back("hide"); }
    void show() override { calls.push_back("show"); }
    // Fixed answers that only make the class complete; the copy asks the source view, not the
    // receiver, whether it is visible.
    bool isVisible() const override { return true; }
    void rangeCorners(OdGePoint2d&, OdGePoint2d&) const override {}
    double rangeMeasure() const override { return 1.0; }
    double scaleValue() const override { return 1.0; }

    std::vector<std::string> calls;
};

TEST_F(NavigationFixture, CopyViewParametersCallsInOrder)
{
    // Two frozen layers must give two freezeLayer calls, and hiding the source makes the last call
    // hide instead of show.
    view->freezeLayer(testId(1));
    view->freezeLayer(testId(2));
    view->hide();
    OdStaticRxObject<RecordingParametersView> to;
    view->copyViewParametersTo(&to);
    // No pixel table was set on the source, so the lineweight scale is expected in its place.
    const std::vector<std::string> want = {
        "setMode",          "setView",          "setViewport(normalised)",
        "setViewport(device)", "setEnableFrontClip", "setFrontClip",
        "setEnableBackClip", "setBackClip",     "setViewportClipRegion",
        "setLensLength",    "setViewportBorderProperties", "setViewportBorderVisibility",
        "setDisplayOption", "clearFrozenLayers", "freezeLayer",
        "freezeLayer",      "setLineweightScale", "setAlternateScaleMultiplier",
        "setLinetypeScaleMultiplier", "setViewClipBoundary", "hide"};
    EXPECT_EQ(to.calls, want);
}

}  // namespace
