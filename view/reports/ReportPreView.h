// CReportPreView: a report of a drawing shown as it prints, in a CReportPreFrame. The evaluated
// report is drawn as plain text in its columns, without grid, headers or criteria rows (a
// criteria row leaves an empty line): in pixels on screen, one logical unit a point on paper,
// whole rows to a page. The report is the drawing's (not owned); the view follows it through
// the drawing's hints: retitled on a rename, closed when it leaves the drawing.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CKestraneDoc;
class CVxReport;

class CReportPreView : public CScrollView {
    DECLARE_DYNCREATE(CReportPreView)

public:
    CReportPreView() = default;

    CKestraneDoc* GetDocument() const;
    CVxReport* GetReport() const { return m_pReport; }
    int GetRowHeight() const { return m_rowHeight; }
    int GetRowsPerPage() const { return m_rowsPerPage; }

    // Pagination: the whole rows of rowHeight points that fit the printable height of
    // pageHeightPixels at pixelsPerInch, at least one even when a row is taller than the page;
    // and the pages rows take, at least one.
    static int RowsPerPage(int pageHeightPixels, int pixelsPerInch, int rowHeight);
    static int PageCount(int rows, int rowsPerPage);

    // "Update": the report evaluated again for the screen, its sizes recomputed, repainted.
    void Refresh();
    // File > Close: the preview's window goes at once (the report lives in the drawing).
    afx_msg void OnFileClose();

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // The preview frame's bars stand for the view's own.
    CScrollBar* GetScrollBarCtrl(int nBar) const override;

private:
    void CreateReportFont();
    // The row height from the font, and the scroll sizes from the row height and the widths.
    void ComputeSizes();
    void SetFrameTitle();
    void CloseFrame();
    void DrawRow(CDC* pDC, int row, int top);

    CVxReport* m_pReport = nullptr;
    int m_rowHeight = 1;
    int m_rowsPerPage = 1;
    int m_page = 0;
    uint32_t m_savedId = 0;
    CFont m_font;

    DECLARE_MESSAGE_MAP()
};
