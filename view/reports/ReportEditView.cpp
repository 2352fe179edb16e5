// The report editor's view: its life with the document (initial update, hints, activation), the
// grid's geometry and its drawing.
#include "view/reports/ReportEditView.h"

#include "document/KestraneDoc.h"
#include "resources/reports_resource.h"
#include "view/reports/ReportEditFrame.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CReportEditView, CScrollView)

CImageList* CReportEditView::s_pRowImages = nullptr;

using ReportGrid::kHeaderHeight;
using ReportGrid::kRowHeaderWidth;
using ReportGrid::kRowKindWidth;

CReportEditView::CReportEditView() = default;

CReportEditView::~CReportEditView() = default;

CKestraneDoc* CReportEditView::GetDocument() const { return dynamic_cast<CKestraneDoc*>(m_pDocument); }

void CReportEditView::OnInitialUpdate() {
    CKestraneDoc* pDoc = GetDocument();
    // The report is taken from the document's current one at this moment; a later change of the
    // current report does not move this view to another.
    m_pReport = pDoc != nullptr ? pDoc->GetReports().GetCurrentReport() : nullptr;
    if (m_pReport != nullptr) {
        if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SetWindowText(m_pReport->m_strName);
    }
    // The handle test keeps a second initial update from loading into GDI objects that are already
    // attached.
    if (m_gridBrush.m_hObject == nullptr && m_gridBitmap.LoadBitmap(IDB_REPORT_GRID)) {
        m_gridBrush.CreatePatternBrush(&m_gridBitmap);
    }
    m_hHeaderFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // The font comes before UpdateGridSize, which measures it to get the row height.
    RecreateCellFont();
    m_rows = {};
    m_columns = {};
    UpdateGridSize();
}

void CReportEditView::RecreateCellFont() {
    // A CFont must be empty before a new font is created in it. Without a report it stays empty,
    // and UpdateGridSize then keeps the last row height.
    if (m_cellFont.m_hObject != nullptr) m_cellFont.DeleteObject();
    if (m_pReport == nullptr) return;
    LOGFONTA font = m_pReport->m_logFont;
    // Scales the height by 72/96 and keeps its sign: a stored -16 becomes -12.
    font.lfHeight = ::MulDiv(font.lfHeight, 72, 96);
    m_cellFont.CreateFontIndirect(&font);
}

CSize CReportEditView::GetGridSize() const {
    // Without a report the grid is just its header corner, so callers get a valid size and need no
    // null check of their own.
    if (m_pReport == nullptr) return CSize(kRowHeaderWidth, kHeaderHeight);
    return CSize(ReportGrid::GridWidth(*m_pReport), kHeaderHeight + m_pReport->GetRowCount() * m_nRowHeight);
}

void CReportEditView::UpdateGridSize() {
    if (m_hWnd != nullptr && m_cellFont.m_hObject != nullptr) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_cellFont);
        TEXTMETRICA metrics{};
        dc.GetTextMetrics(&metrics);
        dc.SelectObject(old);
        // The extra pixel holds the dotted line DrawTextRow puts at the bottom of each row: a font
        // 15 pixels high gives rows of 16.
        m_nRowHeight = metrics.tmHeight + 1;
    }
    // CScrollView must have its scroll sizes before it can paint, so this runs even when there was
    // no font to measure.
    SetScrollSizes(MM_TEXT, GetGridSize());
}

void CReportEditView::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
    CFrameWnd* pFrame = GetParentFrame();
    switch (lHint) {
    case kHintReportName:
        if (pFrame != nullptr && m_pReport != nullptr) pFrame->SetWindowText(m_pReport->m_strName);
        break;
    case kHintReportDeleted:
        // The hint carries the deleted report, so editors of other reports on the same document
        // ignore it.
        if (pHint != nullptr && pHint == m_pReport) {
            EndEditing();
            // Cleared before the close, so that nothing run while the window goes down can reach
            // the deleted report.
            m_pReport = nullptr;
            // Closing can destroy this view before SendMessage returns; no member may be used
            // after it.
            if (pFrame != nullptr) pFrame->SendMessage(WM_CLOSE);
        }
        break;
    case kHintBeforeRestore:
        // The report object goes with the contents being read back: nothing may touch it until
        // it is found again.
        EndEditing();
        // The id is copied while the pointer is still good; kHintRestored has only this to find
        // the report by.
        m_nSavedReportId = m_pReport != nullptr ? m_pReport->m_nId : 0;
        m_pReport = nullptr;
        break;
    case kHintRestored: {
        CKestraneDoc* pDoc = GetDocument();
        m_pReport = pDoc != nullptr ? pDoc->GetReports().FindReportById(m_nSavedReportId) : nullptr;
        // The contents read back may not hold this report, and an editor without one has nothing
        // to show, so its frame closes.
        if (m_pReport == nullptr) {
            if (pFrame != nullptr) pFrame->SendMessage(WM_CLOSE);
            break;
        }
        // The restored report may have other rows, so old selection indexes would no longer fit.
        m_rows = {};
        m_columns = {};
        RecreateCellFont();
        UpdateGridSize();
        Invalidate();
        break;
    }
    default:
        break;
    }
}

void CReportEditView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // The base class gives the focus to the view itself, so the open cell edit has to take it back
    // afterwards.
    if (bActivate && m_pEdit != nullptr) m_pEdit->SetFocus();
}

void CReportEditView::MarkModified() {
    CKestraneDoc* pDoc = GetDocument();
    // Does nothing once the report pointer is cleared, as it is between the two restore hints.
    if (pDoc != nullptr && m_pReport != nullptr) pDoc->ReportEdited(*m_pReport);
}

// CScrollView sets and reads its positions through this override, so they go to the frame's bars.
// On null, MFC falls back to the window's own scroll bars.
CScrollBar* CReportEditView::GetScrollBarCtrl(int nBar) const {
    auto* pFrame = dynamic_cast<CReportEditFrame*>(GetParentFrame());
    return pFrame != nullptr ? pFrame->m_bars.GetBar(nBar) : nullptr;
}

// With the view scrolled down by 40, client y 10 is logical y 50. InvalidateLogical goes the other
// way.
CPoint CReportEditView::ToLogical(CPoint client) const { return client + GetScrollPosition(); }

CRect CReportEditView::RowRect(int row) const {
    // With rows of 16 pixels, row 2 starts 32 pixels below the header. The row number is not
    // checked against the row count.
    const int top = kHeaderHeight + row * m_nRowHeight;
    return CRect(0, top, GetGridSize().cx, top + m_nRowHeight);
}

// Covers firstColumn to lastColumn, both included: the right edge is where the column after
// lastColumn starts. Needs a report, which RowRect does not.
CRect CReportEditView::CellRect(int row, int firstColumn, int lastColumn) const {
    const CRect band = RowRect(row);
    return CRect(kRowHeaderWidth + ReportGrid::ColumnsBefore(*m_pReport, firstColumn), band.top,
                 kRowHeaderWidth + ReportGrid::ColumnsBefore(*m_pReport, lastColumn + 1), band.bottom);
}

int CReportEditView::RowAt(int y) const {
    // -1 means there is no row at all; with rows present the result is always a valid index.
    if (m_pReport == nullptr || m_pReport->GetRowCount() == 0) return -1;
    // The lower bound of 1 guards the division against a zero row height.
    const int row = (y - kHeaderHeight) / std::max(1, m_nRowHeight);
    // Points outside the rows go to the nearest one: with 3 rows of 16 pixels, a y 100 below the
    // header gives 6 and is clamped to 2, and a y in the header gives row 0.
    return std::clamp(y < kHeaderHeight ? 0 : row, 0, m_pReport->GetRowCount() - 1);
}

// Finds the first column whose right edge lies beyond x. Past the last edge it answers the last
// column, so the result is always a valid index. Needs a report.
int CReportEditView::ColumnAt(int x) const {
    for (int j = 0; j < ReportGrid::kColumns; ++j) {
        if (99 + ReportGrid::ColumnsBefore(*m_pReport, j + 1) > x) return j;
    }
    return ReportGrid::kColumns - 1;
}

void CReportEditView::InvalidateLogical(const CRect& rect) {
    CRect client = rect;
    client.OffsetRect(-GetScrollPosition());
    // No erase is needed, as the grid paints over its own area.
    InvalidateRect(&client, FALSE);
}

void CReportEditView::InvalidateFromRow(int row) {
    CRect client;
    GetClientRect(&client);
    // The top is held at 0 when the row is scrolled out above the window.
    client.top = std::max(0, static_cast<int>(RowRect(row).top - GetScrollPosition().y));
    // Erases too: when the rows below have shrunk or gone, OnEraseBkgnd must fill the space they
    // leave.
    InvalidateRect(&client, TRUE);
}

// -- Drawing ------------------------------------------------------------------------------------

BOOL CReportEditView::OnEraseBkgnd(CDC* pDC) {
    // The grid paints itself; only what lies right of it and below it is the window's colour.
    CRect client;
    GetClientRect(&client);
    const CPoint scroll = GetScrollPosition();
    const CSize grid = GetGridSize();
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    // The grid's edges are turned into client coordinates by hand. A grid 500 wide scrolled by 100
    // ends at 400, so a client 600 wide gets a strip from 400 to 600.
    const int right = grid.cx - scroll.x;
    const int bottom = grid.cy - scroll.y;
    if (right < client.right) pDC->FillSolidRect(right, 0, client.right - right, client.bottom, window);
    // Stops at the grid's right edge, because the first strip already runs the full height.
    if (bottom < client.bottom) pDC->FillSolidRect(0, bottom, std::min(right, static_cast<int>(client.right)), client.bottom - bottom, window);
    // TRUE tells Windows the background is done, which avoids a flash of colour under the grid.
    return TRUE;
}

void CReportEditView::OnDraw(CDC* pDC) {
    if (m_pReport == nullptr) return;
    // With no columns selected, one pass is enough and shows the row selection across the full
    // width.
    if (m_columns.IsEmpty()) {
        DrawGrid(pDC, false, false);
        return;
    }
    const int left = kRowHeaderWidth + ReportGrid::ColumnsBefore(*m_pReport, m_columns.first);
    const int right = kRowHeaderWidth + ReportGrid::ColumnsBefore(*m_pReport, m_columns.last + 1);
    const int height = GetGridSize().cy;
    // Outside the selected columns the rows show unselected; inside, whole columns show selected
    // when no rows are, else the block where the rows cross them.
    int saved = pDC->SaveDC();
    pDC->ExcludeClipRect(left, 0, right, height);
    DrawGrid(pDC, false, true);
    // The first clip must be undone here; intersecting with the area it excluded would leave
    // nothing to draw.
    pDC->RestoreDC(saved);
    saved = pDC->SaveDC();
    pDC->IntersectClipRect(left, 0, right, height);
    // With columns 2 to 3 and rows 4 to 5 selected, only their crossing shows selected; with no
    // rows selected, columns 2 to 3 do over their whole height.
    DrawGrid(pDC, m_rows.IsEmpty(), false);
    pDC->RestoreDC(saved);
}

void CReportEditView::DrawGrid(CDC* pDC, bool highlightAll, bool hideRows) {
    if (m_pReport == nullptr) return;
    // The dots of the grid brush stay in place on the report while it scrolls.
    const CPoint scroll = GetScrollPosition();
    // A scroll of 13 gives 8 - 5 = 3, the same as -13 modulo 8; the outer remainder turns 8 into 0
    // when the scroll is a multiple of 8. It has to be set before the brush is selected, which
    // DrawTextRow does.
    pDC->SetBrushOrg((8 - scroll.x % 8) % 8, (8 - scroll.y % 8) % 8);
    DrawHeader(pDC);
    CRect clip;
    pDC->GetClipBox(&clip);
    for (int r = 0; r < m_pReport->GetRowCount(); ++r) {
        const CRect band = RowRect(r);
        // Rows wholly outside the clip box are skipped, so a small repaint does not draw the whole
        // report.
        if (band.bottom <= clip.top || band.top >= clip.bottom) continue;
        // Both ends of the selection are included. highlightAll wins over hideRows.
        const bool selected = highlightAll || (!hideRows && !m_rows.IsEmpty() && r >= m_rows.first && r <= m_rows.last);
        CRect kind(0, band.top, kRowKindWidth, band.bottom);
        pDC->DrawFrameControl(&kind, DFC_BUTTON, DFCS_BUTTONPUSH);
        if (s_pRowImages != nullptr) {
            IMAGEINFO info{};
            s_pRowImages->GetImageInfo(0, &info);
            const CRect image(info.rcImage);
            // Centred in the button by the image's own size, read from the image list.
            s_pRowImages->Draw(pDC, 0,
                               CPoint(kind.left + (kind.Width() - image.Width()) / 2,
                                      kind.top + (kind.Height() - image.Height()) / 2),
                               ILD_TRANSPARENT);
        }
        if (m_pReport->GetRow(r)->m_nKind == CVxReportRow::kCriteriaRow) {
            DrawCriteriaRow(pDC, r, band, selected);
        } else {
            DrawTextRow(pDC, r, band, selected, highlightAll, hideRows);
        }
    }
    // The grid's right and bottom edges.
    const CSize grid = GetGridSize();
    if (m_pReport->GetRowCount() > 0) {
        pDC->MoveTo(grid.cx - 1, kHeaderHeight);
        pDC->LineTo(grid.cx - 1, grid.cy - 1);
        // LineTo leaves out its end point, so the last pixel drawn is at kRowHeaderWidth - 1,
        // under the line that closes the row labels.
        pDC->LineTo(kRowHeaderWidth - 2, grid.cy - 1);
    }
}

void CReportEditView::DrawHeader(CDC* pDC) {
    CRect corner(0, 0, kRowHeaderWidth, kHeaderHeight);
    pDC->DrawFrameControl(&corner, DFC_BUTTON, DFCS_BUTTONPUSH);
    CString clone;
    clone.LoadString(IDS_REPORT_CLONE);
    CFont* old = pDC->SelectObject(HeaderFont());
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(clone, &corner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(old);
    for (int j = 0; j < ReportGrid::kColumns; ++j) {
        // A column of width 0 has no room for a button, so none is drawn.
        if (m_pReport->m_columnWidths[j] == 0) continue;
        CRect header(kRowHeaderWidth + ReportGrid::ColumnsBefore(*m_pReport, j), 0,
                     kRowHeaderWidth + ReportGrid::ColumnsBefore(*m_pReport, j + 1), kHeaderHeight);
        const bool pressed = !m_columns.IsEmpty() && j >= m_columns.first && j <= m_columns.last;
        pDC->DrawFrameControl(&header, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    }
}

// Criteria rows are made of push buttons, so selection shows as a pressed state and not as
// highlight colours.
void CReportEditView::DrawCriteriaRow(CDC* pDC, int row, const CRect& band, bool pressed) {
    const CVxReportRow& cells = *m_pReport->GetRow(row);
    const UINT state = DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0);
    CFont* old = pDC->SelectObject(HeaderFont());
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->SetBkMode(TRANSPARENT);
    CRect label(kRowKindWidth, band.top, kRowHeaderWidth, band.bottom);
    pDC->DrawFrameControl(&label, DFC_BUTTON, state);
    CString criteria;
    criteria.LoadString(IDS_REPORT_CRITERIA);
    pDC->DrawText(criteria, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    for (int j = 0; j < ReportGrid::kColumns; ++j) {
        if (m_pReport->m_columnWidths[j] == 0) continue;
        CRect cell = CellRect(row, j, j);
        pDC->DrawFrameControl(&cell, DFC_BUTTON, state);
        // The text rectangle gives up 3 pixels on the left and 13 on the right, so a cell needs
        // more than 16 to leave any: 17 leaves 1. Narrower cells show a bare button.
        if (cell.Width() <= 16) continue;
        CRect text(cell.left + 3, cell.top + 1, cell.right - 13, cell.bottom - 3);
        pDC->DrawText(ColumnCodeLabel(cells.m_criteria[j]), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        if (s_pRowImages != nullptr) {
            IMAGEINFO info{};
            s_pRowImages->GetImageInfo(1, &info);
            const int height = info.rcImage.bottom - info.rcImage.top;
            // The arrow starts 11 pixels from the right edge, just past the end of the text at 13,
            // so the two do not overlap.
            s_pRowImages->Draw(pDC, 1, CPoint(cell.right - 11, cell.top + (cell.Height() - height) / 2), ILD_TRANSPARENT);
        }
    }
    pDC->SelectObject(old);
}

void CReportEditView::DrawTextRow(CDC* pDC, int row, const CRect& band, bool selected, bool, bool) {
    const CVxReportRow& cells = *m_pReport->GetRow(row);
    const COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF fore = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const CRect label(kRowKindWidth, band.top, kRowHeaderWidth, band.bottom);
    pDC->FillSolidRect(&label, back);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(fore);
    // The function number indexes the label table below, so it is checked first. Other rows keep
    // an empty label.
    if (cells.m_nKind == CVxReportRow::kFunctionRow && cells.m_nFunction >= 0 &&
        cells.m_nFunction <= CVxReportRow::kLastTotal) {
        CFont* old = pDC->SelectObject(HeaderFont());
        CRect text = label;
        pDC->DrawText(MakeFunctionLabels().text[cells.m_nFunction], &text,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        pDC->SelectObject(old);
    }
    pDC->MoveTo(kRowKindWidth, band.bottom - 1);
    pDC->LineTo(kRowHeaderWidth - 1, band.bottom - 1);
    // Ends one pixel above the band because LineTo leaves out its end point; the line so reaches
    // the row's first pixel.
    pDC->LineTo(kRowHeaderWidth - 1, band.top - 1);
    const int gridRight = ReportGrid::GridWidth(*m_pReport);
    // FillSolidRect also changes the background colour, so the brush colours must be set after it.
    pDC->FillSolidRect(kRowHeaderWidth, band.top, gridRight - kRowHeaderWidth, band.Height(), back);
    // A monochrome pattern takes the text and background colours: its dots are black on white.
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    CBrush* oldBrush = pDC->SelectObject(&m_gridBrush);
    pDC->PatBlt(kRowHeaderWidth, band.bottom - 1, gridRight - kRowHeaderWidth, 1, PATCOPY);
    // The last column is left out, since DrawGrid draws the grid's right edge as a solid line.
    for (int j = 0; j < ReportGrid::kColumns - 1; ++j) {
        if (m_pReport->m_columnWidths[j] == 0) continue;
        // The line lies on the last pixel of column j, one before the next column starts.
        pDC->PatBlt(kRowHeaderWidth - 1 + ReportGrid::ColumnsBefore(*m_pReport, j + 1), band.top, 1, band.Height(), PATCOPY);
    }
    CFont* oldFont = pDC->SelectObject(&m_cellFont);
    // Back from the dots' black to the row's own colour for the cell texts.
    pDC->SetTextColor(fore);
    for (int j = 0; j < ReportGrid::kColumns; ++j) {
        const int left = ReportGrid::ColumnsBefore(*m_pReport, j);
        const int right = ReportGrid::ColumnsBefore(*m_pReport, j + 1);
        if (ReportGrid::IsResultsCell(*m_pReport, row, j)) {
            // Starts on the previous column's line and stops short of this column's own. The cell
            // is filled with the pattern and its text, if any, is not drawn.
            pDC->PatBlt(kRowHeaderWidth - 1 + left, band.top, right - left, band.Height(), PATCOPY);
            continue;
        }
        if (cells.m_cells[j].IsEmpty() || right == left) continue;
        // The text may be laid out over more than its own column, so the rectangle runs from the
        // span's first column to its last.
        const ReportGrid::CellSpan span = ReportGrid::TextSpan(*m_pReport, row, j);
        CRect text(kRowHeaderWidth + ReportGrid::ColumnsBefore(*m_pReport, span.first), band.top,
                   kRowHeaderWidth - 3 + ReportGrid::ColumnsBefore(*m_pReport, span.last + 1), band.bottom - 1);
        static const UINT kAlign[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
        // 0 is left, 1 centred and 2 right; a larger value counts as 2, which keeps the index
        // within the table.
        const UINT align = kAlign[std::min<int>(cells.m_justify[j], 2)];
        // DT_NOPREFIX shows an ampersand in the user's text as it is, where the menu-style labels
        // do not need it.
        pDC->DrawText(cells.m_cells[j], &text, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    // The font and the brush are members that outlive this drawing, and GDI objects should not be
    // deleted while selected into a device context, as RecreateCellFont might otherwise do.
    pDC->SelectObject(oldFont);
    pDC->SelectObject(oldBrush);
}

// -- Labels ---------------------------------------------------------------------------------------

namespace {
CString LoadLabel(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}
}  // namespace

ReportGrid::FunctionLabels CReportEditView::MakeFunctionLabels() const {
    ReportGrid::FunctionLabels labels;
    for (int f = CVxReportRow::kArea; f <= CVxReportRow::kYDim; ++f) {
        // Needs the string ids to run in the same order as the function codes: kArea takes the
        // first id, the code after it the next.
        labels.text[f] = LoadLabel(static_cast<UINT>(IDS_REPORT_FUNCTION_FIRST + f - CVxReportRow::kArea));
    }
    const CString total = LoadLabel(IDS_REPORT_TOTAL);
    for (int field = 1; field <= 5; ++field) {
        // The loaded text is itself the format string, so each translation must keep a string
        // placeholder for the field's label. Field 1 fills the entry kFirstTotal, field 5 the one
        // four after it.
        labels.text[CVxReportRow::kFirstTotal + field - 1].Format(total.GetString(), ColumnCodeLabel(field).GetString());
    }
    return labels;
}

// The fixed labels are the texts of the CRITERIA menu's items, in the program's language.
CString CReportEditView::ColumnCodeLabel(int code) const {
    switch (code) {
    case CVxReportRow::kUndefined: return LoadLabel(ID_REPORT_CRITERIA_UNDEFINED);
    case CVxReportRow::kFirstField: return LoadLabel(ID_REPORT_CRITERIA_FIELD_FIRST);
    case CVxReportRow::kFunctionName: return LoadLabel(ID_REPORT_CRITERIA_FX_NAME);
    case CVxReportRow::kResults: return LoadLabel(ID_REPORT_CRITERIA_RESULTS);
    default: break;
    }
    // The first field has its fixed label above; the others take the document's names, code 2
    // reading entry 1.
    if (code > CVxReportRow::kFirstField && code <= CVxReportRow::kLastField) {
        CKestraneDoc* pDoc = GetDocument();
        return pDoc != nullptr ? pDoc->GetFieldNames().m_fieldNames[code - 1] : CString();
    }
    // An unknown code gives an empty label, which the callers can draw or format like any other.
    return CString();
}

UINT CReportEditView::RowKindCommand(int kind, int function) {
    if (kind == CVxReportRow::kTextRow) return ID_REPORT_ROW_TEXT;
    if (kind == CVxReportRow::kCriteriaRow) return ID_REPORT_ROW_CRITERIA;
    if (function >= CVxReportRow::kArea && function <= CVxReportRow::kLastTotal) {
        // Needs the command ids to run in the order of the function codes: code 3 gives the first
        // id plus 2.
        return ID_REPORT_ROW_FUNCTION_FIRST + function - 1;
    }
    // 0 stands for no command, the same value ChooseRowKind takes for no choice.
    return 0;
}

UINT CReportEditView::ColumnCodeCommand(int code) {
    if (code == CVxReportRow::kUndefined) return ID_REPORT_CRITERIA_UNDEFINED;
    // Here the first field is part of the range, unlike in ColumnCodeLabel, because the field
    // commands are numbered in one run.
    if (code >= CVxReportRow::kFirstField && code <= CVxReportRow::kLastField) {
        return ID_REPORT_CRITERIA_FIELD_FIRST + code - 1;
    }
    if (code == CVxReportRow::kResults) return ID_REPORT_CRITERIA_RESULTS;
    if (code == CVxReportRow::kFunctionName) return ID_REPORT_CRITERIA_FX_NAME;
    return 0;
}
