// CReportEditView: the report editor's grid over one report of a drawing, with the editor's
// commands. The document owns the report; the view keeps a pointer to it and finds it again by
// its identity after an undo or a revert (closing its frame when it is gone). The view owns its
// grid brush, its cell font and, while a cell is being edited, the edit control lying over the
// cell; every path that ends editing destroys that control.
//
// Logical pixels are device pixels (text mapping mode), laid out as ReportGrid.h says. The row
// selection and the column selection are each a first and last index, -1 for none.
#pragma once

#include "ui/ShapeSelectedNotify.h"
#include "view/reports/ReportCommands.h"
#include "view/reports/ReportGrid.h"

#include <afxcmn.h>
#include <afxwin.h>

#include <memory>

class CKestraneDoc;
class CKestraneView;
class CVxReport;

class CReportEditView : public CScrollView, public IShapeSelectedNotify {
    DECLARE_DYNCREATE(CReportEditView)
public:
    CReportEditView();
    ~CReportEditView() override;

    // The application's 7-pixel image list (the row-kind button's mark, the criteria cells'
    // arrow), given at start-up; without it the grid draws no images.
    static CImageList* s_pRowImages;

    CKestraneDoc* GetDocument() const;
    CVxReport* GetReport() const { return m_pReport; }
    int GetRowHeight() const { return m_nRowHeight; }
    const ReportCommands::Span& GetRowSelection() const { return m_rows; }
    const ReportCommands::Span& GetColumnSelection() const { return m_columns; }
    int GetCurrentRow() const { return m_nCurrentRow; }
    int GetCurrentColumn() const { return m_nCurrentColumn; }
    bool IsEditing() const { return m_pEdit != nullptr; }
    CEdit* GetCellEdit() const { return m_pEdit.get(); }

    // Selections as a click would leave them (without repainting rules of their own).
    void SelectRows(int first, int last);
    void SelectColumns(int first, int last);
    // Starts editing cell (row, column) unless it is a results cell or in a criteria row: false
    // then, and nothing is edited.
    bool BeginEditing(int row, int column);
    // Destroys the edit control (its text is already in the cell) and repaints.
    void EndEditing();

    // The ROWSTYLE and CRITERIA choices by command id (0: none chosen).
    void ChooseRowKind(int row, UINT command);
    void ChooseColumnCode(int row, int column, UINT command);
    // The menus' commands for a row's kind and a column code, and the labels the editor shows.
    static UINT RowKindCommand(int kind, int function);
    static UINT ColumnCodeCommand(int code);
    ReportGrid::FunctionLabels MakeFunctionLabels() const;
    CString ColumnCodeLabel(int code) const;

    // Tab or Enter: the next editable cell (ReportGrid::NextEditableCell) is edited.
    void EditNextCell();

    // The clone command of the header corner.
    void Clone();
    // Writes the report as text to path; a file error is reported by its own message and the
    // half-written file deleted. False on an error.
    bool ExportToFile(LPCSTR path);
    // The "Obj Info." button: puts the drawing's first drawing view into shape-pick mode for
    // this view; nothing without a drawing view.
    void StartShapePick();
    void OnShapeSelected(CVxShape* shape) override;

    // The grid's total size in logical pixels.
    CSize GetGridSize() const;
    // Recomputes the row height and the scroll sizes (after the font, a width or the rows change).
    void UpdateGridSize();

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    // The editor frame's bars stand for the view's own.
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The grid pass of OnDraw: highlightAll draws every row as selected, hideRows draws as if no
    // rows were selected.
    void DrawGrid(CDC* pDC, bool highlightAll, bool hideRows);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnDestroy();
    afx_msg void OnCellEditChange();
    afx_msg void OnFileClose();
    afx_msg void OnExportReport();
    afx_msg void OnInsertRow();
    afx_msg void OnDeleteRow();
    afx_msg void OnUpdateDeleteRow(CCmdUI* pCmdUI);
    afx_msg void OnEditCut();
    afx_msg void OnEditCopy();
    afx_msg void OnEditPaste();
    afx_msg void OnEditUndo();
    afx_msg void OnUpdateEditCutCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnTextFont();
    afx_msg void OnJustify(UINT nID);
    afx_msg void OnUpdateJustify(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // Mouse presses by area, in logical pixels.
    void PressCorner();
    void PressColumnHeader(CPoint at, bool shift, ReportCommands::Span old);
    void ResizeColumn(int column);
    void PressRowHeader(CPoint at, bool shift, ReportCommands::Span old);
    void PressCell(CPoint at, bool shift, ReportCommands::Span oldRows, ReportCommands::Span oldColumns);
    // Tracks the pressed button until its release: move is called for every mouse move (logical
    // point); true with the release point when released, false when the drag ended otherwise
    // (capture lost, cancelled, the program quitting).
    template <typename Move>
    bool TrackDrag(Move move, CPoint& release);
    // Tracks a press on a push-button area until its release; true when released inside.
    bool TrackPress(const CRect& area);

    CPoint ToLogical(CPoint client) const;
    CRect RowRect(int row) const;
    CRect CellRect(int row, int firstColumn, int lastColumn) const;
    int RowAt(int y) const;
    int ColumnAt(int x) const;
    void InvalidateFromRow(int row);
    void InvalidateLogical(const CRect& rect);
    void RecreateCellFont();
    // Every edit of the report tells the drawing, which marks itself modified.
    void MarkModified();
    // The justification commands' target cells, and whether a cell is being edited.
    void Justify(int value);

    // Drawing pieces.
    CFont* HeaderFont() const { return CFont::FromHandle(m_hHeaderFont); }
    void DrawHeader(CDC* pDC);
    void DrawCriteriaRow(CDC* pDC, int row, const CRect& band, bool pressed);
    void DrawTextRow(CDC* pDC, int row, const CRect& band, bool selected, bool highlightAll, bool hideRows);

    CVxReport* m_pReport = nullptr;
    int m_nRowHeight = 16;
    uint32_t m_nSavedReportId = 0;
    CBrush m_gridBrush;
    CBitmap m_gridBitmap;
    HFONT m_hHeaderFont = nullptr;  // a stock object
    CFont m_cellFont;
    int m_nCurrentRow = 0;
    int m_nCurrentColumn = 0;
    ReportCommands::Span m_rows;
    ReportCommands::Span m_columns;
    std::unique_ptr<CEdit> m_pEdit;
    bool m_bDragLost = false;
    // The drawing view asked to pick a shape for this view, until it answers (null: none asked).
    CKestraneView* m_pPickingView = nullptr;
};
