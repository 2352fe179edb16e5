// Keys of the drawing view. Page Up and Page Down scroll by a page; the arrow keys scroll by a
// line while nothing is selected. While a text is edited in place the keys are the editor's.
#include "view/KestraneView.h"

void CKestraneView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (OnTextEditingKey(nChar)) return;
    UINT code = 0;  // scroll codes: horizontal in the low byte, vertical in the high byte
    if (m_pEditedText == nullptr) {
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
    }
    if (code != 0) {
        OnScroll(code, 0, TRUE);
        return;
    }
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}
