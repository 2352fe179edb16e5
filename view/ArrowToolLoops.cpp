// Nothing is repainted while the mouse moves except by scrolling, so the feedback drawn with XOR
// stays exact.
#include "view/ArrowToolLoops.h"

#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/UndoCommands.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeView.h"
#include "view/EditingContext.h"
#include "view/SelectionMover.h"
#include "view/CursorDecorations.h"
#include "view/ToolPrompts.h"
#include "view/MeasureFields.h"
#include "view/Snapper.h"

#include "view/ClipboardCommands.h"

#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "shapes/TrackingLoop.h"
#include "shapes/VxShape.h"
#include "view/tools/TrackingFrame.h"
#include "view/TextEditingSession.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Shows a cursor from the program's resources, or the system cursor named by fallback when the
// resource cannot be loaded, so the pointer does not vanish: SetCursor with a null handle would
// hide it. Both kinds come from LoadCursor, are shared, and must not be destroyed.
void SetViewCursor(UINT id, LPCSTR fallback) {
    HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorA(nullptr, fallback));
}

constexpr UINT kMoveCursor = IDC_MOVE_SELECTION;
constexpr UINT kArrowCursor = IDC_ARROW_TOOL;
constexpr UINT kHorizontalCursor = IDC_SLIDE_HORIZONTAL;
constexpr UINT kVerticalCursor = IDC_SLIDE_VERTICAL;
constexpr UINT kMarqueeCursor = IDC_MARQUEE;
constexpr UINT kTouchingMarqueeCursor = IDC_MARQUEE_TOUCHING;

// A drag of the arrow tool: it ends when its button is found up, and scrolls the view when given
// one, erasing and redrawing the feedback around the scroll.
CTrackingLoop::Options DragOptions(CShapeView* scrollView, CDC* dc, std::function<void()> paint) {
    CTrackingLoop::Options options;
    // With a null scrollView the loop is given no view to scroll; the grabber and the drag out of
    // the view pass null for that reason.
    options.scrollView = scrollView;
    options.feedbackDC = dc;
    // An empty function leaves paintFeedback unset instead of wrapping something that would throw
    // when called. The loop's bool argument is dropped because the paint lambdas here do the same
    // for drawing and erasing.
    if (paint) options.paintFeedback = [paint = std::move(paint)](bool) { paint(); };
    options.endsWhenButtonUp = true;
    return options;
}

}  // namespace

void CArrowToolLoops::TrackMarquee(const POINT& start, bool touching, bool altDecides) {
    // Shift is sampled once, at the press, so letting go of it during the drag does not turn an
    // adding rectangle into a replacing one.
    const bool adding = IsKeyDown(VK_SHIFT);
    if (!adding) {
        // While a text is being edited the press only collapses its selection to the caret; the
        // shape selection is not cleared here and no undo step is pushed.
        if (m_textEditing.IsActive()) {
            CInplaceEdit& editor = m_textEditing.GetEditor();
            editor.SetSelection(editor.GetCaret(), editor.GetCaret(), editor.GetCaret());
            editor.Refresh();
        } else {
            // The Reselect step is pushed while the old selection still stands, ahead of the
            // change it belongs to.
            m_edit.GetUndoCommands().Push(IDS_ACTION_RESELECT);
            m_edit.DeselectAll();
        }
    }
    // A rectangle of zero size at the press point selects what lies there before the loop starts.
    // This result stands when the mouse never moves, and also when the drag is cancelled.
    LongPoint at;
    m_edit.GetMapper().DeviceToDocPoint(&at, start);
    // A Shift rectangle always adds to the selection.
    m_edit.SelectInRect(LongRect(at.x, at.y, at.x, at.y), touching, adding);

    CKestraneDoc* drawing = m_edit.GetDocument();
    // The last pixel of the drawing on each axis: the page size times the number of pages, zoomed
    // as one product, less one. If the whole width zooms to 1000 pixels, largest.x is 999.
    const CPoint largest(
        drawing->ApplyZoom(drawing->GetPageSetup().m_pageCount.cx * drawing->GetPageSetup().m_pageSize.cx) - 1,
        drawing->ApplyZoom(drawing->GetPageSetup().m_pageCount.cy * drawing->GetPageSetup().m_pageSize.cy) - 1);
    CClientDC dc(&m_window.GetView());
    CRect area;
    m_window.GetDrawingArea(area);
    // The clip is set while the origin is still zero, because area is in client pixels. The later
    // viewport shift moves what is drawn but not the clip region.
    dc.IntersectClipRect(&area);
    CPoint scroll;
    m_window.GetScrollOffset(scroll);
    // From here on the DC takes drawing pixels: with a scroll of 100, drawing pixel 130 lands on
    // client pixel 30. The shift has to be renewed after each scroll in the loop.
    dc.SetViewportOrg(-scroll.x, -scroll.y);

    CPoint corner(start);
    bool drawn = false;
    bool moved = false;
    // The corners are put in order so that a drag may go up or left, and the far edges grow by one
    // because a CRect excludes them. A start of (50, 50) with a corner of (20, 30) gives (20, 30,
    // 51, 51).
    auto box = [&] {
        CRect r(start.x, start.y, corner.x, corner.y);
        r.NormalizeRect();
        r.right += 1;
        r.bottom += 1;
        return r;
    };
    // Called a second time with the same corner it erases the frame. Before the first movement
    // drawn is false, so the erasing calls on each exit path are harmless.
    auto paint = [&] {
        if (drawn) DrawTrackingFrame(&dc, box());
    };
    CTrackingLoop loop(m_window.GetView(), DragOptions(&m_edit.GetShapeView(), &dc, paint));
    MSG msg{};
    while (loop.Next(msg)) {
        if (msg.message == WM_MOUSEMOVE) {
            // Alt is read again at each move and once more at the release, so the last state wins.
            // Without altDecides the caller's choice of touching stays fixed.
            if (altDecides) {
                touching = IsKeyDown(VK_MENU);
                SetViewCursor(touching ? kTouchingMarqueeCursor : kMarqueeCursor, IDC_CROSS);
            }
            const CPoint mouse(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            m_decorations.ShowCursorPosition(mouse, true);
            // The offset is fetched anew because the loop itself may have scrolled the view since
            // the last move.
            m_window.GetScrollOffset(scroll);
            // Client pixels become drawing pixels and are held inside the drawing. With largest.x
            // at 999, a mouse x of 700 under a scroll of 400 makes 1100 and is cut to 999; a
            // negative sum becomes 0.
            const CPoint next(std::clamp<LONG>(mouse.x + scroll.x, 0, largest.x),
                              std::clamp<LONG>(mouse.y + scroll.y, 0, largest.y));
            // Movement beyond the drawing's edge clamps to the same corner and causes neither a
            // repaint nor a scroll.
            if (next != corner) {
                m_decorations.ShowDragImage(false);
                m_decorations.ShowCrosshair(false, true);
                // The order matters: the old frame is erased with the old corner and origin, then
                // the view scrolls, then origin and corner change, then the new frame is drawn.
                // Changing either before this call would leave the old frame on screen.
                paint();
                m_window.AutoScroll(mouse.x, mouse.y, true);
                m_window.GetScrollOffset(scroll);
                dc.SetViewportOrg(-scroll.x, -scroll.y);
                corner = next;
                drawn = true;
                paint();
                m_decorations.ShowCrosshair(true, true);
                m_decorations.ShowDragImage(true);
                moved = true;
            }
        } else if (CTrackingLoop::IsRelease(msg)) {
            if (altDecides) touching = IsKeyDown(VK_MENU);
            // The frame goes before SelectInRect can change what lies beneath it; inverting it
            // afterwards could leave traces.
            paint();
            loop.ReleaseCapture();
            if (moved) {
                const CRect r = box();
                LongPoint a;
                LongPoint b;
                m_edit.GetMapper().DeviceToDocPoint(&a, POINT{r.left, r.top});
                // Taking one off undoes the growth made by box, so the corners are the pixels the
                // mouse reached: 51 becomes 50 again.
                m_edit.GetMapper().DeviceToDocPoint(&b, POINT{r.right - 1, r.bottom - 1});
                m_edit.SelectInRect(LongRect(a.x, a.y, b.x, b.y), touching, adding);
            }
            return;
        } else if (CTrackingLoop::IsCancel(msg)) {
            // A cancel leaves through the common erase below the loop, as does Next returning
            // false; neither runs the final SelectInRect. Other key presses are swallowed, so they
            // reach no window during the drag.
            break;
        } else if (msg.message != WM_KEYDOWN) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    paint();
}

bool CArrowToolLoops::DragSelection(int x, int y, bool alternate) {
    // Ctrl chooses the other kind of drag only at the press. Pressed later, during this loop, it
    // switches snapping off instead.
    if (IsKeyDown(VK_CONTROL)) return DragSelectionOut(x, y, alternate);
    CClientDC dc(&m_window.GetView());
    CRect area;
    m_window.GetDrawingArea(area);
    dc.IntersectClipRect(&area);
    // R2_NOT inverts the pixels, so drawing the same outline twice restores them.
    dc.SetROP2(R2_NOT);
    dc.SetBkMode(TRANSPARENT);

    LongPoint start;
    m_edit.GetMapper().DeviceToDocPoint(&start, POINT{x, y});
    LongPoint snapped = start;
    m_snapper.SnapToObjectOrGrid(snapped);
    // The distance from the press to the point it snaps to. It is taken off each later snapped
    // point, so the offset runs from snap point to snap point: a press at 30 snapping to 32 gives
    // 2, and a pointer snapping to 42 gives 40, an offset of 10 (42 - 32).
    const LongPoint grab = snapped - start;
    CPoint scroll;
    m_window.GetScrollOffset(scroll);
    dc.SetViewportOrg(-scroll.x, -scroll.y);

    // The axis lasts as long as Shift is held. Releasing the key frees it, and the next Shift
    // chooses again from the position relative to the press.
    enum { kFree, kHorizontal, kVertical } lock = kFree;
    LongPoint previous = start;
    LongPoint offset{0, 0};
    bool drawn = false;
    auto paint = [&] {
        if (drawn) m_mover.DrawSelectionOutline(&dc, offset.x, offset.y, false, alternate);
    };
    CTrackingLoop loop(m_window.GetView(), DragOptions(&m_edit.GetShapeView(), &dc, paint));
    SetViewCursor(kMoveCursor, IDC_SIZEALL);
    // The way out for release, cancel and a loop that ends by itself. The outline is erased before
    // the selection moves, since it is drawn from the selection and would no longer match
    // afterwards. The result is true only for a release after an outline was drawn, so a plain
    // click reports false.
    auto finish = [&](bool take) {
        paint();
        if (take && drawn) {
            m_mover.MoveSelectionBy(offset.x, offset.y, alternate);
            m_clipboard.LearnMove(offset);
        }
        loop.ReleaseCapture();
        SetViewCursor(kArrowCursor, IDC_ARROW);
        m_edit.GetShapeView().ClearMeasureFields();
        return take && drawn;
    };
    MSG msg{};
    while (loop.Next(msg)) {
        const UINT m = msg.message;
        // Cancel is tested ahead of the key handling below, because Escape arrives as a key press
        // and would otherwise be taken as a mere change of modifiers.
        if (CTrackingLoop::IsCancel(msg)) return finish(false);
        // The position in the release message is not read; the selection moves by the offset of
        // the last outline drawn.
        if (CTrackingLoop::IsRelease(msg)) return finish(true);
        // Key presses and releases go on to the tracking code like moves, so pressing Shift or a
        // snap key takes effect while the mouse rests.
        if (m != WM_MOUSEMOVE && m != WM_KEYDOWN && m != WM_KEYUP) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        }
        CPoint mouse;
        ::GetCursorPos(&mouse);
        m_window.GetView().ScreenToClient(&mouse);
        // A move carries its own position, which may be older than the pointer's present place.
        // Key messages carry none and use the cursor position.
        if (m == WM_MOUSEMOVE) mouse = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        m_decorations.ShowCursorPosition(mouse, true);
        m_window.GetScrollOffset(scroll);
        LongPoint p;
        m_edit.GetMapper().DeviceToDocPoint(&p, POINT{mouse.x + scroll.x, mouse.y + scroll.y});
        // C, E or M held snaps to a centre, an end or a midpoint before anything else.
        const int feature = IsKeyDown('C') ? 1 : IsKeyDown('E') ? 2 : IsKeyDown('M') ? 3 : 0;
        // Ctrl skips all snapping. A held feature key that finds nothing to snap to falls back to
        // objects and the grid.
        if (!IsKeyDown(VK_CONTROL) && (feature == 0 || !m_snapper.SnapToFeature(p, feature)))
            m_snapper.SnapToObjectOrGrid(p);
        p = p - grab;
        // The test is on the point after grab is removed. Outside the drawing the message is
        // dropped, and the last outline inside stays as the one a release would use.
        if (!m_snapper.IsInsideDrawing(p)) continue;
        // Indexed by feature, so its order must follow the values given to C, E and M above, with
        // 0 for no key.
        static constexpr UINT kFeatureCursors[] = {kMoveCursor, IDC_SNAP_CENTRE, IDC_SNAP_END, IDC_SNAP_MID};
        if (IsKeyDown(VK_SHIFT)) {
            if (lock == kFree && !(p == start)) {
                const LongPoint d = p - start;
                // The larger movement wins and a tie goes to horizontal: (10, 3) locks
                // horizontally, (3, 10) vertically.
                lock = std::llabs(int64_t{d.y}) > std::llabs(int64_t{d.x}) ? kVertical : kHorizontal;
            }
            if (lock == kVertical) p.x = start.x;
            if (lock == kHorizontal) p.y = start.y;
            if (lock != kFree)
                SetViewCursor(lock == kVertical ? kVerticalCursor : kHorizontalCursor, IDC_SIZEALL);
            else
                SetViewCursor(kFeatureCursors[feature], IDC_SIZEALL);
        } else {
            lock = kFree;
            SetViewCursor(kFeatureCursors[feature], IDC_SIZEALL);
        }
        // Compared after the lock is applied, so moving across a locked axis costs no repaint. As
        // previous begins at start, drawn stays false until there is a real displacement.
        if (p == previous) continue;
        previous = p;
        m_decorations.ShowDragImage(false);
        m_decorations.ShowCrosshair(false, true);
        paint();
        // AutoScroll gets client pixels. It runs between erasing and redrawing, and offset changes
        // only after the erase, for the XOR to cancel exactly.
        m_window.AutoScroll(mouse.x, mouse.y, true);
        m_window.GetScrollOffset(scroll);
        dc.SetViewportOrg(-scroll.x, -scroll.y);
        offset = p - start;
        drawn = true;
        paint();
        m_decorations.ShowCrosshair(true, true);
        m_decorations.ShowDragImage(true);
        m_edit.GetShapeView().SetMeasureField(0, 1, VectorLength(offset));
        m_edit.GetShapeView().SetMeasureField(1, -1, VectorAngle(offset));
    }
    return finish(false);
}

void CArrowToolLoops::TrackGrabber() {
    CPoint previous;
    ::GetCursorPos(&previous);
    {
        CTrackingLoop loop(m_window.GetView(), DragOptions(nullptr, nullptr, nullptr));
        MSG msg{};
        while (loop.Next(msg) && !CTrackingLoop::IsRelease(msg)) {
            if (msg.message == WM_MOUSEMOVE) {
                // Positions are compared in screen pixels, in line with the starting point from
                // GetCursorPos, whichever window the message was for.
                CPoint now(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
                ::ClientToScreen(msg.hwnd, &now);
                m_decorations.ShowCrosshair(false, true);
                // The scroll runs against the mouse so that the drawing follows the hand: 10
                // pixels to the right scroll by -10.
                m_window.OnScrollBy(CSize(previous.x - now.x, previous.y - now.y), TRUE);
                m_decorations.ShowCrosshair(true, true);
                previous = now;
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // Runs after the inner block has destroyed the loop object. With Space still down the pick
    // mode goes on, ready for another grab.
    if (!IsKeyDown(VK_SPACE)) m_prompts.EndPickMode();
}

bool CArrowToolLoops::DragSelectionOut(int x, int y, bool alternate) {
    // Read once at the press; changing Alt during the drag has no effect.
    const bool duplicate = IsKeyDown(VK_MENU);
    CWnd* main = AfxGetMainWnd();
    // The rectangle is drawn on the main window so that it can leave this view; without a main
    // window the view itself serves.
    CWnd* frame = main != nullptr && main->GetSafeHwnd() != nullptr ? main : &m_window.GetView();
    CClientDC dc(frame);
    dc.SetROP2(R2_NOT);
    dc.SetBkMode(TRANSPARENT);

    // The dragged rectangle: the selection's extents in the frame's client pixels.
    LongRect extent{0, 0, 0, 0};
    bool first = true;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        const LongRect& r = *m_edit.GetSelection().GetNext(pos)->GetExtent();
        // The first shape replaces the zero rectangle, which would otherwise stretch the union to
        // the origin. Extents (20, 20, 40, 40) and (50, 25, 60, 45) unite to (20, 20, 60, 45).
        if (first) {
            extent = r;
            first = false;
        }
        extent = {std::min(extent.left, r.left), std::min(extent.top, r.top), std::max(extent.right, r.right),
                  std::max(extent.bottom, r.bottom)};
        // With alternate only the head of the selection counts for the rectangle.
        if (alternate) break;
    }
    CPoint scroll;
    m_window.GetScrollOffset(scroll);
    RECT pixels{};
    m_edit.GetMapper().DocToDeviceRect(&pixels, extent);
    CRect box(pixels.left - scroll.x, pixels.top - scroll.y, pixels.right - scroll.x + 1, pixels.bottom - scroll.y + 1);
    CPoint press(x - scroll.x, y - scroll.y);
    m_window.GetView().MapWindowPoints(frame, &box);
    m_window.GetView().MapWindowPoints(frame, &press, 1);
    // press follows the mouse during the loop, so the starting point and scroll are kept apart for
    // working out the whole displacement at the drop.
    const CPoint startScroll = scroll;
    const CPoint startPress = press;
    CTrackingLoop loop(m_window.GetView(), DragOptions(nullptr, nullptr, nullptr));
    SetViewCursor(IDC_GRABBER, IDC_HAND);

    IDrawingWindow* target = nullptr;
    bool drawn = false;
    auto finish = [&](bool take) {
        if (drawn) dc.DrawFocusRect(&box);
        loop.ReleaseCapture();
        SetViewCursor(kArrowCursor, IDC_ARROW);
        return take && drawn;
    };
    MSG msg{};
    while (loop.Next(msg)) {
        const UINT m = msg.message;
        if (m == WM_MOUSEMOVE) {
            CPoint mouse(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            m_window.GetView().MapWindowPoints(frame, &mouse, 1);
            if (mouse != press) {
                // DrawFocusRect is an XOR too: the old place is erased before box moves on by the
                // same step as the pointer.
                if (drawn) dc.DrawFocusRect(&box);
                box.OffsetRect(mouse - press);
                press = mouse;
                dc.DrawFocusRect(&box);
                drawn = true;
            }
            CPoint screen = mouse;
            frame->ClientToScreen(&screen);
            // FromHandlePermanent yields null for a window that has no permanent MFC object here,
            // such as another program's, and the cast then yields null as well. The target is thus
            // set afresh with each move.
            CWnd* under = CWnd::FromHandlePermanent(::WindowFromPoint(screen));
            target = dynamic_cast<IDrawingWindow*>(under);
        } else if (m == WM_LBUTTONUP) {
            if (!drawn) return finish(false);
            // Erased and capture released before shapes change or another window takes the drop.
            dc.DrawFocusRect(&box);
            drawn = false;
            loop.ReleaseCapture();
            SetViewCursor(kArrowCursor, IDC_ARROW);
            if (target == &m_window) {
                m_window.GetScrollOffset(scroll);
                // Pointer travel plus any scroll since the press: 50 pixels of travel and 20 of
                // scrolling make 70.
                const CPoint moved(press.x - startPress.x + scroll.x - startScroll.x, press.y - startPress.y + scroll.y - startScroll.y);
                if (duplicate) {
                    // The block is made before DeselectAll, while the selection to copy still
                    // exists.
                    const CGlobalBlock block = m_clipboard.MakeShapeListData(false);
                    m_edit.DeselectAll();
                    const POINT offset{moved.x, moved.y};
                    m_clipboard.ReadShapeListData(block.Get(), false, &offset, true);
                } else {
                    int32_t dx = 0;
                    int32_t dy = 0;
                    // Lengths are converted as magnitudes and the sign put back afterwards, so
                    // equal movements left and right convert to equal distances.
                    m_edit.GetMapper().DeviceToDocLength(&dx, std::abs(moved.x));
                    m_edit.GetMapper().DeviceToDocLength(&dy, std::abs(moved.y));
                    m_mover.MoveSelectionBy(moved.x < 0 ? -dx : dx, moved.y < 0 ? -dy : dy, alternate);
                }
                // Only an offset already learned is replaced here, whereas DragSelection calls
                // LearnMove after each completed move.
                if (m_clipboard.GetLearnedOffset() != 0) {
                    int32_t dx = 0;
                    int32_t dy = 0;
                    m_edit.GetMapper().DeviceToDocLength(&dx, std::abs(moved.x));
                    m_edit.GetMapper().DeviceToDocLength(&dy, std::abs(moved.y));
                    m_clipboard.LearnMove(LongPoint(moved.x < 0 ? -dx : dx, moved.y < 0 ? -dy : dy));
                }
            } else if (target != nullptr) {
                // The other window receives the top left corner of the rectangle, not the pointer,
                // in screen pixels, which both windows share. The shapes here stay where they are.
                CPoint corner = box.TopLeft();
                frame->ClientToScreen(&corner);
                // The block is only read by the target.
                const CGlobalBlock block = m_clipboard.MakeShapeListData(true);
                target->DropShapeList(block.Get(), corner);
            }
            return true;
        } else if (CTrackingLoop::IsCancel(msg)) {
            return finish(false);
        } else if (m == WM_PAINT) {
            // Windows uncovered meanwhile still paint; everything else waits for the drop.
            ::DispatchMessage(&msg);
        }
    }
    return finish(false);
}

void CArrowToolLoops::DropShapeList(HGLOBAL block, const POINT& screen) {
    m_edit.GetUndoCommands().Push(IDS_ACTION_DUPLICATE);
    m_edit.DeselectAll();
    CPoint at = screen;
    m_window.GetView().ScreenToClient(&at);
    CPoint scroll;
    m_window.GetScrollOffset(scroll);
    // Screen to client to drawing pixels, using this window's own scroll offset.
    const POINT place{at.x + scroll.x, at.y + scroll.y};
    m_clipboard.ReadShapeListData(block, IsKeyDown(VK_SHIFT), &place, false);
    // Comes last so that the added shapes count towards the size.
    m_edit.GetDocument()->FitDrawingToShapes(TRUE);
}
