/*
 * Shows a report on screen and prints it, with one drawing routine for both. Opening takes the
 * document's current report, builds the font, measures the row height from it and evaluates the
 * report; from then on the row height drives the scroll sizes, the pagination and the position of
 * each row. When printing, OnBeginPrinting fixes the rows per page, OnPrepareDC shifts the origin
 * for the current page, and OnDraw leaves out rows of other pages. The report pointer belongs to
 * the document, so OnUpdate drops it or looks it up again as the document's hints arrive.
 */
#include "view/reports/ReportPreView.h"

#include "document/DocumentReportDrawing.h"
#include "document/KestraneDoc.h"
#include "resources/report_windows_resource.h"
#include "view/reports/ReportGrid.h"
#include "view/reports/ReportPreFrame.h"

#include <afxpriv.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CReportPreView, CScrollView)

BEGIN_MESSAGE_MAP(CReportPreView, CScrollView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_CLOSE, &CReportPreView::OnFileClose)
END_MESSAGE_MAP()

namespace {

// A value other than centred or right is drawn left.
UINT PreviewJustifyFlags(uint8_t justify) {
    switch (justify) {
    case CVxReportRow::kCentred: return DT_CENTER;
    case CVxReportRow::kRight: return DT_RIGHT;
    default: return DT_LEFT;
    }
}

// DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand in a cell as a
// character instead of an underline, and a text too long for its rectangle ends in an ellipsis.
constexpr UINT kPreviewCellFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

}  // namespace

CKestraneDoc* CReportPreView::GetDocument() const { return static_cast<CKestraneDoc*>(m_pDocument); }

int CReportPreView::RowsPerPage(int pageHeightPixels, int pixelsPerInch, int rowHeight) {
    // A point is 1/72 inch, so 12 points at 300 pixels per inch are 50 pixels, and a page of 3300
    // pixels holds 66 rows. MulDiv rounds to the nearest pixel.
    const int rowPixels = ::MulDiv(rowHeight, pixelsPerInch, 72);
    // A row taller than the page still prints, one to a page.
    if (rowPixels <= 0) return 1;
    // The division drops a row that fits only in part. With a row of 150 pixels on a page of 100
    // it gives 0, which is raised to 1 so that pages still advance.
    return std::max(1, pageHeightPixels / rowPixels);
}

int CReportPreView::PageCount(int rows, int rowsPerPage) {
    if (rowsPerPage <= 0) rowsPerPage = 1;
    // Rounds up: 133 rows at 66 a page give (133 + 65) / 66 = 3. No rows give 0, raised to one
    // blank page.
    return std::max(1, (rows + rowsPerPage - 1) / rowsPerPage);
}

// The order matters: ComputeSizes measures the font that CreateReportFont makes. A document
// without a current report closes the window before any of this is used.
void CReportPreView::OnInitialUpdate() {
    m_pReport = GetDocument()->GetReports().GetCurrentReport();
    if (m_pReport == nullptr) {
        CloseFrame();
        return;
    }
    SetFrameTitle();
    CreateReportFont();
    ComputeSizes();
    EvaluateReport(*m_pReport, *GetDocument(), FALSE);
}

void CReportPreView::CreateReportFont() {
    LOGFONTA font = m_pReport->m_logFont;
    // Scales the height by three quarters, so -16 becomes -12; the sign, which tells GDI how to
    // read the height, is kept. On paper one unit is then a point, as OnPrepareDC sets it up.
    font.lfHeight = ::MulDiv(font.lfHeight, 72, 96);
    // The CFont must let go of an earlier font before it can take a new one; on the first call
    // there is none and this does nothing.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&font);
}

void CReportPreView::ComputeSizes() {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    TEXTMETRICA metrics{};
    dc.GetTextMetrics(&metrics);
    // The member font has to be out of the DC before the DC goes, or it could not be deleted
    // later.
    dc.SelectObject(old);
    // One unit more than the font needs, so that neighbouring rows do not touch.
    m_rowHeight = static_cast<int>(metrics.tmHeight) + 1;
    int width = 0;
    for (int32_t w : m_pReport->m_columnWidths) width += w;
    // Hidden columns have width 0 and add nothing. Criteria rows do count, since they take up an
    // empty line. Both sizes are at least 1, even for a report without rows.
    SetScrollSizes(MM_TEXT, CSize(std::max(width, 1), std::max(m_pReport->GetRowCount() * m_rowHeight, 1)));
}

void CReportPreView::Refresh() {
    if (m_pReport == nullptr) return;
    ComputeSizes();
    EvaluateReport(*m_pReport, *GetDocument(), FALSE);
    Invalidate();
}

void CReportPreView::SetFrameTitle() {
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr || m_pReport == nullptr) return;
    CString pattern;
    pattern.LoadString(IDS_REPORT_PRINT_TITLE);
    CString title;
    // The loaded pattern must hold one string placeholder, which takes the report's name.
    title.Format(pattern.GetString(), m_pReport->m_strName.GetString());
    frame->SetWindowText(title.GetString());
}

// MFC's scrolling code asks here which bars to use. Null, when the parent is some other frame,
// leaves the view with its window's own bars.
CScrollBar* CReportPreView::GetScrollBarCtrl(int nBar) const {
    auto* pFrame = dynamic_cast<CReportPreFrame*>(GetParentFrame());
    return pFrame != nullptr ? pFrame->m_bars.GetBar(nBar) : nullptr;
}

void CReportPreView::OnFileClose() {
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->DestroyWindow();
}

// The message is sent, not posted: when the close goes through, the view has been destroyed and
// has deleted itself by the time this returns. Callers must not touch a member afterwards.
void CReportPreView::CloseFrame() {
    if (CFrameWnd* frame = GetParentFrame()) frame->SendMessage(WM_CLOSE);
}

// The base class is not called, so a hint not listed here repaints nothing: after other changes to
// the drawing the preview keeps its contents until Refresh.
void CReportPreView::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
    switch (lHint) {
    case kHintReportName: SetFrameTitle(); break;
    case kHintReportDeleted:
        if (pHint == m_pReport) {
            // Cleared before the window closes, so that nothing run during the close reaches the
            // deleted report.
            m_pReport = nullptr;
            CloseFrame();
        }
        break;
    // A restore replaces the report objects, so the pointer will not outlive it. The id does, and
    // 0 stands for no report.
    case kHintBeforeRestore: m_savedId = m_pReport != nullptr ? m_pReport->m_nId : 0; break;
    case kHintRestored:
        m_pReport = GetDocument()->GetReports().FindReportById(m_savedId);
        if (m_pReport == nullptr) {
            CloseFrame();
        } else {
            Invalidate();
        }
        break;
    default:
        break;
    }
}

BOOL CReportPreView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

// Runs once before the first page, with the printer's DC. The page limit set here ends MFC's print
// loop, and m_rowsPerPage is what OnPrepareDC and OnDraw use for each page.
void CReportPreView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    m_rowsPerPage = RowsPerPage(pDC->GetDeviceCaps(VERTRES), pDC->GetDeviceCaps(LOGPIXELSY), m_rowHeight);
    const int rows = m_pReport != nullptr ? m_pReport->GetRowCount() : 0;
    pInfo->SetMaxPage(static_cast<UINT>(PageCount(rows, m_rowsPerPage)));
}

void CReportPreView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    // The base class sets up the scrolled screen mapping first; for paper the lines below replace
    // it.
    CScrollView::OnPrepareDC(pDC, pInfo);
    if (!pDC->IsPrinting() || pInfo == nullptr) return;
    m_page = static_cast<int>(pInfo->m_nCurPage) - 1;
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    // The mode comes first, because the extents have no effect in a fixed mode such as MM_TEXT.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(CSize(72, 72));
    pDC->SetViewportExt(CSize(dpiX, dpiY));
    // The viewport origin is in device pixels, so the height of the earlier pages is converted.
    // With 66 rows of 12 on the second page that is 792 points, or 3300 pixels at 300 dpi, and the
    // first row of the page lands at the top of the paper.
    pDC->SetViewportOrg(CPoint(0, -::MulDiv(m_rowsPerPage * m_rowHeight * m_page, dpiY, 72)));
}

void CReportPreView::OnDraw(CDC* pDC) {
    if (m_pReport == nullptr) return;
    const bool paper = pDC->IsPrinting() != FALSE;
    const COLORREF oldText = pDC->SetTextColor(paper ? RGB(0, 0, 0) : ::GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF oldBack = pDC->SetBkColor(paper ? RGB(255, 255, 255) : ::GetSysColor(COLOR_WINDOW));
    CFont* oldFont = pDC->SelectObject(&m_font);
    CRect clip;
    pDC->GetClipBox(&clip);
    const int firstOnPage = m_page * m_rowsPerPage;
    // Tops count from the first row of the report on each page, as OnPrepareDC has already moved
    // the origin. The increment also runs for skipped rows, which is what keeps the empty line of
    // a criteria row.
    for (int row = 0, top = 0; row < m_pReport->GetRowCount(); ++row, top += m_rowHeight) {
        if (m_pReport->GetRow(row)->m_nKind == CVxReportRow::kCriteriaRow) continue;
        // Clipping alone would not do: where a page is not a whole number of rows high, the top of
        // the next page's first row would show in the strip left at the bottom.
        if (paper && (row < firstOnPage || row >= firstOnPage + m_rowsPerPage)) continue;
        if (top >= clip.bottom || top + m_rowHeight <= clip.top) continue;
        DrawRow(pDC, row, top);
    }
    pDC->SelectObject(oldFont);
    pDC->SetBkColor(oldBack);
    pDC->SetTextColor(oldText);
}

void CReportPreView::DrawRow(CDC* pDC, int row, int top) {
    const CVxReportRow& cells = *m_pReport->GetRow(row);
    const int bottom = top + m_rowHeight;
    for (int column = 0; column < CVxReport::kColumns; ++column) {
        // A hidden column's text is not drawn, not even over its neighbours.
        if (m_pReport->m_columnWidths[column] == 0 || cells.m_cells[column].IsEmpty()) continue;
        const UINT flags = kPreviewCellFlags | PreviewJustifyFlags(cells.m_justify[column]);
        CString text = cells.m_cells[column];
        if (ReportGrid::IsResultsCell(*m_pReport, row, column)) {
            // Results keep to their own column, however long.
            const int left = ReportGrid::ColumnsBefore(*m_pReport, column);
            CRect rect(left, top, left + m_pReport->m_columnWidths[column], bottom);
            pDC->DrawText(text, &rect, flags);
            continue;
        }
        // The rectangle covers the whole span. With columns of 80 and a span of 0 to 2 it runs
        // from 0 to 160 + 80 = 240, drawn as 1 to 238, and the justification applies within that
        // width.
        const ReportGrid::CellSpan span = ReportGrid::TextSpan(*m_pReport, row, column);
        const int left = ReportGrid::ColumnsBefore(*m_pReport, span.first);
        const int right = ReportGrid::ColumnsBefore(*m_pReport, span.last) + m_pReport->m_columnWidths[span.last];
        CRect rect(left + 1, top, right - 2, bottom);
        pDC->DrawText(text, &rect, flags);
    }
}
