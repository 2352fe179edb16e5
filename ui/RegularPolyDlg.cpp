/*
 * Moves the tool options between number fields and members, checking the counts on the way.
 */
#include "ui/RegularPolyDlg.h"

void CRegularPolyDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_NumberEdit(pDX, IDC_TOOL_COUNT, m_sidesField, m_nSides);
    // Must directly follow its field's exchange, so that a refusal returns the focus there.
    DDV_MinMaxInt(pDX, m_nSides, kMinSides, kMaxSides);
}

void CStarDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_NumberEdit(pDX, IDC_TOOL_COUNT, m_pointsField, m_nPoints);
    DDV_MinMaxInt(pDX, m_nPoints, kMinPoints, kMaxPoints);
    DDX_NumberEdit(pDX, IDC_STAR_THICKNESS, m_thicknessField, m_nThickness);
}
