/*
 * Shows the chamfer context's trim mode and two distances, and copies them back only after the
 * fields have been read without error. Each number edit gets its document before its first value,
 * and both are read out again as fixed values on OK.
 */
#include "ui/ChamferSetupDlg.h"

#include "shapes/ChamferContext.h"

CChamferSetupDlg::CChamferSetupDlg(CKestraneDoc& doc, CChamferContext& context, CWnd* pParent)
    : CDialog(IDD, pParent), m_trimMode(context.m_mode), m_doc(doc), m_context(context) {}

BOOL CChamferSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_line1.m_pDoc = &m_doc;
    m_line2.m_pDoc = &m_doc;
    m_line1.SetFixedValue(CNumberEdit::kLength, m_context.m_distance1);
    m_line2.SetFixedValue(CNumberEdit::kLength, m_context.m_distance2);
    return TRUE;
}

void CChamferSetupDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_NumberEdit(pDX, IDC_CHAMFER_LINE1, m_line1);
    DDX_NumberEdit(pDX, IDC_CHAMFER_LINE2, m_line2);
    DDX_Radio(pDX, IDC_TRIM_AUTOMATIC, m_trimMode);
}

void CChamferSetupDlg::OnOK() {
    // OK pressed from the keyboard may leave the field being typed in unread.
    m_line1.OnKillFocus();
    m_line2.OnKillFocus();
    if (!UpdateData(TRUE)) return;
    // DDX_Radio gives -1 when no radio is checked; that fails this range test, and the context
    // keeps its mode.
    if (m_trimMode >= CTrimContext::kAutomaticTrim && m_trimMode <= CTrimContext::kLeaveLine) m_context.m_mode = m_trimMode;
    m_line1.GetFixedValue(m_context.m_distance1);
    m_line2.GetFixedValue(m_context.m_distance2);
    EndDialog(IDOK);
}
