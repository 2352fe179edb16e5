/*
 * Runs a dialog that takes copy counts and steps for one or two directions. Each step sits in two
 * numeric fields whose meaning, distance and angle or x and y offset, is held in that direction's
 * distribution member. Clicking the other distribution converts the stored values and relabels the
 * fields, so fields and member must change together. The number of directions decides which fields
 * are enabled, read and checked when the dialog is saved.
 */
#include "ui/LinearDupDlg.h"

#include "shapes/FixedGeometry.h"
#include "shapes/LongPoint.h"

#include <cstdint>

BEGIN_MESSAGE_MAP(CLinearDupDlg, CDialog)
    ON_BN_CLICKED(IDC_LD_ONE_DIRECTION, &CLinearDupDlg::OnDirections)
    ON_BN_CLICKED(IDC_LD_TWO_DIRECTIONS, &CLinearDupDlg::OnDirections)
    ON_BN_CLICKED(IDC_LD_BY_DISTANCE, &CLinearDupDlg::OnFirstByDistance)
    ON_BN_CLICKED(IDC_LD_BY_OFFSET, &CLinearDupDlg::OnFirstByOffset)
    ON_BN_CLICKED(IDC_LD_BY_DISTANCE_2, &CLinearDupDlg::OnSecondByDistance)
    ON_BN_CLICKED(IDC_LD_BY_OFFSET_2, &CLinearDupDlg::OnSecondByOffset)
END_MESSAGE_MAP()

namespace {

// The step's parts as they are shown for a distribution.
void ShowStep(int distribution, CNumberEdit& first, CNumberEdit& second, CStatic& firstLabel, CStatic& secondLabel,
              int32_t firstValue, int32_t secondValue) {
    const bool byOffset = distribution == CLinearDupDlg::kByOffset;
    CString text;
    text.LoadString(byOffset ? IDS_DUP_DX : IDS_DUP_DISTANCE);
    firstLabel.SetWindowText(text);
    text.LoadString(byOffset ? IDS_DUP_DY : IDS_DUP_ANGLE);
    secondLabel.SetWindowText(text);
    // The first field is a length in both distributions; only the second changes its kind, between
    // angle and length.
    first.SetFixedValue(CNumberEdit::kLength, firstValue);
    second.SetFixedValue(byOffset ? CNumberEdit::kLength : CNumberEdit::kAngle, secondValue);
}

}  // namespace

CLinearDupDlg::CLinearDupDlg(CKestraneDoc* pDoc, CWnd* pParent) : CDialog(IDD, pParent), m_pDoc(pDoc) {}

BOOL CLinearDupDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the controls and sets the radio buttons.
    // ShowStep and OnDirections work on those controls, so they have to follow it.
    CDialog::OnInitDialog();
    for (CNumberEdit* edit : {&m_firstDistance, &m_firstAngle, &m_secondDistance, &m_secondAngle}) edit->m_pDoc = m_pDoc;
    ShowStep(m_firstDistribution, m_firstDistance, m_firstAngle, m_firstDistanceLabel, m_firstAngleLabel, 0, 0);
    ShowStep(m_secondDistribution, m_secondDistance, m_secondAngle, m_secondDistanceLabel, m_secondAngleLabel, 0, 0);
    OnDirections();
    return TRUE;
}

void CLinearDupDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LD_ANGLE_2, m_secondAngle);
    DDX_Control(pDX, IDC_LD_DISTANCE_2, m_secondDistance);
    DDX_Control(pDX, IDC_LD_ANGLE, m_firstAngle);
    DDX_Control(pDX, IDC_LD_DISTANCE, m_firstDistance);
    DDX_Control(pDX, IDC_LD_LABEL_2, m_firstAngleLabel);
    DDX_Control(pDX, IDC_LD_LABEL_1, m_firstDistanceLabel);
    DDX_Control(pDX, IDC_LD_LABEL_3, m_secondDistanceLabel);
    DDX_Control(pDX, IDC_LD_LABEL_4, m_secondAngleLabel);
    // When saving, this refreshes m_directions before the tests below decide whether the second
    // direction is read.
    DDX_Radio(pDX, IDC_LD_ONE_DIRECTION, m_directions);
    // DDX_Radio stores the button's position in its group, counted from 0, so the order of the
    // buttons must match kByDistance = 0 and kByOffset = 1.
    DDX_Radio(pDX, IDC_LD_BY_DISTANCE_2, m_secondDistribution);
    DDX_Radio(pDX, IDC_LD_BY_DISTANCE, m_firstDistribution);
    // Typed text counts even when the focus never left its field; the second direction's fields
    // are greyed, and not used, with one direction.
    DDX_NumberEdit(pDX, IDC_LD_DISTANCE, m_firstDistance);
    DDX_NumberEdit(pDX, IDC_LD_ANGLE, m_firstAngle);
    if (!pDX->m_bSaveAndValidate || m_directions == 1) {
        DDX_NumberEdit(pDX, IDC_LD_DISTANCE_2, m_secondDistance);
        DDX_NumberEdit(pDX, IDC_LD_ANGLE_2, m_secondAngle);
    }
    DDX_Control(pDX, IDC_LD_COUNT_2, m_secondCountField);
    DDX_NumberEdit(pDX, IDC_LD_COUNT, m_firstCountField, m_firstCount);
    DDV_MinMaxInt(pDX, m_firstCount, 1, kMostCopies);
    // The second count is greyed, and not used, with one direction: it cannot be refused then.
    if (!pDX->m_bSaveAndValidate || m_directions == 1) {
        DDX_NumberEdit(pDX, IDC_LD_COUNT_2, m_secondCountField, m_secondCount);
        DDV_MinMaxInt(pDX, m_secondCount, 1, kMostCopies);
    }
    // Both counts have passed their own range check by now. 99 by 101 makes 9999 and is accepted;
    // 100 by 100 makes 10000 and is refused.
    if (pDX->m_bSaveAndValidate && m_directions == 1 && int64_t{m_firstCount} * m_secondCount > kMostCopies) {
        // Every copy is made at once: 9999 by 9999 would exhaust memory.
        pDX->PrepareEditCtrl(IDC_LD_COUNT);
        // The value passed is one above the maximum, so this check must fail: it shows the range
        // message and throws, which keeps the dialog open. PrepareEditCtrl has named the first
        // count as the field that gets the focus.
        DDV_MinMaxInt(pDX, kMostCopies + 1, 1, kMostCopies);
    }
}

void CLinearDupDlg::OnDirections() {
    m_directions = IsDlgButtonChecked(IDC_LD_TWO_DIRECTIONS) == BST_CHECKED ? 1 : 0;
    // The controls are found by a run of ids from the second count to the second angle, and ids
    // without a control are skipped. Renumbering these resources changes what is greyed.
    for (int id = IDC_LD_COUNT_2; id <= IDC_LD_ANGLE_2; ++id) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(m_directions == 1);
    }
}

void CLinearDupDlg::SwitchDistribution(int& current, int wanted, CNumberEdit& first, CNumberEdit& second,
                                       CStatic& firstLabel, CStatic& secondLabel) {
    // The click has moved the radio button but not the member, so current still tells how the
    // fields are to be read. Without this return, a click on the chosen button would convert again
    // and take, say, a dX for a distance.
    if (current == wanted) return;
    first.OnKillFocus();
    second.OnKillFocus();
    int a = 0, b = 0;
    first.GetFixedValue(a);
    second.GetFixedValue(b);
    int32_t firstValue = 0, secondValue = 0;
    if (wanted == kByOffset) {
        // y grows downwards: FixedSin is the sine of the negated angle, so a step up is negative.
        const double distance = a / 65536.0;
        // The values are 16.16: a distance of 2.0 is stored as 131072. At 90 degrees the cosine is
        // 0 and FixedSin gives -1, so dX becomes 0 and dY -131072, a step of 2.0 upwards.
        firstValue = RoundHalfAway(distance * FixedCos(b) * 65536.0);
        secondValue = RoundHalfAway(distance * FixedSin(b) * 65536.0);
    } else {
        const LongPoint offset{a, b};
        firstValue = VectorLength(offset);
        secondValue = VectorAngle(offset);
    }
    ShowStep(wanted, first, second, firstLabel, secondLabel, firstValue, secondValue);
    current = wanted;
}

void CLinearDupDlg::OnFirstByDistance() {
    SwitchDistribution(m_firstDistribution, kByDistance, m_firstDistance, m_firstAngle, m_firstDistanceLabel,
                       m_firstAngleLabel);
}

void CLinearDupDlg::OnFirstByOffset() {
    SwitchDistribution(m_firstDistribution, kByOffset, m_firstDistance, m_firstAngle, m_firstDistanceLabel,
                       m_firstAngleLabel);
}

void CLinearDupDlg::OnSecondByDistance() {
    SwitchDistribution(m_secondDistribution, kByDistance, m_secondDistance, m_secondAngle, m_secondDistanceLabel,
                       m_secondAngleLabel);
}

void CLinearDupDlg::OnSecondByOffset() {
    SwitchDistribution(m_secondDistribution, kByOffset, m_secondDistance, m_secondAngle, m_secondDistanceLabel,
                       m_secondAngleLabel);
}
