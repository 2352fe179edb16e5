// Keys of the drawing view and its right button. Page Up and Page Down scroll by a page; the
// arrow keys move the selection, or scroll by a line while nothing is selected; Delete clears
// the selection; Space switches the arrow tool to the grabber; Escape ends a pick mode; Shift,
// Ctrl and Alt change the cursor at once. While a text is edited in place the keys are the
// editor's.
#include "view/KestraneView.h"
#include "view/SelectionMover.h"
#include "view/CursorDecorations.h"
#include "view/ToolPrompts.h"
#include "view/Snapper.h"

#include "view/ClipboardCommands.h"
#include "view/TextEditingSession.h"

#include "annotation/VxText.h"
#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "shapes/VxRectangle.h"

namespace {

// Cached extents lower or narrower than these make a text that grows from a point.
constexpr int32_t kMinFrameHeight = 0xC0000;
constexpr int32_t kMinFrameWidth = 0x10000;
// The key-message flag (high word of lParam) of an auto-repeated key.
constexpr UINT kKeyRepeating = 0x4000;

}  // namespace

void CKestraneView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_textEditing->OnEditingKey(nChar)) return;
    if (nChar >= VK_LEFT && nChar <= VK_DOWN && m_mover->CanNudgeSelection()) {
        const int dx = nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : 0;
        const int dy = nChar == VK_UP ? -1 : nChar == VK_DOWN ? 1 : 0;
        m_mover->NudgeSelection(dx, dy);
        return;
    }
    if (nChar == VK_DELETE || nChar == VK_BACK) {
        if (m_currentTool != ID_TOOL_DATUM && m_prompts->GetPickMode() == kPickModeNone) m_clipboard->OnEditClear();
        return;
    }
    if (nChar == VK_SPACE) {
        if (m_currentTool == ID_TOOL_ARROW) SwitchToolFromKey(ID_TOOL_GRABBER);
        return;
    }
    if (nChar == VK_ESCAPE) {
        m_prompts->EndPickMode();
        return;
    }
    // The cursor follows Shift and Ctrl at once, without a mouse move.
    if (nChar == VK_SHIFT || nChar == VK_CONTROL) {
        if ((nFlags & kKeyRepeating) == 0) RefreshCursorPosition();
        return;
    }
    UINT code = 0;  // scroll codes: horizontal in the low byte, vertical in the high byte
    const bool lines = m_selection.IsEmpty() != FALSE;
    switch (nChar) {
    case VK_PRIOR: code = MAKEWORD(0xFF, SB_PAGEUP); break;
    case VK_NEXT: code = MAKEWORD(0xFF, SB_PAGEDOWN); break;
    case VK_UP: code = lines ? MAKEWORD(0xFF, SB_LINEUP) : 0; break;
    case VK_DOWN: code = lines ? MAKEWORD(0xFF, SB_LINEDOWN) : 0; break;
    case VK_LEFT: code = lines ? MAKEWORD(SB_LINEUP, 0xFF) : 0; break;
    case VK_RIGHT: code = lines ? MAKEWORD(SB_LINEDOWN, 0xFF) : 0; break;
    default: break;
    }
    if (code != 0) {
        OnScroll(code, 0, TRUE);
        return;
    }
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKestraneView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!m_textEditing->IsActive() && (nChar == VK_SHIFT || nChar == VK_CONTROL)) {
        RefreshCursorPosition();
        return;
    }
    CView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CKestraneView::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_MENU) {
        if (!m_textEditing->IsActive() && (nFlags & kKeyRepeating) == 0) RefreshCursorPosition();
        return;
    }
    CView::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CKestraneView::OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_MENU) {
        if (!m_textEditing->IsActive()) RefreshCursorPosition();
        return;
    }
    CView::OnSysKeyUp(nChar, nRepCnt, nFlags);
}

void CKestraneView::SwitchToolFromKey(int32_t tool) {
    m_mistakes.Reset();
    const CCursorDecorations::Hidden hidden(*m_decorations);
    m_textEditing->End();
    if (m_currentTool == ID_TOOL_DATUM && !m_selection.IsEmpty()) InvalidateShape(m_selection.GetHead(), true);
    m_prompts->EndPickMode();
    m_currentTool = tool;
    m_snapper->SetSnapMode(kSnapObjectsThenGrid);
    m_prompts->SetPrompt(0);
    SelectToolButton(tool);
}

bool CKestraneView::CanStartTyping(UINT nFlags) const {
    const CKestraneDoc* drawing = GetDocument();
    const bool repeating = (nFlags & kKeyRepeating) != 0;
    return drawing != nullptr && drawing->GetDisplaySettings().m_hideText == 0 && !repeating &&
           m_selection.GetCount() == 1 && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU);
}

void CKestraneView::BeginTypingOnSelection() {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr || m_selection.GetCount() != 1) return;
    CVxShape* shape = m_selection.GetHead();
    CVxShape* text = dynamic_cast<CVxText*>(shape);
    // A text made here is recorded as made once the typing ends.
    std::unique_ptr<CMemFile> before;
    if (text != nullptr) {
        if (text->IsLocked()) return;
    } else {
        before = m_undoSteps.TakeSnapshot();
        CVxText* made = nullptr;
        if (auto* rectangle = dynamic_cast<CVxRectangle*>(shape)) {
            made = new CVxText(1);
            for (int i = 0; i < 4; ++i) {
                LongPoint corner;
                rectangle->GetVertex(corner, i);
                made->SetVertex(i, corner);
            }
            made->SetAngle(rectangle->GetAngle());
        } else {
            const LongRect& extent = *shape->GetExtent();
            const bool growsFromPoint = extent.bottom - extent.top < kMinFrameHeight || extent.right - extent.left < kMinFrameWidth;
            made = new CVxText(growsFromPoint ? 0 : 1);
            for (int i = 0; i < 4; ++i) made->SetVertex(i, growsFromPoint ? LongPoint(extent.left, extent.top) : extent.GetCorner(i));
        }
        made->SetPen(drawing->GetAttributes().m_pen);
        made->SetTextAttr(drawing->GetAttributes().m_text);
        made->UpdateExtent();
        made->SetDatumIndex(CVxShape::kDatumDefault);
        drawing->AddShape(made, nullptr);
        SelectShape(made, false);
        text = made;
    }
    SwitchToolFromKey(ID_TOOL_TEXT);
    m_textEditing->Begin(text, std::move(before));
    // The Shift of a capital letter that started the typing selects nothing: the letter goes after
    // the text, not over it.
    m_textEditing->GetEditor().CaretToEnd();
}

void CKestraneView::OnRButtonDown(UINT nFlags, CPoint point) {
    if (m_currentTool != ID_TOOL_ARROW || m_prompts->GetPickMode() != kPickModeNone) {
        RevertToArrowTool();
        return;
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_VIEW_POPUPS)) {
        CView::OnRButtonDown(nFlags, point);
        return;
    }
    CMenu* popup = menu.GetSubMenu(0);
    CPoint screen = point;
    ClientToScreen(&screen);
    CWnd* main = AfxGetMainWnd();
    if (popup != nullptr) {
        popup->TrackPopupMenu(TPM_CENTERALIGN | TPM_RIGHTBUTTON, screen.x, screen.y,
                              main != nullptr && main->GetSafeHwnd() != nullptr ? main : this);
    }
    menu.DestroyMenu();
}
