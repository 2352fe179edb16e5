/*
 * Shows a trim mode as a pair of radio buttons, translating between the mode and the button index.
 */
#include "ui/TrimSetupDlg.h"

#include "shapes/TrimContext.h"

CTrimSetupDlg::CTrimSetupDlg(CTrimContext& context, CWnd* pParent)
    : CDialog(IDD, pParent), m_mode(context.m_mode == CTrimContext::kManualTrim ? 1 : 0), m_context(context) {}

void CTrimSetupDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_TRIM_AUTOMATIC, m_mode);
}

void CTrimSetupDlg::OnOK() {
    // The base call runs the data exchange that brings the chosen button into m_mode, so it must
    // come before the copy below.
    CDialog::OnOK();
    m_context.m_mode = m_mode == 1 ? CTrimContext::kManualTrim : CTrimContext::kAutomaticTrim;
}
