/*
 * Shows the program's clone dialogs and returns the chosen option after OK, or -1 after any other
 * ending.
 */
#include "view/reports/ReportCloneQuestions.h"

#include "ui/CloneDialogs.h"

CReportCloneQuestions& CReportCloneQuestions::Current() {
    static CReportCloneQuestions program;
    // Looked up on every call, so an object installed later still takes over from the static
    // default.
    CReportCloneQuestions* installed = Installed();
    return installed != nullptr ? *installed : program;
}

int CReportCloneQuestions::AskCloneAgain(CWnd* pParent) {
    CCloneAgainDlg dlg(pParent);
    dlg.m_nChoice = 0;
    dlg.m_strMessage.LoadString(IDS_CLONE_ALREADY_LINKED);
    return dlg.DoModal() == IDOK ? dlg.m_nChoice : -1;
}

int CReportCloneQuestions::AskCloneOptions(CWnd* pParent) {
    CCloneOptionsDlg dlg(pParent);
    dlg.m_nChoice = 0;
    return dlg.DoModal() == IDOK ? dlg.m_nChoice : -1;
}
