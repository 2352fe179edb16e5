// Scrolling and sizing: the scroll positions live only in the view's two scroll-bar controls;
// the ranges follow the drawing's size in pixels at the current zoom.
#include "view/KestraneView.h"
#include "view/DrawingBackdrop.h"
#include "view/TextEditingSession.h"

#include "document/Zoom.h"
#include "shapes/VxShape.h"

#include <climits>

namespace {

// A scroll code's target relative to position p; other codes keep p.
int ScrollTarget(UINT code, int p, int line, int page, UINT pos) {
    // SB_THUMBTRACK follows the drag itself, so SB_THUMBPOSITION at its end falls to the default
    // and changes nothing. SB_BOTTOM returns a value beyond any range and relies on OnScrollBy to
    // cut it to the bar's limit.
    switch (code) {
    case SB_LINEUP: return p - line;
    case SB_LINEDOWN: return p + line;
    case SB_PAGEUP: return p - page;
    case SB_PAGEDOWN: return p + page;
    case SB_THUMBTRACK: return static_cast<int>(pos);
    case SB_TOP: return 0;
    case SB_BOTTOM: return INT_MAX;
    default: return p;
    }
}

// A bar that is missing or disabled counts as an axis that does not scroll; the scrolling methods
// below build on this test.
bool BarEnabled(const CScrollBar& bar) { return bar.GetSafeHwnd() != nullptr && bar.IsWindowEnabled(); }

}  // namespace

void CKestraneView::UpdateScrollSizes() {
    const CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr) return;
    const CSize size = GetDrawingSizePixels(drawing->GetZoomState(), drawing->GetPageSetup());
    m_drawingWidth = size.cx;
    m_drawingHeight = size.cy;
    m_hPageStep = m_vPageStep = kPageStep;
    m_hLineStep = m_vLineStep = kLineStep;
    // The sizes are stored even without a window; the bars and the repaint need one.
    if (GetSafeHwnd() != nullptr) {
        UpdateScrollBars();
        Invalidate(TRUE);
    }
    m_backdrop->Build();
}

// Tells for a client area of w by h which axes need a bar, and the current position pulled back
// into the new range. A drawing 1000 pixels wide in a client 400 wide has range 600, so position
// 700 becomes 600; in a client 1000 wide it needs no bar and the position is 0.
void CKestraneView::GetScrollRanges(int w, int h, int32_t needs[2], int32_t positions[2]) const {
    const int range[2] = {m_drawingWidth - w, m_drawingHeight - h};
    CPoint scroll;
    GetScrollOffset(scroll);
    positions[0] = scroll.x;
    positions[1] = scroll.y;
    for (int axis = 0; axis < 2; ++axis) {
        needs[axis] = range[axis] > 0 ? 1 : 0;
        if (!needs[axis])
            positions[axis] = 0;
        else if (positions[axis] >= range[axis])
            positions[axis] = range[axis];
    }
}

void CKestraneView::UpdateScrollBars() {
    if (m_horzScroll.GetSafeHwnd() == nullptr || m_vertScroll.GetSafeHwnd() == nullptr) return;
    CSize visible;
    GetClientSize(visible);
    int32_t needs[2];
    int32_t positions[2];
    GetScrollRanges(visible.cx, visible.cy, needs, positions);
    // Scrolls while the bars still have their old ranges. Setting a smaller range first would let
    // the bar cut its own position, and ScrollTo would then see no difference and leave the pixels
    // unmoved.
    ScrollTo(positions[0], positions[1]);
    CScrollBar* bars[2] = {&m_horzScroll, &m_vertScroll};
    const int sizes[2] = {m_drawingWidth, m_drawingHeight};
    const int pages[2] = {visible.cx, visible.cy};
    for (int axis = 0; axis < 2; ++axis) {
        CScrollBar& bar = *bars[axis];
        if (needs[axis]) {
            bar.EnableWindow(TRUE);
            SCROLLINFO info{};
            info.fMask = SIF_RANGE | SIF_PAGE;
            info.nMin = 0;
            // The control's largest position is nMax - nPage + 1. For 1000 and a page of 400 that
            // is 999 - 400 + 1 = 600, the same range that GetScrollRanges works with.
            info.nMax = sizes[axis] - 1;
            info.nPage = static_cast<UINT>(pages[axis] > 0 ? pages[axis] : 0);
            bar.SetScrollInfo(&info, TRUE);
        } else {
            bar.EnableWindow(FALSE);
        }
    }
}

// Moves the bars first and then shifts the pixels by what the bars really moved. Targets above the
// range are therefore allowed: the control cuts them.
void CKestraneView::ScrollTo(int x, int y) {
    CPoint old;
    GetScrollOffset(old);
    // The bar's position after moving it to target; a disabled bar moves only back to 0 (after
    // GetScrollRanges pulled its axis back), so that it still holds 0.
    auto moveBar = [](CScrollBar& bar, int target, int from) {
        if (BarEnabled(bar)) {
            if (target == from) return from;
            bar.SetScrollPos(target, TRUE);
            // Read back because the control may have stopped short of the target.
            return bar.GetScrollPos();
        }
        if (target != 0 || from == 0 || bar.GetSafeHwnd() == nullptr) return from;
        bar.SetScrollPos(0, TRUE);
        return 0;
    };
    const CPoint now(moveBar(m_horzScroll, x, old.x), moveBar(m_vertScroll, y, old.y));
    // Old minus new: going from 100 to 150 moves the picture by -50, to the left.
    ScrollBy(old.x - now.x, old.y - now.y);
}

// Shifts the window's pixels only; the callers set the bars. The strips taken by the scroll bars
// are left out of the moved area.
void CKestraneView::ScrollBy(int dx, int dy) {
    if (GetSafeHwnd() == nullptr || (dx == 0 && dy == 0)) return;
    CRect client;
    GetClientRect(&client);
    const int w = ::GetSystemMetrics(SM_CXVSCROLL);
    const int h = ::GetSystemMetrics(SM_CYHSCROLL);
    // Editing ends before the pixels under the edited text move.
    m_textEditing->End();
    if (RulersShown()) {
        CRect area(0, 0, client.Width() - w - kRulerBand, client.Height() - h - 17);
        area.OffsetRect(kRulerBand, kRulerBand);
        // The top ruler may move only sideways and the left one only up and down, so a diagonal
        // scroll takes three separate moves.
        if (dx != 0 && dy != 0) {
            ScrollWindow(dx, dy, &area, &area);
            CRect top(kRulerBand, 0, area.right, 17);
            ScrollWindow(dx, 0, &top, &top);
            CRect left(0, kRulerBand, 17, area.bottom);
            ScrollWindow(0, dy, &left, &left);
        } else if (dy != 0) {
            // Along one axis the ruler and the drawing move alike, so one strip holds both. It
            // starts at 0 across the scroll to take in the ruler, and at kRulerBand along it.
            CRect strip(0, kRulerBand, area.right, area.bottom);
            ScrollWindow(0, dy, &strip, &strip);
        } else {
            CRect strip(kRulerBand, 0, area.right, area.bottom);
            ScrollWindow(dx, 0, &strip, &strip);
        }
    } else {
        CRect area(0, 0, client.Width() - w, client.Height() - h + 1);
        ScrollWindow(dx, dy, &area, &area);
    }
    // The drawing's last row was moved into the bottom strip's free left end.
    CRect place;
    GetSwatchPlace(place);
    InvalidateRect(&place, FALSE);
}

// The low byte of nScrollCode is the horizontal code and the high byte the vertical one, the
// layout of MFC's scroll view. With bDoScroll FALSE nothing moves and the result only tells
// whether it could.
BOOL CKestraneView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
    CPoint p;
    GetScrollOffset(p);
    const int x = ScrollTarget(LOBYTE(nScrollCode), p.x, m_hLineStep, m_hPageStep, nPos);
    int y = p.y;
    // True for high bytes 0 to 7, that is up to SB_BOTTOM. The 0xFF that OnHScroll puts there
    // keeps y as it is.
    if ((nScrollCode & 0xFFFF) <= 2047) y = ScrollTarget(HIBYTE(nScrollCode), p.y, m_vLineStep, m_vPageStep, nPos);
    // Differences as 64-bit so that SB_BOTTOM's largest int cannot overflow.
    const long long dx = static_cast<long long>(x) - p.x;
    const long long dy = static_cast<long long>(y) - p.y;
    auto clampInt = [](long long v) {
        return static_cast<int>(v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : v));
    };
    const BOOL scrolled = OnScrollBy(CSize(clampInt(dx), clampInt(dy)), bDoScroll);
    if (scrolled && bDoScroll) UpdateWindow();
    return scrolled;
}

// Moves by a distance, each axis cut to its bar's range. The result is FALSE when neither position
// would change, for example at the end of the range.
BOOL CKestraneView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    CPoint old;
    GetScrollOffset(old);
    CPoint now = old;
    auto moved = [](CScrollBar& bar, int pos, int delta) {
        if (!BarEnabled(bar)) return pos;
        // Added as 64-bit before the cut: SB_BOTTOM from position 200 arrives as INT_MAX - 200,
        // sums to INT_MAX and comes down to the limit.
        long long v = static_cast<long long>(pos) + delta;
        const int limit = bar.GetScrollLimit();
        if (v > limit) v = limit;
        if (v < 0) v = 0;
        return static_cast<int>(v);
    };
    now.x = moved(m_horzScroll, old.x, sizeScroll.cx);
    now.y = moved(m_vertScroll, old.y, sizeScroll.cy);
    if (now == old) return FALSE;
    if (!bDoScroll) return TRUE;
    ScrollBy(old.x - now.x, old.y - now.y);
    if (now.x != old.x) m_horzScroll.SetScrollPos(now.x, TRUE);
    if (now.y != old.y) m_vertScroll.SetScrollPos(now.y, TRUE);
    return TRUE;
}

void CKestraneView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar != nullptr && pScrollBar->GetSafeHwnd() == m_horzScroll.GetSafeHwnd())
        OnScroll(MAKEWORD(nSBCode, 0xFF), nPos, TRUE);
    Default();
}

void CKestraneView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar != nullptr && pScrollBar->GetSafeHwnd() == m_vertScroll.GetSafeHwnd())
        OnScroll(MAKEWORD(0xFF, nSBCode), nPos, TRUE);
    Default();
}

BOOL CKestraneView::OnMouseWheel(UINT nFlags, short zDelta, CPoint) {
    // As the framework's scroll view: the vertical bar, or the horizontal one while the drawing
    // fits the window's height; turns with Shift or Ctrl held are left to others.
    if (nFlags & (MK_SHIFT | MK_CONTROL)) return FALSE;
    BOOL scrolled = FALSE;
    if (BarEnabled(m_vertScroll)) {
        // The distance comes from the wheel's turn and the line and page steps; OnScrollBy cuts it
        // to the range.
        scrolled = OnScrollBy(CSize(0, AfxGetWheelScrollDistance(zDelta, m_vLineStep, m_vPageStep)), TRUE);
    } else if (BarEnabled(m_horzScroll)) {
        scrolled = OnScrollBy(CSize(AfxGetWheelScrollDistance(zDelta, m_hLineStep, m_hPageStep), 0), TRUE);
    }
    if (scrolled) UpdateWindow();
    return scrolled;
}

void CKestraneView::ScrollToShape(CVxShape* shape) {
    if (shape == nullptr || m_mapper.GetDocument() == nullptr) return;
    const LongRect& e = *shape->GetExtent();
    // Half the difference is added to the near edge, so two far-out coordinates are never summed.
    const LongPoint centre(e.left + ((e.right - e.left) >> 1), e.top + ((e.bottom - e.top) >> 1));
    POINT p;
    m_mapper.DocToDevicePoint(&p, centre);
    CSize visible;
    GetClientSize(visible);
    const int x = p.x - visible.cx / 2;
    const int y = p.y - visible.cy / 2;
    // Only the lower end is cut here; ScrollTo leaves the upper end to the bars.
    ScrollTo(x > 0 ? x : 0, y > 0 ? y : 0);
}

// Zooms so that the document point in the middle of the visible part stays in the middle. The
// point is noted in document units before SetZoom, because its pixel position is no longer valid
// afterwards.
void CKestraneView::ZoomAt(double factor, int step) {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr) return;
    CSize client;
    GetClientSize(client);
    const CSize before = GetDrawingSizePixels(drawing->GetZoomState(), drawing->GetPageSetup());
    // Where the drawing is smaller than the client, only the drawing counts as visible, so the
    // centre is never taken from the empty area beside it.
    const int visible[2] = {std::min<int>(before.cx, client.cx), std::min<int>(before.cy, client.cy)};
    CPoint scroll;
    GetScrollOffset(scroll);
    const int centre[2] = {std::min<int>(scroll.x + visible[0] / 2, before.cx),
                           std::min<int>(scroll.y + visible[1] / 2, before.cy)};
    const LongPoint docCentre(drawing->ViewToDocLength(centre[0]), drawing->ViewToDocLength(centre[1]));
    drawing->SetZoom(factor, step, scroll.x, scroll.y);
    const CSize after = GetDrawingSizePixels(drawing->GetZoomState(), drawing->GetPageSetup());
    const int newCentre[2] = {drawing->DocToView(docCentre.x), drawing->DocToView(docCentre.y)};
    const int sizes[2] = {after.cx, after.cy};
    const int clientSizes[2] = {client.cx, client.cy};
    int target[2];
    for (int axis = 0; axis < 2; ++axis) {
        const int seen = std::min(sizes[axis], clientSizes[axis]);
        // With 800 pixels in a client of 400 scrolled to 200, the centre is 200 + 200 = 400. If
        // the drawing doubles, the centre moves to 800 and the target is 800 - 200 = 600.
        target[axis] = newCentre[axis] - seen / 2;
        // An axis that fits the client whole has nothing to scroll and starts at 0.
        if (target[axis] < 0 || clientSizes[axis] >= sizes[axis]) target[axis] = 0;
    }
    ScrollTo(target[0], target[1]);
}
