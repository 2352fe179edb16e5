// CKestraneView: the window that shows and edits one drawing. It is a plain view (not a scroll
// view): it owns its two scroll-bar controls and the strip of small controls along its bottom
// edge, and keeps the scroll positions only in those bars. It paints in device pixels: client
// pixels plus the scroll offset are "drawing pixels", and the mapper converts them to and from
// 16.16 drawing units at the document's zoom (the rulers' 18-pixel band included).
//
// Its document is a drawing document (CKestraneDoc); the view owns its child controls, bitmaps
// and tool state, never the shapes in its selection (they belong to the layers).
#pragma once

#include "document/DrawingViewState.h"
#include "document/KestraneDoc.h"
#include "platform/mfc/GlobalBlock.h"
#include "resources/resource.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeView.h"
#include "ui/FillWnd.h"
#include "ui/LineStyleWnd.h"
#include "ui/SelectCriteria.h"
#include "ui/TransparencyBar.h"
#include "view/DrawingWindow.h"
#include "view/EditingContext.h"
#include "view/EditingSite.h"
#include "view/PaintBuffer.h"
#include "view/PendingRepaints.h"
#include "view/PickMode.h"
#include "view/ScrollingWindow.h"
#include "view/ToolRunner.h"
#include "view/UndoCommands.h"
#include "view/UndoSteps.h"
#include "view/tools/MistakeCounter.h"
#include "view/tools/TrackingSite.h"

#include <afxwin.h>
#include <afxext.h>
#include <afxtempl.h>
#include <afxcmn.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CArrangeCommands;
class CAttributeCommands;
class CClipboardCommands;
class CCursorDecorations;
class CCoordBarCommands;
class CDataCommands;
class CDimensionCommands;
class CDrawingBackdrop;
class CGrabberLoop;
class CImageCommands;
class CLayoutCommands;
class CLinkVertexList;
class CMarqueeLoop;
class CMeasureFields;
class CPrintCommands;
class CRulers;
class CSavedViewCommands;
class CShapeDeparture;
class CSelectionCommands;
class CSelectionDrag;
class CSelectionEditCommands;
class CSelectionMover;
class CShapeEditCommands;
class CShapeListDrag;
class CSketcher;
class CSnapper;
class CTextCommands;
class CToolPrompts;
class CTextEditingSession;
class CTransformCommands;
class CVxShape;
class CViewFindTarget;
class CViewShapeSite;
class IFindReplaceView;
class CZoomCommands;

// Besides the framework's view, it is the window that shows the drawing to its editing context
// (IEditingSite); to its command groups, each in the roles it needs, as a plain window
// (IDrawingWindow), as the scrolled area the drawing shows in (IScrollingWindow) and as the runner
// of its tools (IToolRunner); and to the tools that track in it (ITrackingSite).
class CKestraneView : public CView,
                      public CDrawingViewState,
                      public COpacityClient,
                      public IEditingSite,
                      public IDrawingWindow,
                      public IScrollingWindow,
                      public IToolRunner,
                      public ITrackingSite {
    DECLARE_DYNCREATE(CKestraneView)

public:
    // Child control ids.
    enum : UINT {
        kIdVertScroll = 8000,
        kIdHorzScroll = 8001,
        kIdCornerBox = 8007,
        kIdFillSwatch = ID_FILL_SWATCH,
        kIdLineStyleSwatch = ID_LINE_STYLE_SWATCH,
    };
    static constexpr int kRulerBand = CKestraneDoc::kRulerBand;
    static constexpr int kLineStep = 36;
    static constexpr int kPageStep = 360;
    // Drawing units added on every side of a shape's extent to cover its handles.
    static constexpr int32_t kHandleMargin = 0xD0000;

    CKestraneView();
    ~CKestraneView() override;

    // The drawing; null before the view has a document.
    CKestraneDoc* GetDocument() const;
    const CMapper& GetMapper() const { return m_mapper; }
    CMapper& GetMapper() { return m_mapper; }
    // The selected shapes, in the order they were selected (not owned: they belong to the
    // layers).
    CTypedPtrList<CObList, CVxShape*>& GetSelection() { return m_selection; }
    // The view's own scroll bars (SB_HORZ, SB_VERT).
    CScrollBar* GetScrollBarCtrl(int nBar) const override;

    // Geometry used by every part of the view.
    void GetClientOrigin(CPoint& out) const override;
    void GetClientSize(CSize& out) const override;
    bool RulersShown() const override;
    void GetDrawingArea(CRect& out) const override;
    void GetScrollOffset(CPoint& out) const override;
    bool GetTrimSetups(TrimSetups& out) const override;
    void SetTrimSetups(const TrimSetups& setups) override;
    void ScrollToStored(const POINT& scroll) override;
    // The pen the line-style swatch shows: the last selected shape's when every selected shape
    // has the same width code, else (or with nothing selected) the document's current pen.
    const PenModel* GetCurrentPen() const { return m_editing.GetCurrentPen(); }
    // The fill the fill swatch shows: the last selected shape's when it has one, else the
    // document's current fill.
    const FillModel* GetCurrentFill() const { return m_editing.GetCurrentFill(); }
    const CLineStyleWnd& GetLineStyleSwatch() const { return m_lineStyleSwatch; }
    const CFillWnd& GetFillSwatch() const { return m_fillSwatch; }
    CFillWnd& GetFillSwatch() { return m_fillSwatch; }
    // Repaints go through the pending repaints: while a gathering of them is open, the areas are
    // held and go to the window when it ends.
    void InvalidateShape(CVxShape* shape, bool wide) override;
    void InvalidateSelection() override;
    CPendingRepaints& GetPendingRepaints() override { return m_repaints; }
    // The document's logical palette, or null when it has none.
    HPALETTE GetDocumentPalette() const override;
    // The last press in the drawing, view pixels: where Paste puts what it has.
    const POINT& GetLastClick() const override { return m_lastClick; }
    // The window that shows the drawing, as its editing context and its groups see it.
    CKestraneDoc* GetDrawing() const override { return GetDocument(); }
    void RepaintNow() override;
    void OnShapeSelectionChanged() override;
    CView& GetView() override { return *this; }
    CWnd& GetWnd() override { return *this; }
    HWND GetHwnd() const override { return GetSafeHwnd(); }

    // The command groups: each has its own message map, asked after the view's own (both for
    // commands and for their update requests) and before the document. Nothing reaches a group
    // but through this route: the menus, the keys and the palettes send it commands.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Shows the opacity slider under one of the attribute palette's opacity fields; what it sets
    // the attribute commands apply.
    void ShowOpacitySlider(CWnd* pField) override;
    void ApplySliderFillOpacity(uint8_t opacity, int selector, bool recordUndo) override;
    void ApplySliderPenOpacity(uint8_t opacity, bool recordUndo) override;

    // Painting.
    // The client area inside the clip box of dc, the window's paint context: the background,
    // the drawing and the swatch place, made in the paint buffer and put on dc in one copy.
    void PaintClient(CDC& dc);
    void OnDraw(CDC* pDC) override;
    void EraseDrawingBackground(CDC* pDC);
    // The left end of the bottom strip, where the fill and line-style swatches go, in client
    // pixels; and its painting while no swatch window covers it.
    void GetSwatchPlace(CRect& out) const;
    void EraseSwatchPlace(CDC* pDC);
    void DrawShapes(CDC* pDC);
    void DrawSelectionHandles(CDC* pDC);
    // Renders a fill into a new screen-compatible bitmap of cx x cy pixels on white (kind 1 a
    // colour, 2 the document's gradient item, 3 a pattern; any other kind stays white).
    void RenderFillSwatch(const FillModel& fill, CBitmap& bitmap, int cx, int cy) override;

    // Scrolling and sizing.
    void UpdateScrollSizes();
    // The drawing's size in pixels at the current zoom, and the scroll amounts of an arrow and
    // of a page click, as the last size update set them.
    CSize GetDrawingSize() const override { return CSize(m_drawingWidth, m_drawingHeight); }
    CSize GetLineStep() const { return CSize(m_hLineStep, m_vLineStep); }
    CSize GetPageStep() const { return CSize(m_hPageStep, m_vPageStep); }
    void GetScrollRanges(int w, int h, int32_t needs[2], int32_t positions[2]) const;
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    void ScrollTo(int x, int y) override;
    void ScrollBy(int dx, int dy);
    void UpdateScrollBars();
    void ScrollToShape(CVxShape* shape) override;
    // Zooms by factor (or by step powers of two) keeping the centre of the visible area fixed.
    void ZoomAt(double factor, int step) override;
    void UpdateZoomText();
    // The document's title in the position box, unless the box follows the cursor: called again
    // whenever the title changes (opening, saving under a new name).
    void ShowDocumentTitle() override;

    // What the command groups and tools edit through; read-only to a reader of the view.
    CEditingContext& GetEditingContext() override { return m_editing; }
    const CEditingContext& GetEditingContext() const { return m_editing; }

    // Selection: the editing context makes the changes (EditingContext.h says how).
    BOOL SelectShape(CVxShape* shape, bool add, bool noPartner = false) {
        return m_editing.SelectShape(shape, add, noPartner);
    }
    BOOL DeselectShape(CVxShape* shape, bool withPartner = true) { return m_editing.DeselectShape(shape, withPartner); }
    void DeselectAll() { m_editing.DeselectAll(); }
    void DeselectFiltered(int flags) { m_editing.DeselectFiltered(flags); }
    BOOL SelectAtPoint(const LongPoint& point, bool add, CVxShape* after) {
        return m_editing.SelectAtPoint(point, add, after);
    }
    BOOL SelectInRect(const LongRect& rect, bool touching, bool add) {
        return m_editing.SelectInRect(rect, touching, add);
    }

    // Tools (KestraneViewTools.cpp). The current tool runs at a press in the drawing; its
    // tracking loop passes every point through the snapper's snapping and clamping and scrolls
    // the view through its scrolling role.
    IScrollingWindow& GetScrolling() override { return *this; }
    CSnapper& GetSnapper() override { return *m_snapper; }
    const CSnapper& GetSnapper() const { return *m_snapper; }
    int32_t GetCurrentTool() const override { return m_currentTool; }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // Runs a tool from a press (view pixels) clipped to the drawing area; a cancelled or empty
    // tool gives way to the arrow tool. True when the tool finished.
    bool RunTool(CSketcher& tool, const POINT& press, const RECT& clip, int flags = 0) override;
    bool TrackTool(CSketcher& tool, const POINT* press, const RECT* clip, int flags) override;
    bool TrackToolInDrawing(CSketcher& tool, const POINT& press, int flags = 0) override;
    bool ReportMistake(UINT stringId) override { return m_mistakes.Report(stringId); }
    void ResetMistakes() override { m_mistakes.Reset(); }
    // Scrolls one line step towards a point (client pixels) outside the drawing area, at most
    // once every 50 ms; true when it scrolled.
    bool AutoScroll(int x, int y, bool doScroll) override;
    // Automatic scrolling's state, shared by all views.
    static DWORD s_lastAutoScroll;
    static bool s_autoScrollSkipped;

    // Tool choice (KestraneViewPick.cpp).
    // The tool commands (the arrow tool to the last tool id): makes the tool current with its snap mode and prompt.
    afx_msg void SetTool(UINT nID) override;
    afx_msg void OnRotateTool();
    void RevertToArrowTool() override;
    bool PickReferencePoint(LongPoint& out) override;
    // Makes symbol placement the current tool with the block to place (owned by the
    // view from now on) and whether it is placed unscaled.
    void BeginSymbolPlacement(CGlobalBlock block, int flag);
    // The prompt beside the cursor and on the status bar, and the pick modes; a tool tracking in
    // the view sets only the prompt.
    CToolPrompts& GetToolPrompts() { return *m_prompts; }
    IToolPrompt& GetPrompt() override;
    const CToolPrompts& GetToolPrompts() const { return *m_prompts; }
    // What the status bar says while the view waits for a click (CToolPrompts::GetStatusPrompt).
    int GetStatusPrompt() const;

    // The status bar's pane of the active layer, and the measurement read-outs (between drags the
    // size of the selection's bounds).
    afx_msg void OnUpdateLayerIndicator(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMeasureFields(CCmdUI* pCmdUI);

    // The view as Find/Replace works on it.
    IFindReplaceView& GetFindTarget();
    // Counts unusable clicks of the object-based tools.
    CMistakeCounter& GetMistakes() override { return m_mistakes; }

    // The measurement read-outs shown while a shape is drawn or dragged.
    CMeasureFields& GetMeasureFields() override { return *m_measureFields; }

    // The position box's read-out of a snapped drawing point (or the title, as the preferences ask).
    void ShowPositionText(const LongPoint& point) override;
    void ShowPointerMarks(bool show) override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // The cursor shape and the read-outs follow keys at once when the pointer is over the view.
    void RefreshCursorPosition();

    void DropShapeList(HGLOBAL block, const POINT& screen) override;

    // Keys and the right button (KestraneViewKeys.cpp). Typing starts over exactly one selected
    // shape when neither Ctrl nor Alt is held, the key does not repeat and text is shown: a text
    // opens in the editor; over any other shape a new text is made (framed over a rectangle,
    // with its rotation), the text tool becomes current and the caret goes to the end.
    bool CanStartTyping(UINT nFlags) const;
    void BeginTypingOnSelection();
    // Makes a tool current as the keys do: decorations hidden, editing and pick modes ended,
    // the tool shown pressed on the tool palette.
    void SwitchToolFromKey(int32_t tool);
    // Shows a tool as pressed on the main frame's tool palette.
    static void SelectToolButton(int32_t tool);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);

    // The top-left-most datum of the unlocked selected shapes, from the zero point.
    bool GetSelectionOrigin(LongPoint& out) const { return m_editing.GetSelectionOrigin(out); }

    // A right click on the position box opens the palettes menu (a left click there is no command).
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);

    // -- Command enabling (KestraneViewEnabling.cpp) -------------------------------------------
    // A shape not locked and not an area read-out is selected (never while filleting).
    bool HasEditableSelection() const override;
    // A shape that is not an area read-out is selected.
    bool HasPlainSelection() const override;
    bool IsPickPending() const override;
    afx_msg void OnUpdateNeedsEditable(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsPlain(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTool(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRotateTool(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePasteUnscaled(CCmdUI* pCmdUI);

    // The view as its shapes see it (KestraneViewShapeView.cpp): handle drags, link updates and
    // read-outs reach the view through it.
    CShapeView& GetShapeView() override;
    // Tells the user something by a message string id (a message box).
    void ShowMessage(UINT id) { m_editing.ShowMessage(id); }
    // The vertex links of the active layer; the shape linked at a vertex (-1: any vertex).
    const CLinkVertexList& GetActiveLinkVertices() const { return m_editing.GetActiveLinkVertices(); }
    bool FindLinkVertex(CVxShape* shape, int vertex, CVxShape*& linked) {
        return m_editing.FindLinkVertex(shape, vertex, linked);
    }
    bool ActiveLayerContains(const CVxShape* shape) const { return m_editing.ActiveLayerContains(shape); }


    // Document hints.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // The shapes the window holds past one message (KestraneViewHeld.cpp): it lets go of those
    // that leave the drawing's layers; over a read-back it keeps its selected shapes' runtime
    // identities, and afterwards selects those read back, unless its selection is the one the
    // read-back gave (givenSelection, the hint object of kHintRestored).
    void LetGoOfLeavingShapes(const CShapeDeparture& leaving);
    // The area a shape covers, with its handles, to be painted again.
    void InvalidateAreaOf(const CVxShape& shape, bool wide);
    void BeforeReadBack();
    void AfterReadBack(const CObject* givenSelection);

    // In-place text editing: the view's handlers (KestraneViewText.cpp) hand characters, double
    // clicks and the focus to the session while a text is open in its editor.
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnImeChar(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    // Files dropped on the view: the image commands take them.
    afx_msg void OnDropFiles(HDROP hDropInfo);

    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

    // Printing: the print commands' group does the work.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnQueryNewPalette();
    // Enabled unless the datum tool is current (Layer Setup).
    afx_msg void OnUpdateNotDatumTool(CCmdUI* pCmdUI);
    // Idle time: the line-style swatch takes the current pen.
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

private:
    // The parts only the view's own messages reach, for the tests that check their state
    // (view/testing/ViewParts.h).
    friend struct CViewParts;
    // What a press in the drawing starts with each tool (KestraneViewTools.cpp).
    friend class CViewToolPresses;

    // The client field: the client area less the scroll bars and, with rulers, the rulers' band.
    void GetClientField(CRect& out) const;
    // The view in each of the roles its groups take.
    IDrawingWindow& Window() { return *this; }
    IScrollingWindow& Scrolling() { return *this; }
    IToolRunner& Tools() { return *this; }

    // Tool state.
    int32_t m_currentTool = ID_TOOL_ARROW;
    // A press while a pick mode is pending (KestraneViewPick.cpp): a command group's pick goes to
    // that group, any other to the tool prompts.
    void OnPickPress(const POINT& press);
    // The arrow and zoom tools' presses (KestraneViewArrow.cpp).
    void OnArrowPress(UINT nFlags, const POINT& press, const CRect& area);
    // Drags the selection from a press (with Ctrl, the drag that can leave the view) under a
    // pending snapshot, recorded as a move when the links follow (those of only, when given, else
    // the selection's); false when nothing moved.
    bool DragPressedSelection(const POINT& press, bool alternate, CVxShape* only);
    void OnZoomPress(const POINT& press);
    // The presses of the tools that start on a picked object (KestraneViewTools.cpp).
    void OnLineOffObjectPress(const POINT& press, const RECT& area);
    void OnOffsetPress(const POINT& press, const RECT& area);
    // The tools that act at the press (KestraneViewPressTools.cpp), the extrude and rotate
    // tools' presses.
    void OnMarkerPress();
    void OnDatumPress(const POINT& press);
    void OnAttributeToolPress(const POINT& press);
    void OnHandlesPress(const POINT& press, const RECT& area);
    void OnSymbolPlacementPress(const POINT& press);
    void OnExtrudePress(const POINT& press, const RECT& area);
    void OnRotateToolPress(const POINT& press);
    CMistakeCounter m_mistakes;
    // The symbols being placed by the symbol placement tool (a global block the view frees) and their flag.
    CGlobalBlock m_placementBlock;
    int32_t m_placementFlag = 0;

    // The last press point, view pixels.
    POINT m_lastClick{0, 0};

    // What the command groups edit through (references to members below: it binds them, reads none).
    CEditingContext m_editing;
    // Where the points the user gives land.
    std::unique_ptr<CSnapper> m_snapper;
    std::unique_ptr<CMeasureFields> m_measureFields;

    // Conversions between the drawing and the window, through the document (set at the initial
    // update).
    CDocMapper m_mapper;

    // Painting: nothing is painted before the initial update has set the view up.
    uint8_t m_initialised = 0;
    // The grid and page breaks under the shapes, and the rulers.
    std::unique_ptr<CDrawingBackdrop> m_backdrop;
    std::unique_ptr<CRulers> m_rulers;
    // The picture a repaint draws before it goes on the window in one copy.
    CPaintBuffer m_paintBuffer;
    // The shapes' areas to repaint, on their way to the window.
    CPendingRepaints m_repaints;

    // Child controls, windows owned by the view: destroyed with it.
    CScrollBar m_vertScroll;
    CScrollBar m_horzScroll;
    CFillWnd m_fillSwatch;
    CLineStyleWnd m_lineStyleSwatch;
    CStatic m_positionBox;
    CStatic m_zoomBox;
    CStatic m_cornerBox;

    // Scrolling: the drawing's size in pixels and the scroll steps.
    int32_t m_drawingWidth = 0;
    int32_t m_drawingHeight = 0;
    int32_t m_hLineStep = 0;
    int32_t m_vLineStep = 0;
    int32_t m_hPageStep = 0;
    int32_t m_vPageStep = 0;

    // The selection; it does not own its shapes.
    CTypedPtrList<CObList, CVxShape*> m_selection{10};
    // The runtime identities of the selected shapes while the drawing is read back.
    std::vector<uint64_t> m_selectedBeforeReadBack;
    bool m_awaitingReadBack = false;
    CTransparencyBar m_transparencyBar;  // its window is created on first use

    // The text open in its editor: the view's handlers hand it characters, double clicks and the focus.
    std::unique_ptr<CTextEditingSession> m_textEditing;

    // The tool's cursor, and the crosshair, ruler markers, prompt image and drag image at the
    // snapped pointer (KestraneViewCursor.cpp: the mouse messages that move them).
    std::unique_ptr<CCursorDecorations> m_decorations;
    std::unique_ptr<CToolPrompts> m_prompts;
    // Moving the selection and keeping its links.
    std::unique_ptr<CSelectionMover> m_mover;

    // The shapes' view of this view; it forwards every call to the view.
    std::unique_ptr<CViewShapeSite> m_shapeView;
    std::unique_ptr<CViewFindTarget> m_findTarget;
    std::unique_ptr<CSavedViewCommands> m_savedViews;
    std::unique_ptr<CSelectionEditCommands> m_selectionEdits;
    std::unique_ptr<CClipboardCommands> m_clipboard;
    std::unique_ptr<CPrintCommands> m_print;
    std::unique_ptr<CArrangeCommands> m_arrange;
    std::unique_ptr<CTextCommands> m_text;
    std::unique_ptr<CAttributeCommands> m_attributes;
    std::unique_ptr<CDimensionCommands> m_dimensions;
    std::unique_ptr<CShapeEditCommands> m_shapeEdits;
    std::unique_ptr<CCoordBarCommands> m_coordBar;
    // The window's way to the undo history it shares with the drawing's other windows, its
    // pending snapshot of a multi-step edit, and the Edit menu's Undo and Redo over them. Made
    // after the groups they ask; the editing context binds the steps earlier and uses them only
    // once the view is made.
    CUndoSteps m_undoSteps;
    CUndoCommands m_undo;
    std::unique_ptr<CImageCommands> m_images;
    std::unique_ptr<CDataCommands> m_data;
    std::unique_ptr<CTransformCommands> m_transforms;
    // Made after the groups they call.
    std::unique_ptr<CSelectionCommands> m_selectionCommands;
    std::unique_ptr<CZoomCommands> m_zoom;
    std::unique_ptr<CLayoutCommands> m_layout;
    // The arrow tool's drags: the selection rectangle, dragging the selection in the view, the Ctrl
    // drag that can carry it to another drawing window, and the grabber.
    std::unique_ptr<CMarqueeLoop> m_marquee;
    std::unique_ptr<CSelectionDrag> m_selectionDrag;
    std::unique_ptr<CShapeListDrag> m_shapeListDrag;
    std::unique_ptr<CGrabberLoop> m_grabber;

    DECLARE_MESSAGE_MAP()
};
