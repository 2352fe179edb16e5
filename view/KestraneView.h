// CKestraneView: the window that shows and edits one drawing. It is a plain view (not a scroll
// view): it owns its two scroll-bar controls and the strip of small controls along its bottom
// edge, and keeps the scroll positions only in those bars. It paints in device pixels: client
// pixels plus the scroll offset are "drawing pixels", and the mapper converts them to and from
// 16.16 drawing units at the document's zoom (the rulers' 18-pixel band included).
//
// Its document is a drawing document (CKestraneDoc); the view owns its child controls, bitmaps
// and tool state, never the shapes in its selection (they belong to the layers).
#pragma once

#include "annotation/InplaceEdit.h"
#include "document/DrawingViewState.h"
#include "document/KestraneDoc.h"
#include "resources/resource.h"
#include "shapes/Mapper.h"
#include "ui/FillWnd.h"
#include "ui/LineStyleWnd.h"
#include "ui/TransparencyBar.h"
#include "view/tools/MistakeCounter.h"

#include <afxwin.h>
#include <afxext.h>
#include <afxtempl.h>
#include <afxcmn.h>

#include <cstdint>
#include <memory>
#include <vector>

class CSketcher;
class CVxShape;
class IShapeSelectedNotify;

class CKestraneView : public CView, public CDrawingViewState, public COpacityClient {
    DECLARE_DYNCREATE(CKestraneView)

public:
    // Child control ids.
    enum : UINT {
        kIdVertScroll = 8000,
        kIdHorzScroll = 8001,
        kIdPositionBox = 8004,
        kIdZoomBox = 8005,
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
    // The selected shapes, in the order they were selected (not owned: they belong to the
    // layers).
    CTypedPtrList<CObList, CVxShape*>& GetSelection() { return m_selection; }
    // The view's own scroll bars (SB_HORZ, SB_VERT).
    CScrollBar* GetScrollBarCtrl(int nBar) const override;

    // Geometry used by every part of the view.
    void GetClientOrigin(CPoint& out) const;
    void GetClientSize(CSize& out) const;
    void GetDrawingArea(CRect& out) const;
    void GetScrollOffset(CPoint& out) const override;
    // The pen the line-style swatch shows: the last selected shape's when every selected shape
    // has the same width code, else (or with nothing selected) the document's current pen.
    const PenModel* GetCurrentPen();
    // The fill the fill swatch shows: the last selected shape's when it has one, else the
    // document's current fill.
    const FillModel* GetCurrentFill();
    const CLineStyleWnd& GetLineStyleSwatch() const { return m_lineStyleSwatch; }
    const CFillWnd& GetFillSwatch() const { return m_fillSwatch; }
    void InvalidateShape(CVxShape* shape, bool wide);
    void InvalidateSelection();

    // Attribute changes of the selection (or, with no unlocked shape selected, of the document's
    // current attributes); each marks the document modified.
    // The fill opacity, or the parallel-line fill's, under its undo step when recordUndo is set.
    void ApplyFillOpacity(int opacity, bool parallel, bool recordUndo);
    // The masked pen parts; no undo step. False when a shape refused them.
    bool ApplyToSelection(const PenModel& pen, uint8_t mask);
    // Shows the opacity slider under one of the attribute palette's opacity fields.
    void ShowOpacitySlider(CWnd* pField);
    void ApplySliderFillOpacity(uint8_t opacity, int selector, bool recordUndo) override;
    void ApplySliderPenOpacity(uint8_t opacity, bool recordUndo) override;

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
    // The drawing's size in pixels at the current zoom, and the scroll amounts of an arrow and
    // of a page click, as the last size update set them.
    CSize GetDrawingSize() const { return CSize(m_drawingWidth, m_drawingHeight); }
    CSize GetLineStep() const { return CSize(m_hLineStep, m_vLineStep); }
    CSize GetPageStep() const { return CSize(m_hPageStep, m_vPageStep); }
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

    // Undo and redo (KestraneViewUndo.cpp). The view keeps a history of whole-document snapshots
    // (the archive form followed by the selection), each labelled with the string id of its
    // action. Items below the index can be undone, those at and above it redone.
    class CUndoItem {
    public:
        CUndoItem(int32_t actionId, std::unique_ptr<CMemFile> snapshot)
            : m_actionId(actionId), m_snapshot(std::move(snapshot)) {}
        int32_t m_actionId;
        std::unique_ptr<CMemFile> m_snapshot;
    };
    static constexpr UINT kSnapshotGrowth = 0x40000;
    static constexpr int32_t kPickModeNoUndo = 41156;  // the pick mode in which undo is unavailable
    static constexpr int32_t kPickModeLink = 41159;
    static constexpr int32_t kPickModeUnlink = 41160;
    static constexpr int32_t kPickModeShape = 41172;  // a shape for whoever asked (not owned)
    // Records a step (the snapshot, or one of the present state when null) after dropping the
    // redo tail; with actionId 0 only drops the tail. The number of items.
    int PushUndo(int actionId, CMemFile* snapshot = nullptr);
    // Takes a snapshot for a multi-step edit unless one is pending (the earliest state wins).
    void BeginPendingUndo();
    // Records the pending snapshot as the step of actionId.
    void PushPendingUndo(int actionId);
    // Forgets the pending snapshot without restoring it.
    void DropPendingUndo() { m_pendingSnapshot.reset(); }
    void SaveSnapshot(CMemFile* file);
    void RestoreSnapshot(CMemFile* file);
    void Undo();
    void Redo();
    int GetUndoCount() const { return static_cast<int>(m_undoItems.size()); }
    int GetUndoIndex() const { return m_undoIndex; }
    int GetUndoActionId(int index) const { return m_undoItems[static_cast<size_t>(index)]->m_actionId; }
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRedo(CCmdUI* pCmdUI);

    // Selection (KestraneViewSelect.cpp). The list holds shapes of the active layer in the order
    // they were selected, each at most once; a shape's partner (its shown area read-out or
    // dimension text) follows it in and out. Every change repaints the handle areas concerned and
    // resets the duplicate offset.
    BOOL SelectShape(CVxShape* shape, bool add, bool noPartner = false);
    BOOL DeselectShape(CVxShape* shape, bool withPartner = true);
    void DeselectAll();
    // Bit 1 drops locked shapes, bit 2 dimension texts.
    CKestraneView* DeselectFiltered(int flags);
    // The shape at a drawing point (after the given one, so that repeated clicks cycle).
    BOOL SelectAtPoint(const LongPoint& point, bool add, CVxShape* after);
    // The shapes inside the rectangle (or touching it); add becomes true after the first shape.
    BOOL SelectInRect(const LongRect& rect, bool touching, bool add);
    void LockSelection();
    void UnlockSelection();
    afx_msg void OnSelectAll();
    afx_msg void OnSelectNone();
    // Lock wants an unlocked selected shape, Unlock a locked one; neither during a pick mode or
    // with the datum tool. Select All wants a shape on the active layer.
    afx_msg void OnUpdateLock(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUnlock(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNeedsShapes(CCmdUI* pCmdUI);
    // What Select Special asks for: the kind (0 all, 1 text, 2 general shape, 3 dimension) with
    // its sub-kind, and the attributes to match when their check box is set. A wanted paint is a
    // palette colour or a pattern by index, or nothing (index below 0).
    struct SelectCriteria {
        struct Paint {
            bool use = false;
            bool pattern = false;
            int32_t index = -1;
        };
        int kind = 0;
        int subKind = 0;
        Paint pen;
        Paint fill;
        bool useDash = false;
        int dash = 0;
        bool useWidth = false;
        int width = 0;
        CString info[5];
    };
    // Selects the active layer's shapes that meet the criteria (recorded as id 0); beeps and
    // returns false when none does.
    bool SelectSpecial(const SelectCriteria& criteria);
    // The learned offset of Duplicate, and the grid ratio its reset takes (set by snapping).
    uint8_t m_learnedOffset = 0;
    LongPoint m_duplicateOffset{0x10000, 0x10000};
    ScaleRatio m_gridRatio{1, 1};

    // Tools (KestraneViewTools.cpp). The current tool runs at a press in the drawing; its
    // tracking loop passes every point through the snapping and clamping below.
    int32_t GetCurrentTool() const { return m_currentTool; }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // Runs a tool from a press (view pixels) clipped to the drawing area; a cancelled or empty
    // tool gives way to the arrow tool. True when the tool finished.
    bool RunTool(CSketcher& tool, const POINT& press, const RECT& clip, int flags = 0);
    // Snaps a point (16.16 drawing units) as the snap mode asks; with allowKeys, C, E or M held
    // first snaps to a centre, an end or a midpoint under the point.
    void SnapPoint(LongPoint& point, bool allowKeys);
    // Moves a point onto a vertex of the active layer's top-most shape that has one within a
    // few pixels; true when it did.
    bool SnapToObject(LongPoint& point) const;
    // Moves a point onto a feature of the active layer's shapes: kind 1 the nearest centre of
    // an extent holding it, 2 the nearer end and 3 the middle of the top-most edge under it
    // (Bezier edges have no middle here); true when it did.
    bool SnapToFeature(LongPoint& point, int kind) const;
    // Rounds each coordinate to the nearest grid line; returns the snapped y.
    int32_t SnapToGrid(LongPoint& point) const;
    // Rounds a length (16.16, not negative) to whole grid steps; returns it.
    int32_t RoundToGrid(int32_t& length) const;
    // Rounds a signed length to whole steps of the given ratio, keeping its sign.
    static void RoundToGridRatio(int32_t& length, const ScaleRatio& ratio);
    // Moves second along its direction from first to a whole number of grid steps away.
    void SnapLengthToGrid(const LongPoint& first, LongPoint& second) const;
    // Takes grid step number index of the active layer's scale, with its lines through the
    // zero point.
    void SetGridFromIndex(int index);
    // Moves a point lying outside the drawing onto its edge; true when it had to.
    bool ClampToDrawing(LongPoint& point) const;
    bool IsInsideDrawing(const LongPoint& point) const;
    // The drawing's far corner in 16.16 units.
    LongPoint GetDrawingExtent() const;
    // Scrolls one line step towards a point (client pixels) outside the drawing area, at most
    // once every 50 ms; true when it scrolled.
    bool AutoScroll(int x, int y, bool doScroll);
    // The clock automatic scrolling reads (tests set their own), and its state shared by all views.
    static DWORD (*s_tickCount)();
    static DWORD s_lastAutoScroll;
    static bool s_autoScrollSkipped;
    // Whether a key is held now; a seam so that tests need no keyboard.
    static bool (*s_keyHeld)(int key);
    // 0 leaves points, 1 snaps them to objects only, 2 to objects, else the grid.
    int32_t m_snapMode = 2;
    // Where the grid lines lie within one step of the zero point (16.16).
    LongPoint m_gridOrigin{0, 0};
    static constexpr int kMeasureFields = 4;
    CString m_measureText[kMeasureFields];
    // The last press point, view pixels.
    POINT m_lastClick{0, 0};

    // Tool choice, prompts and pick modes (KestraneViewPick.cpp).
    // The tool commands 41000-41113: makes the tool current with its snap mode and prompt.
    afx_msg void SetTool(UINT nID);
    afx_msg void OnRotateTool();
    void RevertToArrowTool();
    // Makes symbol placement (41170) the current tool with the block to place (owned by the
    // view from now on) and whether it is placed unscaled.
    void BeginSymbolPlacement(HGLOBAL block, int flag);
    // The prompt beside the cursor: a string id, 0 for none. The image it builds is the tool's
    // cursor followed by the text on a transparent ground.
    void SetPrompt(int id);
    int GetPrompt() const { return m_prompt; }
    CImageList* GetPromptImage() { return m_promptImageExists ? &m_promptImage : nullptr; }
    // Asks for a one-off click (mode: a command id) with its prompt and snap mode; the prompt and
    // snap mode in force come back when it ends.
    void EnterPickMode(int mode, int prompt, int snapMode);
    void EndPickMode();
    int32_t GetPickMode() const { return m_pickMode; }
    // Asks for a click on a shape of the active layer, reported to the receiver (not owned).
    void OnCommandFromSymbolTool(IShapeSelectedNotify* receiver);
    // Counts unusable clicks of the object-based tools.
    CMistakeCounter& GetMistakes() { return m_mistakes; }
    // The regular polygon's sides, the star's points and its thickness in percent.
    int32_t m_polygonSides = 6;
    int32_t m_starPoints = 5;
    int32_t m_starRatio = 50;

    // Measurement read-outs (fields 0-3) shown while a shape is drawn or dragged: the label of
    // kind (-3 to 8) followed by the value, an angle for kinds below 1, else a length in the
    // document's units at the active layer's scale.
    void SetMeasureField(int index, int kind, int32_t value);
    void ClearMeasureFields();
    const CString& GetMeasureField(int index) const { return m_measureText[index]; }

    // Document hints.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // In-place text editing (KestraneViewText.cpp). While a text shape is open in the editor,
    // characters, the editing keys, presses and double clicks inside its frame, Copy, Cut, Paste
    // and Undo go to the editor, and the layer leaves the shape for the editor to draw.
    // Opens the text upright in the editor (the view's mapper, scroll origin and colours).
    void BeginTextEditing(CVxShape* text);
    // Writes the edited text back (an emptied text is deleted) and closes the editor; nothing
    // when no text is edited.
    void EndTextEditing();
    bool IsEditingText() const { return m_pEditedText != nullptr; }
    CInplaceEdit& GetInplaceEdit() { return m_inplaceEdit; }
    // A press (view pixels, scroll offset included) inside the editor's frame places the caret
    // and drags a selection; false, doing nothing, elsewhere or when nothing is edited.
    bool PressInTextEditor(const POINT& press);
    // The text tool's press: an unlocked text under it is opened, else a new text is drawn.
    void RunTextTool(const POINT& press, const RECT& clip);
    // The editing keys while a text is edited (true: the key belonged to the editor).
    bool OnTextEditingKey(UINT nChar);
    void DrawTextEditor(CDC* pDC);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnImeChar(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditCopyCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);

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
    // Enabled unless the datum tool is current (Layer Setup).
    afx_msg void OnUpdateNotDatumTool(CCmdUI* pCmdUI);
    // Idle time: the line-style swatch takes the current pen.
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

private:
    void ResetDuplicateOffset();
    // Whether a shape passes the criteria of Select Special.
    bool MeetsCriteria(CVxShape* shape, const SelectCriteria& criteria) const;

    // The client field: the client area less the scroll bars and, with rulers, the rulers' band.
    void GetClientField(CRect& out) const;
    bool RulersShown() const;
    // The document's logical palette, or null when it has none.
    HPALETTE GetDocumentPalette() const;

    // Tool state.
    int32_t m_currentTool = ID_TOOL_ARROW;
    // Serves a press while a pick mode is pending; the press point in view pixels.
    void OnPickModeClick(const POINT& press);
    // The arrow and zoom tools' presses (KestraneViewArrow.cpp).
    void OnArrowPress(UINT nFlags, const POINT& press, const CRect& area);
    void OnZoomPress(const POINT& press);
    // The presses of the tools that start on a picked object (KestraneViewTools.cpp).
    void OnLineOffObjectPress(const POINT& press, const RECT& area);
    void OnOffsetPress(const POINT& press, const RECT& area);
    // Prompt and pick-mode state.
    int32_t m_prompt = 0;
    int32_t m_savedPrompt = 0;
    int32_t m_savedSnapMode = 0;
    CImageList m_promptImage;
    bool m_promptImageExists = false;
    CMistakeCounter m_mistakes;
    // The symbols being placed by tool 41170 (a global block the view frees) and their flag.
    HGLOBAL m_placementBlock = nullptr;
    int32_t m_placementFlag = 0;
    IShapeSelectedNotify* m_symbolRequest = nullptr;

public:
    // The pending one-off click request (a command id), 0 when none.
    int32_t m_pickMode = 0;

private:
    // Undo history; the view owns the items and their snapshots.
    std::vector<std::unique_ptr<CUndoItem>> m_undoItems;
    int32_t m_undoIndex = 0;
    std::unique_ptr<CMemFile> m_pendingSnapshot;
    // The size of the last snapshot taken: the next one reserves about as much.
    ULONGLONG m_lastSnapshotLength = 0;

    // Conversions between the drawing and the window, through the document (set at the initial
    // update).
    CDocMapper m_mapper;

    // Painting: nothing is painted before the initial update has set the view up.
    uint8_t m_initialised = 0;
    // Dot rows and columns of the grid and the page breaks, rebuilt with every size update.
    CBitmap m_gridRow;
    CBitmap m_gridColumn;
    CBitmap m_gridSubRow;
    CBitmap m_pageBreakRow;
    CBitmap m_pageBreakColumn;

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
    CTransparencyBar m_transparencyBar;  // its window is created on first use

    // In-place text editing: the text shape open in the editor, which its layer leaves out
    // when drawing (not owned: it belongs to its layer). Null while nothing is edited.
    CVxShape* m_pEditedText = nullptr;
    CInplaceEdit m_inplaceEdit;

    DECLARE_MESSAGE_MAP()
};
