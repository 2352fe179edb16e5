/*
 * Hosts a dialog template as a child window that behaves like a scrolling view. Create builds the
 * window from the template, takes the dialog's size as the scroll area and then moves the window
 * to the requested rectangle. The document is joined while the window is being made; the controls
 * are filled later, at the initial update.
 */
#include <afxwin.h>

#include "CDialog.h"
#include "CDocument.h"
#include "CFormView.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_MESSAGE(WM_INITDIALOG, &CFormView::HandleInitDialog)
END_MESSAGE_MAP()

BOOL CFormView::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext) {
    LPCDLGTEMPLATEA lpTemplate = AfxLoadDialogTemplate(m_lpszTemplateName);
    if (lpTemplate == nullptr || pParentWnd == nullptr) {
        PostNcDestroy();
        return FALSE;
    }
    // WM_INITDIALOG arrives inside AfxCreateDlgWindow, so the context reaches HandleInitDialog
    // through this member. It is cleared afterwards because the context belongs to the caller.
    m_pCreateContext = pContext;
    HWND hWnd = AfxCreateDlgWindow(this, lpTemplate, pParentWnd->m_hWnd, TRUE);
    m_pCreateContext = nullptr;
    if (hWnd == nullptr) return FALSE;
    // The dialog's size is the area to scroll over.
    RECT rectTemplate;
    // Measured before SetWindowPos below, which may shrink the window to nothing:
    // CFrameWnd::CreateView passes an empty rectangle.
    GetWindowRect(&rectTemplate);
    SetScrollSizes(MM_TEXT, SIZE{rectTemplate.right - rectTemplate.left, rectTemplate.bottom - rectTemplate.top});
    SetDlgCtrlID(static_cast<int>(nID));
    ModifyStyle(0, dwStyle & (WS_HSCROLL | WS_VSCROLL | WS_BORDER | WS_CLIPCHILDREN));
    ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Joins the document only if HandleInitDialog has not, so the view is not added twice.
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr && m_pDocument == nullptr) {
        pContext->m_pCurrentDoc->AddView(this);
    }
    if (dwStyle & WS_VISIBLE) ShowWindow(SW_NORMAL);
    return TRUE;
}

LRESULT CFormView::HandleInitDialog(WPARAM, LPARAM) {
    // The dialog's creation stands in for WM_CREATE: the view joins its document here.
    if (m_pCreateContext != nullptr && m_pCreateContext->m_pCurrentDoc != nullptr) {
        m_pCreateContext->m_pCurrentDoc->AddView(this);
    }
    ExecuteDlgInit(m_lpszTemplateName);
    return FALSE;
}

LRESULT CFormView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return CWnd::DefWindowProc(message, wParam, lParam); }

void CFormView::OnInitialUpdate() {
    // FALSE copies from the members to the controls.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    // The frame's accelerators come before the dialog keys.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr && pFrame->PreTranslateMessage(pMsg)) return TRUE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
