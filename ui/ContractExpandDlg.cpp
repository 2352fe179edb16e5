/*
 * Edits two factors that can be linked. A change in either field goes to its handler, which notes
 * the field as last edited and, when linked, copies its text into the other. The m_copying flag
 * keeps the notification raised by that copy from starting another. OK reads the fields through
 * the data exchange and Cancel reads them one by one; both then apply KeepPositive.
 */
#include "ui/ContractExpandDlg.h"

#include <cmath>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CContractExpandDlg, CDialog)
    ON_EN_CHANGE(IDC_CE_X, &CContractExpandDlg::OnChangeX)
    ON_EN_CHANGE(IDC_CE_Y, &CContractExpandDlg::OnChangeY)
    ON_BN_CLICKED(IDC_CE_LINKED, &CContractExpandDlg::OnLinked)
END_MESSAGE_MAP()

BOOL CContractExpandDlg::OnInitDialog() {
    // The factors' texts go in first: their change notifications must not copy across yet.
    m_copying = true;
    CDialog::OnInitDialog();
    m_copying = false;
    CString text;
    text.LoadString(m_mode == kContract ? IDS_CONTRACT_TITLE : IDS_EXPAND_TITLE);
    SetWindowText(text);
    text.LoadString(m_mode == kContract ? IDS_CONTRACT_PROMPT : IDS_EXPAND_PROMPT);
    SetDlgItemText(IDC_CE_PROMPT, text);
    m_linkedPicture.Attach(::CreateMappedBitmap(AfxGetResourceHandle(), IDB_LINKED, 0, nullptr, 0));
    SendDlgItemMessage(IDC_CE_LINKED_PICTURE, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_linkedPicture)));
    // The exchange in CDialog::OnInitDialog has already set the check box, so its state can be
    // read here.
    ShowLinked();
    return TRUE;
}

void CContractExpandDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_NumberEdit(pDX, IDC_CE_X, m_xField, m_x);
    DDX_NumberEdit(pDX, IDC_CE_Y, m_yField, m_y);
    DDX_Check(pDX, IDC_CE_LINKED, m_linked);
}

void CContractExpandDlg::KeepPositive(double& factor) {
    if (factor <= 0) factor = 1.0;
}

void CContractExpandDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    KeepPositive(m_x);
    KeepPositive(m_y);
    // Ends the dialog directly: CDialog::OnOK would read the fields again and undo what
    // KeepPositive corrected.
    EndDialog(IDOK);
}

// Avoids UpdateData, since a field it refuses would bring up a message while the user is trying to
// leave.
void CContractExpandDlg::OnCancel() {
    // What was typed stays for next time, but only what reads as a number.
    auto read = [this](int id, double& factor) {
        CString text;
        GetDlgItemText(id, text);
        double value = 0.0;
        if (ReadNumber(text, value)) factor = value;
        KeepPositive(factor);
    };
    read(IDC_CE_X, m_x);
    read(IDC_CE_Y, m_y);
    m_linked = IsDlgButtonChecked(IDC_CE_LINKED) == BST_CHECKED;
    EndDialog(IDCANCEL);
}

void CContractExpandDlg::CopyFactor(int from, int to) {
    if (m_copying) return;
    m_copying = true;
    CString text;
    GetDlgItemText(from, text);
    // The edit sends its change notification before this call returns, while m_copying is still
    // set. Text is copied rather than a number, so a half-typed "1." appears unchanged in the
    // other field.
    SetDlgItemText(to, text);
    m_copying = false;
}

void CContractExpandDlg::OnChangeX() {
    if (m_copying) return;
    m_lastEditedY = false;
    if (IsDlgButtonChecked(IDC_CE_LINKED) == BST_CHECKED) CopyFactor(IDC_CE_X, IDC_CE_Y);
}

void CContractExpandDlg::OnChangeY() {
    if (m_copying) return;
    m_lastEditedY = true;
    if (IsDlgButtonChecked(IDC_CE_LINKED) == BST_CHECKED) CopyFactor(IDC_CE_Y, IDC_CE_X);
}

// The field edited last wins: with 2 typed in X and then 3 in Y while unlinked, linking makes both
// 3.
void CContractExpandDlg::OnLinked() {
    if (IsDlgButtonChecked(IDC_CE_LINKED) == BST_CHECKED) {
        if (m_lastEditedY)
            CopyFactor(IDC_CE_Y, IDC_CE_X);
        else
            CopyFactor(IDC_CE_X, IDC_CE_Y);
    }
    ShowLinked();
}

void CContractExpandDlg::ShowLinked() {
    if (CWnd* picture = GetDlgItem(IDC_CE_LINKED_PICTURE))
        picture->ShowWindow(IsDlgButtonChecked(IDC_CE_LINKED) == BST_CHECKED ? SW_SHOW : SW_HIDE);
}
