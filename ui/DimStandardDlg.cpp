/*
 * Shows a dimension standard in ten number fields and reads it back, working on a copy until OK.
 * Field i is the control with id IDC_DS_WITNESS_EXTENSION + i, so the ten ids must stay
 * consecutive. Two parallel tables pair the eight lengths with their fields, and the two
 * percentages are handled apart. OnOK checks, reads and only then writes through the caller's
 * pointer, which must stay valid while the dialog runs.
 */
#include "ui/DimStandardDlg.h"

#include <algorithm>

namespace {

constexpr int kInchDecimals = 4;
// These two indexes must be 5 and 6, the ones kLengthFields leaves out.
constexpr int kToleranceTextField = IDC_DS_TOLERANCE_TEXT_SCALE - IDC_DS_WITNESS_EXTENSION;
constexpr int kToleranceSpaceField = IDC_DS_TOLERANCE_SPACE_SCALE - IDC_DS_WITNESS_EXTENSION;

// The standard's lengths in field order, the two percentages left out.
std::array<double*, 8> LengthsOf(DimStandard& s) {
    // The pointers lead into s itself, so writing through them changes the standard. The order is
    // tied to kLengthFields: entry 5, centerMarkLength, goes to field 7.
    return {&s.witnessExtension, &s.witnessGap,       &s.textGap,      &s.leaderLength, &s.outsideLineLength,
            &s.centerMarkLength, &s.centerMarkGap, &s.centerMarkExtension};
}

// The field of each length, in the order of LengthsOf.
constexpr int kLengthFields[8] = {0, 1, 2, 3, 4, 7, 8, 9};

}  // namespace

CDimStandardDlgBase::CDimStandardDlgBase(UINT nIDTemplate, DimStandard* pStandard, int metricDecimals, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_pStandard(pStandard), m_metricDecimals(metricDecimals) {
    m_working.Copy(*pStandard);
}

BOOL CDimStandardDlgBase::OnInitDialog() {
    CDialog::OnInitDialog();
    // The unit kind picks texts, decimals and bounds once, here; OnRevert keeps the same kind, so
    // they stay right.
    const bool inch = m_working.unitKind == 0;
    for (int i = 0; i < kFieldCount; ++i) {
        CNumberEdit& field = m_fields[static_cast<size_t>(i)];
        field.SubclassDlgItem(IDC_DS_WITNESS_EXTENSION + i, this);
        if (i == kToleranceTextField || i == kToleranceSpaceField) {
            field.SetPrecision(0);
            field.SetBounds(kMinPercent, kMaxPercent);
            field.SetWholeNumbers(kMinPercent < 0);
        } else {
            field.SetPrecision(inch ? kInchDecimals : m_metricDecimals);
            field.SetBounds(0.0, inch ? kInchBound : kMetricBound);
        }
    }
    CString text;
    text.LoadString(inch ? IDS_DIM_STANDARD_INCH : IDS_DIM_STANDARD_METRIC);
    SetDlgItemText(IDC_DS_STANDARD_NAME, text.GetString());
    text.LoadString(inch ? IDS_DIM_UNITS_INCH : IDS_DIM_UNITS_METRIC);
    SetDlgItemText(IDC_DS_UNITS_NAME, text.GetString());
    ShowFields();
    return TRUE;
}

void CDimStandardDlgBase::ShowFields() {
    const auto lengths = LengthsOf(m_working);
    for (size_t i = 0; i < lengths.size(); ++i) m_fields[static_cast<size_t>(kLengthFields[i])].SetDouble(*lengths[i]);
    m_fields[kToleranceTextField].SetInt(m_working.toleranceTextScale);
    m_fields[kToleranceSpaceField].SetInt(m_working.toleranceSpaceScale);
}

// Overwrites the working copy with what the fields hold, clamped: 5 inches becomes 4, and 10
// percent becomes 25.
void CDimStandardDlgBase::ReadFields() {
    const double bound = m_working.unitKind == 0 ? kInchBound : kMetricBound;
    const auto lengths = LengthsOf(m_working);
    for (size_t i = 0; i < lengths.size(); ++i) {
        double value = 0.0;
        m_fields[static_cast<size_t>(kLengthFields[i])].GetDouble(value);
        *lengths[i] = std::clamp(value, 0.0, bound);
    }
    for (const auto& [field, target] : {std::pair{kToleranceTextField, &m_working.toleranceTextScale},
                                        std::pair{kToleranceSpaceField, &m_working.toleranceSpaceScale}}) {
        int value = 0;
        m_fields[static_cast<size_t>(field)].GetInt(value);
        *target = std::clamp(value, kMinPercent, kMaxPercent);
    }
}

bool CDimStandardDlgBase::FieldsReadable() {
    for (int i = 0; i < kFieldCount; ++i) {
        // Asked field by field, so that the first unreadable one ends the check.
        if (!NumberFieldsReadable(*this, {{IDC_DS_WITNESS_EXTENSION + i, &m_fields[static_cast<size_t>(i)]}})) return false;
    }
    return true;
}

void CDimStandardDlgBase::OnOK() {
    // Returning without EndDialog keeps the dialog open for the user to correct the field.
    if (!FieldsReadable()) return;
    ReadFields();
    m_pStandard->Copy(m_working);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDimStandardDlg, CDimStandardDlgBase)
ON_BN_CLICKED(IDC_DIM_REVERT, &CDimStandardDlg::OnRevert)
END_MESSAGE_MAP()

void CDimStandardDlg::OnRevert() {
    if (IsDlgButtonChecked(IDC_DIM_REVERT) == BST_CHECKED) {
        // The fields are read first, so that numbers typed but not yet in the working copy are
        // saved too. Clearing the box brings them back and drops whatever was typed over the
        // defaults meanwhile.
        ReadFields();
        m_saved.Copy(m_working);
        m_working.Init(m_working.unitKind);
    } else {
        m_working.Copy(m_saved);
    }
    ShowFields();
}
