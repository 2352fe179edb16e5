/*
 * Runs the Save View and Select View dialogs, each of which reads the document once on opening and
 * hands its result back in public members. Each has one change handler that sets the enabled state
 * of OK; OnInitDialog calls it directly so that the opening state follows the same rule as later
 * edits. A null document is accepted: Save View then proposes shortcut 1 and Select View shows an
 * empty list.
 */
#include "ui/SavedViewDialogs.h"

#include "document/KestraneDoc.h"

BEGIN_MESSAGE_MAP(CSaveViewDlg, CDialog)
ON_EN_CHANGE(IDC_SV_NAME, &CSaveViewDlg::OnNameChange)
END_MESSAGE_MAP()

CSaveViewDlg::CSaveViewDlg(const CKestraneDoc* pDoc, CWnd* pParent) : CDialog(IDD, pParent), m_pDoc(pDoc) {}

BOOL CSaveViewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_shortcut = m_pDoc != nullptr ? m_pDoc->GetSavedViews().FindFreeShortcut() : 1;
    CWnd* box = GetDlgItem(IDC_SV_USE_SHORTCUT);
    if (m_shortcut == CSavedView::kNoShortcut) {
        // Hiding the box is not enough: the flag must be 0 as well, since the exchange on OK reads
        // the hidden box too.
        m_useShortcut = 0;
        if (box != nullptr) box->ShowWindow(SW_HIDE);
    } else {
        CString format, text;
        format.LoadString(IDS_USE_SHORTCUT);
        text.Format(format.GetString(), m_shortcut + CSavedView::kShortcutDigitOffset);
        m_useShortcut = 1;
        if (box != nullptr) {
            box->SetWindowText(text.GetString());
            // The base OnInitDialog has already copied the members to the controls, so setting
            // m_useShortcut alone would leave the box unchecked.
            CheckDlgButton(IDC_SV_USE_SHORTCUT, BST_CHECKED);
        }
    }
    OnNameChange();
    return TRUE;
}

void CSaveViewDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SV_NAME, m_name);
    DDX_Check(pDX, IDC_SV_USE_SHORTCUT, m_useShortcut);
}

void CSaveViewDlg::OnNameChange() {
    // Only the length counts, so a name made of spaces passes. Without a name the box is greyed
    // but keeps its check mark.
    const BOOL named = GetDlgItem(IDC_SV_NAME) != nullptr && GetDlgItem(IDC_SV_NAME)->GetWindowTextLength() > 0;
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(named);
    if (CWnd* box = GetDlgItem(IDC_SV_USE_SHORTCUT)) box->EnableWindow(named);
}

BEGIN_MESSAGE_MAP(CSelectViewDlg, CDialog)
ON_LBN_SELCHANGE(IDC_SELECT_VIEW_LIST, &CSelectViewDlg::OnSelChange)
END_MESSAGE_MAP()

CSelectViewDlg::CSelectViewDlg(const CKestraneDoc* pDoc, CWnd* pParent) : CDialog(IDD, pParent), m_pDoc(pDoc) {}

BOOL CSelectViewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_pDoc != nullptr) {
        // m_selected is a position in the list box. It matches the document's index only while the
        // list keeps insertion order, which LB_ADDSTRING does not do for a sorted list box.
        for (int i = 0; i < m_pDoc->GetSavedViews().GetCount(); ++i) {
            SendDlgItemMessage(IDC_SELECT_VIEW_LIST, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(m_pDoc->GetSavedViews().GetAt(i)->m_name.GetString()));
        }
    }
    // The base class applied m_selected before the list had entries, so a choice preset by the
    // caller is not selected here and OK starts disabled.
    OnSelChange();
    return TRUE;
}

void CSelectViewDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_LBIndex(pDX, IDC_SELECT_VIEW_LIST, m_selected);
}

void CSelectViewDlg::OnSelChange() {
    const LRESULT selected = SendDlgItemMessage(IDC_SELECT_VIEW_LIST, LB_GETCURSEL, 0, 0);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(selected != LB_ERR);
}
