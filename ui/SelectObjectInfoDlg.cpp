/*
 * Exchanges five rows of tick, value and label, counting up from three first ids that must run
 * consecutively.
 */
#include "ui/SelectObjectInfoDlg.h"

void CSelectObjectInfoDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < 5; ++i) {
        DDX_Check(pDX, IDC_SOI_USE_FIRST + i, m_use[i]);
        DDX_Text(pDX, IDC_SOI_VALUE_FIRST + i, m_values[i]);
        DDX_Text(pDX, IDC_SOI_LABEL_FIRST + i, m_labels[i]);
    }
}
