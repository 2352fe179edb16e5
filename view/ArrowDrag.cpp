/*
 * Supplies the setup and the single step of a drag: ArrowDragOptions wraps the paint callback for
 * a CTrackingLoop, and StepDragFeedback calls one before and after the change, so paint must read
 * its position afresh each time.
 */
#include "view/ArrowDrag.h"

#include "view/CursorDecorations.h"
#include "view/ScrollingWindow.h"

CTrackingLoop::Options ArrowDragOptions(CShapeView* scrollView, CDC* dc, std::function<void()> paint) {
    CTrackingLoop::Options options;
    options.scrollView = scrollView;
    options.feedbackDC = dc;
    if (paint) options.paintFeedback = [paint = std::move(paint)](bool) { paint(); };
    options.endsWhenButtonUp = true;
    return options;
}

void SetDragCursor(UINT id, LPCSTR fallback) {
    HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorA(nullptr, fallback));
}

void StepDragFeedback(IScrollingWindow& scrolling, CCursorDecorations& decorations, CDC& dc, const CPoint& mouse,
                      const std::function<void()>& paint, const std::function<void()>& change) {
    decorations.ShowDragImage(false);
    decorations.ShowCrosshair(false, true);
    paint();
    scrolling.AutoScroll(mouse.x, mouse.y, true);
    CPoint scroll;
    scrolling.GetScrollOffset(scroll);
    // Negated: scrolled by 100, a point at 100 belongs at client 0. The second paint relies on it.
    dc.SetViewportOrg(-scroll.x, -scroll.y);
    change();
    paint();
    decorations.ShowCrosshair(true, true);
    decorations.ShowDragImage(true);
}
