#include "ui/RegularPolyDlg.h"

void CRegularPolyDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TOOL_COUNT, m_nSides);
    DDV_MinMaxInt(pDX, m_nSides, kMinSides, kMaxSides);
}

void CStarDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TOOL_COUNT, m_nPoints);
    DDV_MinMaxInt(pDX, m_nPoints, kMinPoints, kMaxPoints);
    DDX_Text(pDX, IDC_STAR_THICKNESS, m_nThickness);
}
