// CKestraneView: the window that shows and edits one drawing. It is a plain view (not a scroll
// view): it owns its two scroll-bar controls and the strip of small controls along its bottom
// edge, and keeps the scroll positions only in those bars. It paints in device pixels: client
// pixels plus the scroll offset are "drawing pixels", and the mapper converts them to and from
// 16.16 drawing units at the document's zoom (the rulers' 18-pixel band included).
//
// Its document is a drawing document (CKestraneDoc); the view owns its child controls, bitmaps
// and tool state, never the shapes in its selection (they belong to the layers).
#pragma once

#include "document/KestraneDoc.h"
#include "shapes/Mapper.h"

#include <afxwin.h>
#include <afxext.h>
#include <afxtempl.h>
#include <afxcmn.h>

#include <cstdint>
#include <memory>

class CVxShape;
class CVxText;
class CSketcher;
class CMemFile;
class CAttachContext;
class CAddContext;
class CSubContext;
class CTrimContext;
class CChamferContext;
class CFilletContext;

class CKestraneView : public CView {
    DECLARE_DYNCREATE(CKestraneView)

public:
    // Child control ids.
    enum : UINT {
        kIdVertScroll = 8000,
        kIdHorzScroll = 8001,
        kIdPositionBox = 8004,
        kIdZoomBox = 8005,
        kIdCornerBox = 8007,
    };
    static constexpr int kRulerBand = CKestraneDoc::kRulerBand;
    static constexpr int kArrowTool = 41000;
    static constexpr int kDatumTool = 41051;
    static constexpr int kLineStep = 36;
    static constexpr int kPageStep = 360;
    // Drawing units added on every side of a shape's extent to cover its handles.
    static constexpr int32_t kHandleMargin = 0xD0000;

    CKestraneView();
    ~CKestraneView() override;

    // The drawing; null before the view has a document.
    CKestraneDoc* GetDocument() const;
    const CMapper& GetMapper() const { return m_mapper; }

    // Geometry used by every part of the view.
    void GetClientOrigin(CPoint& out) const;
    void GetClientSize(CSize& out) const;
    void GetDrawingArea(CRect& out) const;
    void GetScrollOffset(CPoint& out) const;
    void InvalidateShape(CVxShape* shape, bool wide);
    void InvalidateSelection();

    // Painting.
    void OnDraw(CDC* pDC) override;
    void EraseDrawingBackground(CDC* pDC);
    // The left end of the bottom strip, where the fill and line-style swatches go, in client
    // pixels; and its painting while no swatch window covers it.
    void GetSwatchPlace(CRect& out) const;
    void EraseSwatchPlace(CDC* pDC);
    void BuildGridBitmaps();
    void BuildPageBreakBitmaps();
    void DrawGrid(CDC* pDC, int h, int v);
    void DrawPageBreaks(CDC* pDC, int h, int v);
    void DrawShapes(CDC* pDC);
    void DrawSelectionHandles(CDC* pDC);
    // Renders a fill into a new screen-compatible bitmap of cx x cy pixels on white (kind 1 a
    // colour, 2 the document's gradient item, 3 a pattern; any other kind stays white).
    void RenderFillSwatch(const FillModel& fill, CBitmap& bitmap, int cx, int cy);
    // The grid steps in pixels at the current zoom: u the grid line spacing, s the dot step along
    // a line, t the dot step of subdivision rows (9 is always drawn as 6).
    void GetGridSteps(int& u, int& s, int& t) const;

    // Scrolling and sizing.
    void UpdateScrollSizes();
    void GetScrollRanges(int w, int h, int32_t needs[2], int32_t positions[2]) const;
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    void ScrollTo(int x, int y);
    void ScrollBy(int dx, int dy);
    void UpdateScrollBars();
    void ScrollToShape(CVxShape* shape);
    // Zooms by factor (or by step powers of two) keeping the centre of the visible area fixed.
    void ZoomAt(double factor, int step);
    void UpdateZoomText();
    void SetGridFromIndex(int index);

    // Document hints.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void EndTextEditing();

    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnQueryNewPalette();

    // Members, in the order the rest of the view expects them.
    int32_t m_currentTool = kArrowTool;
    int32_t m_pickMode = 0;
    int32_t m_printRange = 0;
    uint8_t m_slideFit = 0;
    uint8_t m_masterLayer = 0;
    int32_t m_polygonSides = 6;
    int16_t m_extendOption = 0;
    int32_t m_starPoints = 5;
    int32_t m_starInnerRatio = 50;
    int32_t m_promptId = 0;  // 0: no prompt, so that a pick mode started first restores nothing
    int32_t m_savedPromptId = 0;
    CPoint m_lastShownPosition{0, 0};
    CPoint m_lastCursorPoint{0, 0};
    CPoint m_crosshairPoint{-1, -1};
    uint8_t m_coordEditFlag = 0;
    CVxShape* m_pRememberedHit = nullptr;
    uint8_t m_coordFields[200] = {};
    int32_t m_dimContinuation = 0;
    CDocMapper m_mapper;
    CAttachContext* m_pAttachContext = nullptr;
    CAddContext* m_pAddContext = nullptr;
    CSubContext* m_pSubContext = nullptr;
    CTrimContext* m_pTrimContext = nullptr;
    CChamferContext* m_pChamferContext = nullptr;
    CFilletContext* m_pFilletContext = nullptr;
    CPtrArray m_undoItems;
    int32_t m_undoIndex = 0;
    uint8_t m_initialised = 0;
    int32_t m_mistakeCount = 0;
    int32_t m_mistakeThreshold = 3;
    void* m_pSymbolRequest = nullptr;
    CScrollBar m_vertScroll;
    CScrollBar m_horzScroll;
    CStatic m_positionBox;
    CStatic m_zoomBox;
    CStatic m_cornerBox;
    uint8_t m_textEditing = 0;
    int32_t m_drawingWidth = 0;
    int32_t m_drawingHeight = 0;
    int32_t m_hLineStep = 0;
    int32_t m_vLineStep = 0;
    int32_t m_hPageStep = 0;
    int32_t m_vPageStep = 0;
    CBitmap m_gridRow;
    CBitmap m_gridColumn;
    CBitmap m_gridSubRow;
    CBitmap m_pageBreakRow;
    CBitmap m_pageBreakColumn;
    CTypedPtrList<CObList, CVxShape*> m_selection{10};
    CPoint m_lastClick{0, 0};
    uint8_t m_imageCursor = 0;
    int16_t m_imageCursorShowCount = 0;
    CImageList m_cursorImages;
    int16_t m_crosshairShowCount = 0;
    CVxText* m_pEditedText = nullptr;
    int32_t m_gridRatio[2] = {0, 0};
    CPoint m_gridOrigin{0, 0};
    CMemFile* m_pPendingSnapshot = nullptr;
    CString m_measureTexts[4];
    uint8_t m_duplicateLearned = 0;
    int32_t m_duplicateOffset[2] = {0, 0};
    CSketcher* m_pKeptDimTool = nullptr;
    HGLOBAL m_placementBlock = nullptr;
    uint8_t m_placementFlag = 0;
    uint8_t m_handleDrag = 0;
    int32_t m_snapMode = 2;
    int32_t m_savedSnapMode = 2;
    uint8_t m_trackingMouseLeave = 0;

private:
    // The client field: the client area less the scroll bars and, with rulers, the rulers' band.
    void GetClientField(CRect& out) const;
    bool RulersShown() const;
    // The document's logical palette, or null when it has none.
    HPALETTE GetDocumentPalette() const;
    // The text open in the in-place editor, as the shape its layer leaves out.
    const CVxShape* GetEditedShape() const;

    DECLARE_MESSAGE_MAP()
};
