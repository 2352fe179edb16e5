/*
 * Mouse messages become grid cells and then a stroke, which PressCell starts, DragToCell continues
 * and Release ends. The pressed cell, the current cell, the Shift constraint and the erase flag
 * live in members between those calls. PressCell and DragToCell hand the current cell to
 * ApplyTool, which edits the dialog's working bitmap and asks the dialog to repaint; on a press
 * its result also decides whether a drag begins. OnPaint reads the same bitmap back, so this
 * window holds no pixels of its own.
 */
#include "ui/EditPatternWnd.h"

#include "platform/input/KeyState.h"
#include "ui/EditPatternDlg.h"
#include "ui/PatternBitmap.h"

using PatternBitmap::CPixels;
using PatternBitmap::kWhite;

namespace {

constexpr POINT kBlendHotSpot{7, 7};

// The size leaves out the grid line: 8 x (23 + 1), 16 x (11 + 1) and 32 x (5 + 1) all give 192.
int CellSizeFor(int cells) {
    if (cells <= 8) return 23;
    return cells <= 16 ? 11 : 5;
}

// The % operator keeps the sign of value, so modulus is added to bring the result into 0 to
// modulus - 1: for -1 and 24 it gives 23.
int FloorMod(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

}  // namespace

BEGIN_MESSAGE_MAP(CEditPatternWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CEditPatternWnd::~CEditPatternWnd() {
    if (m_blendCursor != nullptr) ::DestroyCursor(m_blendCursor);
}

void CEditPatternWnd::SyncColor() {
    // Blending moves m_blendColor away from the dialog's colour, so a call after a blend stroke
    // starts it afresh. When the two agree, the cursor is not rebuilt.
    if (m_pDialog == nullptr || m_blendColor == m_pDialog->m_color) return;
    ResetBlendColor(m_pDialog->m_color);
}

void CEditPatternWnd::ResetBlendColor(COLORREF color) {
    m_blendColor = color;
    MakeBlendCursor();
}

void CEditPatternWnd::Resize() {
    m_cells = m_pDialog != nullptr ? m_pDialog->m_size : 8;
    m_cellSize = CellSizeFor(m_cells);
    if (m_hWnd != nullptr) Invalidate(TRUE);
}

void CEditPatternWnd::MakeBlendCursor() {
    // The picture's white takes the blend colour; the mask keeps the screen around the tip.
    COLORMAP map{PatternBitmap::kWhite, m_blendColor & 0xFFFFFF};
    HBITMAP color = ::CreateMappedBitmap(AfxGetResourceHandle(), IDB_EP_BLEND_CURSOR, 0, &map, 1);
    HBITMAP mask = static_cast<HBITMAP>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_EP_BLEND_CURSOR_MASK),
                                                     IMAGE_BITMAP, 0, 0, LR_MONOCHROME));
    HCURSOR made = nullptr;
    if (color != nullptr && mask != nullptr) {
        ICONINFO info{FALSE, static_cast<DWORD>(kBlendHotSpot.x), static_cast<DWORD>(kBlendHotSpot.y), mask, color};
        made = ::CreateIconIndirect(&info);
    }
    // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not a cursor was
    // made.
    if (color != nullptr) ::DeleteObject(color);
    if (mask != nullptr) ::DeleteObject(mask);
    // On failure the previous cursor stays in use; it is destroyed only once its replacement
    // exists.
    if (made == nullptr) return;
    if (m_blendCursor != nullptr) ::DestroyCursor(m_blendCursor);
    m_blendCursor = made;
    // WM_SETCURSOR comes with mouse input, so a pointer resting on the grid would keep the old
    // picture unless it is set here.
    if (m_hWnd != nullptr && m_pDialog != nullptr && m_pDialog->m_tool == IDC_EP_BLEND && ::GetCapture() == nullptr) {
        POINT point{};
        ::GetCursorPos(&point);
        if (::WindowFromPoint(point) == m_hWnd) ::SetCursor(m_blendCursor);
    }
}

CPoint CEditPatternWnd::Constrained(CPoint cell) const {
    if (m_constraint == kColumnFixed) cell.x = m_pressed.x;
    if (m_constraint == kRowFixed) cell.y = m_pressed.y;
    return cell;
}

// A grid line counts with the cell before it: with 23-pixel cells, x = 23 is still column 0, x =
// 24 is column 1 and x = -1 is column -1.
CPoint CEditPatternWnd::CellAt(CPoint point) const {
    const int step = m_cellSize + 1;
    // Division that rounds down, so that a point left of or above the grid is outside it.
    const CPoint cell((point.x - FloorMod(point.x, step)) / step, (point.y - FloorMod(point.y, step)) / step);
    return Constrained(cell);
}

CRect CEditPatternWnd::CellRect(int x, int y) const {
    const int step = m_cellSize + 1;
    return CRect(x * step, y * step, x * step + m_cellSize, y * step + m_cellSize);
}

HCURSOR CEditPatternWnd::ChooseCursor(bool alt) const {
    const int tool = m_pDialog != nullptr ? m_pDialog->m_tool : IDC_EP_PENCIL;
    const HINSTANCE resources = AfxGetResourceHandle();
    // Move is excepted because ApplyTool handles that tool before it looks at Alt.
    if (alt && tool != IDC_EP_MOVE) return ::LoadCursorA(resources, MAKEINTRESOURCEA(IDC_LIFT_ATTRIBUTES));
    switch (tool) {
    case IDC_EP_BLEND: return m_blendCursor != nullptr ? m_blendCursor : ::LoadCursorA(nullptr, IDC_ARROW);
    case IDC_EP_FLOOD_FILL: return ::LoadCursorA(resources, MAKEINTRESOURCEA(IDC_EP_FLOOD_FILL_CURSOR));
    case IDC_EP_MOVE: return ::LoadCursorA(resources, MAKEINTRESOURCEA(IDC_GRABBER));
    default: return ::LoadCursorA(nullptr, IDC_ARROW);
    }
}

void CEditPatternWnd::PressCell(CPoint cell, Keys keys) {
    if (m_pDialog == nullptr || m_pDialog->m_working == nullptr) return;
    m_constraint = kFree;
    m_pressed = m_current = cell;
    // This precedes the first change, and a false result ends the press with nothing painted.
    if (!m_pDialog->SaveUndo(true)) return;
    // Alt, flood fill and a cell outside the bitmap return false here, so they act at most once
    // and start no drag.
    if (!ApplyTool(keys, true)) return;
    // The direction is unknown until the mouse reaches a second cell, so the constraint waits in a
    // pending state.
    if (keys.shift) m_constraint = kShiftPending;
    m_dragging = true;
    // With the capture, moves and the button's release still arrive when the mouse is outside the
    // window.
    if (m_hWnd != nullptr) SetCapture();
}

void CEditPatternWnd::DragToCell(CPoint cell, Keys keys) {
    cell = Constrained(cell);
    // Mouse moves within one cell stop here; otherwise the blend tool would mix the same cell
    // again and again.
    if (cell == m_current) return;
    if (m_dragging && m_constraint == kShiftPending) {
        // A step that changes both coordinates fixes the row: from (3, 3) to (4, 5) the cell
        // becomes (4, 3).
        m_constraint = cell.x != m_pressed.x ? kRowFixed : kColumnFixed;
        cell = Constrained(cell);
        if (cell == m_current) return;
    }
    m_current = cell;
    // The result is ignored, so a stroke that leaves the grid paints again when it comes back.
    if (m_dragging) ApplyTool(keys, false);
}

void CEditPatternWnd::Release() {
    // Remembered before the flags are cleared, because ReleaseCapture sends WM_CAPTURECHANGED and
    // its handler should find the stroke already over.
    const bool stroke = m_dragging;
    m_dragging = false;
    m_erase = false;
    m_constraint = kFree;
    if (stroke && m_hWnd != nullptr && ::GetCapture() == m_hWnd) ::ReleaseCapture();
}

bool CEditPatternWnd::ApplyTool(Keys keys, bool first) {
    CEditPatternDlg& dlg = *m_pDialog;
    const int tool = dlg.m_tool;
    // Handled before the bounds test, since a drag may leave the grid. The distance is counted
    // from the pressed cell, not from the last step: from column 2 to column 11 with size 8 it is
    // 9 % 8 = 1.
    if (tool == IDC_EP_MOVE) {
        const int size = dlg.m_size;
        // Remainders keep the difference's sign; a shift by a whole side is no shift.
        dlg.ShiftFromUndo((m_current.x - m_pressed.x) % size, (m_current.y - m_pressed.y) % size);
        dlg.RepaintPattern();
        return true;
    }
    COLORREF cellColor = 0;
    {
        const CPixels pixels(dlg.m_working);
        if (!pixels.Contains(m_current.x, m_current.y)) return false;
        cellColor = pixels.Get(m_current.x, m_current.y);
    }
    // Decided once for the whole stroke; testing each cell again would make a stroke alternate
    // between painting and erasing.
    if (first) m_erase = cellColor == dlg.m_color;
    if (keys.alt) {
        m_blendColor = cellColor;
        if (tool != IDC_EP_BLEND) dlg.SetColor(cellColor);
        MakeBlendCursor();
        return false;
    }
    if (tool == IDC_EP_FLOOD_FILL) {
        if (dlg.EnsureColor(dlg.m_color)) CPixels(dlg.m_working).FloodFill(m_current.x, m_current.y, dlg.m_color);
        dlg.RepaintPattern();
        return false;
    }
    COLORREF color = dlg.m_color;
    // Ctrl comes first, so with the blend tool it paints white and leaves the blend colour as it
    // was.
    if (keys.ctrl) {
        color = kWhite;
    } else if (tool == IDC_EP_BLEND) {
        // The second average uses the result of the first: for a channel with blend 200 and cell
        // 100, the cell becomes 150 and the blend colour 175.
        color = PatternBitmap::Average(m_blendColor, cellColor);
        m_blendColor = PatternBitmap::Average(color, m_blendColor);
        MakeBlendCursor();
    } else if (m_erase) {
        color = kWhite;
    }
    if (!dlg.EnsureColor(color)) return false;
    CPixels(dlg.m_working).Set(m_current.x, m_current.y, color);
    dlg.RepaintPattern();
    return true;
}

BOOL CEditPatternWnd::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    // This fill is what shows as the grid lines, since OnPaint covers only the cells.
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CEditPatternWnd::OnPaint() {
    // Constructed before the dialog test so that the update region is validated even with nothing
    // to draw; otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_pDialog == nullptr) return;
    const CPixels pixels(m_pDialog->m_working);
    for (int y = 0; y < pixels.Height() && y < m_cells; ++y) {
        for (int x = 0; x < pixels.Width() && x < m_cells; ++x) {
            const CRect cell = CellRect(x, y);
            dc.FillSolidRect(&cell, pixels.Get(x, y));
        }
    }
}

void CEditPatternWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    // The mouse flags carry no Alt bit, so that key is read separately.
    Keys keys{(nFlags & MK_SHIFT) != 0, (nFlags & MK_CONTROL) != 0, IsKeyDown(VK_MENU)};
    PressCell(CellAt(point), keys);
}

// In a window class with double-clicks enabled, the second of two quick presses arrives as this
// message and would otherwise paint nothing.
void CEditPatternWnd::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CEditPatternWnd::OnMouseMove(UINT nFlags, CPoint point) {
    Keys keys{(nFlags & MK_SHIFT) != 0, (nFlags & MK_CONTROL) != 0, IsKeyDown(VK_MENU)};
    DragToCell(CellAt(point), keys);
}

void CEditPatternWnd::OnLButtonUp(UINT, CPoint) { Release(); }

void CEditPatternWnd::OnCaptureChanged(CWnd* pWnd) {
    // Another window took the mouse: the stroke ends where it was.
    if (pWnd != this) {
        m_dragging = false;
        m_erase = false;
        m_constraint = kFree;
    }
}

BOOL CEditPatternWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (nHitTest != HTCLIENT) return CWnd::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(ChooseCursor(IsKeyDown(VK_MENU)));
    return TRUE;
}
