// Choosing a tool, the prompt that travels with the cursor, and pick modes: one-off questions a
// command asks with the next click in the drawing, answered before the current tool sees it.
#include "view/KestraneView.h"
#include "view/Snapper.h"
#include "view/ShapeEditCommands.h"
#include "view/DimensionCommands.h"
#include "view/ArrangeCommands.h"
#include "view/CoordBarCommands.h"
#include "view/LayoutCommands.h"
#include "view/TextEditingSession.h"
#include "view/TransformCommands.h"

#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/VxShape.h"
#include "ui/ShapeSelectedNotify.h"
#include "ui/ToolPalette.h"
#include "view/tools/ShapeEditContexts.h"

#include <algorithm>

namespace {

// The snap mode and prompt a tool starts with.
struct ToolSetup {
    int32_t snapMode;
    int32_t prompt;
};

bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

ToolSetup SetupOf(int32_t id) {
    switch (id) {
    case ID_TOOL_MARQUEE:
    case ID_TOOL_MARQUEE_TOUCHING:
        return {kSnapNone, IDS_PROMPT_BLANK};
    case ID_TOOL_LINE_OFF_EDGE:
    case ID_TOOL_LINE_FROM_MID:
    case ID_TOOL_LINE_FROM_END:
        return {kSnapNone, IDS_PROMPT_LINE_ARC};
    case ID_TOOL_LINE_FROM_CENTRE:
        return {kSnapNone, IDS_PROMPT_CLICK_OBJECT};
    case ID_TOOL_LINE_FROM_CIRCLE:
    case ID_TOOL_DIM_DIAMETER:
    case ID_TOOL_DIM_RADIUS:
    case ID_TOOL_DIM_CENTRE:
        return {kSnapNone, IDS_PROMPT_CIRCLE_ARC};
    case ID_TOOL_LINE_TANGENT:
        return {kSnapNone, IDS_PROMPT_FIRST_CIRCLE_ARC};
    case ID_TOOL_LINE_OFF_STRAIGHT:
    case ID_TOOL_DIM_PERPENDICULAR:
        return {kSnapNone, IDS_PROMPT_LINE_EDGE};
    case ID_TOOL_CIRCLE_OFFSET:
        return {kSnapNone, IDS_PROMPT_CLICK_CIRCLE};
    case ID_TOOL_ARC_OFFSET:
        return {kSnapNone, IDS_PROMPT_CLICK_ARC};
    case ID_TOOL_DIM_HORZ:
    case ID_TOOL_DIM_VERT:
    case ID_TOOL_DIM_ALIGNED:
        return {kSnapObjectsThenGrid, IDS_PROMPT_FIRST_POINT};
    case ID_TOOL_DIM_ANGULAR:
        return {kSnapNone, IDS_PROMPT_FIRST_LINE_EDGE};
    default:
        break;
    }
    if (InRange(id, ID_TOOL_LINE, ID_TOOL_LINE_5) || InRange(id, ID_TOOL_RECT, ID_TOOL_STAR_2) ||
        id == ID_TOOL_MARKER || id == ID_TOOL_DATUM) {
        return {kSnapObjectsThenGrid, IDS_PROMPT_BLANK};
    }
    return {kSnapObjectsThenGrid, 0};
}

// Tools whose options dialog Alt asks for when they are chosen.
bool HasToolOptions(int32_t id) {
    return InRange(id, ID_TOOL_REGPOLY, ID_TOOL_REGPOLY_4) || InRange(id, ID_TOOL_PARALLEL_LINE, ID_TOOL_STAR_2);
}

// The main frame's tool palette, when it has one.
CToolPalette* MainToolPalette() {
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr) return nullptr;
    return dynamic_cast<CToolPalette*>(pFrame->GetControlBar(IDW_TOOL_PALETTE));
}

// Hides the cursor decorations while the tool or pick mode changes (the crosshair is drawn for
// some tools and not for others) and shows them again afterwards.
class CDecorationsHidden {
public:
    explicit CDecorationsHidden(CKestraneView& view) : m_view(view) {
        m_view.ShowImageCursor(false);
        m_view.ShowCrosshair(false, true);
    }
    ~CDecorationsHidden() {
        m_view.ShowCrosshair(true, true);
        m_view.ShowImageCursor(true);
    }
    CDecorationsHidden(const CDecorationsHidden&) = delete;
    CDecorationsHidden& operator=(const CDecorationsHidden&) = delete;

private:
    CKestraneView& m_view;
};

}  // namespace

// Symbol placement shows as repeated paste.
void CKestraneView::SelectToolButton(int32_t id) {
    if (CToolPalette* palette = MainToolPalette())
        palette->SelectToolButton(static_cast<UINT>(id == ID_TOOL_SYMBOL_PLACEMENT ? ID_TOOL_REPEATED_PASTE : id));
}

void CKestraneView::SetTool(UINT nID) {
    const auto id = static_cast<int32_t>(nID);
    m_mistakes.Reset();
    if (id == ID_TOOL_ARROW && IsKeyDown(VK_MENU)) {
        Invalidate(TRUE);
        return;
    }
    const CDecorationsHidden hidden(*this);
    if (id != ID_TOOL_TEXT) m_textEditing->End();
    if ((m_currentTool == ID_TOOL_DATUM || id == ID_TOOL_DATUM) && !m_selection.IsEmpty())
        InvalidateShape(m_selection.GetHead(), true);  // takes the datum marks away
    EndPickMode();
    m_currentTool = id;
    m_snapper->SetSnapMode(kSnapObjectsThenGrid);
    SetPrompt(0);
    const ToolSetup setup = SetupOf(id);
    m_snapper->SetSnapMode(setup.snapMode);
    // Alt asks for the tool's options in place of its prompt.
    if (setup.prompt != 0 && !(HasToolOptions(id) && IsKeyDown(VK_MENU))) SetPrompt(setup.prompt);
    if (HasToolOptions(id) && IsKeyDown(VK_MENU)) m_layout->OnToolOptions();
    // Shift with the arrow chooses the zoom tool; the palette keeps showing the arrow.
    if (id == ID_TOOL_ARROW && IsKeyDown(VK_SHIFT)) m_currentTool = ID_TOOL_ZOOM;
    // Alt with the attribute tool asks which attributes it copies and applies.
    if (id == ID_TOOL_ATTRIBUTE && IsKeyDown(VK_MENU)) m_transforms->OnAttributeOptions();
    SelectToolButton(id);
}

void CKestraneView::OnRotateTool() {
    // Alt asks for the rotation options instead of the tool.
    if (IsKeyDown(VK_MENU)) {
        m_arrange->OnRotateOptions();
        return;
    }
    const CDecorationsHidden hidden(*this);
    m_mistakes.Reset();
    m_textEditing->End();
    if (m_currentTool == ID_TOOL_DATUM && !m_selection.IsEmpty()) InvalidateShape(m_selection.GetHead(), true);
    EndPickMode();
    m_currentTool = ID_TOOL_ROTATE;
    m_snapper->SetSnapMode(kSnapObjectsThenGrid);
    SetPrompt(0);
    SelectToolButton(ID_TOOL_ROTATE);
}

void CKestraneView::RevertToArrowTool() {
    const CDecorationsHidden hidden(*this);
    m_textEditing->End();
    if (m_currentTool == ID_TOOL_DATUM && !m_selection.IsEmpty()) InvalidateShape(m_selection.GetHead(), true);
    EndPickMode();
    m_currentTool = ID_TOOL_ARROW;
    m_snapper->SetSnapMode(kSnapObjectsThenGrid);
    SetPrompt(0);
}

void CKestraneView::BeginSymbolPlacement(CGlobalBlock block, int flag) {
    if (CFrameWnd* frame = GetParentFrame()) frame->ActivateFrame();
    m_placementBlock = std::move(block);
    m_placementFlag = flag;
    const CDecorationsHidden hidden(*this);
    m_mistakes.Reset();
    m_textEditing->End();
    if (m_currentTool == ID_TOOL_DATUM && !m_selection.IsEmpty()) InvalidateShape(m_selection.GetHead(), true);
    EndPickMode();
    m_currentTool = ID_TOOL_SYMBOL_PLACEMENT;
    m_snapper->SetSnapMode(kSnapObjectsThenGrid);
    SetPrompt(0);
    SelectToolButton(ID_TOOL_SYMBOL_PLACEMENT);
}

void CKestraneView::SetPrompt(int id) {
    // The image cursor is dragged from the image list: it goes away before the list changes.
    ShowImageCursor(false);
    ShowCrosshair(false, true);
    BuildPromptImage(id);
    ShowCrosshair(true, true);
    ShowImageCursor(true);
}

void CKestraneView::ShowStatusPrompt() {
    if (GetSafeHwnd() == nullptr) return;
    if (CFrameWnd* frame = GetTopLevelFrame()) frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CKestraneView::BuildPromptImage(int id) {
    if (m_promptImageExists) {
        m_promptImage.DeleteImageList();
        m_promptImageExists = false;
    }
    m_prompt = id;
    ShowStatusPrompt();
    if (id == 0) return;
    CString text;
    text.LoadString(static_cast<UINT>(id));
    LOGFONTA logFont{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    logFont.lfWeight = FW_BOLD;
    CFont bold;
    if (!bold.CreateFontIndirect(&logFont)) return;
    CClientDC screen(nullptr);
    CDC dc;
    if (!dc.CreateCompatibleDC(&screen)) return;
    CFont* oldFont = dc.SelectObject(&bold);
    const CSize extent = dc.GetTextExtent(text);
    const int width = extent.cx + 32;
    const int height = std::max<int>(extent.cy, 32);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&screen, width, height)) {
        dc.SelectObject(oldFont);
        return;
    }
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    const CRect whole(0, 0, width, height);
    dc.PatBlt(0, 0, width, height, WHITENESS);
    // Red everywhere but the glyphs and the cursor: the mask colour makes it transparent.
    constexpr COLORREF kMaskColour = RGB(255, 0, 0);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(kMaskColour);
    dc.ExtTextOut(24, 8, ETO_OPAQUE | ETO_CLIPPED, &whole, text, nullptr);
    ::DrawIcon(dc.GetSafeHdc(), 0, 0, GetToolCursor(false));
    dc.SelectObject(oldBitmap);
    dc.SelectObject(oldFont);
    if (!m_promptImage.Create(width, height, ILC_COLOR24 | ILC_MASK, 1, 0)) return;
    if (m_promptImage.Add(static_cast<HBITMAP>(bitmap.GetSafeHandle()), kMaskColour) < 0) {
        m_promptImage.DeleteImageList();
        return;
    }
    m_promptImageExists = true;
}

void CKestraneView::EnterPickMode(PickMode mode, int prompt, int snapMode) {
    const CDecorationsHidden hidden(*this);
    m_textEditing->End();
    EndPickMode();
    m_savedPrompt = m_prompt;
    m_savedSnapMode = m_snapper->GetSnapMode();
    m_pickMode = mode;
    SetPrompt(prompt);
    m_snapper->SetSnapMode(snapMode);
}

void CKestraneView::EndPickMode() {
    if (m_pickMode == kPickModeNone) return;
    const CDecorationsHidden hidden(*this);
    // The candidate fillets were drawn as feedback over the drawing.
    if (m_pickMode == kPickModeFillet) {
        if (m_shapeEdits->HasEditContexts()) m_shapeEdits->GetEditContexts().fillet.ClearCandidates();
        if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
    }
    const bool shapePick = m_pickMode == kPickModeShape;
    m_pickMode = kPickModeNone;
    SetPrompt(m_savedPrompt);
    m_snapper->SetSnapMode(m_savedSnapMode);
    // Whoever asked for a shape learns that none comes (Escape, another tool, a new request).
    if (IShapeSelectedNotify* receiver = shapePick ? m_symbolRequest : nullptr) {
        m_symbolRequest = nullptr;
        receiver->OnShapeSelected(nullptr);
    }
}

void CKestraneView::OnCommandFromSymbolTool(IShapeSelectedNotify* receiver) {
    // The same receiver asking again keeps waiting; another one is told its pick ended.
    if (m_symbolRequest == receiver) m_symbolRequest = nullptr;
    EndPickMode();
    m_symbolRequest = receiver;
    EnterPickMode(kPickModeShape, 0, kSnapNone);
}

void CKestraneView::FindPickShape(IShapeSelectedNotify* receiver) {
    if (CFrameWnd* frame = GetParentFrame()) frame->ActivateFrame();
    OnCommandFromSymbolTool(receiver);
}

void CKestraneView::OnPickModeClick(const POINT& press) {
    switch (m_pickMode) {
    case kPickModeLink:
    case kPickModeUnlink:
        // Linking is chosen in the dialog; the click only closes the question.
        PushUndo(0);
        EndPickMode();
        return;
    case kPickModeShape: {
        CKestraneDoc* doc = GetDocument();
        CLayer* layer = doc != nullptr ? doc->GetActiveLayer() : nullptr;
        CVxShape* hit = layer != nullptr ? layer->HitTest(press, m_mapper, doc->m_hideText != 0, nullptr) : nullptr;
        if (hit == nullptr) return;  // a miss leaves the question open
        IShapeSelectedNotify* receiver = m_symbolRequest;
        m_symbolRequest = nullptr;
        EndPickMode();
        if (receiver != nullptr) receiver->OnShapeSelected(hit);
        return;
    }
    case ID_PICK_COORD_POINT:
        m_coordBar->OnCoordPointPick(press);
        return;
    case kPickModeNextDimension:
        m_dimensions->OnDimensionSeriesClick(press);
        return;
    case ID_EDIT_EXTEND:
    case ID_EDIT_FILLET:
    case ID_EDIT_CHAMFER:
    case ID_EDIT_MIRROR:
        m_shapeEdits->OnShapeEditPick(press);
        return;
    case kPickModeAlignObject:
    case kPickModeAlignPoint:
        m_arrange->OnAlignPick(press);
        return;
    case kPickModeDistribute: {
        CRect area;
        GetDrawingArea(area);
        m_arrange->OnDistributePick(press, area);
        return;
    }
    default:
        EndPickMode();
        return;
    }
}
