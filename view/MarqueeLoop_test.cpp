// The selection rectangle, driven by messages queued before it starts: it replaces the selection
// under one reselect step, or adds to it with Shift.
#include "view/MarqueeLoop.h"

#include "platform/input/KeyState.h"
#include "view/testing/ArrowDragTest.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"

#include <vector>

namespace {

TEST_F(ArrowDragTest, TheSelectionRectangleReplacesTheSelectionUnderReselect) {
    // Only this shape lies within the rectangle from 10 to 50; the other starts at 100.
    CTestTrackedShape* inside = Add(20, 20, 30, 30);
    CTestTrackedShape* outside = Add(100, 100, 110, 110);
    m_view->SelectShape(outside, false);
    const POINT start = Pixel(P(10, 10));
    const POINT end = Pixel(P(50, 50));
    // Queued before Track runs, so its loop finds the move and then the release that ends it. The
    // move is needed: without one, the release selects nothing further.
    Post(WM_MOUSEMOVE, MK_LBUTTON, end.x, end.y);
    Post(WM_LBUTTONUP, 0, end.x, end.y);
    // The count before the drag is also the index of the step it adds.
    const int steps = m_view->GetEditingContext().GetUndoSteps().GetHistory().GetCount();
    CViewParts::Marquee(*m_view).Track(start, false, false);
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{inside}));
    ASSERT_EQ(m_view->GetEditingContext().GetUndoSteps().GetHistory().GetCount(), steps + 1);
    EXPECT_EQ(m_view->GetEditingContext().GetUndoSteps().GetHistory().GetActionId(steps), IDS_ACTION_RESELECT);
}

TEST_F(ArrowDragTest, AShiftRectangleAddsToTheSelection) {
    CTestTrackedShape* inside = Add(20, 20, 30, 30);
    CTestTrackedShape* kept = Add(100, 100, 110, 110);
    m_view->SelectShape(kept, false);
    const POINT start = Pixel(P(10, 10));
    const POINT end = Pixel(P(50, 50));
    Post(WM_MOUSEMOVE, MK_LBUTTON, end.x, end.y);
    Post(WM_LBUTTONUP, 0, end.x, end.y);
    {
        // Held for the whole of Track, which reads Shift at the press, and released before the
        // checks.
        CKeyStateOverride shift{VK_SHIFT};
        CViewParts::Marquee(*m_view).Track(start, false, false);
    }
    // The kept shape stays first and the new one follows it.
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{kept, inside}));
}

}  // namespace
