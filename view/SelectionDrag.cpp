/*
 * Runs one drag as a modal loop: Drag takes the mouse, reads messages itself and returns when the
 * button is released or the drag is cancelled. Each mouse or key message turns the pointer into a
 * snapped, axis-locked drawing point, and its distance from the press becomes the outline's
 * offset. The shapes stay put until the release, when the mover applies the last offset once. Both
 * endings go through one closing step that erases the outline, frees the mouse and resets the
 * cursor and read-outs.
 */
#include "view/SelectionDrag.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeView.h"
#include "shapes/TrackingLoop.h"
#include "view/ArrowDrag.h"
#include "view/CursorDecorations.h"
#include "view/DrawingWindow.h"
#include "view/ScrollingWindow.h"
#include "view/EditingContext.h"
#include "view/SelectionMover.h"
#include "view/Snapper.h"

#include <windowsx.h>

#include <cstdlib>

std::optional<LongPoint> CSelectionDrag::Drag(int x, int y, bool alternate) {
    CClientDC dc(&m_window.GetWnd());
    CRect area;
    m_scrolling.GetDrawingArea(area);
    // Clipped before the viewport origin is moved: the rectangle is read in logical coordinates at
    // the time of the call, so a later call would shift it by the scroll offset.
    dc.IntersectClipRect(&area);
    dc.SetROP2(R2_NOT);
    dc.SetBkMode(TRANSPARENT);

    LongPoint start;
    m_edit.GetMapper().DeviceToDocPoint(&start, POINT{x, y});
    LongPoint snapped = start;
    m_snapper.SnapToObjectOrGrid(snapped);
    // How far the press was from its snapped point, taken off later points so that the move runs
    // from snap to snap. A press at 30.3 that snaps to 30 gives -0.3; a pointer snapped to 35 then
    // becomes 35.3, a move of exactly 5.
    const LongPoint grab = snapped - start;
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    dc.SetViewportOrg(-scroll.x, -scroll.y);

    enum { kFree, kHorizontal, kVertical } lock = kFree;
    LongPoint previous = start;
    LongPoint offset{0, 0};
    bool drawn = false;
    auto paint = [&] {
        if (drawn) m_mover.DrawSelectionOutline(&dc, offset.x, offset.y, false, alternate);
    };
    CTrackingLoop loop(m_window.GetWnd(), ArrowDragOptions(&m_edit.GetShapeView(), &dc, paint));
    SetDragCursor(IDC_MOVE_SELECTION, IDC_SIZEALL);
    // The outline is erased before the shapes move, while the offset still matches what is on
    // screen. A release without an accepted movement moves nothing; a drag brought back to its
    // start counts as a move of 0, 0.
    auto finish = [&](bool take) -> std::optional<LongPoint> {
        paint();
        const bool moved = take && drawn;
        if (moved) m_mover.MoveSelectionBy(offset.x, offset.y, alternate);
        loop.ReleaseCapture();
        SetDragCursor(IDC_ARROW_TOOL, IDC_ARROW);
        m_edit.GetShapeView().ClearMeasureFields();
        if (!moved) return std::nullopt;
        return offset;
    };
    MSG msg{};
    while (loop.Next(msg)) {
        const UINT m = msg.message;
        if (CTrackingLoop::IsCancel(msg)) return finish(false);
        if (CTrackingLoop::IsRelease(msg)) return finish(true);
        // Key messages go on below as well, so pressing or letting go of Shift, Ctrl, C, E or M
        // takes effect with the mouse at rest.
        if (m != WM_MOUSEMOVE && m != WM_KEYDOWN && m != WM_KEYUP) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
            continue;
        }
        CPoint mouse;
        ::GetCursorPos(&mouse);
        mouse = ClientFromScreen(m_window.GetHwnd(), mouse);
        // A mouse message carries the position it was made for; the live cursor position serves
        // the key messages.
        if (m == WM_MOUSEMOVE) mouse = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        m_decorations.ShowCursorPosition(mouse, true);
        m_scrolling.GetScrollOffset(scroll);
        LongPoint p;
        m_edit.GetMapper().DeviceToDocPoint(&p, POINT{mouse.x + scroll.x, mouse.y + scroll.y});
        // C, E or M held snaps to a centre, an end or a midpoint before anything else.
        const int feature = IsKeyDown('C') ? 1 : IsKeyDown('E') ? 2 : IsKeyDown('M') ? 3 : 0;
        if (!IsKeyDown(VK_CONTROL) && (feature == 0 || !m_snapper.SnapToFeature(p, feature)))
            m_snapper.SnapToObjectOrGrid(p);
        p = p - grab;
        // A point outside the drawing is skipped, and the outline stays at the last accepted
        // place.
        if (!m_snapper.IsInsideDrawing(p)) continue;
        static constexpr UINT kFeatureCursors[] = {IDC_MOVE_SELECTION, IDC_SNAP_CENTRE, IDC_SNAP_END, IDC_SNAP_MID};
        if (IsKeyDown(VK_SHIFT)) {
            // The axis is chosen once, at the first point off the start, and kept until Shift is
            // let go. Equal distances, such as 3 and 3, give the horizontal one.
            if (lock == kFree && !(p == start)) {
                const LongPoint d = p - start;
                lock = std::llabs(int64_t{d.y}) > std::llabs(int64_t{d.x}) ? kVertical : kHorizontal;
            }
            if (lock == kVertical) p.x = start.x;
            if (lock == kHorizontal) p.y = start.y;
            if (lock != kFree)
                SetDragCursor(lock == kVertical ? IDC_SLIDE_VERTICAL : IDC_SLIDE_HORIZONTAL, IDC_SIZEALL);
            else
                SetDragCursor(kFeatureCursors[feature], IDC_SIZEALL);
        } else {
            lock = kFree;
            SetDragCursor(kFeatureCursors[feature], IDC_SIZEALL);
        }
        if (p == previous) continue;
        previous = p;
        // paint reads offset by reference and must erase with the old value, so the change is
        // handed over as a callback.
        StepDragFeedback(m_scrolling, m_decorations, dc, mouse, paint, [&] {
            offset = p - start;
            drawn = true;
        });
        m_edit.GetShapeView().SetMeasureField(0, 1, VectorLength(offset));
        m_edit.GetShapeView().SetMeasureField(1, -1, VectorAngle(offset));
    }
    // The loop ended without a release, which counts as a cancel.
    return finish(false);
}
