// The arrow tool's loops, driven by messages queued before they start: dragging with an axis
// lock, cancelling a drag, the selection rectangle, and a copy dropped on another drawing.
#include "view/KestraneView.h"

#include "shapes/testing/TestVertexShape.h"
#include "view/testing/DrawingViewTest.h"

#include <vector>

namespace {

constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// Holds the given keys down for the thread's key state, for one scope.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys) {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        ::GetKeyboardState(state);
        // The high bit, 0x80, marks a key as down. The other keys keep the state just read.
        for (int key : keys) state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    // Puts the whole table back, however the scope is left.
    ~HeldKeys() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

class DragTest : public DrawingViewTest {
protected:
    CTestTrackedShape* Add(int x0, int y0, int x1, int y1) {
        auto* shape = new CTestTrackedShape({P(x0, y0), P(x1, y1)});
        shape->UpdateExtent();
        // Goes in at the head of the list, so the shape added last comes first.
        Layer().m_shapes.AddHead(shape);
        return shape;
    }
    // The view pixel of a drawing point.
    POINT Pixel(const LongPoint& p) const {
        POINT out{};
        m_view->GetMapper().DocToDevicePoint(&out, p);
        return out;
    }
    // Posted, not sent: the message has to wait in the queue until the loop under test reads it.
    void Post(UINT message, WPARAM wParam, int x, int y) { m_view->PostMessage(message, wParam, MAKELPARAM(x, y)); }
};

TEST_F(DragTest, AShiftDragStaysOnTheAxisOfItsFirstMovement) {
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    m_view->SelectShape(shape, false);
    const POINT press = Pixel(P(30, 30));
    // The first movement is 10 across and 3 down, which locks the drag to the horizontal. The 15
    // down of the next move must then be dropped, so the expected end keeps press.y.
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 10, press.y + 3);
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 20, press.y + 15);
    Post(WM_LBUTTONUP, 0, press.x + 20, press.y + 15);
    bool moved = false;
    {
        HeldKeys shift{VK_SHIFT};
        moved = m_view->DragSelection(press.x, press.y, false);
    }
    EXPECT_TRUE(moved);
    LongPoint start;
    LongPoint end;
    // Both ends go through the mapper, so the expected shift includes the same pixel rounding as
    // the drag.
    m_view->GetMapper().DeviceToDocPoint(&start, press);
    m_view->GetMapper().DeviceToDocPoint(&end, POINT{press.x + 20, press.y});
    EXPECT_EQ(shape->m_points[0], P(20, 20) + LongPoint(end.x - start.x, 0));
    EXPECT_TRUE(m_view->GetMeasureField(0).IsEmpty());
}

TEST_F(DragTest, CHeldSnapsTheDragToTheCentreOfTheShapeUnderThePointer) {
    m_view->m_gridRatio = {0, 1};
    CTestTrackedShape* dragged = Add(20, 20, 40, 40);
    Add(80, 40, 120, 60);
    m_view->SelectShape(dragged, false);
    const POINT press = Pixel(P(30, 30));
    // Inside the second box, which spans 80 to 120 by 40 to 60, but 3 off its centre on each axis,
    // so a drag without the snap would end elsewhere.
    const POINT over = Pixel(P(103, 53));
    Post(WM_MOUSEMOVE, MK_LBUTTON, over.x, over.y);
    Post(WM_LBUTTONUP, 0, over.x, over.y);
    bool moved = false;
    {
        HeldKeys centre{'C'};
        moved = m_view->DragSelection(press.x, press.y, false);
    }
    EXPECT_TRUE(moved);
    LongPoint start;
    // Apart from pixel rounding the start is (30, 30), so the shift is (70, 20) and the first
    // corner lands on (90, 40).
    m_view->GetMapper().DeviceToDocPoint(&start, press);
    // The pointer's point became the other shape's centre, (100, 50).
    EXPECT_EQ(dragged->m_points[0], P(20, 20) + (P(100, 50) - start));
}

TEST_F(DragTest, EscapeLeavesTheShapesAndClearsTheMeasurements) {
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    m_view->SelectShape(shape, false);
    const POINT press = Pixel(P(30, 30));
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 15, press.y + 5);
    Post(WM_KEYDOWN, VK_ESCAPE, 0, 0);
    EXPECT_FALSE(m_view->DragSelection(press.x, press.y, false));
    EXPECT_EQ(shape->m_points[0], P(20, 20));
    for (int i = 0; i < CKestraneView::kMeasureFields; ++i) EXPECT_TRUE(m_view->GetMeasureField(i).IsEmpty());
    // A cancelled loop must also have given up the mouse capture.
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DragTest, LoopsWhoseReleaseNeverComesEndAsCancelledInsteadOfWaiting) {
    // No button is down here: once the queued moves are read, the release is known lost.
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    m_view->SelectShape(shape, false);
    const POINT press = Pixel(P(30, 30));
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 15, press.y + 5);
    EXPECT_FALSE(m_view->DragSelection(press.x, press.y, false));
    EXPECT_EQ(shape->m_points[0], P(20, 20));
    // The drag has already consumed its own move, so the rectangle needs a new one.
    Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 40, press.y + 40);
    m_view->TrackMarquee(Pixel(P(100, 100)), false, false);
    // The shape was selected before the rectangle began; even a cancelled rectangle is expected to
    // leave it deselected.
    EXPECT_TRUE(Selected().empty());
    m_view->TrackGrabber();
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DragTest, TheSelectionRectangleReplacesTheSelectionUnderReselect) {
    CTestTrackedShape* inside = Add(20, 20, 30, 30);
    CTestTrackedShape* outside = Add(100, 100, 110, 110);
    m_view->SelectShape(outside, false);
    const POINT start = Pixel(P(10, 10));
    const POINT end = Pixel(P(50, 50));
    Post(WM_MOUSEMOVE, MK_LBUTTON, end.x, end.y);
    Post(WM_LBUTTONUP, 0, end.x, end.y);
    const int steps = m_view->GetUndoCount();
    m_view->TrackMarquee(start, false, false);
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{inside}));
    ASSERT_EQ(m_view->GetUndoCount(), steps + 1);
    // Steps are indexed from 0, so the old count is the index of the one new step.
    EXPECT_EQ(m_view->GetUndoActionId(steps), IDS_ACTION_RESELECT);
}

TEST_F(DragTest, AShiftRectangleAddsToTheSelection) {
    CTestTrackedShape* inside = Add(20, 20, 30, 30);
    CTestTrackedShape* kept = Add(100, 100, 110, 110);
    m_view->SelectShape(kept, false);
    const POINT start = Pixel(P(10, 10));
    const POINT end = Pixel(P(50, 50));
    Post(WM_MOUSEMOVE, MK_LBUTTON, end.x, end.y);
    Post(WM_LBUTTONUP, 0, end.x, end.y);
    {
        HeldKeys shift{VK_SHIFT};
        m_view->TrackMarquee(start, false, false);
    }
    // The shape selected earlier stays first and the one found by the rectangle follows it.
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{kept, inside}));
}

TEST_F(DragTest, ADropOnAnotherDrawingAddsACopyThereUnderDuplicate) {
    CTestTrackedShape* shape = Add(20, 20, 40, 40);
    m_view->SelectShape(shape, false);
    HGLOBAL block = m_view->MakeShapeListData(true);
    ASSERT_NE(block, nullptr);

    CBeepingTestDoc other;
    other.MakeNewDrawing();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "other", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr));
    // A CView deletes itself once its window is destroyed, so destroying the host at the end also
    // frees this view, while its document still exists.
    auto* target = new CKestraneView;
    CCreateContext context{};
    context.m_pCurrentDoc = &other;
    const RECT rect = {0, 0, 300, 300};
    ASSERT_TRUE(target->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &host, AFX_IDW_PANE_FIRST, &context));
    target->OnInitialUpdate();
    const POINT pixel = Pixel(P(60, 50));
    CPoint screen(pixel.x, pixel.y);
    target->ClientToScreen(&screen);
    // The block still belongs to the test after the drop, which frees it next.
    target->DropShapeList(block, screen);
    ::GlobalFree(block);

    ASSERT_EQ(other.GetActiveLayer()->m_shapes.GetCount(), 1);
    auto* copy = dynamic_cast<CTestTrackedShape*>(other.GetActiveLayer()->m_shapes.GetHead());
    ASSERT_NE(copy, nullptr);
    // Only the size is compared, 40 - 20 = 20 on each axis, because the position depends on the
    // drop point.
    EXPECT_EQ(copy->m_points[1] - copy->m_points[0], P(20, 20));
    ASSERT_EQ(target->GetUndoCount(), 1);
    EXPECT_EQ(target->GetUndoActionId(0), IDS_ACTION_DUPLICATE);
    EXPECT_EQ(m_view->GetUndoCount(), 0);
    host.DestroyWindow();
}

}  // namespace
