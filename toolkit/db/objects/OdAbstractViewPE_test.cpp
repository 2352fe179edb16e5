/*
 * Exercises the algorithms that the view extension works out itself (eye matrices, copying,
 * zooming, the extents override) against an in-memory double. RecordingViewRecordPE reads and
 * writes the ViewState held in a ViewRecord, and ViewRecord hands that extension out through
 * queryExtension, so the base class code runs unchanged and the tests compare the state it leaves
 * behind. The fixture registers the class, then attaches one shared extension to both records.
 * Counters on the extension show whether a view was placed or asked for its extents.
 */
#include "db/objects/OdAbstractViewPE.h"

#include "ge/OdGeBoundBlock3d.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A plain view record: the camera and settings an extension reads and writes.
struct ViewState {
    OdGePoint3d target;
    // The default camera looks along Z with Y up. The eye x axis is then Y x Z = X, so eye axes
    // equal world axes and expected values can be worked out by plain subtraction.
    OdGeVector3d direction = OdGeVector3d::kZAxis;
    OdGeVector3d up = OdGeVector3d::kYAxis;
    double width = 10.0;
    double height = 10.0;
    bool perspective = false;
    OdGePoint2d offset;
    bool keepsOffset = false;
    // Must be nonzero for the perspective zoom to succeed; the degenerate case is made by setting
    // it to 0.
    double lens = 50.0;
    OdInt32 renderMode = 0;
    OdDbStub* visualStyle = nullptr;
    bool corners = false;
    OdGePoint2d lowerLeft, upperRight;
    // Indexes 0, 1 and 2 back view switches A, B and C; distances uses 0 and 1 for A and B in the
    // same way.
    bool switches[3] = {false, false, false};
    double distances[2] = {0.0, 0.0};
    double elevation = 0.0;
    bool hasExtents = false;
    OdGeBoundBlock3d extents;
};

// Declared ahead because the extension's state() needs the type, while ViewRecord itself refers to
// the extension's base class; state() is therefore defined after both.
class ViewRecord;

// The extension over view records, recording what it is asked.
class RecordingViewRecordPE : public OdAbstractViewPE {
public:
    // Gives writable access even through a const pointer, so getters and setters work on the same
    // stored state.
    static ViewState& state(const OdRxObject* pView);

    OdGePoint3d target(const OdRxObject* p) const override { return state(p).target; }
    OdGeVector3d direction(const OdRxObject* p) const override { return state(p).direction; }
    OdGeVector3d upVector(const OdRxObject* p) const override { return state(p).up; }
    double fieldWidth(const OdRxObject* p) const override { return state(p).width; }
    double fieldHeight(const OdRxObject* p) const override { return state(p).height; }
    bool isPerspective(const OdRxObject* p) const override { return state(p).perspective; }
    OdGePoint2d viewOffset2d(const OdRxObject* p) const override { return state(p).offset; }
    bool supportsViewOffset(const OdRxObject* p) const override { return state(p).keepsOffset; }
    void setView(OdRxObject* p, const OdGePoint3d& target, const OdGeVector3d& direction, const OdGeVector3d& up,
                 double width, double height, bool perspective, const OdGePoint2d& offset) const override
    {
        // Counted on entry, so a test can prove that a refused operation never reached the camera.
        ++setViewCalls;
        ViewState& s = state(p);
        s.target = target;
        s.direction = direction;
        s.up = up;
        s.width = width;
        s.height = height;
        s.perspective = perspective;
        s.offset = offset;
    }
    double lensLength(const OdRxObject* p) const override { return state(p).lens; }
    void setLensLength(OdRxObject* p, double lens) const override { state(p).lens = lens; }
    bool viewExtents(const OdRxObject* p, OdGeBoundBlock3d& extents) const override
    {
        ++extentsCalls;
        // The box is written even when the answer is false, so a caller has to go by the return
        // value and not by the box.
        extents = state(p).extents;
        return state(p).hasExtents;
    }
    OdInt32 renderMode(const OdRxObject* p) const override { return state(p).renderMode; }
    void setRenderMode(OdRxObject* p, OdInt32 mode) const override { state(p).renderMode = mode; }
    OdDbStub* visualStyle(const OdRxObject* p) const override { return state(p).visualStyle; }
    void setVisualStyle(OdRxObject* p, OdDbStub* id) const override { state(p).visualStyle = id; }
    // Ignores both objects and answers from the test's flag, which lets one pair of records play
    // both the shared and the separate case.
    bool sharesRenderSettings(const OdRxObject*, const OdRxObject*) const override { return sharedSettings; }
    bool hasCorners(const OdRxObject* p) const override { return state(p).corners; }
    OdGePoint2d lowerLeftCorner(const OdRxObject* p) const override { return state(p).lowerLeft; }
    OdGePoint2d upperRightCorner(const OdRxObject* p) const override { return state(p).upperRight; }
    void setCorners(OdRxObject* p, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const override
    {
        // Storing corners also marks them as present, so hasCorners turns true on the target of a
        // copy.
        state(p).corners = true;
        state(p).lowerLeft = lowerLeft;
        state(p).upperRight = upperRight;
    }
    bool viewSwitchA(const OdRxObject* p) const override { return state(p).switches[0]; }
    void setViewSwitchA(OdRxObject* p, bool on) const override { state(p).switches[0] = on; }
    bool viewSwitchB(const OdRxObject* p) const override { return state(p).switches[1]; }
    void setViewSwitchB(OdRxObject* p, bool on) const override { state(p).switches[1] = on; }
    bool viewSwitchC(const OdRxObject* p) const override { return state(p).switches[2]; }
    void setViewSwitchC(OdRxObject* p, bool on) const override { state(p).switches[2] = on; }
    double viewDistanceA(const OdRxObject* p) const override { return state(p).distances[0]; }
    void setViewDistanceA(OdRxObject* p, double d) const override { state(p).distances[0] = d; }
    double viewDistanceB(const OdRxObject* p) const override { return state(p).distances[1]; }
    void setViewDistanceB(OdRxObject* p, double d) const override { state(p).distances[1] = d; }
    double elevation(const OdRxObject* p) const override { return state(p).elevation; }
    void setElevation(OdRxObject* p, double e) const override { state(p).elevation = e; }

    bool sharedSettings = false;
    // The counters are mutable because the extension's operations are const and receive the view
    // as an argument.
    mutable int setViewCalls = 0;
    mutable int extentsCalls = 0;
};

class ViewRecord : public OdRxObject {
public:
    // Answers only the exact OdAbstractViewPE class and only when an extension is attached. With
    // pExtension null the query falls through to the base class, which is how a test makes an
    // object that is not a view.
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override
    {
        if (pExtension && pProtocolClass == OdAbstractViewPE::desc())
            return OdRxObjectPtr(pExtension);
        return OdRxObject::queryExtension(pProtocolClass);
    }
    ViewState state;
    OdRxObject* pExtension = nullptr;
};

ViewState& RecordingViewRecordPE::state(const OdRxObject* pView)
{
    // The cast is unchecked: the pointer must be a non-null ViewRecord.
    return const_cast<ViewRecord*>(static_cast<const ViewRecord*>(pView))->state;
}

class AbstractViewTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the fake services already exist when rxInit
    // registers the class. The destructor body likewise unregisters it before the services are
    // destroyed.
    AbstractViewTest()
    {
        OdAbstractViewPE::rxInit();
        view.pExtension = &pe;
        source.pExtension = &pe;
    }
    ~AbstractViewTest() override { OdAbstractViewPE::rxUninit(); }

    FakeSystemServices m_services;
    // Declared before the records that point at it, so it is destroyed after them.
    OdStaticRxObject<RecordingViewRecordPE> pe;
    OdStaticRxObject<ViewRecord> view;
    OdStaticRxObject<ViewRecord> source;
};

void expectNear(const OdGePoint3d& got, const OdGePoint3d& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
    EXPECT_NEAR(got.z, want.z, 1e-9);
}

}  // namespace

TEST_F(AbstractViewTest, TopViewEyeMatricesAreATranslationAndItsInverse)
{
    view.state.target = OdGePoint3d(3.0, -2.0, 5.0);
    const OdGeMatrix3d toWorld = pe.eyeToWorld(&view);
    // Only the target differs from the default camera, so the matrix has no rotation and its
    // translation is the target itself.
    EXPECT_TRUE(toWorld.isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(3.0, -2.0, 5.0))));
    const OdGeMatrix3d toEye = pe.worldToEye(&view);
    // The right-hand matrix applies first: eye to world, then back. The target must also land on
    // the eye origin.
    EXPECT_TRUE((toEye * toWorld).isEqualTo(OdGeMatrix3d::kIdentity));
    expectNear(toEye * OdGePoint3d(3.0, -2.0, 5.0), OdGePoint3d::kOrigin);
}

TEST_F(AbstractViewTest, CopyViewTakesTheCameraAndTheSettings)
{
    source.state.target = OdGePoint3d(1.0, 2.0, 3.0);
    source.state.direction = OdGeVector3d(1.0, 1.0, 1.0);
    source.state.up = OdGeVector3d(0.0, 0.0, 1.0);
    source.state.width = 40.0;
    source.state.height = 30.0;
    source.state.offset = OdGePoint2d(0.5, 0.25);
    source.state.lens = 35.0;
    source.state.renderMode = 4;
    source.state.corners = true;
    source.state.upperRight = OdGePoint2d(1.0, 1.0);
    source.state.switches[1] = true;
    source.state.distances[0] = 100.0;
    source.state.distances[1] = 100.0 * (1.0 + 1e-12);  // equal within the relative tolerance
    source.state.elevation = 7.0;

    pe.copyView(&view, &source);
    EXPECT_EQ(view.state.target, source.state.target);
    EXPECT_EQ(view.state.direction, source.state.direction);
    EXPECT_EQ(view.state.width, 40.0);
    EXPECT_EQ(view.state.offset, OdGePoint2d(0.5, 0.25));
    EXPECT_EQ(view.state.lens, 35.0);
    EXPECT_EQ(view.state.renderMode, 4);
    EXPECT_TRUE(view.state.corners);
    EXPECT_EQ(view.state.upperRight, OdGePoint2d(1.0, 1.0));
    EXPECT_TRUE(view.state.switches[1]);
    EXPECT_EQ(view.state.distances[0], 100.0);
    // B was 100.0000000001 against 100 for A, a relative difference of 1e-12, so the target's B
    // stays at its default 0.
    EXPECT_EQ(view.state.distances[1], 0.0);
    EXPECT_EQ(view.state.elevation, 7.0);

    // Objects sharing their render settings leave them alone.
    pe.sharedSettings = true;
    source.state.renderMode = 1;
    // B now differs from A well beyond the tolerance and must arrive even though render settings
    // are shared, while the render mode keeps the 4 from the first copy.
    source.state.distances[1] = 150.0;
    pe.copyView(&view, &source);
    EXPECT_EQ(view.state.renderMode, 4);
    EXPECT_EQ(view.state.distances[1], 150.0);
}

TEST_F(AbstractViewTest, ASourceWithoutAnOffsetIsPlacedByTheTargets)
{
    // Both records use the same extension, but only the destination claims an offset of its own.
    // The expected offset is the difference of the targets, (12 - 10, 3 - 0) = (2, 3), and not the
    // source's stored (9, 9).
    view.state.keepsOffset = true;
    view.state.target = OdGePoint3d(10.0, 0.0, 0.0);
    source.state.target = OdGePoint3d(12.0, 3.0, 0.0);
    source.state.offset = OdGePoint2d(9.0, 9.0);
    pe.copyView(&view, &source);
    EXPECT_NEAR(view.state.offset.x, 2.0, 1e-12);
    EXPECT_NEAR(view.state.offset.y, 3.0, 1e-12);

    // A view centred on the source's target gives no offset.
    view.state.offset = OdGePoint2d(0.0, 0.0);
    // Equal targets make the difference (0, 0), so neither the earlier (2, 3) nor the source's (9,
    // 9) may show up.
    view.state.target = source.state.target;
    pe.copyView(&view, &source);
    EXPECT_EQ(view.state.offset, OdGePoint2d(0.0, 0.0));
}

TEST_F(AbstractViewTest, CopyViewRefusesWhatIsNotAView)
{
    // No extension is attached, so the query yields nothing and the copy has to throw.
    OdStaticRxObject<ViewRecord> notAView;
    EXPECT_EQ(odErrorCodeOf([&] { pe.copyView(&view, &notAView); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { pe.copyView(&view, nullptr); }), eInvalidInput);
    // Both refusals must come before the destination is touched.
    EXPECT_EQ(pe.setViewCalls, 0);
}

TEST_F(AbstractViewTest, ZoomExtentsOfAParallelViewShowsTheBox)
{
    const OdGeBoundBlock3d box(OdGePoint3d(-2.0, 1.0, -1.0), OdGePoint3d(6.0, 5.0, 3.0));
    EXPECT_TRUE(pe.zoomExtents(&view, &box, 1.0));
    // The box centre is ((-2 + 6) / 2, (1 + 5) / 2) = (2, 3). Its middle depth would be 1, yet the
    // target keeps z = 0: it moves only within the view plane.
    expectNear(view.state.target, OdGePoint3d(2.0, 3.0, 0.0));
    EXPECT_DOUBLE_EQ(view.state.width, 8.0);
    EXPECT_DOUBLE_EQ(view.state.height, 4.0);
    EXPECT_EQ(view.state.offset, OdGePoint2d(0.0, 0.0));

    // The box is in eye coordinates, which are relative to the target, so the target goes back to
    // the origin before the second zoom. Factor 2 then doubles the 8 by 4 field to 16 by 8.
    view.state.target = OdGePoint3d::kOrigin;
    EXPECT_TRUE(pe.zoomExtents(&view, &box, 2.0));
    EXPECT_DOUBLE_EQ(view.state.width, 16.0);
    EXPECT_DOUBLE_EQ(view.state.height, 8.0);
}

TEST_F(AbstractViewTest, ZoomExtentsUsesTheViewsOwnExtentsWhenItHasThem)
{
    // The record reports no extents yet, so a null box leaves nothing to fit and the camera must
    // stay unplaced.
    EXPECT_FALSE(pe.zoomExtents(&view, nullptr, 1.0));
    EXPECT_EQ(pe.setViewCalls, 0);

    // An empty box: its coordinates are clamped, not carried as infinities.
    view.state.hasExtents = true;
    EXPECT_TRUE(pe.zoomExtents(&view, nullptr, 1.0));
    EXPECT_TRUE(std::isfinite(view.state.target.x));
    // The absolute value matters: a huge negative width would otherwise pass an upper bound.
    EXPECT_LE(std::fabs(view.state.width), 2e101);
}

TEST_F(AbstractViewTest, PerspectiveZoomKeepsTheAnglesOrRefusesADegenerateLens)
{
    view.state.perspective = true;
    const OdGeBoundBlock3d box(OdGePoint3d(-1.0, -1.0, -1.0), OdGePoint3d(1.0, 1.0, 1.0));
    // Taken before the zoom, which overwrites both sizes; a constant ratio shows that width and
    // height were scaled together.
    const double ratio = view.state.width / view.state.height;
    EXPECT_TRUE(pe.zoomExtents(&view, &box, 1.0));
    EXPECT_NEAR(view.state.width / view.state.height, ratio, 1e-12);
    EXPECT_GT(view.state.width, 0.0);

    view.state.lens = 0.0;
    const ViewState before = view.state;
    // The successful zoom above has already been counted, so the refusal is checked against this
    // snapshot and not against zero.
    const int calls = pe.setViewCalls;
    EXPECT_FALSE(pe.zoomExtents(&view, &box, 1.0));
    EXPECT_EQ(pe.setViewCalls, calls);
    EXPECT_EQ(view.state.target, before.target);
    EXPECT_EQ(view.state.width, before.width);
}

TEST_F(AbstractViewTest, AnOverrideAnswerSkipsTheView)
{
    OdGeBoundBlock3d extents;
    EXPECT_TRUE(pe.extentsOrOverride(&view, extents, true, true));
    EXPECT_FALSE(pe.extentsOrOverride(&view, extents, true, false));
    EXPECT_EQ(pe.extentsCalls, 0);
    // With the override off its answer of true is ignored; the view is asked and reports no
    // extents.
    EXPECT_FALSE(pe.extentsOrOverride(&view, extents, false, true));
    EXPECT_EQ(pe.extentsCalls, 1);
    EXPECT_TRUE(pe.emptyQuery(&view, nullptr).isNull());
    // The extension must answer a query for its own class with itself, compared by address.
    EXPECT_EQ(pe.queryExtension(OdAbstractViewPE::desc()).get(), &pe);
}
