// CDrawingSizeWnd and CDrawingSizeDlg: Drawing Size (template 138). The user chooses how many
// printer pages across and down the drawing has by clicking or dragging in a small picture of the
// page grid, and sets the page numbering order and two printing options. A drawing is never
// larger than 1224 points in either direction and never smaller than the pages its shapes
// cover.
#pragma once

#include "resources/resource.h"

#include <afxwin.h>

#include <cstdint>

class CKestraneDoc;

// The picture of the page grid. Cells are the pages at the scale that makes 1224 points fill
// the window less a 10-pixel margin, each at least one pixel. It tells its parent of every new
// choice with WM_DRAWING_SIZE_GRID_CHANGED (its control id as the first parameter). Does not own
// its window's lifetime beyond the dialog's.
class CDrawingSizeWnd : public CWnd {
public:
    static constexpr int32_t kMaxPoints = 1224;

    // The printable page in points (at least one point each), the chosen pages and the least
    // pages the shapes need.
    void SetPages(SIZE pageSize, SIZE pages, SIZE minimum);
    // The window's client point chooses pages across and down, held between the minimum and the
    // maximum; a change repaints and tells the parent.
    void ChoosePages(int x, int y);
    // Cell sizes and maximum pages for a client area.
    void Layout(int cx, int cy);

    SIZE GetPageSize() const { return {m_pageWidth, m_pageHeight}; }
    SIZE GetPages() const { return {m_across, m_down}; }
    SIZE GetMaxPages() const { return {m_maxAcross, m_maxDown}; }
    SIZE GetCellSize() const { return {m_cellWidth, m_cellHeight}; }
    // Paints the grid into a device context of the client area's size.
    void Paint(CDC& dc, const CRect& client) const;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);

private:
    int32_t m_pageWidth = 0;
    int32_t m_pageHeight = 0;
    int32_t m_across = 0;
    int32_t m_down = 0;
    int32_t m_minAcross = 0;
    int32_t m_minDown = 0;
    int32_t m_maxAcross = 0;
    int32_t m_maxDown = 0;
    int32_t m_cellWidth = 0;
    int32_t m_cellHeight = 0;
    bool m_dragging = false;

    DECLARE_MESSAGE_MAP()
};

class CDrawingSizeDlg : public CDialog {
public:
    enum { IDD = IDD_DRAWING_SIZE };

    explicit CDrawingSizeDlg(CWnd* pParent = nullptr);

    // The Drawing Size command: the grid gets the document's page, its pages and the least pages
    // its shapes need; on OK the page numbering, the print flags and the pages go back to the
    // document, which recomputes its zoom limit, tells its views (hint 4) and is modified.
    // Whether the user confirmed.
    static bool EditDocument(CKestraneDoc& doc, CWnd* pParent);
    // The least pages across and down that hold the document's shapes (one by one when empty).
    static SIZE MinimumPages(const CKestraneDoc& doc);

    // "%.2f x %.2f inches" and "%.2f x %.2f cm" of the chosen pages, capped at 1224 points.
    void UpdateSizeTexts();

    CDrawingSizeWnd m_grid;
    int m_pageOrder = 0;
    int m_printLastPageFirst = 0;
    int m_printRegistrationMarks = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnGridChanged(WPARAM wParam, LPARAM lParam);

private:
    CStatic m_inches;
    CStatic m_centimeters;

    DECLARE_MESSAGE_MAP()
};
