// The report editor's mouse, keys and in-place editing: selections, column resizing, the row-kind
// and column-code menus, and the edit control over a cell.
#include "view/reports/ReportEditView.h"

#include "document/KestraneDoc.h"
#include "platform/input/KeyState.h"
#include "resources/reports_resource.h"
#include "shapes/TrackingLoop.h"
#include "ui/CursorMenus.h"

#include <algorithm>

using ReportGrid::kHeaderHeight;
using ReportGrid::kRowHeaderWidth;
using ReportGrid::kRowKindWidth;

// Every drag ends on its release, and also when the capture goes to another window, the system
// cancels modes, or the program quits (the quit posted again); nothing is applied then.
template <typename Move>
bool CReportEditView::TrackDrag(Move move, CPoint& release) {
    CTrackingLoop::Options options;
    options.endsWhenCaptureGone = true;
    // Cleared before the loop is made. A release of the capture also reaches OnCaptureChanged,
    // with a null window, so the flag can be left true by an earlier drag and would stop this one
    // before its first message.
    m_bDragLost = false;
    CTrackingLoop loop(*this, options);
    MSG msg;
    while (!m_bDragLost && loop.Next(msg)) {
        if (msg.message == WM_PAINT) {
            // Painting is not input: dropping it would only bring it back at once.
            ::DispatchMessageA(&msg);
            continue;
        }
        // Input for other windows is dropped while the drag lasts; its position would be measured
        // from another window's corner.
        if (msg.hwnd != m_hWnd) continue;
        // The casts to short keep the sign: with the mouse captured, a pointer left of or above
        // the window gives negative positions, so 0xFFFB is read as -5 and not as 65531.
        const CPoint point = ToLogical(CPoint(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))));
        if (msg.message == WM_MOUSEMOVE) {
            move(point);
        } else if (CTrackingLoop::IsRelease(msg)) {
            // Written on this path alone, so a caller may read the point only after true.
            release = point;
            return true;
        }
    }
    return false;
}

// Receives the window that takes the capture, or null when it is merely let go. Both end the drag
// that TrackDrag is running; this view taking the capture again does not.
void CReportEditView::OnCaptureChanged(CWnd* pWnd) {
    // A loop waiting for input learns of it at its next message.
    if (pWnd == nullptr || pWnd->m_hWnd != m_hWnd) m_bDragLost = true;
    CScrollView::OnCaptureChanged(pWnd);
}

// Follows a press that should act like a button: true when the release falls inside the area,
// which is in logical coordinates. PtInRect leaves out the right and bottom edges, so an area from
// 0 to 100 takes a release at 99 but not at 100.
bool CReportEditView::TrackPress(const CRect& area) {
    CPoint release;
    return TrackDrag([](CPoint) {}, release) && area.PtInRect(release);
}

// Ends editing, drops the selections and hands the press to the part of the grid under it. The
// Press methods run their drag inside this call, so the button is normally up again when it
// returns.
void CReportEditView::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_pReport == nullptr) return;
    EndEditing();
    // The selections before this click are the anchors of Shift.
    const ReportCommands::Span oldRows = m_rows;
    const ReportCommands::Span oldColumns = m_columns;
    if (!m_rows.IsEmpty() || !m_columns.IsEmpty()) {
        m_rows = {};
        m_columns = {};
        Invalidate(FALSE);
    }
    const bool shift = (nFlags & MK_SHIFT) != 0;
    const CPoint at = ToLogical(point);
    // The grid's size bounds the row headers and the cells, but not the column headers: the last
    // column's boundary can then also be caught from a few pixels to its right.
    const CSize grid = GetGridSize();
    if (at.y < kHeaderHeight && at.x < kRowHeaderWidth) {
        PressCorner();
    } else if (at.y < kHeaderHeight && at.x > kRowHeaderWidth) {
        PressColumnHeader(at, shift, oldColumns);
    } else if (at.x < kRowHeaderWidth && at.y >= kHeaderHeight && at.y < grid.cy) {
        PressRowHeader(at, shift, oldRows);
    } else if (at.x > kRowHeaderWidth && at.x < grid.cx && at.y > kHeaderHeight && at.y < grid.cy) {
        PressCell(at, shift, oldRows, oldColumns);
    } else {
        CScrollView::OnLButtonDown(nFlags, point);
    }
}

void CReportEditView::PressCorner() {
    if (TrackPress(CRect(0, 0, kRowHeaderWidth, kHeaderHeight))) Clone();
}

// Goes through the columns from left to right, comparing the press with each column's last pixel.
// With a row header of 100 and columns of 80 these are 179, 259 and so on: a press at 220 selects
// column 1, and one close to 259 resizes.
void CReportEditView::PressColumnHeader(CPoint at, bool shift, ReportCommands::Span old) {
    const int reach = ::GetSystemMetrics(SM_CXDOUBLECLK);
    int previous = kRowHeaderWidth - 1;
    for (int j = 0; j < ReportGrid::kColumns; ++j) {
        const int boundary = kRowHeaderWidth - 1 + ReportGrid::ColumnsBefore(*m_pReport, j + 1);
        // Tested before the selection, so the last pixels of a column belong to its boundary.
        // Hidden columns share the boundary of the column before them; the first match wins and
        // ResizeColumn finds out which column is meant.
        if (std::abs(at.x - boundary) < reach) {
            ResizeColumn(j);
            return;
        }
        if (at.x > previous && at.x <= boundary) {
            const ReportGrid::Range range = ReportGrid::ExtendColumns(old.first, old.last, j, shift);
            m_columns = {range.first, range.last};
            Invalidate(FALSE);
            UpdateWindow();
            CPoint release;
            // The result is not needed: the selection has followed the pointer already and stays
            // as last shown, however the drag ends.
            TrackDrag(
                [&](CPoint p) {
                    const int column = ColumnAt(p.x);
                    const ReportCommands::Span now{std::min(range.anchor, column), std::max(range.anchor, column)};
                    if (now.first != m_columns.first || now.last != m_columns.last) {
                        m_columns = now;
                        Invalidate(FALSE);
                        UpdateWindow();
                    }
                },
                release);
            return;
        }
        previous = boundary;
    }
}

// Drags an inverted line from the boundary and sets the width once, at the release. The column
// that changes may be another than the one pressed: with columns 2 and 3 hidden, the boundary
// after column 1 brings back column 3.
void CReportEditView::ResizeColumn(int column) {
    const ReportGrid::ResizeTarget target = ReportGrid::ColumnToResize(*m_pReport, column);
    const CPoint scroll = GetScrollPosition();
    const int boundary = kRowHeaderWidth - 1 + ReportGrid::ColumnsBefore(*m_pReport, column + 1);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // The pointer is put exactly on the boundary, so that the few pixels by which the press missed
    // it do not become a change of width.
    cursor.x = boundary - scroll.x;
    ClientToScreen(&cursor);
    ::SetCursorPos(cursor.x, cursor.y);

    const int height = GetGridSize().cy;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CBrush* old = dc.SelectObject(&m_gridBrush);
    int line = boundary;
    // Inverting the same pixels twice restores them, so the line has to be inverted at its old
    // place before it moves and once more at the end.
    const auto invert = [&] { dc.PatBlt(line, 0, 1, height, PATINVERT); };
    invert();
    CPoint release;
    const bool released = TrackDrag(
        [&](CPoint p) {
            invert();
            // The line stops at the target's left limit: column 0 dragged far to the left ends up
            // 1 wide, not negative.
            line = std::max(target.left, static_cast<int>(p.x));
            invert();
        },
        release);
    // Takes the line off the screen for a lost drag too, which returns just below with the width
    // unchanged.
    invert();
    dc.SelectObject(old);
    if (!released) return;
    // The line marks the column's last pixel: released where it was pressed, the width stays.
    const int right = line + 1;
    // The width is what lies between the columns before the target and the line. With 160 of
    // visible columns before it and the line at 309, it is 310 - (100 + 160) = 50.
    m_pReport->m_columnWidths[target.column] =
        std::max(0, right - (kRowHeaderWidth + ReportGrid::ColumnsBefore(*m_pReport, target.column)));
    MarkModified();
    UpdateGridSize();
    Invalidate();
}

// The left strip of a row header opens the row-kind menu when released inside it; the rest selects
// rows. With Shift the whole header selects.
void CReportEditView::PressRowHeader(CPoint at, bool shift, ReportCommands::Span old) {
    const int row = RowAt(at.y);
    if (row < 0) return;
    if (shift || at.x >= kRowKindWidth) {
        const ReportGrid::Range range = ReportGrid::ExtendRows(old.first, old.last, row, shift);
        m_rows = {range.first, range.last};
        Invalidate(FALSE);
        UpdateWindow();
        CPoint release;
        TrackDrag(
            [&](CPoint p) {
                const int under = RowAt(p.y);
                const ReportCommands::Span now{std::min(range.anchor, under), std::max(range.anchor, under)};
                if (now.first != m_rows.first || now.last != m_rows.last) {
                    m_rows = now;
                    Invalidate(FALSE);
                    UpdateWindow();
                }
            },
            release);
        return;
    }
    const CRect band = RowRect(row);
    if (!TrackPress(CRect(0, band.top, kRowKindWidth, band.bottom))) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_REPORT_POPUPS)) return;
    CMenu* popup = menu.GetSubMenu(0);
    const ReportGrid::FunctionLabels labels = MakeFunctionLabels();
    // The totals get their text when the menu opens, under the command they already had.
    for (int f = CVxReportRow::kFirstTotal; f <= CVxReportRow::kLastTotal; ++f) {
        const UINT id = RowKindCommand(CVxReportRow::kFunctionRow, f);
        popup->ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, labels.text[f]);
    }
    const CVxReportRow& cells = *m_pReport->GetRow(row);
    // Checked after the texts are set, because ModifyMenu replaces an entry together with its
    // check mark.
    popup->CheckMenuItem(RowKindCommand(cells.m_nKind, cells.m_nFunction), MF_BYCOMMAND | MF_CHECKED);
    // The menu's place is logical; it loses the scroll position to become a client point and only
    // then a screen point.
    CPoint screen(at.x, band.top);
    screen -= GetScrollPosition();
    ClientToScreen(&screen);
    ChooseRowKind(row, CCursorMenus::Current().TrackMenuAt(*popup, screen, this));
}

// In a criteria row a click opens the column-code menu below the cell. In other rows a press
// selects a block that follows the pointer, and a block of one cell turns into in-place editing at
// the release.
void CReportEditView::PressCell(CPoint at, bool shift, ReportCommands::Span oldRows, ReportCommands::Span oldColumns) {
    const int row = RowAt(at.y);
    const int column = ColumnAt(at.x);
    if (row < 0) return;
    if (m_pReport->GetRow(row)->m_nKind == CVxReportRow::kCriteriaRow) {
        const CRect cell = CellRect(row, column, column);
        if (!TrackPress(cell)) return;
        CMenu menu;
        if (!menu.LoadMenu(IDR_REPORT_POPUPS)) return;
        CMenu* popup = menu.GetSubMenu(1);
        for (int field = CVxReportRow::kFirstField; field <= CVxReportRow::kLastField; ++field) {
            const UINT id = ColumnCodeCommand(field);
            popup->ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, ColumnCodeLabel(field));
        }
        popup->CheckMenuItem(ColumnCodeCommand(m_pReport->GetRow(row)->m_criteria[column]), MF_BYCOMMAND | MF_CHECKED);
        CPoint screen(cell.left, cell.bottom);
        screen -= GetScrollPosition();
        ClientToScreen(&screen);
        ChooseColumnCode(row, column, CCursorMenus::Current().TrackMenuAt(*popup, screen, this));
        return;
    }
    // With Shift the block is measured from the first row and column selected before the press:
    // with rows 1 to 3 selected, a Shift press in row 0 gives 0 to 1 and one in row 5 gives 1 to
    // 5.
    const int rowAnchor = shift && !oldRows.IsEmpty() ? oldRows.first : row;
    const int columnAnchor = shift && !oldColumns.IsEmpty() ? oldColumns.first : column;
    const auto select = [&](int r, int j) {
        const ReportCommands::Span rows{std::min(rowAnchor, r), std::max(rowAnchor, r)};
        const ReportCommands::Span columns{std::min(columnAnchor, j), std::max(columnAnchor, j)};
        if (rows.first == m_rows.first && rows.last == m_rows.last && columns.first == m_columns.first &&
            columns.last == m_columns.last) {
            return;
        }
        m_rows = rows;
        m_columns = columns;
        Invalidate(FALSE);
        UpdateWindow();
    };
    select(row, column);
    CPoint release;
    // A lost drag leaves the block selected but opens no edit control.
    if (!TrackDrag([&](CPoint p) { select(RowAt(p.y), ColumnAt(p.x)); }, release)) return;
    // Also reached by a drag that came back to its first cell. The selection is cleared before
    // editing starts, so a results cell, which BeginEditing refuses, ends up neither selected nor
    // edited.
    if (m_rows.first == m_rows.last && m_columns.first == m_columns.last) {
        const int r = m_rows.first;
        const int j = m_columns.first;
        m_rows = {};
        m_columns = {};
        Invalidate(FALSE);
        BeginEditing(r, j);
    }
}

BOOL CReportEditView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (pWnd == this && nHitTest == HTCLIENT && m_pReport != nullptr) {
        // The message carries no position, so the pointer is asked for; the test below is the one
        // PressColumnHeader uses, so the cursor shows where a press would resize.
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        const CPoint at = ToLogical(cursor);
        if (at.y < kHeaderHeight && at.x > kRowHeaderWidth) {
            const int reach = ::GetSystemMetrics(SM_CXDOUBLECLK);
            for (int j = 0; j < ReportGrid::kColumns; ++j) {
                const int boundary = kRowHeaderWidth - 1 + ReportGrid::ColumnsBefore(*m_pReport, j + 1);
                if (std::abs(at.x - boundary) < reach) {
                    if (HCURSOR resize = AfxGetApp() != nullptr ? AfxGetApp()->LoadCursor(IDC_COLUMN_RESIZE) : nullptr) {
                        ::SetCursor(resize);
                        return TRUE;
                    }
                }
            }
        }
    }
    return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

// -- Row kinds and column codes -----------------------------------------------------------------

void CReportEditView::ChooseRowKind(int row, UINT command) {
    int kind = 0;
    int function = 0;
    if (command == ID_REPORT_ROW_TEXT) {
        kind = CVxReportRow::kTextRow;
    } else if (command == ID_REPORT_ROW_CRITERIA) {
        kind = CVxReportRow::kCriteriaRow;
    } else if (command >= ID_REPORT_ROW_FUNCTION_FIRST &&
               command < ID_REPORT_ROW_FUNCTION_FIRST + CVxReportRow::kLastTotal) {
        kind = CVxReportRow::kFunctionRow;
        // The function commands run from offset 0 and the functions from 1: the first command
        // gives function 1 and the last one accepted gives kLastTotal.
        function = static_cast<int>(command - ID_REPORT_ROW_FUNCTION_FIRST) + 1;
    } else {
        return;
    }
    // False means that the row is as it was, as when its present kind is chosen again; the drawing
    // is then not marked as changed.
    if (!ReportGrid::SetRowKind(*m_pReport, row, kind, function, MakeFunctionLabels())) return;
    MarkModified();
    InvalidateFromRow(row);
}

void CReportEditView::ChooseColumnCode(int row, int column, UINT command) {
    int code = 0;
    if (command == ID_REPORT_CRITERIA_UNDEFINED) {
        code = CVxReportRow::kUndefined;
    } else if (command >= ID_REPORT_CRITERIA_FIELD_FIRST && command < ID_REPORT_CRITERIA_FIELD_FIRST + 5) {
        code = CVxReportRow::kFirstField + static_cast<int>(command - ID_REPORT_CRITERIA_FIELD_FIRST);
    } else if (command == ID_REPORT_CRITERIA_RESULTS) {
        code = CVxReportRow::kResults;
    } else if (command == ID_REPORT_CRITERIA_FX_NAME) {
        code = CVxReportRow::kFunctionName;
    } else {
        return;
    }
    if (!ReportGrid::SetColumnCode(*m_pReport, row, column, code, MakeFunctionLabels())) return;
    MarkModified();
    // Repainted from this row down, because a code can also write into the rows below, as the
    // function names do.
    InvalidateFromRow(row);
}

// -- Selections and editing ---------------------------------------------------------------------

void CReportEditView::SelectRows(int first, int last) {
    // Replaces the row selection and leaves the column selection alone; -1, -1 selects nothing.
    m_rows = {first, last};
    Invalidate(FALSE);
}

void CReportEditView::SelectColumns(int first, int last) {
    m_columns = {first, last};
    Invalidate(FALSE);
}

// Puts an edit control over a cell, scrolling it into view first. A position outside the grid, a
// criteria row or a results cell is refused before EndEditing, so an edit already open stays open.
bool CReportEditView::BeginEditing(int row, int column) {
    if (m_pReport == nullptr || row < 0 || row >= m_pReport->GetRowCount() || column < 0 ||
        column >= ReportGrid::kColumns) {
        return false;
    }
    const CVxReportRow& cells = *m_pReport->GetRow(row);
    if (cells.m_nKind == CVxReportRow::kCriteriaRow || ReportGrid::IsResultsCell(*m_pReport, row, column)) return false;
    EndEditing();
    m_nCurrentRow = row;
    m_nCurrentColumn = column;
    const ReportGrid::CellSpan span = ReportGrid::TextSpan(*m_pReport, row, column);
    CRect rect = CellRect(row, span.first, span.last);
    // One pixel less on the right and at the bottom: a text spanning three columns of 80 from 100
    // is edited from 100 to 339.
    rect.right -= 1;
    rect.bottom -= 1;
    CRect client;
    GetClientRect(&client);
    CPoint scroll = GetScrollPosition();
    CRect shown = rect - scroll;
    // Scrolls no further than needed: a cell ending at 700 in a window 660 wide moves by 40. The
    // right and bottom edges are looked at first and win when the cell sticks out on both sides.
    CSize by(0, 0);
    if (shown.right > client.right) {
        by.cx = shown.right - client.right;
    } else if (shown.left < client.left) {
        by.cx = shown.left - client.left;
    }
    if (shown.bottom > client.bottom) {
        by.cy = shown.bottom - client.bottom;
    } else if (shown.top < client.top) {
        by.cy = shown.top - client.top;
    }
    if (by.cx != 0 || by.cy != 0) {
        ScrollToPosition(scroll + by);
        Invalidate();
        // Read back, since the scrolling stops at the end of its range and may fall short of what
        // was asked.
        scroll = GetScrollPosition();
        shown = rect - scroll;
    }
    static const DWORD kAlign[] = {ES_LEFT, ES_CENTER, ES_RIGHT};
    // The cell's value is the index: 0 left, 1 centred, 2 right. A larger stored value is taken as
    // right, which keeps the index inside the table.
    const DWORD style = WS_CHILD | WS_VISIBLE | kAlign[std::min<int>(cells.m_justify[column], 2)];
    auto edit = std::make_unique<CEdit>();
    // Made with its text, so that filling it is no change of the cell.
    if (!edit->CWnd::Create("EDIT", cells.m_cells[column], style, shown, this, IDC_REPORT_CELL_EDIT)) return false;
    // Kept only once the window exists: a failed creation leaves no edit control behind, and
    // OnCellEditChange ignores what arrives before.
    m_pEdit = std::move(edit);
    m_pEdit->SetFont(&m_cellFont, FALSE);
    m_pEdit->SetFocus();
    m_pEdit->SetSel(0, -1);
    m_pEdit->SendMessage(EM_SCROLLCARET);
    return true;
}

// Nothing is saved here: OnCellEditChange has already put each change of the text into the cell.
void CReportEditView::EndEditing() {
    if (m_pEdit == nullptr) return;
    // Taken out of the member first, so that messages sent while the window is destroyed find no
    // editing under way.
    std::unique_ptr<CEdit> edit = std::move(m_pEdit);
    // Asked before the window goes, as the focus is lost with it. The view takes the focus only if
    // the edit control had it, and so does not pull it from another window.
    const bool hadFocus = ::GetFocus() == edit->m_hWnd;
    edit->DestroyWindow();
    if (hadFocus && m_hWnd != nullptr) SetFocus();
    // The edited row may be gone by now, for instance when the report has fewer rows than before.
    if (m_pReport != nullptr && m_nCurrentRow < m_pReport->GetRowCount()) InvalidateLogical(RowRect(m_nCurrentRow));
}

void CReportEditView::OnCellEditChange() {
    if (m_pEdit == nullptr || m_pReport == nullptr || m_nCurrentRow >= m_pReport->GetRowCount()) return;
    CString text;
    m_pEdit->GetWindowText(text);
    m_pReport->GetRow(m_nCurrentRow)->m_cells[m_nCurrentColumn] = text;
    MarkModified();
}

void CReportEditView::EditNextCell() {
    if (m_pReport == nullptr) return;
    // Remembered before EndEditing, which clears it: when nothing was being edited the search
    // starts at the first cell instead of after the current one.
    const bool editing = IsEditing();
    int row = m_nCurrentRow;
    int column = m_nCurrentColumn;
    EndEditing();
    if (editing && (row >= m_pReport->GetRowCount() || column >= ReportGrid::kColumns)) return;
    if (ReportGrid::NextEditableCell(*m_pReport, editing, row, column)) BeginEditing(row, column);
}

// Takes plain Tab and Enter, in the view or its edit control, to move to the next cell. With Ctrl,
// Alt or Shift they go on to their usual handling.
BOOL CReportEditView::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN) &&
        (pMsg->hwnd == m_hWnd || (m_pEdit != nullptr && pMsg->hwnd == m_pEdit->m_hWnd)) && !IsKeyDown(VK_CONTROL) &&
        !IsKeyDown(VK_MENU) && !IsKeyDown(VK_SHIFT)) {
        EditNextCell();
        return TRUE;
    }
    return CScrollView::PreTranslateMessage(pMsg);
}
