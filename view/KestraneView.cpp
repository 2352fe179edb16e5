/*
 * Acts as the hub of a drawing window: it owns the selection, coordinate mapper, undo steps and
 * child controls, and hands most of the work to helper objects that share them through m_editing.
 * Commands enter at OnCmdMsg, which asks the view's own message map, then the helper groups, then
 * the document. OnCreate makes the controls without a size, OnSize places them, and
 * OnInitialUpdate ties everything to the document and sets m_initialised, which OnSize waits for
 * before it updates the scroll bars. The geometry getters build on one another, from ruler band
 * and scroll bars up to the visible part of the drawing.
 */
#include "view/KestraneView.h"

#include "document/AppServices.h"
#include "document/Zoom.h"
#include "ui/ShapeSelectedNotify.h"
#include "view/TextEditingSession.h"
#include "view/ViewServices.h"
#include "document/Layer.h"
#include "resources/resource.h"
#include "platform/input/KeyState.h"
#include "shapes/VxShape.h"
#include "ui/AttribPalette.h"
#include "view/ArrangeCommands.h"
#include "view/AttributeCommands.h"
#include "view/ClipboardCommands.h"
#include "view/CursorDecorations.h"
#include "view/CoordBarCommands.h"
#include "view/DataCommands.h"
#include "view/DimensionCommands.h"
#include "view/DrawingBackdrop.h"
#include "view/GrabberLoop.h"
#include "view/ImageCommands.h"
#include "view/LayoutCommands.h"
#include "view/MarqueeLoop.h"
#include "view/MeasureFields.h"
#include "view/PrintCommands.h"
#include "view/Rulers.h"
#include "view/SavedViewCommands.h"
#include "view/SelectionCommands.h"
#include "view/SelectionDrag.h"
#include "view/SelectionEditCommands.h"
#include "view/SelectionMover.h"
#include "view/ShapeEditCommands.h"
#include "view/ShapeListDrag.h"
#include "view/Snapper.h"
#include "view/tools/ShapeEditContexts.h"
#include "view/TextCommands.h"
#include "view/ToolPrompts.h"
#include "view/TransformCommands.h"
#include "view/ViewFindTarget.h"
#include "view/ViewPreferences.h"
#include "view/ViewShapeSite.h"
#include "view/ZoomCommands.h"

#include <afxpriv.h>

#include <cmath>

// MFC creates the view through its runtime class, so the constructor has to stay callable without
// arguments.
IMPLEMENT_DYNCREATE(CKestraneView, CView)

BEGIN_MESSAGE_MAP(CKestraneView, CView)
    ON_WM_CREATE()
    ON_WM_DROPFILES()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSKEYUP()
    ON_WM_SETCURSOR()
    ON_WM_CHAR()
    ON_MESSAGE(WM_IME_CHAR, &CKestraneView::OnImeChar)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_MOUSELEAVE, &CKestraneView::OnMouseLeave)
    ON_COMMAND(ID_TOOL_ROTATE, &CKestraneView::OnRotateTool)
    ON_COMMAND_RANGE(ID_TOOL_ARROW, ID_TOOL_LAST, &CKestraneView::SetTool)
    ON_WM_QUERYNEWPALETTE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CKestraneView::OnIdleUpdateCmdUI)
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_LAYER_SETUP, &CKestraneView::OnUpdateNotDatumTool)
    // Layout, View, Text and Preference menus, attribute menus and palettes, the coordinate bar.
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_SCALE_UNITS, &CKestraneView::OnUpdateNotDatumTool)
    ON_WM_CONTEXTMENU()
    ON_UPDATE_COMMAND_UI_RANGE(IDC_MEASURE_FIELD_1, IDC_MEASURE_FIELD_4, &CKestraneView::OnUpdateMeasureFields)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_LAYER, &CKestraneView::OnUpdateLayerIndicator)
    // Command enabling; the rotate tool's rule comes before the tools' range.
    ON_UPDATE_COMMAND_UI(ID_TOOL_ROTATE, &CKestraneView::OnUpdateRotateTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_ARROW, ID_TOOL_LAST, &CKestraneView::OnUpdateTool)
    ON_UPDATE_COMMAND_UI(ID_EDIT_APPLY_ATTRIBUTES, &CKestraneView::OnUpdateNeedsEditable)
    ON_UPDATE_COMMAND_UI(ID_EDIT_MOVE, &CKestraneView::OnUpdateNeedsEditable)
    ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_EXPAND, ID_EDIT_CONTRACT, &CKestraneView::OnUpdateNeedsEditable)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ARRANGE_TO_FRONT, ID_ARRANGE_BACKWARD, &CKestraneView::OnUpdateNeedsEditable)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ARRANGE_ROTATE, ID_ARRANGE_FLIP_VERT, &CKestraneView::OnUpdateNeedsEditable)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_ALIGN_OPTIONS, &CKestraneView::OnUpdateNeedsEditable)
    ON_UPDATE_COMMAND_UI(ID_DATA_EDIT_OBJECT_INFO, &CKestraneView::OnUpdateNeedsEditable)
    ON_UPDATE_COMMAND_UI(ID_EDIT_ROTATE_90, &CKestraneView::OnUpdateNeedsEditable)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ALIGN_LEFT, ID_ALIGN_VCENTRE, &CKestraneView::OnUpdateNeedsEditable)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY_ATTRIBUTES, &CKestraneView::OnUpdateNeedsPlain)
    ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_DUPLICATE, ID_EDIT_SELECT_NONE, &CKestraneView::OnUpdateNeedsPlain)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNLINK_ALL, &CKestraneView::OnUpdateNeedsPlain)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

// The document default "OpenAtCenter"; unset while no application is there to answer.
bool OpensAtCenter() {
    // Without installed services the answer is false, so a new drawing then stays at its top left.
    CAppServices* services = CAppServices::Installed();
    return services != nullptr && services->IsDocumentDefaultSet("OpenAtCenter");
}

}  // namespace

// Members are built in the order the class declares them, not the order written here. A helper
// that receives a dereferenced pointer such as *m_snapper or *m_prompts needs that member declared
// before it, or it would dereference an empty pointer. m_editing and m_undoSteps name each other,
// so whichever is built first gets a reference it may keep but not yet use. The two lambdas given
// to m_undoSteps look up m_textEditing and m_coordBar when they are called, not now. No window
// exists at this stage either.
CKestraneView::CKestraneView()
    : m_editing(*this, m_selection, m_undoSteps, m_mapper), m_snapper(std::make_unique<CSnapper>(m_editing)),
      m_measureFields(std::make_unique<CMeasureFields>(m_editing)),
      m_backdrop(std::make_unique<CDrawingBackdrop>(Scrolling(), m_editing)),
      m_rulers(std::make_unique<CRulers>(Window(), Scrolling(), Tools(), m_editing, *m_snapper)),
      m_repaints([this](const CRect& area) {
          // Areas may be reported while there is no window, before creation or after destruction;
          // they are then dropped.
          if (GetSafeHwnd() != nullptr) InvalidateRect(&area, TRUE);
      }),
      m_textEditing(std::make_unique<CTextEditingSession>(Window(), Scrolling(), Tools(), m_editing)),
      m_decorations(std::make_unique<CCursorDecorations>(Window(), Scrolling(), Tools(), m_editing, *m_snapper)),
      m_prompts(
          std::make_unique<CToolPrompts>(Window(), Tools(), m_editing, *m_textEditing, *m_snapper, *m_decorations)),
      m_mover(std::make_unique<CSelectionMover>(m_editing, *m_prompts, *m_snapper)),
      m_shapeView(std::make_unique<CViewShapeSite>(Window(), Scrolling(), m_editing, *m_snapper, *m_decorations,
                                                   *m_measureFields)),
      m_findTarget(std::make_unique<CViewFindTarget>(Window(), Scrolling(), m_editing, *m_prompts)),
      m_savedViews(std::make_unique<CSavedViewCommands>(Window(), Scrolling(), m_editing)),
      m_selectionEdits(std::make_unique<CSelectionEditCommands>(m_editing, *m_prompts, *m_mover, *m_snapper)),
      m_clipboard(std::make_unique<CClipboardCommands>(Window(), Tools(), m_editing, *m_textEditing, *m_snapper)),
      m_print(std::make_unique<CPrintCommands>(Window(), m_editing)),
      m_arrange(std::make_unique<CArrangeCommands>(Window(), Tools(), m_editing, *m_selectionEdits)),
      m_text(std::make_unique<CTextCommands>(Window(), m_editing, *m_textEditing)),
      m_attributes(std::make_unique<CAttributeCommands>(Window(), m_editing, *m_textEditing, m_fillSwatch)),
      m_dimensions(std::make_unique<CDimensionCommands>(Window(), Tools(), m_editing, *m_prompts, *m_snapper)),
      m_shapeEdits(std::make_unique<CShapeEditCommands>(Window(), Tools(), m_editing, *m_prompts, *m_mover)),
      m_coordBar(std::make_unique<CCoordBarCommands>(Tools(), m_editing, *m_prompts, *m_mover)),
      m_undoSteps(
          m_editing, [this] { m_textEditing->End(); }, [this] { m_coordBar->ForgetShape(); }),
      m_undo(m_undoSteps, *m_textEditing, *m_prompts),
      m_images(std::make_unique<CImageCommands>(Window(), Scrolling(), Tools(), m_editing, *m_snapper)),
      m_data(std::make_unique<CDataCommands>(Window(), m_editing)),
      m_transforms(std::make_unique<CTransformCommands>(Window(), Tools(), m_editing, *m_mover)),
      m_selectionCommands(std::make_unique<CSelectionCommands>(Window(), Tools(), m_editing, *m_textEditing)),
      m_zoom(std::make_unique<CZoomCommands>(Window(), Scrolling(), Tools(), m_editing, *m_prompts)),
      m_layout(std::make_unique<CLayoutCommands>(Window(), Tools(), m_editing, *m_snapper, *m_clipboard)),
      m_marquee(std::make_unique<CMarqueeLoop>(Window(), Scrolling(), m_editing, *m_textEditing, *m_decorations)),
      m_selectionDrag(
          std::make_unique<CSelectionDrag>(Window(), Scrolling(), m_editing, *m_mover, *m_snapper, *m_decorations)),
      m_shapeListDrag(std::make_unique<CShapeListDrag>(Window(), Scrolling(), m_editing, *m_mover, *m_clipboard)),
      m_grabber(std::make_unique<CGrabberLoop>(Window(), Scrolling(), *m_prompts, *m_decorations)) {}

// Drops reach this handler because OnCreate calls DragAcceptFiles.
void CKestraneView::OnDropFiles(HDROP hDropInfo) { m_images->DropFiles(hDropInfo); }

// A right click on the position box goes to the zoom commands; a click anywhere else takes the
// base class's route.
void CKestraneView::OnContextMenu(CWnd* pWnd, CPoint point) {
    // The last test matters when the box has not been created: its handle is then null and would
    // equal the null handle of another uncreated window.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() == m_positionBox.GetSafeHwnd() && pWnd->GetSafeHwnd() != nullptr) {
        m_zoom->OnPaletteButton();
        return;
    }
    CView::OnContextMenu(pWnd, point);
}

// MFC calls these three in turn: preparing once, OnPrint for each page, OnEndPrinting at the
// close. A FALSE result from the first cancels the job. OnPrint does not call CView's version,
// which would go on to OnDraw, so what lands on the page is up to m_print.
BOOL CKestraneView::OnPreparePrinting(CPrintInfo* pInfo) { return m_print->PreparePrinting(pInfo); }
void CKestraneView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { m_print->PrintSheet(pDC, pInfo); }
void CKestraneView::OnEndPrinting(CDC*, CPrintInfo*) { m_print->EndPrinting(); }

// Routes commands and also the queries that enable or check menu items, so both find their handler
// in the same order. The first target that returns TRUE ends the search, which makes the order of
// the groups significant wherever two of them handle the same ID.
BOOL CKestraneView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // Calls CWnd's version rather than CView's on purpose of order: CView's would pass an
    // unhandled command straight to the document, ahead of the groups below. An entry in this
    // view's message map therefore wins over a group's entry for the same ID.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Undo, zoom, saved views and the selection's groups first: their commands were the view's own,
    // asked before the other groups.
    CCmdTarget* const groups[] = {&m_undo, m_zoom.get(), m_savedViews.get(), m_selectionEdits.get(),
                                  m_selectionCommands.get(),
                                  m_clipboard.get(), m_print.get(), m_arrange.get(), m_text.get(), m_attributes.get(),
                                   m_dimensions.get(), m_shapeEdits.get(), m_layout.get(),
                                   m_coordBar.get(),
                                   m_images.get(), m_data.get(), m_transforms.get()};
    for (CCmdTarget* group : groups) {
        if (group->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    }
    // The document comes last, and a view that has none reports the command as unhandled.
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

namespace {
// The main frame's attribute palette, when it has one.
CAttribPalette* MainAttribPalette() {
    // The main window may be missing or may not be a frame, and the bar with this ID may be of
    // another class; each case yields null, so callers test the result.
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr) return nullptr;
    return dynamic_cast<CAttribPalette*>(pFrame->GetControlBar(IDW_ATTRIB_PALETTE));
}
}  // namespace

IFindReplaceView& CKestraneView::GetFindTarget() { return *m_findTarget; }

// This body runs before any member is destroyed, so the helpers called here are still whole.
// m_findTarget in particular has to be alive while its address is handed over, since the
// unique_ptr deletes it only afterwards.
CKestraneView::~CKestraneView() {
    // A shape pick in progress ends without a shape; Find/Replace forgets the view.
    m_prompts->AbandonShapePick();
    CViewServices::Current().OnDrawingViewClosing(m_findTarget.get());
    // The shapes in the selection belong to the layers; only the list goes.
    m_selection.RemoveAll();
    m_placementBlock = {};
    // The palette must not keep a view that is gone.
    if (CAttribPalette* pPalette = MainAttribPalette(); pPalette != nullptr && pPalette->GetView() == this) {
        pPalette->SetView(nullptr);
    }
}

// Greys the item for as long as the datum tool is the current one.
void CKestraneView::OnUpdateNotDatumTool(CCmdUI* pCmdUI) { pCmdUI->Enable(m_currentTool != ID_TOOL_DATUM); }

// Gives null both when no document is attached and when the attached one is of another class,
// hence the null tests in the callers.
CKestraneDoc* CKestraneView::GetDocument() const { return dynamic_cast<CKestraneDoc*>(m_pDocument); }

// MFC's scroll functions ask this method which control stands in for a window scroll bar, so calls
// on the view such as GetScrollPos(SB_HORZ) reach the child controls. A value other than the two
// single bars gets null. The const_cast is there because the override is const while the caller
// needs a bar it can change.
CScrollBar* CKestraneView::GetScrollBarCtrl(int nBar) const {
    if (nBar == SB_HORZ) return const_cast<CScrollBar*>(&m_horzScroll);
    if (nBar == SB_VERT) return const_cast<CScrollBar*>(&m_vertScroll);
    return nullptr;
}

// A view without a document counts as having no rulers, so the geometry getters then leave no band
// for them.
bool CKestraneView::RulersShown() const {
    const CKestraneDoc* drawing = GetDocument();
    return drawing != nullptr && drawing->GetDisplaySettings().m_showRulers != 0;
}

BOOL CKestraneView::PreCreateWindow(CREATESTRUCTA& cs) {
    // Keeps the view's painting out of its child windows; otherwise it would draw over the scroll
    // bars, swatches and boxes.
    cs.style |= WS_CLIPCHILDREN;
    // No background brush: painting covers every pixel itself.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return CView::PreCreateWindow(cs);
}

// Creates the controls with empty rectangles, since the client size is not settled yet; the first
// OnSize gives them their places. Returning -1 makes window creation fail.
int CKestraneView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    const CRect empty(0, 0, 0, 0);
    m_vertScroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, empty, this, kIdVertScroll);
    m_horzScroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, empty, this, kIdHorzScroll);
    m_fillSwatch.CreateWnd(empty, this, kIdFillSwatch);
    m_lineStyleSwatch.CreateWnd(empty, this, kIdLineStyleSwatch);
    // SS_NOTIFY makes a static control take mouse hits itself. Without it the clicks would fall
    // through to the view, and OnContextMenu could not tell that the position box was meant.
    const DWORD boxStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | SS_NOTIFY | SS_CENTER;
    // A stock font belongs to the system and needs no deleting, so both boxes can share it.
    CFont* guiFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    m_positionBox.Create("", boxStyle, empty, this, kIdPositionBox);
    m_positionBox.SetFont(guiFont);
    m_zoomBox.Create("", boxStyle, empty, this, kIdZoomBox);
    m_zoomBox.SetFont(guiFont);
    m_zoomBox.SetWindowText("");
    m_cornerBox.Create(nullptr, WS_CHILD | WS_VISIBLE, empty, this, kIdCornerBox);
    DragAcceptFiles(TRUE);
    return 0;
}

// Lays out the bottom strip in multiples of the scroll bar width w: fill swatch 1, line style
// swatch 2, position box 10, zoom box 2, then the horizontal bar up to the corner box. With w = 17
// and cx = 800 the horizontal bar runs from 255 to 783.
void CKestraneView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    const int w = ::GetSystemMetrics(SM_CXVSCROLL);
    const int h = ::GetSystemMetrics(SM_CYHSCROLL);
    auto place = [](CWnd& child, int l, int t, int r, int b) {
        // A size message can arrive before a control has its window; such a control is passed
        // over.
        if (child.GetSafeHwnd() != nullptr) child.MoveWindow(l, t, r - l, b - t, TRUE);
    };
    place(m_vertScroll, cx - w, 0, cx, cy - h);
    place(m_horzScroll, 15 * w, cy - h, cx - w, cy);
    // The extra pixel on the right makes neighbours overlap by one, so their borders fall on the
    // same column. With w = 17 the position box ends at 222 while the zoom box starts at 221. The
    // extra pixel at the bottom pushes the lower border out of the client area.
    place(m_fillSwatch, 0, cy - h, w + 1, cy + 1);
    place(m_lineStyleSwatch, w, cy - h, 3 * w + 1, cy + 1);
    place(m_positionBox, 3 * w, cy - h, 13 * w + 1, cy + 1);
    place(m_zoomBox, 13 * w, cy - h, 15 * w, cy + 1);
    place(m_cornerBox, cx - w, cy - h, cx, cy);
    // Before OnInitialUpdate has finished, the mapper and the scroll sizes may not be set up, so
    // the scroll bars are left alone.
    if (GetDocument() != nullptr && m_initialised) UpdateScrollBars();
}

// Runs when the window is first shown and again when its drawing is read afresh; m_initialised
// tells the two apart, so it is read before it is set at the end. The mapper gets its document
// first, because InvalidateAreaOf ignores requests until it has one.
void CKestraneView::OnInitialUpdate() {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr) return;
    m_mapper.SetDocument(drawing);
    m_fillSwatch.SetDocument(drawing);
    m_lineStyleSwatch.SetDocument(drawing);
    UpdateScrollSizes();
    // A window shown for the first time joins the undo history its drawing's other windows share
    // (Window > New Window keeps it); one shown again has had its drawing read afresh (Revert),
    // and nothing recorded before belongs to it.
    if (m_initialised)
        m_undoSteps.Clear();
    else
        m_undoSteps.Attach(*drawing);
    m_textEditing->Forget();
    UpdateZoomText();
    ShowDocumentTitle();
    // What the drawing's file held of its first view comes from whoever shows it, once this
    // window is made (ApplyToDrawingViews).
    if (m_pDocument->GetPathName().IsEmpty() && OpensAtCenter() && !IsKeyDown(VK_MENU)) {
        // A new drawing may open at its middle; holding Alt keeps it at the top left.
        const CSize drawingSize = GetDrawingSizePixels(drawing->GetZoomState(), drawing->GetPageSetup());
        CSize client;
        GetClientSize(client);
        // Half of what does not fit is scrolled away on each side: a drawing 2000 pixels wide in a
        // client 800 wide starts at 600. One only 500 wide would give -150, which is raised to 0.
        const int x = (drawingSize.cx - client.cx) / 2;
        const int y = (drawingSize.cy - client.cy) / 2;
        ScrollTo(x > 0 ? x : 0, y > 0 ? y : 0);
    }
    m_initialised = 1;
}

// MFC sends this message at idle time, so the swatches catch up with the current pen and fill
// without being told of each change. When there is no current pen or fill, the swatch keeps what
// it shows.
LRESULT CKestraneView::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    if (const PenModel* pen = GetCurrentPen()) m_lineStyleSwatch.SetPen(*pen);
    if (const FillModel* fill = GetCurrentFill()) {
        const FillModel& shown = m_fillSwatch.GetFill();
        // The fill is set only when its kind, value or opacity differs, which spares the swatch
        // needless work on every idle pass. A new field in FillModel that affects the look has to
        // join this test, or a change to it alone would not show.
        if (fill->kind != shown.kind || fill->value != shown.value || fill->opacity != shown.opacity) {
            m_fillSwatch.SetFill(*fill);
        }
    }
    return 0;
}

// Text editing ends before the view loses activation. The palette is given this view on
// deactivation too, so it keeps a view to work on until another one activates; for that reason the
// destructor has to take the pointer back.
void CKestraneView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    if (!bActivate) m_textEditing->End();
    // The view that was active last is the one the palette's opacity fields apply to.
    if (CAttribPalette* pPalette = MainAttribPalette()) pPalette->SetView(this);
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // Follows the base call and is skipped on deactivation, so a view being left does not put its
    // own prompt in the status bar.
    if (bActivate) m_prompts->ShowStatusPrompt();
}

void CKestraneView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    CView::OnPrepareDC(pDC, pInfo);
    // The view draws in device pixels on the printer too.
    if (pDC->IsPrinting()) pDC->SetMapMode(MM_TEXT);
}

// The drawing field starts at the client corner, or one ruler band in from the left and the top
// when rulers are shown.
void CKestraneView::GetClientOrigin(CPoint& out) const {
    const int o = RulersShown() ? kRulerBand : 0;
    out = CPoint(o, o);
}

// Gives the size of the field inside the scroll bars and rulers, not that of the whole client
// area. With 17-pixel bars and no rulers, a client of 800 by 600 yields 783 by 583. It has to use
// the same band as GetClientOrigin, since GetClientField adds the two together.
void CKestraneView::GetClientSize(CSize& out) const {
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr) GetClientRect(&client);
    const int band = RulersShown() ? kRulerBand : 0;
    out = CSize(client.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - band,
                client.Height() - ::GetSystemMetrics(SM_CYHSCROLL) - band);
}

void CKestraneView::GetClientField(CRect& out) const {
    CPoint origin;
    CSize size;
    GetClientOrigin(origin);
    GetClientSize(size);
    out = CRect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy);
}

// The scroll bars themselves hold the offset; there is no separate copy to keep in step. A bar not
// yet created counts as 0.
void CKestraneView::GetScrollOffset(CPoint& out) const {
    out.x = m_horzScroll.GetSafeHwnd() != nullptr ? m_horzScroll.GetScrollPos() : 0;
    out.y = m_vertScroll.GetSafeHwnd() != nullptr ? m_vertScroll.GetScrollPos() : 0;
}

// Finds the part of the field that the drawing covers, in client coordinates. The drawing's corner
// lies at the field's corner less the scroll offset. With the field from 0 to 783, a scroll of 100
// and a drawing 600 wide, the drawing spans -100 to 500, so the result spans 0 to 500. If the two
// do not meet, the result is an empty rectangle.
void CKestraneView::GetDrawingArea(CRect& out) const {
    CRect field;
    GetClientField(field);
    CPoint scroll;
    GetScrollOffset(scroll);
    const CRect drawing(field.left - scroll.x, field.top - scroll.y, field.left - scroll.x + m_drawingWidth,
                        field.top - scroll.y + m_drawingHeight);
    out.IntersectRect(&field, &drawing);
}

// Accepts null and ignores it, so callers can pass on a shape they may not have.
void CKestraneView::InvalidateShape(CVxShape* shape, bool wide) {
    if (shape != nullptr) InvalidateAreaOf(*shape, wide);
}

// Works out the area a shape takes up on the screen and passes it to m_repaints instead of
// invalidating it directly. Does nothing until there is a window and the mapper has a document.
void CKestraneView::InvalidateAreaOf(const CVxShape& shape, bool wide) {
    if (GetSafeHwnd() == nullptr || m_mapper.GetDocument() == nullptr) return;
    // Works on a copy, because widening it for the pen and the handles must not alter the extent
    // the shape keeps.
    LongRect extent = *shape.GetExtent();
    shape.AdjustExtentForPen(extent);
    // This margin is added in drawing coordinates, before the mapping, to cover the handles around
    // the extent; the growth further down is in device pixels, after it.
    extent.left -= kHandleMargin;
    extent.top -= kHandleMargin;
    extent.right += kHandleMargin;
    extent.bottom += kHandleMargin;
    CRect r;
    m_mapper.DocToDeviceRect(&r, extent);
    const int grow = wide ? 3 : 1;
    // The pixels added here cover what rounding in the mapping may cut off. A device rectangle
    // from 100 to 200 becomes 97 to 203 when wide, and a scroll offset of 40 then moves it to 57
    // to 163.
    r.InflateRect(grow, grow);
    CPoint scroll;
    GetScrollOffset(scroll);
    r.OffsetRect(-scroll.x, -scroll.y);
    m_repaints.Add(r);
}

void CKestraneView::InvalidateSelection() {
    // Has to be a named object: it lives until the method returns, so all areas added by the loop
    // fall within its lifetime. A temporary would be gone before the first shape.
    const CPendingRepaints::Gathering gathering(m_repaints);
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) InvalidateShape(m_selection.GetNext(pos), true);
}

// The position box shows either the cursor position or the document's title. When the preference
// asks for the position, this method leaves the box untouched.
void CKestraneView::ShowDocumentTitle() {
    if (ViewPreferences::Current().showCursorPosition || m_positionBox.GetSafeHwnd() == nullptr) return;
    if (m_pDocument == nullptr) return;
    // Unchanged text is not set again: the frame asks at idle time too, and the box would flicker.
    CString shown;
    m_positionBox.GetWindowText(shown);
    if (shown != m_pDocument->GetTitle()) m_positionBox.SetWindowText(m_pDocument->GetTitle());
}

void CKestraneView::UpdateZoomText() {
    const CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr || m_zoomBox.GetSafeHwnd() == nullptr) return;
    // Zooming out reads as a negative factor: a quarter is "-4x".
    CString text;
    // A factor of 0 means the zoom is a power of two given by the shift; any other factor is used
    // directly and the shift is ignored.
    const double f = drawing->GetZoomState().m_zoomFactor;
    const int32_t s = drawing->GetZoomState().m_zoomShift;
    if (f == 0.0) {
        const int magnitude = s >= 0 ? s : -s;
        // A shift of 2 reads as 4, -2 as -4 and 0 as 1. From 31 on, the power no longer fits a
        // 32-bit signed int, so the text shows 0 instead of an overflowed shift.
        text.Format(s < 0 ? "-%d" : "%d", magnitude < 31 ? 1 << magnitude : 0);
    } else {
        // One decimal, halves rounded away from zero: 1 / 0.8 reads as 1.3.
        const double shown = std::floor((f > 1.0 ? f : 1.0 / f) * 10.0 + 0.5) / 10.0;
        text.Format(f > 1.0 ? "%.1f" : "-%.1f", shown);
    }
    CString times;
    times.LoadString(IDS_ZOOM_TIMES);
    m_zoomBox.SetWindowText(text + times);
}

// Copies the fillet and chamfer settings out of the edit contexts and returns true in every case.
// SetTrimSetups writes the same six fields back, so a field added to one method has to be added to
// the other, or it would be lost on the way.
bool CKestraneView::GetTrimSetups(TrimSetups& out) const {
    // The setups are made with their defaults on first use, as the commands make them.
    CShapeEditContexts& contexts = m_shapeEdits->GetEditContexts();
    out.filletRadius = contexts.fillet.m_radius;
    out.filletMode = contexts.fillet.m_mode;
    out.filletShortArc = contexts.fillet.m_shortArc;
    out.chamferDistance1 = contexts.chamfer.m_distance1;
    out.chamferDistance2 = contexts.chamfer.m_distance2;
    out.chamferMode = contexts.chamfer.m_mode;
    return true;
}

void CKestraneView::ScrollToStored(const POINT& scroll) {
    ScrollTo(scroll.x, scroll.y);
}

void CKestraneView::SetTrimSetups(const TrimSetups& setups) {
    // Has to be a reference: the values are written into the contexts that the shape editing
    // commands hold, and a copy would leave those commands with their old settings.
    CShapeEditContexts& contexts = m_shapeEdits->GetEditContexts();
    contexts.fillet.m_radius = setups.filletRadius;
    contexts.fillet.m_mode = setups.filletMode;
    contexts.fillet.m_shortArc = setups.filletShortArc;
    contexts.chamfer.m_distance1 = setups.chamferDistance1;
    contexts.chamfer.m_distance2 = setups.chamferDistance2;
    contexts.chamfer.m_mode = setups.chamferMode;
}
