/*
 * Lists the child windows of an MDI client and activates the one picked. Filling the list stores
 * each window's handle with its title, and OK, or a double click that leads to the same code,
 * reads the handle back from the selected line. Without a client the list stays empty.
 */
#include "ui/MoreWindowsDlg.h"

#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CMoreWindowsDlg, CDialog)
    ON_LBN_DBLCLK(IDC_WINDOW_LIST, &CMoreWindowsDlg::OnDoubleClickList)
END_MESSAGE_MAP()

CMoreWindowsDlg::CMoreWindowsDlg(HWND hWndMDIClient, CWnd* pParent)
    : CDialog(IDD, pParent), m_hWndMDIClient(hWndMDIClient) {}

BOOL CMoreWindowsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_hWndMDIClient == nullptr) {
        if (auto* pFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())) m_hWndMDIClient = pFrame->m_hWndMDIClient;
    }
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_WINDOW_LIST));
    if (pList == nullptr || m_hWndMDIClient == nullptr) return TRUE;
    const HWND hActive = reinterpret_cast<HWND>(::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    for (HWND hChild = ::GetWindow(m_hWndMDIClient, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        char title[256] = {};
        ::GetWindowTextA(hChild, title, static_cast<int>(sizeof(title)));
        const int index = pList->AddString(title);
        if (index < 0) continue;
        // AddString returns the place where the title was sorted in, not the end of the list. Item
        // data stays with its line when later titles are inserted before it.
        pList->SetItemData(index, reinterpret_cast<DWORD_PTR>(hChild));
        if (hChild == hActive) pList->SetCurSel(index);
    }
    return TRUE;
}

void CMoreWindowsDlg::OnOK() {
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_WINDOW_LIST));
    const int index = pList != nullptr ? pList->GetCurSel() : LB_ERR;
    // With nothing selected the dialog still closes with OK and m_hWndChosen stays null.
    if (index != LB_ERR && m_hWndMDIClient != nullptr) {
        m_hWndChosen = reinterpret_cast<HWND>(pList->GetItemData(index));
        ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWndChosen), 0);
        // Activating a minimised window does not restore it, hence the second message.
        if (::IsIconic(m_hWndChosen)) {
            ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWndChosen), 0);
        }
    }
    CDialog::OnOK();
}

void CMoreWindowsDlg::OnDoubleClickList() { OnOK(); }
