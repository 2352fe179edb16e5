/*
 * Drags the selected shapes with the mouse and takes a dropped block of shapes into a drawing.
 * During the drag only a focus rectangle moves; the document is touched after the button is
 * released. The window last found under the mouse then decides: the drag's own window moves or
 * duplicates the selection, another drawing window is handed a block of shape data, and elsewhere
 * nothing is changed. Drop reads such a block into this drawing as one undo step, or gives the
 * step up with a message.
 */
#include "view/ShapeListDrag.h"

#include "document/KestraneDoc.h"
#include "document/Prompts.h"
#include "platform/input/KeyState.h"
#include "platform/mfc/GlobalBlock.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "shapes/Mapper.h"
#include "shapes/TrackingLoop.h"
#include "shapes/VxShape.h"
#include "view/ArrowDrag.h"
#include "view/ClipboardCommands.h"
#include "view/DrawingWindow.h"
#include "view/ScrollingWindow.h"
#include "view/EditingContext.h"
#include "view/SelectionMover.h"
#include "view/EditStep.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

// Returns true once a visible drag ends with the button's release, even over no drawing window; a
// press without movement or a cancel gives false. The press point includes the scroll offset.
bool CShapeListDrag::DragOut(int x, int y, bool alternate) {
    // Read once at the start, so pressing or releasing Alt during the drag changes nothing.
    const bool duplicate = IsKeyDown(VK_MENU);
    CWnd* main = AfxGetMainWnd();
    CWnd* frame = main != nullptr && main->GetSafeHwnd() != nullptr ? main : &m_window.GetWnd();
    CClientDC dc(frame);
    dc.SetROP2(R2_NOT);
    dc.SetBkMode(TRANSPARENT);

    // The dragged rectangle: the selection's extents in the frame's client pixels.
    LongRect extent{0, 0, 0, 0};
    // Keeps the zero rectangle above out of the union, which would otherwise stretch to the
    // origin.
    bool first = true;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        const LongRect& r = *m_edit.GetSelection().GetNext(pos)->GetExtent();
        if (first) {
            extent = r;
            first = false;
        }
        extent = {std::min(extent.left, r.left), std::min(extent.top, r.top), std::max(extent.right, r.right),
                  std::max(extent.bottom, r.bottom)};
        if (alternate) break;
    }
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    RECT pixels{};
    m_edit.GetMapper().DocToDeviceRect(&pixels, extent);
    // The right and bottom edges of a RECT are exclusive, hence the + 1.
    CRect box(pixels.left - scroll.x, pixels.top - scroll.y, pixels.right - scroll.x + 1, pixels.bottom - scroll.y + 1);
    CPoint press(x - scroll.x, y - scroll.y);
    m_window.GetWnd().MapWindowPoints(frame, &box);
    m_window.GetWnd().MapWindowPoints(frame, &press, 1);
    const CPoint startScroll = scroll;
    const CPoint startPress = press;
    CTrackingLoop loop(m_window.GetWnd(), ArrowDragOptions(nullptr, nullptr, nullptr));
    SetDragCursor(IDC_GRABBER, IDC_HAND);

    IDrawingWindow* target = nullptr;
    // DrawFocusRect inverts pixels, so drawing again at the same place erases. This flag tells
    // whether the rectangle is on screen and must be erased before the box moves or the drag ends.
    bool drawn = false;
    auto finish = [&](bool take) {
        if (drawn) dc.DrawFocusRect(&box);
        loop.ReleaseCapture();
        SetDragCursor(IDC_ARROW_TOOL, IDC_ARROW);
        return take && drawn;
    };
    MSG msg{};
    while (loop.Next(msg)) {
        const UINT m = msg.message;
        if (m == WM_MOUSEMOVE) {
            CPoint mouse(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            m_window.GetWnd().MapWindowPoints(frame, &mouse, 1);
            // Windows may send mouse moves without movement; those must not turn a click into a
            // drag.
            if (mouse != press) {
                if (drawn) dc.DrawFocusRect(&box);
                box.OffsetRect(mouse - press);
                press = mouse;
                dc.DrawFocusRect(&box);
                drawn = true;
            }
            CPoint screen = mouse;
            frame->ClientToScreen(&screen);
            // Gives null for windows that have no permanent CWnd, such as another program's, and
            // the cast then leaves no target.
            CWnd* under = CWnd::FromHandlePermanent(::WindowFromPoint(screen));
            target = dynamic_cast<IDrawingWindow*>(under);
        } else if (m == WM_LBUTTONUP) {
            if (!drawn) return finish(false);
            dc.DrawFocusRect(&box);
            drawn = false;
            loop.ReleaseCapture();
            SetDragCursor(IDC_ARROW_TOOL, IDC_ARROW);
            if (target == &m_window) {
                m_scrolling.GetScrollOffset(scroll);
                // Scrolling during the drag counts too: 30 pixels of mouse travel plus 20 of
                // scrolling is a move of 50.
                const CPoint moved(press.x - startPress.x + scroll.x - startScroll.x, press.y - startPress.y + scroll.y - startScroll.y);
                if (duplicate) {
                    // Must be made before the deselection, as it is built from the selected
                    // shapes.
                    const CGlobalBlock block = m_clipboard.MakeShapeListData(false);
                    m_edit.DeselectAll();
                    const POINT offset{moved.x, moved.y};
                    // The drawing's own block, at its own scale: no rescale to refuse.
                    static_cast<void>(m_clipboard.ReadShapeListData(block.Get(), false, &offset, true));
                } else {
                    int32_t dx = 0;
                    int32_t dy = 0;
                    // The length is converted without its sign, which is put back below, so equal
                    // moves left and right come out equal.
                    m_edit.GetMapper().DeviceToDocLength(&dx, std::abs(moved.x));
                    m_edit.GetMapper().DeviceToDocLength(&dy, std::abs(moved.y));
                    m_mover.MoveSelectionBy(moved.x < 0 ? -dx : dx, moved.y < 0 ? -dy : dy, alternate);
                }
                if (m_clipboard.GetLearnedOffset() != 0) {
                    int32_t dx = 0;
                    int32_t dy = 0;
                    m_edit.GetMapper().DeviceToDocLength(&dx, std::abs(moved.x));
                    m_edit.GetMapper().DeviceToDocLength(&dy, std::abs(moved.y));
                    m_clipboard.LearnMove(LongPoint(moved.x < 0 ? -dx : dx, moved.y < 0 ? -dy : dy));
                }
            } else if (target != nullptr) {
                // The rectangle's corner, not the mouse, marks the place, in screen coordinates
                // because the target has its own client area.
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

void CShapeListDrag::Drop(HGLOBAL block, const POINT& screen) {
    // Opened before the deselection and the reading, so that giving up covers both.
    CEditStep step(m_edit, IDS_ACTION_DUPLICATE);
    m_edit.DeselectAll();
    const CPoint at = ClientFromScreen(m_window.GetHwnd(), screen);
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    const POINT place{at.x + scroll.x, at.y + scroll.y};
    if (const UINT refusal = m_clipboard.ReadShapeListData(block, IsKeyDown(VK_SHIFT), &place, false)) {
        // The step is given up before the message, so the drawing is already restored while the
        // box is open.
        step.GiveUp();
        CPrompts::Current().ShowMessage(refusal, MB_OK | MB_ICONEXCLAMATION, nullptr);
        return;
    }
    // Done before the commit so that any change to the drawing's size belongs to the same step.
    m_edit.GetDocument()->FitDrawingToShapes(TRUE);
    step.Commit();
}
