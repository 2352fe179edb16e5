// The view's message handlers of in-place text editing: they hand characters, double clicks and
// the focus to the text editing session, and start typing over a selected shape.
#include "view/KestraneView.h"

#include "view/TextEditingSession.h"

void CKestraneView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // A character typed over one selected shape starts typing into it.
    if (!m_textEditing->IsActive() && nChar > 32 && CanStartTyping(nFlags)) BeginTypingOnSelection();
    if (!m_textEditing->TypeChar(nChar)) CView::OnChar(nChar, nRepCnt, nFlags);
}

LRESULT CKestraneView::OnImeChar(WPARAM wParam, LPARAM lParam) {
    if (!m_textEditing->IsActive() && CanStartTyping(static_cast<UINT>(HIWORD(lParam)))) BeginTypingOnSelection();
    return m_textEditing->TypeImeChar(wParam) ? 1 : 0;
}

void CKestraneView::OnSetFocus(CWnd* pOldWnd) {
    CView::OnSetFocus(pOldWnd);
    m_textEditing->OnFocusChange(true);
}

void CKestraneView::OnKillFocus(CWnd* pNewWnd) {
    m_textEditing->OnFocusChange(false);
    CView::OnKillFocus(pNewWnd);
}

void CKestraneView::OnLButtonDblClk(UINT /*nFlags*/, CPoint point) {
    CPoint scroll;
    GetScrollOffset(scroll);
    m_textEditing->DoubleClick(POINT{point.x + scroll.x, point.y + scroll.y});
}
