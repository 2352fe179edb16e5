#include "view/ArrowDrag.h"

#include "view/CursorDecorations.h"
#include "view/DrawingWindow.h"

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

void StepDragFeedback(IDrawingWindow& window, CDC& dc, const CPoint& mouse, const std::function<void()>& paint,
                      const std::function<void()>& change) {
    CCursorDecorations& decorations = window.GetCursorDecorations();
    decorations.ShowDragImage(false);
    decorations.ShowCrosshair(false, true);
    paint();
    window.AutoScroll(mouse.x, mouse.y, true);
    CPoint scroll;
    window.GetScrollOffset(scroll);
    dc.SetViewportOrg(-scroll.x, -scroll.y);
    change();
    paint();
    decorations.ShowCrosshair(true, true);
    decorations.ShowDragImage(true);
}
