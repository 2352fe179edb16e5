// The mouse messages that move the cursor decorations, and the position box's read-out.
#include "view/KestraneView.h"
#include "view/CursorDecorations.h"
#include "view/Snapper.h"
#include "view/ShapeEditCommands.h"

#include "view/ViewPreferences.h"

// Hands the window's mouse messages to m_decorations in client coordinates and picks the cursor
// for WM_SETCURSOR. RefreshCursorPosition runs both paths again, the cursor first and then the
// position, for a pointer that has not moved. ShowPositionText goes the other way and turns a
// drawing point into the text of m_positionBox.
void CKestraneView::OnMouseMove(UINT nFlags, CPoint point) {
    CView::OnMouseMove(nFlags, point);
    m_decorations->ShowCursorPosition(point, false);
}

LRESULT CKestraneView::OnMouseLeave(WPARAM, LPARAM) {
    m_decorations->OnMouseLeave();
    return 0;
}

void CKestraneView::ShowPositionText(const LongPoint& point) {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr || m_positionBox.GetSafeHwnd() == nullptr) return;
    if (!ViewPreferences::Current().showCursorPosition) {
        m_positionBox.SetWindowText(drawing->GetTitle());
        return;
    }
    ScaleRatio ratio;
    drawing->GetActiveLayerScale(ratio);
    CString x;
    CString y;
    // Lengths count from the drawing's zero point: with zero.x at 0x20000, a point.x of 0x50000 is
    // formatted as 0x30000.
    const LongPoint& zero = drawing->GetDisplaySettings().m_zeroPoint;
    drawing->FormatDimLength(x, point.x - zero.x, ratio, 0);
    drawing->FormatDimLength(y, point.y - zero.y, ratio, 0);
    CString text;
    text.Format("%s , %s", x.GetString(), y.GetString());
    m_positionBox.SetWindowText(text);
}

// Nested as every hide and show of the marks is: the drag image goes first and comes back last.
void CKestraneView::ShowPointerMarks(bool show) {
    if (!show) m_decorations->ShowDragImage(false);
    m_decorations->ShowCrosshair(show, true);
    if (show) m_decorations->ShowDragImage(true);
}

BOOL CKestraneView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (nHitTest != HTCLIENT) return CView::OnSetCursor(pWnd, nHitTest, message);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect area;
    GetDrawingArea(area);
    ::SetCursor(area.PtInRect(point) ? m_decorations->GetToolCursor(true) : ::LoadCursorA(nullptr, IDC_ARROW));
    // TRUE ends the handling of WM_SETCURSOR, so the window class's cursor does not replace this
    // one.
    return TRUE;
}

void CKestraneView::RefreshCursorPosition() {
    if (GetSafeHwnd() == nullptr) return;
    CPoint point;
    ::GetCursorPos(&point);
    // WindowFromPoint takes screen coordinates, so this test must come before ScreenToClient
    // changes the point.
    if (::WindowFromPoint(point) != m_hWnd) return;
    OnSetCursor(this, HTCLIENT, WM_MOUSEMOVE);
    ScreenToClient(&point);
    m_decorations->ShowCursorPosition(point, false);
}
