/*
 * Turns a dialog template into a control bar. Create makes the template's window as a child, takes
 * its size as the bar's fixed size and registers the bar with the parent if that is a frame; the
 * framework then asks CalcFixedLayout for the size.
 */
#include <afxwin.h>

#include "CDialog.h"
#include "CDialogBar.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BEGIN_MESSAGE_MAP(CDialogBar, CControlBar)
    ON_MESSAGE(WM_INITDIALOG, &CDialogBar::HandleInitDialog)
END_MESSAGE_MAP()

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, UINT nStyle, UINT nID) {
    // Stored before the window exists, since HandleInitDialog reads it while creation is still
    // running.
    m_lpszTemplateName = lpszTemplateName;
    m_dwStyle = nStyle & CBRS_ALL;
    LPCDLGTEMPLATEA lpTemplate = AfxLoadDialogTemplate(lpszTemplateName);
    if (lpTemplate == nullptr || pParentWnd == nullptr) return FALSE;
    if (pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
    HWND hWnd = AfxCreateDlgWindow(this, lpTemplate, pParentWnd->m_hWnd, TRUE);
    if (hWnd == nullptr) return FALSE;
    RECT rect;
    GetWindowRect(&rect);
    m_sizeDefault = CSize(rect.right - rect.left, rect.bottom - rect.top);
    SetDlgCtrlID(static_cast<int>(nID));
    if (m_pDockSite != nullptr) m_pDockSite->AddControlBar(this);
    // AfxCreateDlgWindow strips WS_VISIBLE from the child's style, so visibility comes from nStyle
    // here.
    if (nStyle & WS_VISIBLE) ShowWindow(SW_SHOWNA);
    return TRUE;
}

LRESULT CDialogBar::HandleInitDialog(WPARAM, LPARAM) {
    ExecuteDlgInit(m_lpszTemplateName);
    return FALSE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // 32767 along the stretched side means as long as possible; the other side keeps the
    // template's size.
    if (bStretch) return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
