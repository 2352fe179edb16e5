#include <afxwin.h>

#include "AfxWinState.h"
#include "CDialog.h"
#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOKCommand)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancelCommand)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_MESSAGE(WM_COMMANDHELP, &CDialog::OnCommandHelp)
END_MESSAGE_MAP()

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
    if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0) {
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    }
    LPCDLGTEMPLATEA lpTemplate = AfxLoadDialogTemplate(lpszTemplateName);
    if (lpTemplate == nullptr) return FALSE;
    return CreateIndirect(lpTemplate, pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd) {
    if (pParentWnd == nullptr) pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    HWND hWnd = AfxCreateDlgWindow(this, lpDialogTemplate, pParentWnd ? pParentWnd->m_hWnd : nullptr, FALSE);
    if (hWnd == nullptr) {
        if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) Detach();
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd) {
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    const DWORD styleBefore = GetStyle();
    CRect before;
    GetWindowRect(&before);
    PreInitDialog();
    if (m_lpszTemplateName != nullptr) ExecuteDlgInit(m_lpszTemplateName);
    const BOOL result = OnInitDialog();
    // A dialog that its template and OnInitDialog left where the system put it opens centred on
    // its owner, modeless ones too (the templates give no place: the system would put them at the
    // owner's corner); one placed on purpose (moved in OnInitDialog, already visible, or a child)
    // stays where it is.
    CRect after;
    GetWindowRect(&after);
    if (!(styleBefore & WS_VISIBLE) && !(GetStyle() & (WS_VISIBLE | WS_CHILD)) && after.TopLeft() == before.TopLeft()) {
        CenterWindow();
    }
    return result;
}

BOOL CDialog::OnInitDialog() {
    // Controls get their values from the members; a failure here is the program's fault.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;  // the dialog stays open on the failing control
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult) {
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

HWND CDialog::PreModal() {
    CWnd* pParent = m_pParentWnd;
    if (pParent == nullptr) pParent = AfxGetMainWnd();
    HWND hWnd = pParent ? pParent->m_hWnd : nullptr;
    // The dialog is owned by the top-level window of its parent, not by a child window.
    while (hWnd != nullptr && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
    if (hWnd != nullptr) hWnd = ::GetLastActivePopup(hWnd);
    // A floating palette serves the window that owns it: a dialog opened from one is modal to
    // that window (and so to its other palettes), as a message box is.
    while (hWnd != nullptr && (::GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0 &&
           ::GetWindow(hWnd, GW_OWNER) != nullptr) {
        hWnd = ::GetWindow(hWnd, GW_OWNER);
    }
    return hWnd;
}

void CDialog::PostModal() {}

INT_PTR CDialog::DoModal() {
    LPCDLGTEMPLATEA lpTemplate = m_lpDialogTemplate;
    if (lpTemplate == nullptr && m_lpszTemplateName != nullptr) lpTemplate = AfxLoadDialogTemplate(m_lpszTemplateName);
    if (lpTemplate == nullptr) return -1;
    HWND hWndParent = PreModal();
    BOOL bEnableParent = FALSE;
    if (hWndParent != nullptr && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    HWND hWnd = AfxCreateDlgWindow(this, lpTemplate, hWndParent, FALSE);
    if (hWnd != nullptr) {
        if (m_nFlags & WF_CONTINUEMODAL) RunModalLoop();
        if (m_hWnd != nullptr) {
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }
    m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
    if (bEnableParent) ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hWndParent);
    if (m_hWnd != nullptr) DestroyWindow();
    PostModal();
    return m_nModalResult;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd != nullptr) {
        return ::IsDialogMessageA(m_hWnd, pMsg);
    }
    return FALSE;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Commands a dialog does not handle may belong to its owner (a dialog bar's or a form's).
    if ((nCode != CN_COMMAND && static_cast<UINT>(nCode) != CN_UPDATE_COMMAND_UI) || nID < 0x8000 || nID >= 0xF000) {
        return FALSE;
    }
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner->m_hWnd != nullptr && pOwner != this && (GetStyle() & WS_CHILD)) {
        return pOwner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    return FALSE;
}
