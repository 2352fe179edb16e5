/*
 * Runs the units and scale dialog on copies of the document's settings, which OnOK hands back in
 * one call. Opening the dialog, choosing a unit, switching the system and applying a typed ratio
 * all pass through FillUnits, which refills both lists and brings m_unitsCode, m_scaleIndex and
 * m_ratio into step. The ratio edits are input as well as display: FillUnits reads them and
 * ShowRatio writes them back. m_scaleIndex counts from 1 while list rows count from 0, and -1
 * stands for the custom ratio held in m_ratio.
 */
#include "ui/ScaleUnitsDlg.h"

#include "document/KestraneDoc.h"
#include "document/ScaleTables.h"
#include "platform/mfc/LoadText.h"
#include "ui/DimStandardDlg.h"

namespace {

// These counts must match runs of consecutive string ids, because FillList loads firstId + i for
// every row.
constexpr int kEnglishScaleNames = 25;
constexpr int kMetricScaleNames = 22;
constexpr int kEnglishUnitNames = 5;
constexpr int kMetricUnitNames = 4;
constexpr int kPlacesNames = 5;
constexpr int kAngularPlacesNames = 4;
// A unit code with this bit has no decimal places to choose, so FillUnits hides the places list
// for it.
constexpr int32_t kFractionalBit = 0x400;
constexpr int32_t kDefaultUserUnits = 16;

void FillList(CComboBox& list, UINT firstId, int count) {
    list.ResetContent();
    for (int i = 0; i < count; ++i) list.AddString(LoadText(firstId + static_cast<UINT>(i)).GetString());
}

}  // namespace

// The user units button is mapped as a range of one id so that OnAngularMode receives the id, as
// it does for the three degree buttons.
BEGIN_MESSAGE_MAP(CScaleUnitsDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_SU_UNITS, &CScaleUnitsDlg::OnUnitsChanged)
    ON_BN_CLICKED(IDC_SU_ENGLISH, &CScaleUnitsDlg::OnEnglish)
    ON_BN_CLICKED(IDC_SU_METRIC, &CScaleUnitsDlg::OnMetric)
    ON_CBN_SELCHANGE(IDC_SU_SCALE, &CScaleUnitsDlg::OnScaleChanged)
    ON_BN_CLICKED(IDC_SU_APPLY, &CScaleUnitsDlg::OnApply)
    ON_BN_CLICKED(IDC_SU_DIM_STANDARD, &CScaleUnitsDlg::OnDimStandard)
    ON_COMMAND_RANGE(IDC_SU_DECIMAL_DEGREES, IDC_SU_DEGREES_SECONDS, &CScaleUnitsDlg::OnAngularMode)
    ON_COMMAND_RANGE(IDC_SU_USER_UNITS, IDC_SU_USER_UNITS, &CScaleUnitsDlg::OnAngularMode)
END_MESSAGE_MAP()

CScaleUnitsDlg::CScaleUnitsDlg(CKestraneDoc& doc, CWnd* pParent) : CDialog(IDD, pParent), m_doc(doc) {
    m_unitsCode = doc.GetUnitsSettings().m_unitsCode;
    m_hideMetric = doc.GetUnitsSettings().m_hideMetricUnits;
    m_places = doc.GetUnitsSettings().m_linearPlaces;
    m_angularPlaces = doc.GetUnitsSettings().m_angularPlaces;
    m_angularMode = doc.GetUnitsSettings().GetAngleSnapValue();
    m_scaleIndex = doc.GetUnitsSettings().m_scaleIndex;
    doc.GetUnitsSettings().GetScaleRatioFor(IsEnglishUnits(m_unitsCode), m_scaleIndex, m_ratio);
    m_customFirst = m_ratio.first;
    m_customSecond = m_ratio.second;
    m_standard = doc.GetDimensionSettings().m_dimStandard;
}

void CScaleUnitsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SU_RATIO_FIRST, m_ratioFirst);
    DDX_Control(pDX, IDC_SU_RATIO_SECOND, m_ratioSecond);
    DDX_Control(pDX, IDC_SU_SCALE_LABEL, m_scaleLabel);
    DDX_Control(pDX, IDC_SU_PLACES, m_placesList);
    DDX_Control(pDX, IDC_SU_SCALE, m_scaleList);
    DDX_Control(pDX, IDC_SU_UNITS, m_unitsList);
    // Each range check directly follows the exchange of its own field, because a failed check puts
    // the focus on the control exchanged last.
    DDX_NumberEdit(pDX, IDC_SU_RATIO_FIRST, m_ratioFirst, m_customFirst);
    DDV_MinMaxInt(pDX, m_customFirst, 1, 65535);
    DDX_NumberEdit(pDX, IDC_SU_RATIO_SECOND, m_ratioSecond, m_customSecond);
    DDV_MinMaxInt(pDX, m_customSecond, 1, 65535);
    DDX_CBIndex(pDX, IDC_SU_ANGULAR_PLACES, m_angularPlaces);
    DDX_CBIndex(pDX, IDC_SU_PLACES, m_places);
    DDX_Check(pDX, IDC_SU_HIDE_METRIC, m_hideMetric);
    DDX_NumberEdit(pDX, IDC_SU_USER_UNITS_COUNT, m_userUnitsField, m_userUnits);
    // The count matters only in user units mode; checking it in the degree modes would let a
    // hidden field block OK.
    if (m_angularMode < 0) DDV_MinMaxInt(pDX, m_userUnits, 1, 30000);
}

BOOL CScaleUnitsDlg::OnInitDialog() {
    // The places lists are filled before the base call, whose data exchange selects their rows; an
    // empty list could not take the selection. FillUnits has to wait until after it, when
    // m_unitsList and m_scaleList are attached and the ratio edits hold the opening ratio.
    FillList(*static_cast<CComboBox*>(GetDlgItem(IDC_SU_PLACES)), IDS_PLACES_FIRST, kPlacesNames);
    FillList(*static_cast<CComboBox*>(GetDlgItem(IDC_SU_ANGULAR_PLACES)), IDS_PLACES_FIRST, kAngularPlacesNames);
    CDialog::OnInitDialog();
    FillUnits(m_unitsCode);
    CheckRadioButton(IDC_SU_ENGLISH, IDC_SU_METRIC, IsEnglishUnits(m_unitsCode) ? IDC_SU_ENGLISH : IDC_SU_METRIC);
    ShowAngularControls();
    // Modes 0 to 2 are offsets from the decimal degrees id, so the three degree ids must be
    // consecutive.
    const int checked = m_angularMode < 0 ? IDC_SU_USER_UNITS : IDC_SU_DECIMAL_DEGREES + m_angularMode;
    for (int id : {IDC_SU_DECIMAL_DEGREES, IDC_SU_DEGREES_MINUTES, IDC_SU_DEGREES_SECONDS, IDC_SU_USER_UNITS}) {
        CheckDlgButton(id, id == checked ? BST_CHECKED : BST_UNCHECKED);
    }
    ShowRatio();
    return TRUE;
}

int CScaleUnitsDlg::NamedScaleCount() const {
    return IsEnglishUnits(m_unitsCode) ? kEnglishScaleNames : kMetricScaleNames;
}

void CScaleUnitsDlg::FillUnits(int32_t unitsCode) {
    BOOL ok = FALSE;
    int first = static_cast<int>(GetDlgItemInt(IDC_SU_RATIO_FIRST, &ok, TRUE));
    int second = static_cast<int>(GetDlgItemInt(IDC_SU_RATIO_SECOND, &ok, TRUE));
    // An empty or unreadable field comes back as 0, and using 1 instead keeps the divisor below
    // from being 0.
    if (first <= 0) first = 1;
    if (second <= 0) second = 1;
    // A typed 2 : 24 has the divisor 2 and becomes 1 : 12, which the lookup finds among the
    // English scales as index 8.
    const int divisor = Gcd(first, second);
    m_ratio = {first / divisor, second / divisor};
    int index = m_scaleIndex;
    // The lookup uses the old m_unitsCode, since the ratio in the edits still belongs to the old
    // unit system.
    const bool custom = !FindScaleIndex(index, m_unitsCode, m_ratio);
    if (!custom) m_scaleIndex = index;

    const bool english = IsEnglishUnits(unitsCode);
    GetDlgItem(IDC_SU_HIDE_METRIC)->ShowWindow(english ? SW_HIDE : SW_SHOW);
    if (english) {
        FillList(m_unitsList, IDS_UNITS_ENGLISH_FIRST, kEnglishUnitNames);
        FillList(m_scaleList, IDS_SCALE_ENGLISH_FIRST, kEnglishScaleNames);
    } else {
        FillList(m_unitsList, IDS_UNITS_METRIC_FIRST, kMetricUnitNames);
        FillList(m_scaleList, IDS_SCALE_METRIC_FIRST, kMetricScaleNames);
    }
    // The low byte of a code is its row in the units list: 0x4002 gives row 2 and 0x404 gives row
    // 4.
    m_unitsList.SetCurSel(unitsCode & 0xFF);

    if (custom) {
        CString line;
        line.Format("%d : %d %s", m_ratio.first, m_ratio.second, LoadText(IDS_CUSTOM_SCALE).GetString());
        // The custom line is added after the named ones, so its row equals NamedScaleCount, which
        // is how OnScaleChanged recognises it.
        m_scaleList.SetCurSel(m_scaleList.AddString(line.GetString()));
        m_scaleIndex = -1;
    } else {
        ConvertScaleIndex(m_scaleIndex, unitsCode, m_unitsCode);
        m_scaleList.SetCurSel(m_scaleIndex - 1);
    }

    const int places = (unitsCode & kFractionalBit) == 0 ? SW_SHOW : SW_HIDE;
    GetDlgItem(IDC_SU_PLACES_LABEL)->ShowWindow(places);
    m_placesList.ShowWindow(places);
    // The new code is stored only now because the lookup and the conversion above need the old
    // one, while ShowRatio must already see the new one to pick the right table.
    m_unitsCode = unitsCode;
    ShowRatio();
}

void CScaleUnitsDlg::ShowRatio() {
    ScaleRatio ratio = m_ratio;
    // A named scale takes its ratio from the table and leaves m_ratio alone, so choosing the
    // custom line again brings its old ratio back.
    if (m_scaleIndex != -1) ScaleTableRatio(IsEnglishUnits(m_unitsCode), m_scaleIndex, ratio);
    CString text;
    text.Format("%d", ratio.first);
    m_ratioFirst.SetWindowText(text.GetString());
    text.Format("%d", ratio.second);
    m_ratioSecond.SetWindowText(text.GetString());
}

void CScaleUnitsDlg::ShowAngularControls() {
    const int user = m_angularMode < 0 ? SW_SHOW : SW_HIDE;
    if (m_angularMode < 0) {
        CString text;
        text.Format("%d", -m_angularMode);
        SetDlgItemText(IDC_SU_USER_UNITS_COUNT, text.GetString());
    }
    GetDlgItem(IDC_SU_USER_UNITS_COUNT)->ShowWindow(user);
    GetDlgItem(IDC_SU_USER_UNITS_LABEL)->ShowWindow(user);
    const int places = m_angularMode == 1 || m_angularMode == 2 ? SW_HIDE : SW_SHOW;
    GetDlgItem(IDC_SU_ANGULAR_PLACES_LABEL)->ShowWindow(places);
    GetDlgItem(IDC_SU_ANGULAR_PLACES)->ShowWindow(places);
}

void CScaleUnitsDlg::OnUnitsChanged() {
    const int position = m_unitsList.GetCurSel();
    if (position < 0) return;
    int32_t code = position;
    // Metric codes equal the row. English rows 0 to 2 add 0x4000 and the later ones add the
    // fractional bit, so row 2 gives 0x4002 and row 3 gives 0x403.
    if (IsEnglishUnits(m_unitsCode)) code = position < 3 ? position + 0x4000 : position + kFractionalBit;
    FillUnits(code);
}

void CScaleUnitsDlg::OnEnglish() {
    // Clicking the button of the current system stops here, so the working dimension standard is
    // initialised only on a real switch.
    if (IsEnglishUnits(m_unitsCode)) return;
    m_standard.Init(0);
    FillUnits(0x404);
}

void CScaleUnitsDlg::OnMetric() {
    if (!IsEnglishUnits(m_unitsCode)) return;
    m_standard.Init(1);
    FillUnits(1);
}

void CScaleUnitsDlg::OnScaleChanged() {
    const int line = m_scaleList.GetCurSel();
    if (line < 0) return;
    m_scaleIndex = line >= NamedScaleCount() ? -1 : line + 1;
    ShowRatio();
}

void CScaleUnitsDlg::OnApply() {
    // The custom scale is taken as OK takes it: a field that holds no whole number from 1 to
    // 65535 says so and keeps its text, selected, for the user to correct.
    int first = 0;
    // The values go into locals, so a refused field leaves the dialog's members as they were. They
    // serve only for checking; FillUnits reads the edits again.
    int second = 0;
    CDataExchange dx(this, TRUE);
    try {
        DDX_NumberEdit(&dx, IDC_SU_RATIO_FIRST, m_ratioFirst, first);
        DDV_MinMaxInt(&dx, first, 1, 65535);
        DDX_NumberEdit(&dx, IDC_SU_RATIO_SECOND, m_ratioSecond, second);
        DDV_MinMaxInt(&dx, second, 1, 65535);
    } catch (CUserException* e) {
        // A failed exchange throws after telling the user. UpdateData is not there to catch it, so
        // it is caught and deleted here.
        e->Delete();
        return;
    }
    m_scaleIndex = -1;
    FillUnits(m_unitsCode);
}

void CScaleUnitsDlg::OnAngularMode(UINT nID) {
    if (nID == IDC_SU_USER_UNITS) {
        // A negative mode already holds a count, which a second click must not reset to the
        // default.
        if (m_angularMode >= 0) m_angularMode = -kDefaultUserUnits;
    } else {
        const int32_t mode = static_cast<int32_t>(nID) - IDC_SU_DECIMAL_DEGREES;
        if (mode != m_angularMode) m_angularMode = mode;
    }
    ShowAngularControls();
}

void CScaleUnitsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // The typed count reaches the mode only here: 400 units to a circle is stored as -400.
    if (m_angularMode < 0) m_angularMode = -m_userUnits;
    ScaleUnitsSettings settings;
    settings.unitsCode = m_unitsCode;
    settings.hideMetricUnits = m_hideMetric != 0 ? 1 : 0;
    settings.angleUnits = m_angularMode;
    settings.linearPlaces = m_places;
    settings.angularPlaces = m_angularPlaces;
    settings.scaleIndex = m_scaleIndex;
    // The settings point at members of the dialog, which stay alive for the whole call.
    settings.standard = &m_standard;
    settings.messageId = IDS_UNITS_CANNOT_EXPRESS;
    settings.customRatio = &m_ratio;
    if (m_doc.SetScaleAndUnits(settings)) {
        m_doc.FitDrawingToShapes(TRUE);
        EndDialog(IDOK);
    } else {
        EndDialog(IDCANCEL);
    }
}

void CScaleUnitsDlg::OnDimStandard() {
    CDimStandardDlg dlg(&m_standard, this);
    dlg.DoModal();
}
