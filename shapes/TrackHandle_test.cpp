// Handles: hitting them, and the drag loop fed with posted messages.
#include "shapes/VxShape.h"

#include "platform/input/KeyState.h"
#include "shapes/Mapper.h"
#include "shapes/TrackContext.h"
#include "shapes/testing/TestShapeView.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Checks which handle a point hits and what dragging a handle does to the shape and its view. The
// drag loop takes its input from the message queue, so most drag tests post the whole gesture
// first, moves and then an ending, and only then call TrackHandle, whose result tells whether the
// shape changed. The outcome is read from the points of the test shape and from what the test
// shape and view recorded. Shape coordinates are 16.16 fixed point, made by P from whole points;
// without scrolling or snapping, client pixel (40, 45) becomes P(40, 45).
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

struct HitCase {
    const char* name;
    POINT pt;
    int want;
};

// The hit area is half open: on each axis an offset from -5 to +4 pixels hits. The last case is 2
// left of and 3 below the second handle.
TEST(HitHandle, FivePixelsRightOrBelowMissesFiveLeftOrAboveHits) {
    CTestVertexShape shape({P(50, 50), P(100, 100)});
    CMapper mapper;  // one device unit per point
    const HitCase cases[] = {
        {"on the point", {50, 50}, 0},
        {"5 left", {45, 50}, 0},
        {"5 above", {50, 45}, 0},
        {"4 right and below", {54, 54}, 0},
        {"5 right", {55, 50}, -1},
        {"5 below", {50, 55}, -1},
        {"6 left", {44, 50}, -1},
        {"the second handle", {98, 103}, 1},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape.HitHandle(c.pt, mapper), c.want);
        EXPECT_EQ(shape.HitCoordHandle(c.pt, mapper), c.want);
        // PtNearPoint is asked about the first handle only, so it must say no for the point that
        // hits the second.
        EXPECT_EQ(PtNearPoint({50, 50}, c.pt), c.want == 0);
    }
}

TEST(HitHandle, OfTwoNearHandlesTheHigherNumberedWins) {
    CTestVertexShape shape({P(50, 50), P(53, 50), P(200, 200)});
    CMapper mapper;
    // This point is 1 pixel from handle 0 and 2 from handle 1. Both are in reach, and the higher
    // number wins over the nearer one.
    EXPECT_EQ(shape.HitHandle({51, 50}, mapper), 1);
    // Handle 1 is 6 pixels away here, just out of reach, so handle 0 is left.
    EXPECT_EQ(shape.HitHandle({47, 50}, mapper), 0);

    CDWordArray indexes;
    CShapeArray shapes;
    // A miss must leave both arrays as they were; a hit adds one entry to each, so index and shape
    // stay paired.
    shape.CollectHandleHit(indexes, shapes, {10, 10}, mapper);
    EXPECT_EQ(indexes.GetSize(), 0);
    shape.CollectHandleHit(indexes, shapes, {201, 199}, mapper);
    ASSERT_EQ(indexes.GetSize(), 1);
    EXPECT_EQ(indexes[0], 2u);
    EXPECT_EQ(shapes[0], &shape);
}

// -- The drag loop ---------------------------------------------------------------------------

class TrackHandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(view.GetViewWindow()->GetSafeHwnd(), nullptr);
        // Messages left from creating the window or from an earlier test would otherwise be read
        // by the drag as part of its gesture.
        DrainThreadMessages();
    }
    void TearDown() override { DrainThreadMessages(); }

    // The message is posted, not sent, so it waits in the queue until the drag loop fetches it.
    void Post(UINT message, WPARAM w = 0, int x = 0, int y = 0) {
        view.GetViewWindow()->PostMessage(message, w, MAKELPARAM(x, y));
    }
    void Move(int x, int y) { Post(WM_MOUSEMOVE, MK_LBUTTON, x, y); }
    // The start point is where handle 1 stands, so a move to (20, 20) is a move to the same point.
    BOOL Drag(int handle = 1) { return shape.TrackHandle(handle, {20, 20}, view, nullptr); }
    // The view is left as it was found.
    void ExpectNothingLeftBehind() {
        EXPECT_EQ(CVxShape::GetTrackDepth(), 0);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(view.crosshair, 0);
        EXPECT_EQ(view.imageCursor, 0);
        EXPECT_EQ(view.dragImage, 0);
        // The two checks below read the first and last prompt, which an empty list does not have.
        ASSERT_FALSE(view.prompts.empty());
        EXPECT_EQ(view.prompts.front(), 680u);
        EXPECT_EQ(view.prompts.back(), 0u);
        // The feedback was drawn as often as it was erased.
        EXPECT_EQ(shape.drawTracks % 2, 0);
    }

    // Members are built in this order and destroyed in reverse, so the application object exists
    // for the whole life of the view and the shape.
    TestWinApp app;
    CTestShapeView view;
    CTestTrackedShape shape{{P(10, 10), P(20, 20)}};
};

TEST_F(TrackHandleTest, MoveThenReleaseChangesTheShape) {
    Move(30, 25);
    Move(40, 45);
    Post(WM_LBUTTONUP, 0, 40, 45);
    EXPECT_TRUE(Drag());
    EXPECT_EQ(shape.m_points[1], P(40, 45));
    EXPECT_EQ(shape.m_points[0], P(10, 10));
    // Each of the two moves tracks once; the release at the last point adds no third.
    EXPECT_EQ(shape.tracks, 2);
    EXPECT_EQ(shape.endTracks, 1);
    EXPECT_EQ(shape.GetExtent()->right, 40 << 16);
    EXPECT_GE(view.InvalidationsOf(&shape), 2);
    ASSERT_FALSE(view.cursorPositions.empty());
    EXPECT_EQ(view.cursorPositions.front(), P(20, 20));
    EXPECT_EQ(view.cursorPositions.back(), P(40, 45));
    ExpectNothingLeftBehind();
}

TEST_F(TrackHandleTest, EndingsOtherThanAReleaseAfterAMoveChangeNothing) {
    struct Ending {
        const char* name;
        bool move;
        UINT message;
        WPARAM w;
    };
    const Ending endings[] = {
        {"escape", true, WM_KEYDOWN, VK_ESCAPE},
        {"right button", true, WM_RBUTTONDOWN, MK_RBUTTON},
        {"lost capture", true, WM_CAPTURECHANGED, 0},
        {"cancel mode", true, WM_CANCELMODE, 0},
        {"release without a move", false, WM_LBUTTONUP, 0},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        // All the cases share one shape and one view, so the records of the previous case are
        // cleared before the next drag.
        shape.endTracks = 0;
        view.prompts.clear();
        if (e.move) Move(60, 70);
        Post(e.message, e.w, 60, 70);
        EXPECT_FALSE(Drag());
        EXPECT_EQ(shape.m_points[1], P(20, 20));
        EXPECT_EQ(shape.endTracks, 0);
        ExpectNothingLeftBehind();
    }
}

TEST_F(TrackHandleTest, AMoveToTheSamePointIsNoMove) {
    Move(20, 20);
    // The release carries point (0, 0), and still no change is expected: the moves decide the
    // result, not the release's own coordinates.
    Post(WM_LBUTTONUP);
    EXPECT_FALSE(Drag());
    EXPECT_EQ(shape.tracks, 0);
}

TEST_F(TrackHandleTest, PointsAreClampedIntoTheDrawingAndSnapped) {
    view.m_drawingSize = P(50, 50);
    view.m_snapStep = 10 << 16;
    // With a drawing of 50 by 50 and a step of 10, 80 is clamped to 50 and 33 snaps to 30.
    Move(80, 33);
    Post(WM_LBUTTONUP);
    EXPECT_TRUE(Drag());
    EXPECT_EQ(shape.m_points[1], P(50, 30));
}

TEST_F(TrackHandleTest, HoldingCtrlTurnsSnappingOff) {
    view.m_snapStep = 10 << 16;
    // Neither coordinate is a multiple of the step, so finding both unchanged shows that nothing
    // was snapped.
    Move(33, 47);
    Post(WM_LBUTTONUP);
    BOOL changed = FALSE;
    {
        // The override lasts only for this block, so the key counts as held during the drag and no
        // longer.
        CKeyStateOverride ctrl{VK_CONTROL};
        changed = Drag();
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(shape.m_points[1], P(33, 47));
}

TEST_F(TrackHandleTest, TheScrollOffsetIsAddedToClientPoints) {
    view.m_scroll = CPoint(100, 200);
    Move(30, 40);
    Post(WM_LBUTTONUP);
    EXPECT_TRUE(Drag());
    EXPECT_EQ(shape.m_points[1], P(130, 240));
}

TEST_F(TrackHandleTest, ACursorOutsideTheViewKeepsTheDragMovingAndScrolling) {
    POINT saved{};
    ::GetCursorPos(&saved);
    ASSERT_TRUE(::SetCursorPos(350, 300));  // right of and below the 200 x 200 window
    POINT now{};
    ::GetCursorPos(&now);
    if (now.x != 350 || now.y != 300) GTEST_SKIP() << "the display does not move the cursor";
    // The view ends the drag once it has been asked to scroll a few times.
    view.onAutoScroll = [this] {
        // The test for exactly 4 posts a single release, however many scroll requests follow.
        if (view.autoScrolls == 4) Post(WM_LBUTTONUP);
    };
    // No move was posted, so the point must come from the loop reading the cursor's position
    // itself.
    const BOOL changed = Drag();
    ::SetCursorPos(saved.x, saved.y);
    EXPECT_TRUE(changed);
    EXPECT_EQ(shape.m_points[1], P(350, 300));
    EXPECT_GE(view.autoScrolls, 4);
}

TEST_F(TrackHandleTest, QuitEndsTheDragAndIsPostedAgain) {
    Move(60, 70);
    ::PostQuitMessage(3);
    EXPECT_FALSE(Drag());
    EXPECT_EQ(shape.m_points[1], P(20, 20));
    ExpectNothingLeftBehind();
    MSG msg;
    // The drag took the quit message off the queue, so it has to post it again with the same exit
    // code or the program's main loop would not see it. Removing it here keeps it from later
    // tests.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(TrackHandleTest, AnExceptionLeavesNothingBehind) {
    shape.m_throwOnTrack = true;
    Move(60, 70);
    Post(WM_LBUTTONUP);
    bool thrown = false;
    try {
        Drag();
    } catch (CUserException* e) {
        e->Delete();
        thrown = true;
    }
    // The exception has to reach the caller after the clean-up, not be swallowed by the drag.
    EXPECT_TRUE(thrown);
    EXPECT_EQ(CVxShape::GetTrackDepth(), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(view.crosshair, 0);
    EXPECT_EQ(view.dragImage, 0);
    EXPECT_EQ(view.prompts.back(), 0u);
}

TEST_F(TrackHandleTest, ARefusedDragReturnsAtOnce) {
    shape.m_refuseDrag = true;
    Move(60, 70);
    // No release was posted, so a loop that started anyway would find no ending. The empty prompt
    // list shows that the refusal comes before the first prompt.
    EXPECT_FALSE(Drag());
    EXPECT_EQ(CVxShape::GetTrackDepth(), 0);
    EXPECT_TRUE(view.prompts.empty());
}

TEST_F(TrackHandleTest, TheDepthCounterIsSetDuringTheDrag) {
    struct CDepthShape : CTestTrackedShape {
        using CTestTrackedShape::CTestTrackedShape;
        // The depth is read from inside the drag because it is back to 0 once TrackHandle returns.
        void Track(int x, int y, CTrackContext& context) override {
            depthSeen = CVxShape::GetTrackDepth();
            CTestTrackedShape::Track(x, y, context);
        }
        // -1 is no depth the drag sets, so it would show that Track was never called.
        int depthSeen = -1;
    };
    CDepthShape depth({P(10, 10)});
    Move(15, 15);
    Post(WM_LBUTTONUP);
    EXPECT_TRUE(depth.TrackHandle(0, {10, 10}, view, nullptr));
    EXPECT_EQ(depth.depthSeen, 1);
}

TEST_F(TrackHandleTest, AShownAttachedTextFollowsTheExtentCentre) {
    CTestAttachedText text({P(100, 100)});
    shape.SetDimStr(&text);
    Move(40, 20);  // the extent grows from (10..20) to (10..40) across: the centre moves 10 right
    Post(WM_LBUTTONUP);
    EXPECT_TRUE(Drag());
    EXPECT_EQ(text.m_points[0], P(110, 100));
    // The text is a local and is destroyed before the fixture's shape, so the shape must let go of
    // it first.
    shape.DetachDimStr();
}

}  // namespace
