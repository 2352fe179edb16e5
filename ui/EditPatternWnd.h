// CEditPatternWnd: the pattern editor's cell grid, a child of CEditPatternDlg. It shows the
// dialog's working bitmap enlarged (each cell followed by a 1-pixel grid line in the button face
// colour; cells of 23, 11 or 5 pixels for 8, 16 or 32 cells per side, so the grid is 192 pixels
// square) and paints it with the dialog's current tool:
// - pencil: the current colour, or white when the stroke started on a cell already in it;
// - blend: the average of the blend colour and the cell's, the blend colour moving halfway to
//   the result at every cell;
// - flood fill: the 4-connected area of the pressed cell's colour takes the current colour;
// - move: the pattern is shifted cyclically by the drag.
// Ctrl paints white; Alt takes the cell's colour (eyedropper); Shift holds a stroke to the row or
// column of its first step. It owns its blend cursor, not the window's lifetime.
#pragma once

#include <afxwin.h>

class CEditPatternDlg;

class CEditPatternWnd : public CWnd {
public:
    // What a stroke's step knows of the keys.
    struct Keys {
        bool shift = false;
        bool ctrl = false;
        bool alt = false;
    };
    enum Constraint { kFree = 0, kShiftPending = 1, kColumnFixed = 2, kRowFixed = 3 };

    CEditPatternWnd() = default;
    ~CEditPatternWnd() override;

    void SetDialog(CEditPatternDlg* pDialog) { m_pDialog = pDialog; }
    // Takes the dialog's current colour as the blend colour when they differ, and rebuilds the
    // blend cursor.
    void SyncColor();
    // The blend colour becomes color whatever it was, with its cursor.
    void ResetBlendColor(COLORREF color);
    // Takes the dialog's size as cells per side and repaints.
    void Resize();

    // The cell under a client point (x, y), the stroke's constraint applied.
    CPoint CellAt(CPoint point) const;
    // The cell's rectangle in client pixels.
    CRect CellRect(int x, int y) const;
    // The cursor the editor shows for the keys (the blend cursor may be null before it is made).
    HCURSOR ChooseCursor(bool alt) const;

    // The steps of a stroke, also for the dialog's keyboard and for tests.
    void PressCell(CPoint cell, Keys keys);
    void DragToCell(CPoint cell, Keys keys);
    void Release();

    int m_constraint = kFree;
    COLORREF m_blendColor = CLR_INVALID;
    CPoint m_pressed{0, 0};
    CPoint m_current{0, 0};
    int m_cells = 8;
    int m_cellSize = 23;
    bool m_dragging = false;
    bool m_erase = false;
    HCURSOR m_blendCursor = nullptr;
    CEditPatternDlg* m_pDialog = nullptr;

protected:
    // Applies the current tool at the current cell; whether a stroke goes on.
    bool ApplyTool(Keys keys, bool first);
    void MakeBlendCursor();
    CPoint Constrained(CPoint cell) const;
    void RepaintAll();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
