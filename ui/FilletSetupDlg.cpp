/*
 * Loads the fillet settings into the dialog and writes them back in OnOK, after UpdateData has
 * accepted the radius.
 */
#include "ui/FilletSetupDlg.h"

#include "shapes/FilletContext.h"

// The radio index is the reverse of the context's flag: m_shortArc 1 gives button 0, and 0 gives
// button 1.
CFilletSetupDlg::CFilletSetupDlg(CKestraneDoc& doc, CFilletContext& context, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_arc(context.m_shortArc != 0 ? 0 : 1),
      m_trimMode(context.m_mode),
      m_doc(doc),
      m_context(context) {}

BOOL CFilletSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_radius.m_pDoc = &m_doc;
    m_radius.SetFixedValue(CNumberEdit::kLength, m_context.m_radius);
    return TRUE;
}

void CFilletSetupDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_FILLET_SMALLER, m_arc);
    DDX_Radio(pDX, IDC_TRIM_AUTOMATIC, m_trimMode);
    DDX_NumberEdit(pDX, IDC_FILLET_RADIUS, m_radius);
    if (!pDX->m_bSaveAndValidate) return;
    double radius = 0.0;
    m_radius.GetDouble(radius);
    // Written as a negated comparison so that a NaN is refused too.
    if (!(radius > 0.0)) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        // Fail throws, which makes UpdateData return FALSE, so OnOK leaves the context unchanged.
        pDX->Fail();  // focus on the radius, the dialog stays open
    }
}

void CFilletSetupDlg::OnOK() {
    // OK pressed from the keyboard may leave the field being typed in unread.
    m_radius.OnKillFocus();
    if (!UpdateData(TRUE)) return;
    // DDX_Radio yields -1 when no button is chosen; the old mode is then kept.
    if (m_trimMode >= CTrimContext::kAutomaticTrim && m_trimMode <= CTrimContext::kLeaveLine) m_context.m_mode = m_trimMode;
    m_context.m_shortArc = m_arc == 0 ? 1 : 0;
    m_radius.GetFixedValue(m_context.m_radius);
    EndDialog(IDOK);
}
