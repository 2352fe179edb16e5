/*
 * Runs its own message loop that turns one mouse drag into a selection. The press settles what
 * stays selected and selects at its own point; each move redraws the frame, and the release
 * selects again by the final box. Shift is read once at the press, but Alt, when it decides, is
 * read again on moves and at the release. A cancel erases the frame and keeps the selection the
 * press made.
 */
#include "view/MarqueeLoop.h"

#include "document/KestraneDoc.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "shapes/Mapper.h"
#include "shapes/TrackingLoop.h"
#include "view/ArrowDrag.h"
#include "view/EditStep.h"
#include "view/CursorDecorations.h"
#include "view/DrawingWindow.h"
#include "view/ScrollingWindow.h"
#include "view/EditingContext.h"
#include "view/TextEditingSession.h"
#include "view/tools/TrackingFrame.h"

#include <windowsx.h>

#include <algorithm>

void CMarqueeLoop::Track(const POINT& start, bool touching, bool altDecides) {
    const bool adding = IsKeyDown(VK_SHIFT);
    if (!adding) {
        if (m_textEditing.IsActive()) {
            CInplaceEdit& editor = m_textEditing.GetEditor();
            editor.SetSelection(editor.GetCaret(), editor.GetCaret(), editor.GetCaret());
            editor.Refresh();
        } else {
            // Recorded before deselecting, so the step holds the selection that undo brings back.
            CEditStep::RecordStepUnmarked(m_edit, IDS_ACTION_RESELECT);
            m_edit.DeselectAll();
        }
    }
    LongPoint at;
    m_edit.GetMapper().DeviceToDocPoint(&at, start);
    // A Shift rectangle always adds to the selection.
    m_edit.SelectInRect(LongRect(at.x, at.y, at.x, at.y), touching, adding);

    CKestraneDoc* drawing = m_edit.GetDocument();
    // The last pixel inside the pages: a zoomed width of 1224 stops the corner at 1223.
    const CPoint largest(
        drawing->ApplyZoom(drawing->GetPageSetup().m_pageCount.cx * drawing->GetPageSetup().m_pageSize.cx) - 1,
        drawing->ApplyZoom(drawing->GetPageSetup().m_pageCount.cy * drawing->GetPageSetup().m_pageSize.cy) - 1);
    CClientDC dc(&m_window.GetWnd());
    CRect area;
    m_scrolling.GetDrawingArea(area);
    // Clipped before the origin is shifted, because the area is in client pixels.
    dc.IntersectClipRect(&area);
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    dc.SetViewportOrg(-scroll.x, -scroll.y);

    CPoint corner(start);
    bool drawn = false;
    bool moved = false;
    auto box = [&] {
        CRect r(start.x, start.y, corner.x, corner.y);
        r.NormalizeRect();
        // Takes in the corner pixels, so a straight drag still has a box one pixel thick; the
        // release takes the 1 off again.
        r.right += 1;
        r.bottom += 1;
        return r;
    };
    auto paint = [&] {
        // Before the first frame there is nothing to erase, and an XOR would leave one behind.
        if (drawn) DrawTrackingFrame(&dc, box());
    };
    CTrackingLoop loop(m_window.GetWnd(), ArrowDragOptions(&m_edit.GetShapeView(), &dc, paint));
    MSG msg{};
    while (loop.Next(msg)) {
        if (msg.message == WM_MOUSEMOVE) {
            if (altDecides) {
                touching = IsKeyDown(VK_MENU);
                SetDragCursor(touching ? IDC_MARQUEE_TOUCHING : IDC_MARQUEE, IDC_CROSS);
            }
            const CPoint mouse(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            m_decorations.ShowCursorPosition(mouse, true);
            m_scrolling.GetScrollOffset(scroll);
            const CPoint next(std::clamp<LONG>(mouse.x + scroll.x, 0, largest.x),
                              std::clamp<LONG>(mouse.y + scroll.y, 0, largest.y));
            if (next != corner) {
                // The corner changes inside the callback, since paint needs the old corner to
                // erase the old frame.
                StepDragFeedback(m_scrolling, m_decorations, dc, mouse, paint, [&] {
                    corner = next;
                    drawn = true;
                });
                moved = true;
            }
        } else if (CTrackingLoop::IsRelease(msg)) {
            if (altDecides) touching = IsKeyDown(VK_MENU);
            paint();
            loop.ReleaseCapture();
            // Without movement the selection made at the press stands.
            if (moved) {
                const CRect r = box();
                LongPoint a;
                LongPoint b;
                m_edit.GetMapper().DeviceToDocPoint(&a, POINT{r.left, r.top});
                m_edit.GetMapper().DeviceToDocPoint(&b, POINT{r.right - 1, r.bottom - 1});
                m_edit.SelectInRect(LongRect(a.x, a.y, b.x, b.y), touching, adding);
            }
            return;
        } else if (CTrackingLoop::IsCancel(msg)) {
            break;
        } else if (msg.message != WM_KEYDOWN) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // Reached by a cancel or when the loop ends by itself: erases a frame still showing.
    paint();
}
