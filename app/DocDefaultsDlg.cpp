/*
 * Keeps the OK button in step with the check boxes. A category box counts only while it is ticked,
 * while a click on a display switch, or a true result from the application defaults dialog, sets
 * m_bChanged, which nothing here clears again. The click handlers share one order:
 * UpdateData(TRUE) brings the boxes into the members, then UpdateOkButton decides from the members
 * alone.
 */
#include "app/DocDefaultsDlg.h"

#include "app/KestraneApp.h"
#include "resources/resource.h"

// The ranges rely on consecutive control ids: 1101 to 1110 are categories, 1111 to 1114 display
// switches.
BEGIN_MESSAGE_MAP(CDocDefaultsDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DOCDEF_SCALE_LAYERS, IDC_DOCDEF_FIELD_NAMES, &CDocDefaultsDlg::OnCategoryClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DOCDEF_OPEN_AT_CENTER, IDC_DOCDEF_SHOW_RULERS, &CDocDefaultsDlg::OnDisplayClicked)
    ON_BN_CLICKED(IDC_DOCDEF_APP_DEFAULTS, &CDocDefaultsDlg::OnApplicationDefaults)
END_MESSAGE_MAP()

CDocDefaultsDlg::CDocDefaultsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CDocDefaultsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_DOCDEF_DIM_END_MARKS, m_bDimEndMarks);
    DDX_Check(pDX, IDC_DOCDEF_DIM_FORMATS, m_bDimFormats);
    DDX_Check(pDX, IDC_DOCDEF_DIM_STANDARDS, m_bDimStandards);
    DDX_Check(pDX, IDC_DOCDEF_DRAW_PAGE_SETUP, m_bDrawAndPageSetup);
    DDX_Check(pDX, IDC_DOCDEF_FIELD_NAMES, m_bFieldNames);
    DDX_Check(pDX, IDC_DOCDEF_FILL_PATTERNS, m_bFillPatternsColors);
    DDX_Check(pDX, IDC_DOCDEF_HIDE_GRID, m_bHideGridLines);
    DDX_Check(pDX, IDC_DOCDEF_HIDE_PAGE_BREAKS, m_bHidePageBreaks);
    DDX_Check(pDX, IDC_DOCDEF_LINE_SETTINGS, m_bLineSettings);
    DDX_Check(pDX, IDC_DOCDEF_OPEN_AT_CENTER, m_bOpenAtCenter);
    DDX_Check(pDX, IDC_DOCDEF_SCALE_LAYERS, m_bScaleAndLayerSetup);
    DDX_Check(pDX, IDC_DOCDEF_SHOW_RULERS, m_bShowRulers);
    DDX_Check(pDX, IDC_DOCDEF_SNAP_TO_OBJECT, m_bSnapToObject);
    DDX_Check(pDX, IDC_DOCDEF_TEXT_SETTINGS, m_bTextSettings);
}

BOOL CDocDefaultsDlg::OnInitDialog() {
    // The base call copies the members to the boxes, so OK starts disabled when they are all 0.
    CDialog::OnInitDialog();
    UpdateOkButton();
    return TRUE;
}

bool CDocDefaultsDlg::AnyCategoryTicked() const {
    return m_bScaleAndLayerSetup || m_bDimStandards || m_bDimFormats || m_bDimEndMarks || m_bDrawAndPageSetup ||
           m_bFillPatternsColors || m_bLineSettings || m_bTextSettings || m_bSnapToObject || m_bFieldNames;
}

void CDocDefaultsDlg::UpdateOkButton() {
    if (CWnd* pOk = GetDlgItem(IDOK)) pOk->EnableWindow(m_bChanged || AnyCategoryTicked());
}

void CDocDefaultsDlg::OnCategoryClicked(UINT) {
    UpdateData(TRUE);
    UpdateOkButton();
}

void CDocDefaultsDlg::OnDisplayClicked(UINT) {
    UpdateData(TRUE);
    // Set even when the click puts the box back as it was.
    m_bChanged = 1;
    UpdateOkButton();
}

void CDocDefaultsDlg::OnApplicationDefaults() {
    if (GetKestraneApp()->RunApplicationDefaultsDialog()) m_bChanged = 1;
    UpdateData(TRUE);
    UpdateOkButton();
}
