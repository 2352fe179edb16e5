/*
 * Exchanges the slide size and the master choice with the controls, and greys the master check box
 * for a document of one layer.
 */
#include "ui/PrintSlidesDlg.h"

#include "document/KestraneDoc.h"

CPrintSlidesDlg::CPrintSlidesDlg(const CKestraneDoc* pDoc, CWnd* pParent) : CDialog(IDD, pParent), m_pDoc(pDoc) {}

BOOL CPrintSlidesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_pDoc != nullptr && m_pDoc->GetLayerCount() == 1) {
        if (CWnd* master = GetDlgItem(IDC_PS_MASTER)) master->EnableWindow(FALSE);
    }
    return TRUE;
}

void CPrintSlidesDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // DDX_Radio numbers the group's buttons from 0, starting at this one.
    DDX_Radio(pDX, IDC_PS_REDUCED_TO_FIT, m_size);
    DDX_Check(pDX, IDC_PS_MASTER, m_master);
}
