#include "ui/CircleDupDlg.h"

#include "shapes/FixedGeometry.h"

#include <cstdint>

BEGIN_MESSAGE_MAP(CCircleDupDlg, CDialog)
    ON_BN_CLICKED(IDC_CD_NEXT_CLICK, &CCircleDupDlg::OnNextClick)
END_MESSAGE_MAP()

CCircleDupDlg::CCircleDupDlg(CKestraneDoc* pDoc, CWnd* pParent) : CDialog(IDD, pParent), m_pDoc(pDoc) {}

BOOL CCircleDupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (CNumberEdit* edit : {&m_angle, &m_radius, &m_shift, &m_centreY, &m_centreX}) edit->m_pDoc = m_pDoc;
    m_angle.SetFixedValue(CNumberEdit::kAngle, kFullTurn);
    m_radius.SetFixedValue(CNumberEdit::kLength, 0);
    m_shift.SetFixedValue(CNumberEdit::kAngle, 0);
    m_centreX.SetFixedValue(CNumberEdit::kLength, 0);
    m_centreY.SetFixedValue(CNumberEdit::kLength, 0);
    EnableCentre();
    return TRUE;
}

void CCircleDupDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CD_ANGLE, m_angle);
    DDX_Control(pDX, IDC_CD_RADIUS, m_radius);
    DDX_Control(pDX, IDC_CD_SHIFT, m_shift);
    DDX_Control(pDX, IDC_CD_CENTER_Y, m_centreY);
    DDX_Control(pDX, IDC_CD_CENTER_X, m_centreX);
    DDX_Control(pDX, IDC_CD_NEXT_CLICK, m_nextClickBox);
    // Typed text counts even when the focus never left its field; the centre's fields are greyed,
    // and not used, when the next click gives the centre.
    DDX_NumberEdit(pDX, IDC_CD_ANGLE, m_angle);
    DDX_NumberEdit(pDX, IDC_CD_RADIUS, m_radius);
    DDX_NumberEdit(pDX, IDC_CD_SHIFT, m_shift);
    if (!pDX->m_bSaveAndValidate || m_nextClickBox.GetCheck() != BST_CHECKED) {
        DDX_NumberEdit(pDX, IDC_CD_CENTER_X, m_centreX);
        DDX_NumberEdit(pDX, IDC_CD_CENTER_Y, m_centreY);
    } else {
        for (CNumberEdit* edit : {&m_centreY, &m_centreX}) edit->OnKillFocus();
    }
    DDX_Check(pDX, IDC_CD_ROTATE_COPIES, m_rotateCopies);
    DDX_Radio(pDX, IDC_CD_PROPORTIONALLY, m_distribution);
    DDX_Radio(pDX, IDC_CD_BY_CENTER, m_referencePoint);
    // Each ring is a full circle of copies: a count of 0 or less, or a huge one, has no meaning.
    DDX_NumberEdit(pDX, IDC_CD_RINGS, m_ringsField, m_rings);
    DDV_MinMaxInt(pDX, m_rings, 1, kMostCopies);
    DDX_NumberEdit(pDX, IDC_CD_COUNT, m_copiesField, m_copies);
    DDV_MinMaxInt(pDX, m_copies, 1, kMostCopies);
    DDX_Check(pDX, IDC_CD_NEXT_CLICK, m_nextClick);
    if (pDX->m_bSaveAndValidate && int64_t{m_copies} * m_rings > kMostCopies) {
        // Every copy is made at once: 9999 rings of 9999 copies would exhaust memory.
        pDX->PrepareEditCtrl(IDC_CD_COUNT);
        DDV_MinMaxInt(pDX, kMostCopies + 1, 1, kMostCopies);
    }
}

void CCircleDupDlg::OnNextClick() { EnableCentre(); }

void CCircleDupDlg::EnableCentre() {
    const bool typed = m_nextClickBox.GetCheck() != BST_CHECKED;
    m_centreX.EnableWindow(typed);
    m_centreY.EnableWindow(typed);
}
