/*
 * Builds the prompt and the name-taken message from string resources in the constructor, before a
 * window exists, and lets the data exchange show them and read the name back. AskName wraps this
 * for the document's rename prompt.
 */
#include "ui/RenameDlg.h"

#include "resources/resource.h"

CRenameDlg::CRenameDlg(LPCSTR name, UINT kindId, CWnd* pParent) : CDialog(IDD, pParent), m_name(name) {
    CString kind;
    kind.LoadString(kindId);
    CString format;
    format.LoadString(IDS_NAME_PROMPT);
    m_prompt.Format(format.GetString(), kind.GetString());
    CString lowerKind = kind;
    lowerKind.MakeLower();
    format.LoadString(IDS_NAME_TAKEN);
    m_message.Format(format.GetString(), m_name.GetString(), lowerKind.GetString(), lowerKind.GetString());
}

void CRenameDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RENAME_NAME, m_name);
    DDX_Text(pDX, IDC_RENAME_PROMPT, m_prompt);
    DDX_Text(pDX, IDC_RENAME_MESSAGE, m_message);
}

BOOL CRenameDlgPrompt::AskName(CString& name, UINT wordId) {
    CRenameDlg dlg(name.GetString(), wordId, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK) return FALSE;
    // Reached on OK alone; after a cancel the caller's name is unchanged.
    name = dlg.m_name;
    return TRUE;
}
