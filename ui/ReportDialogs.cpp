/*
 * Manages a document's reports, picks a report out of another document and asks for an output. In
 * Report Formats a list row is used directly as the report's index in the document, so the list
 * must not sort, and a change to the reports has to be repeated in the list at the same place.
 * OnSelChange sets the controls from the selection, and new and loaded reports both end in
 * ShowAddedReport. Loading opens a second document, lets CLoadReportDlg choose from it and copies
 * the chosen report.
 */
#include "ui/ReportDialogs.h"

#include "document/KestraneDoc.h"
#include "document/Prompts.h"
#include "document/ReportCommands.h"
#include "platform/mfc/LoadText.h"
#include "resources/dialogs_resource.h"

#include <afxdlgs.h>

#include <memory>

// -- Report Formats -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CReportFormatsDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_RF_LIST, &CReportFormatsDlg::OnSelChange)
    ON_EN_CHANGE(IDC_RF_NAME, &CReportFormatsDlg::OnNameChange)
    ON_BN_CLICKED(IDC_RF_NEW, &CReportFormatsDlg::OnNew)
    ON_BN_CLICKED(IDC_RF_LOAD, &CReportFormatsDlg::OnLoad)
    ON_BN_CLICKED(IDC_RF_DELETE, &CReportFormatsDlg::OnDelete)
    ON_BN_CLICKED(IDC_RF_RENAME, &CReportFormatsDlg::OnRename)
END_MESSAGE_MAP()

CReportFormatsDlg::CReportFormatsDlg(CKestraneDoc* pDoc, CWnd* pParent) : CDialog(IDD, pParent), m_pDoc(pDoc) {}

void CReportFormatsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RF_LIST, m_list);
    DDX_Control(pDX, IDC_RF_NAME, m_name);
}

BOOL CReportFormatsDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_list and m_name, so it must come before
    // their first use.
    CDialog::OnInitDialog();
    for (int i = 0; i < m_pDoc->GetReports().GetCount(); ++i)
        m_list.AddString(m_pDoc->GetReports().GetAt(i)->m_strName.GetString());
    if (m_list.GetCount() > 0) {
        m_list.SetCurSel(0);
    } else {
        m_list.EnableWindow(FALSE);
    }
    // SetCurSel sends no selection message, so the handler is called by hand.
    OnSelChange();
    return TRUE;
}

void CReportFormatsDlg::UpdateControls() { OnSelChange(); }

void CReportFormatsDlg::OnSelChange() {
    const int selected = m_list.GetCurSel();
    if (selected < 0) {
        m_name.SetWindowText("");
        m_name.EnableWindow(FALSE);
    } else {
        m_name.SetWindowText(m_pDoc->GetReports().GetAt(selected)->m_strName.GetString());
        m_name.EnableWindow(TRUE);
    }
    GetDlgItem(IDC_RF_DELETE)->EnableWindow(selected >= 0);
    GetDlgItem(IDOK)->EnableWindow(selected >= 0);
    // Stays last: setting the name's text above raises the change notification, and OnNameChange
    // would leave Rename enabled.
    GetDlgItem(IDC_RF_RENAME)->EnableWindow(FALSE);
}

// Any text enables Rename, even the report's present name; OnRename then does nothing for that
// one.
void CReportFormatsDlg::OnNameChange() {
    GetDlgItem(IDC_RF_RENAME)->EnableWindow(m_list.GetCurSel() >= 0 && m_name.GetWindowTextLength() > 0);
}

void CReportFormatsDlg::ShowAddedReport() {
    // Takes the new report to be the last one: with two reports before, the count is now 3 and the
    // index 2, which is also the row AddString fills.
    const int index = static_cast<int>(m_pDoc->GetReports().GetCount()) - 1;
    // The list is grey if the dialog opened on a document without reports.
    m_list.EnableWindow(TRUE);
    m_list.AddString(m_pDoc->GetReports().GetAt(index)->m_strName.GetString());
    m_list.SetCurSel(index);
    UpdateControls();
    GotoDlgCtrl(&m_name);
    // Selects the whole name, so that typing replaces it.
    m_name.SetSel(0, -1);
}

void CReportFormatsDlg::OnNew() {
    if (m_pDoc->NewReport(nullptr) != nullptr) ShowAddedReport();
}

void CReportFormatsDlg::OnDelete() {
    const int selected = m_list.GetCurSel();
    if (selected < 0) return;
    // The pointer is fetched first because the index no longer leads to this report once
    // DeleteReport has run.
    CVxReport* report = m_pDoc->GetReports().GetAt(selected);
    // No is the default button, so a stray Enter deletes nothing.
    if (CPrompts::Current().ShowMessage(IDS_REPORT_DELETE_QUESTION, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2,
                                        report->m_strName.GetString()) != IDYES) {
        return;
    }
    // Its windows close as the drawing tells them; then the report itself goes.
    m_pDoc->DeleteReport(selected);
    delete report;
    m_list.DeleteString(static_cast<UINT>(selected));
    // Cleared before the text, so that OnNameChange, run by the text change, finds no selection
    // and leaves Rename disabled.
    m_list.SetCurSel(-1);
    m_name.SetWindowText("");
    GetDlgItem(IDC_RF_DELETE)->EnableWindow(FALSE);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    GetDlgItem(IDC_RF_RENAME)->EnableWindow(FALSE);
}

void CReportFormatsDlg::OnRename() {
    const int selected = m_list.GetCurSel();
    if (selected < 0) return;
    CString name;
    m_name.GetWindowText(name);
    // Compare heeds case, so changing "report" to "REPORT" still counts as a rename.
    if (name.IsEmpty() || m_pDoc->GetReports().GetAt(selected)->m_strName.Compare(name.GetString()) == 0) return;
    // The document decides first; on a refusal the list has not been touched and still matches it.
    if (!RenameReport(*m_pDoc, selected, name.GetString())) {
        CPrompts::Current().ShowMessage(IDS_LAYER_NAME_TAKEN, MB_OK | MB_ICONEXCLAMATION, nullptr);
        return;
    }
    // A list box cannot change a row's text in place, so the row is removed and inserted again at
    // the same index. That loses the selection, which is set again, and drawing is off meanwhile
    // to avoid flicker.
    m_list.SetRedraw(FALSE);
    m_list.DeleteString(static_cast<UINT>(selected));
    m_list.InsertString(selected, name.GetString());
    m_list.SetCurSel(selected);
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
    GetDlgItem(IDC_RF_RENAME)->EnableWindow(FALSE);
}

void CReportFormatsDlg::OnLoad() {
    CString path;
    if (!ChooseDrawingFile(path)) return;
    // The other drawing lives only for this command, whatever happens in it.
    auto source = std::make_unique<CKestraneDoc>();
    // The framework deletes a closing document that has this flag set; here the unique_ptr owns
    // it, and a second deletion would follow.
    source->m_bAutoDelete = FALSE;
    if (!OpenReportSource(*source, path.GetString())) return;
    int index = -1;
    if (!ChooseReport(*source, index) || index < 0 || index >= source->GetReports().GetCount()) return;
    // A null result, as when the question for a new name is cancelled, leaves the list as it was.
    if (CopyReport(*m_pDoc, *source->GetReports().GetAt(index)) != nullptr) ShowAddedReport();
}

void CReportFormatsDlg::OnOK() {
    m_nChosen = m_list.GetCurSel();
    // Without a selection there is nothing to edit, so the dialog stays open.
    if (m_nChosen < 0) return;
    CDialog::OnOK();
}

bool CReportFormatsDlg::ChooseDrawingFile(CString& path) {
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                    LoadText(IDS_REPORT_LOAD_FILTER).GetString(), this);
    if (CPrompts::Current().RunFileDialog(dlg) != IDOK) return false;
    path = dlg.GetPathName();
    return true;
}

bool CReportFormatsDlg::ChooseReport(CKestraneDoc& source, int& index) {
    CLoadReportDlg dlg(&source, this);
    if (dlg.DoModal() != IDOK) return false;
    index = dlg.m_nChosen;
    return true;
}

// -- Reports (of another drawing) -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLoadReportDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_LR_LIST, &CLoadReportDlg::OnSelChange)
END_MESSAGE_MAP()

CLoadReportDlg::CLoadReportDlg(CKestraneDoc* pSource, CWnd* pParent) : CDialog(IDD, pParent), m_pSource(pSource) {}

void CLoadReportDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LR_LIST, m_list);
    // Starts from -1, no row, and receives the selected row when OK runs the exchange.
    DDX_LBIndex(pDX, IDC_LR_LIST, m_nChosen);
}

BOOL CLoadReportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.ResetContent();
    for (int i = 0; i < m_pSource->GetReports().GetCount(); ++i)
        m_list.AddString(m_pSource->GetReports().GetAt(i)->m_strName.GetString());
    CString title;
    title.Format(LoadText(IDS_LOAD_REPORT_TITLE).GetString(), m_pSource->GetTitle().GetString());
    SetWindowText(title.GetString());
    // Filling the list selects nothing, so this leaves OK disabled until the user picks a row.
    OnSelChange();
    return TRUE;
}

void CLoadReportDlg::OnSelChange() { GetDlgItem(IDOK)->EnableWindow(m_list.GetCurSel() >= 0); }

// -- Print Report To ------------------------------------------------------------------------------

void CReportOutputDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_RO_PRINTER, m_nOutput);
}
