// Choosing a tool: the tool's snap mode and prompt, and the palette's button shown pressed.
#include "view/KestraneView.h"
#include "view/Snapper.h"
#include "view/ShapeEditCommands.h"
#include "view/DimensionCommands.h"
#include "view/ArrangeCommands.h"
#include "view/CoordBarCommands.h"
#include "view/CursorDecorations.h"
#include "view/LayoutCommands.h"
#include "view/ToolPrompts.h"
#include "view/TextEditingSession.h"
#include "view/TransformCommands.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/VxShape.h"
#include "ui/ToolPalette.h"

#include <utility>

namespace {

// The snap mode and prompt a tool starts with.
struct ToolSetup {
    // Handed to the snapper once the tool is current.
    int32_t snapMode;
    // A string id, or 0 for no prompt at all; IDS_PROMPT_BLANK is not 0 and so still counts as a
    // prompt.
    int32_t prompt;
};

// Both ends belong to the range, so the callers rely on the tool ids between the two staying
// consecutive.
bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// The switch is asked first, so a tool named there keeps its own setup even if its id also lies in
// one of the ranges below. Tools that pick an existing object mostly start without snapping, since
// the press has to land on the object itself.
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
    // These drawing tools differ from the final fallback in the prompt alone: blank here, none
    // there.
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
    // The cast gives null when there is no main window or it is not a frame, and the callers then
    // go without a palette.
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr) return nullptr;
    return dynamic_cast<CToolPalette*>(pFrame->GetControlBar(IDW_TOOL_PALETTE));
}

}  // namespace

// Symbol placement shows as repeated paste.
void CKestraneView::SelectToolButton(int32_t id) {
    if (CToolPalette* palette = MainToolPalette())
        palette->SelectToolButton(static_cast<UINT>(id == ID_TOOL_SYMBOL_PLACEMENT ? ID_TOOL_REPEATED_PASTE : id));
}

// Ends what the previous tool had open, makes the new tool current, then applies its snap mode and
// prompt. The keys held at that moment can change the outcome: Alt asks for options, Shift turns
// the arrow into the zoom tool.
void CKestraneView::SetTool(UINT nID) {
    const auto id = static_cast<int32_t>(nID);
    m_mistakes.Reset();
    // The current tool, its text editing and its pick mode all stay as they are; just the mistake
    // count has been cleared.
    if (id == ID_TOOL_ARROW && IsKeyDown(VK_MENU)) {
        Invalidate(TRUE);
        return;
    }
    // Keeps the inverted cursor marks off the window until the function returns, so they are not
    // left behind while the tool and its prompt change.
    const CCursorDecorations::Hidden hidden(*m_decorations);
    // Choosing the text tool again does not end the text being edited.
    if (id != ID_TOOL_TEXT) m_textEditing->End();
    // Must be tested while m_currentTool still holds the old tool. Painting draws the datum cross
    // on the first selected shape just while the datum tool is current, so both leaving and
    // entering that tool need a repaint.
    if ((m_currentTool == ID_TOOL_DATUM || id == ID_TOOL_DATUM) && !m_selection.IsEmpty())
        InvalidateShape(m_selection.GetHead(), true);  // takes the datum marks away
    m_prompts->EndPickMode();
    m_currentTool = id;
    m_snapper->SetSnapMode(kSnapObjectsThenGrid);
    // Clears the old prompt first, so a tool with no prompt, or one whose options Alt asks for,
    // does not inherit it.
    m_prompts->SetPrompt(0);
    const ToolSetup setup = SetupOf(id);
    m_snapper->SetSnapMode(setup.snapMode);
    // Alt asks for the tool's options in place of its prompt.
    if (setup.prompt != 0 && !(HasToolOptions(id) && IsKeyDown(VK_MENU))) m_prompts->SetPrompt(setup.prompt);
    // Runs after m_currentTool has been set, so the new tool is already current while its options
    // are asked for.
    if (HasToolOptions(id) && IsKeyDown(VK_MENU)) m_layout->OnToolOptions();
    // Shift with the arrow chooses the zoom tool; the palette keeps showing the arrow.
    if (id == ID_TOOL_ARROW && IsKeyDown(VK_SHIFT)) {
        // The snap mode and the missing prompt set above for the arrow stay in force for the zoom
        // tool.
        m_currentTool = ID_TOOL_ZOOM;
        m_prompts->ShowStatusPrompt();  // the status bar says what the zoom tool waits for
    }
    // Alt with the attribute tool asks which attributes it copies and applies.
    if (id == ID_TOOL_ATTRIBUTE && IsKeyDown(VK_MENU)) m_transforms->OnAttributeOptions();
    SelectToolButton(id);
}

// Follows the same order as SetTool for the one tool whose Alt key opens options and leaves the
// current tool alone.
void CKestraneView::OnRotateTool() {
    // Alt asks for the rotation options instead of the tool.
    if (IsKeyDown(VK_MENU)) {
        m_arrange->OnRotateOptions();
        return;
    }
    const CCursorDecorations::Hidden hidden(*m_decorations);
    m_mistakes.Reset();
    m_textEditing->End();
    // Leaving the datum tool is the one case to repaint here, as the tool being chosen is never
    // the datum tool.
    if (m_currentTool == ID_TOOL_DATUM && !m_selection.IsEmpty()) InvalidateShape(m_selection.GetHead(), true);
    m_prompts->EndPickMode();
    m_currentTool = ID_TOOL_ROTATE;
    m_snapper->SetSnapMode(kSnapObjectsThenGrid);
    m_prompts->SetPrompt(0);
    SelectToolButton(ID_TOOL_ROTATE);
}

// Reads no keys, unlike SetTool. The press handlers call it while Alt is held, and SetTool would
// answer Alt with the arrow by repainting and keeping the old tool.
void CKestraneView::RevertToArrowTool() {
    const CCursorDecorations::Hidden hidden(*m_decorations);
    m_textEditing->End();
    if (m_currentTool == ID_TOOL_DATUM && !m_selection.IsEmpty()) InvalidateShape(m_selection.GetHead(), true);
    m_prompts->EndPickMode();
    m_currentTool = ID_TOOL_ARROW;
    m_snapper->SetSnapMode(kSnapObjectsThenGrid);
    m_prompts->SetPrompt(0);
}

// Keeps the block and flag in the view, where OnSymbolPlacementPress reads them again at each
// press, so one call serves repeated placements. The block is moved in and the view holds it from
// then on.
void CKestraneView::BeginSymbolPlacement(CGlobalBlock block, int flag) {
    if (CFrameWnd* frame = GetParentFrame()) frame->ActivateFrame();
    m_placementBlock = std::move(block);
    m_placementFlag = flag;
    const CCursorDecorations::Hidden hidden(*m_decorations);
    m_mistakes.Reset();
    m_textEditing->End();
    if (m_currentTool == ID_TOOL_DATUM && !m_selection.IsEmpty()) InvalidateShape(m_selection.GetHead(), true);
    m_prompts->EndPickMode();
    m_currentTool = ID_TOOL_SYMBOL_PLACEMENT;
    m_snapper->SetSnapMode(kSnapObjectsThenGrid);
    m_prompts->SetPrompt(0);
    SelectToolButton(ID_TOOL_SYMBOL_PLACEMENT);
}

int CKestraneView::GetStatusPrompt() const { return m_prompts->GetStatusPrompt(); }

// Routes a press made during a pick mode to the command group that started the mode, which then
// decides what the point means.
void CKestraneView::OnPickPress(const POINT& press) {
    switch (m_prompts->GetPickMode()) {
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
        // Distribution is the one pick that also needs the drawing area, so it is fetched for this
        // case alone.
        GetDrawingArea(area);
        m_arrange->OnDistributePick(press, area);
        return;
    }
    default:
        m_prompts->OnPickModeClick(press);
        return;
    }
}
