/*
 * Runs two dialogs over shared format controls: one edits the default formats of the three
 * dimension types, the other the format of one selected dimension together with its standard. The
 * base class fills the lists, moves a DimFormat into the controls and back, and enables controls
 * by type and tolerance mode; its handlers end in OnFieldChanged, where each dialog adds its own
 * rule. Opening goes in a fixed order: FillLists, ApplyTypeRules, ShowFormat, ApplyToleranceRules,
 * because each step relies on what the previous ones set up. Edits stay in working copies until
 * OK, so cancelling leaves the caller's objects alone.
 */
#include "ui/DimFormatDlg.h"

#include "annotation/DimUnit.h"
#include "document/KestraneDoc.h"
#include "ui/DimStandardDlg.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The numbers double as indexes: into the three working formats, the type list and the run of type
// names in the string table.
enum : int16_t { kLinearType = 0, kRadialType = 1, kAngularType = 2 };
constexpr int kAngularDecimals = 1;
constexpr int kLengthDecimals = 4;
// Position of this mode in the tolerance list; ApplyRoundOffRule tests for it.
constexpr int kToleranceLimits = 3;
// Added to the bits returned by DimFormat::Compare, so one mask reports changes to the format and
// to the standard.
constexpr uint16_t kStandardChangedBit = 0x8000;

// Returns -1 (CB_ERR) when nothing is selected or the control does not exist, so callers that
// store the result raise it to 0 first.
int ListChoice(const CWnd& dlg, int id) {
    return static_cast<int>(::SendDlgItemMessageA(dlg.m_hWnd, id, CB_GETCURSEL, 0, 0));
}

// Setting a selection from code sends no CBN_SELCHANGE. Handlers can therefore correct another
// list without re-entering themselves, but dependent controls have to be updated by the caller.
void SetListChoice(CWnd& dlg, int id, int choice) {
    ::SendDlgItemMessageA(dlg.m_hWnd, id, CB_SETCURSEL, static_cast<WPARAM>(choice), 0);
}

// Needs the strings under consecutive ids, in the order of the stored values, because the list
// position is what ends up in the format. A control the dialog's template lacks is skipped.
void FillList(CWnd& dlg, int id, UINT firstString, int count) {
    if (dlg.GetDlgItem(id) == nullptr) return;
    CString text;
    for (int i = 0; i < count; ++i) {
        text.LoadString(firstString + static_cast<UINT>(i));
        ::SendDlgItemMessageA(dlg.m_hWnd, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
}

void EnableItem(CWnd& dlg, int id, bool on) {
    if (CWnd* item = dlg.GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
}

uint8_t Checked(const CWnd& dlg, int id) { return dlg.IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0; }

// The tolerance field's number in stored units (scale of them per shown unit); a text that is not
// wholly a number, or that is still the one shown, keeps the previous value.
double ReadTolerance(const CNumberEdit& field, const CString& shown, double scale, double previous) {
    // The comparison with the shown text comes first, since the display is rounded: a stored
    // 0.12345 at scale 10 shows as 0.0123 and would come back as 0.123.
    CString text;
    field.GetWindowText(text);
    if (text == shown) return previous;
    const char* start = text.GetString();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // Empty text or text with no leading number ends here, as strtod then leaves end at the start.
    if (end == start) return previous;
    while (*end == ' ') ++end;
    // Trailing spaces are accepted, other leftovers are not. At scale 10, "0.2" gives 2.0, while
    // "1e" parses as 1 with "e" left over and keeps the previous value.
    return *end == '\0' ? value * scale : previous;
}

}  // namespace

// EN_CHANGE also arrives when the program itself sets a field's text, which is why the handlers
// here check m_filling.
BEGIN_MESSAGE_MAP(CDimFormatDlgBase, CDialog)
ON_CBN_SELCHANGE(IDC_DF_TEXT_DISPLAY, &CDimFormatDlgBase::OnTextDisplayChange)
ON_CBN_SELCHANGE(IDC_DF_LEADER, &CDimFormatDlgBase::OnLeaderChange)
ON_CBN_SELCHANGE(IDC_DF_TOLERANCE, &CDimFormatDlgBase::OnToleranceChange)
ON_CBN_SELCHANGE(IDC_DF_RADIUS_SYMBOL, &CDimFormatDlgBase::OnCheckChange)
ON_CBN_SELCHANGE(IDC_DF_ROUND_OFF, &CDimFormatDlgBase::OnCheckChange)
ON_BN_CLICKED(IDC_DF_TEXT_CENTERED, &CDimFormatDlgBase::OnCheckChange)
ON_BN_CLICKED(IDC_DF_TEXT_FRAMED, &CDimFormatDlgBase::OnCheckChange)
ON_BN_CLICKED(IDC_DF_WITNESS_LINES, &CDimFormatDlgBase::OnCheckChange)
ON_BN_CLICKED(IDC_DF_ARROWS_INSIDE, &CDimFormatDlgBase::OnCheckChange)
ON_BN_CLICKED(IDC_DF_USE_LABEL, &CDimFormatDlgBase::OnCheckChange)
ON_EN_CHANGE(IDC_DF_TOLERANCE_1, &CDimFormatDlgBase::OnToleranceEdit)
ON_EN_CHANGE(IDC_DF_TOLERANCE_2, &CDimFormatDlgBase::OnToleranceEdit)
END_MESSAGE_MAP()

void CDimFormatDlgBase::FillLists(const CKestraneDoc* pRoundOffDoc) {
    // The number edits must be attached to their controls before ApplyTypeRules sets their
    // precision or ShowFormat writes to them.
    m_tolerance1.SubclassDlgItem(IDC_DF_TOLERANCE_1, this);
    m_tolerance2.SubclassDlgItem(IDC_DF_TOLERANCE_2, this);
    // Just a drop-down type control is filled; the dialog for a selected dimension writes the
    // type's name into the same id as plain text.
    if (GetDlgItem(IDC_DF_TYPE) != nullptr && (GetDlgItem(IDC_DF_TYPE)->GetStyle() & CBS_DROPDOWNLIST) != 0) {
        FillList(*this, IDC_DF_TYPE, IDS_DIM_TYPE_FIRST, 3);
    }
    FillList(*this, IDC_DF_TEXT_DISPLAY, IDS_DIM_TEXT_DISPLAY_FIRST, 4);
    FillList(*this, IDC_DF_LEADER, IDS_DIM_LEADER_FIRST, 3);
    FillList(*this, IDC_DF_RADIUS_SYMBOL, IDS_DIM_SYMBOL_FIRST, 3);
    FillList(*this, IDC_DF_TOLERANCE, IDS_DIM_TOLERANCE_FIRST, 4);
    m_hasRoundOff = GetDlgItem(IDC_DF_ROUND_OFF) != nullptr;
    if (m_hasRoundOff) {
        // The "none" entry comes first, so position 0 means no rounding and the document's grid
        // steps start at 1: choosing the third step stores 3.
        FillList(*this, IDC_DF_ROUND_OFF, IDS_DIM_ROUND_OFF_NONE, 1);
        CStringArray names;
        if (pRoundOffDoc != nullptr && pRoundOffDoc->GetGridStepNames(names)) {
            for (INT_PTR i = 0; i < names.GetSize(); ++i) {
                SendDlgItemMessage(IDC_DF_ROUND_OFF, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].GetString()));
            }
        }
    }
}

// Divides by m_toleranceScale and uses the current precision, so ApplyTypeRules has to run first
// for the type being shown.
void CDimFormatDlgBase::ShowFormat(const DimFormat& format) {
    // Writing the edit fields raises change notices at once. Without this flag OnFieldChanged
    // would run in the middle, and the revert check would read half-filled controls back into the
    // working format.
    m_filling = true;
    CheckDlgButton(IDC_DF_TEXT_CENTERED, format.textCentered ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DF_TEXT_FRAMED, format.textFramed ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DF_WITNESS_LINES, format.witnessLines ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DF_ARROWS_INSIDE, format.arrowsInside ? BST_CHECKED : BST_UNCHECKED);
    SetListChoice(*this, IDC_DF_TEXT_DISPLAY, format.textDisplay);
    SetListChoice(*this, IDC_DF_LEADER, format.leader);
    SetListChoice(*this, IDC_DF_RADIUS_SYMBOL, format.radiusSymbol);
    SetListChoice(*this, IDC_DF_TOLERANCE, format.toleranceMode);
    m_tolerance1.SetDouble(format.tolerance1 / m_toleranceScale);
    m_tolerance2.SetDouble(format.tolerance2 / m_toleranceScale);
    // Keeps the text exactly as displayed, so that ReadTolerance can tell an untouched field from
    // an edited one.
    m_tolerance1.GetWindowText(m_shownTolerances[0]);
    m_tolerance2.GetWindowText(m_shownTolerances[1]);
    if (m_hasRoundOff) SetListChoice(*this, IDC_DF_ROUND_OFF, format.roundOff);
    if (GetDlgItem(IDC_DF_USE_LABEL) != nullptr) {
        CheckDlgButton(IDC_DF_USE_LABEL, format.useLabel ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(IDC_DF_LABEL, format.labelText.GetString());
    }
    m_filling = false;
}

// The format passed in must already hold the previous values, because an untouched or unreadable
// tolerance keeps what is there. The dimension type and the label text are not read here.
void CDimFormatDlgBase::ReadFormat(DimFormat& format) const {
    format.textCentered = Checked(*this, IDC_DF_TEXT_CENTERED);
    format.textFramed = Checked(*this, IDC_DF_TEXT_FRAMED);
    format.witnessLines = Checked(*this, IDC_DF_WITNESS_LINES);
    format.arrowsInside = Checked(*this, IDC_DF_ARROWS_INSIDE);
    // A list without a selection reports -1, which is stored as the first entry, 0.
    format.textDisplay = static_cast<int16_t>(std::max(0, ListChoice(*this, IDC_DF_TEXT_DISPLAY)));
    format.leader = static_cast<int16_t>(std::max(0, ListChoice(*this, IDC_DF_LEADER)));
    format.radiusSymbol = static_cast<int16_t>(std::max(0, ListChoice(*this, IDC_DF_RADIUS_SYMBOL)));
    format.toleranceMode = static_cast<int16_t>(std::max(0, ListChoice(*this, IDC_DF_TOLERANCE)));
    format.tolerance1 = ReadTolerance(m_tolerance1, m_shownTolerances[0], m_toleranceScale, format.tolerance1);
    format.tolerance2 = ReadTolerance(m_tolerance2, m_shownTolerances[1], m_toleranceScale, format.tolerance2);
    if (m_hasRoundOff) format.roundOff = static_cast<int16_t>(std::max(0, ListChoice(*this, IDC_DF_ROUND_OFF)));
    if (GetDlgItem(IDC_DF_USE_LABEL) != nullptr) format.useLabel = Checked(*this, IDC_DF_USE_LABEL);
}

// Sets the scale and the decimals as well as the enabled controls, so it goes before ShowFormat;
// the other way round, the tolerances would be shown with the previous type's scale.
void CDimFormatDlgBase::ApplyTypeRules(int16_t type, int16_t unitKind) {
    EnableItem(*this, IDC_DF_WITNESS_LINES, type != kRadialType);
    EnableItem(*this, IDC_DF_TEXT_DISPLAY, type != kAngularType);
    EnableItem(*this, IDC_DF_LEADER, type != kAngularType);
    EnableItem(*this, IDC_DF_RADIUS_SYMBOL, type == kRadialType);
    CString mark;
    mark.LoadString(type == kAngularType ? IDS_DIM_MARK_DEGREE : unitKind == 0 ? IDS_DIM_MARK_INCH : IDS_DIM_MARK_METRIC);
    const bool metricLength = type != kAngularType && unitKind != 0;
    // The metric mark is empty until ShowTolerancesIn finds a unit; until then the mark from the
    // string table stays. Inches and degrees are not affected by it.
    if (metricLength && !m_metricMark.IsEmpty()) mark = m_metricMark;
    m_toleranceScale = metricLength ? m_metricScale : 1.0;
    SetDlgItemText(IDC_DF_UNIT_1, mark.GetString());
    SetDlgItemText(IDC_DF_UNIT_2, mark.GetString());
    const int decimals = type == kAngularType ? kAngularDecimals : kLengthDecimals;
    m_tolerance1.SetPrecision(decimals);
    m_tolerance2.SetPrecision(decimals);
}

void CDimFormatDlgBase::ShowTolerancesIn(int32_t dimUnitKind) {
    const struct {
        int32_t kind;
        double scale;
        const char* mark;
    } kMetricUnits[] = {{CDimUnit::kMillimetres, 1.0, "mm"},
                        {CDimUnit::kCentimetres, 10.0, "cm"},
                        {CDimUnit::kDecimetres, 100.0, "dm"},
                        {CDimUnit::kMetres, 1000.0, "m"}};
    // Resetting first means a unit missing from the table falls back to unscaled values and the
    // default mark, not to those of an earlier call.
    m_metricScale = 1.0;
    m_metricMark.Empty();
    for (const auto& unit : kMetricUnits) {
        if (unit.kind != dimUnitKind) continue;
        m_metricScale = unit.scale;
        m_metricMark = unit.mark;
    }
}

// Reads the mode from the list, so the list must be set first. Mode 0 disables both fields, mode 1
// enables the first, modes 2 and 3 enable both.
void CDimFormatDlgBase::ApplyToleranceRules() {
    const int mode = ListChoice(*this, IDC_DF_TOLERANCE);
    EnableItem(*this, IDC_DF_TOLERANCE_1, mode > 0);
    EnableItem(*this, IDC_DF_TOLERANCE_2, mode > 1);
}

void CDimFormatDlgBase::OnTextDisplayChange() {
    if (m_filling) return;
    // A dimension has either a text display or a leader. The list the user just changed wins and
    // the other returns to 0; OnLeaderChange does the same in reverse.
    if (ListChoice(*this, IDC_DF_TEXT_DISPLAY) > 0 && ListChoice(*this, IDC_DF_LEADER) > 0) {
        SetListChoice(*this, IDC_DF_LEADER, 0);
    }
    OnFieldChanged();
}

void CDimFormatDlgBase::OnLeaderChange() {
    if (m_filling) return;
    if (ListChoice(*this, IDC_DF_LEADER) > 0 && ListChoice(*this, IDC_DF_TEXT_DISPLAY) > 0) {
        SetListChoice(*this, IDC_DF_TEXT_DISPLAY, 0);
    }
    OnFieldChanged();
}

void CDimFormatDlgBase::OnToleranceChange() {
    if (m_filling) return;
    ApplyToleranceRules();
    OnFieldChanged();
}

void CDimFormatDlgBase::OnCheckChange() {
    if (!m_filling) OnFieldChanged();
}

void CDimFormatDlgBase::OnToleranceEdit() {
    if (!m_filling) OnFieldChanged();
}

// -- Dialog 222: the formats of new dimensions ------------------------------------------------

BEGIN_MESSAGE_MAP(CDimFormatDlg, CDimFormatDlgBase)
ON_CBN_SELCHANGE(IDC_DF_TYPE, &CDimFormatDlg::OnTypeChange)
ON_BN_CLICKED(IDC_DIM_REVERT, &CDimFormatDlg::OnRevert)
END_MESSAGE_MAP()

CDimFormatDlg::CDimFormatDlg(int16_t unitKind, int format, DimFormat* formats, CWnd* pParent)
    : CDimFormatDlgBase(IDD, pParent), m_unitKind(unitKind), m_shown(std::clamp(format, 0, 2)), m_pFormats(formats) {
    // The caller's array must hold three formats. They are copied here and written back in OnOK
    // alone.
    for (int i = 0; i < 3; ++i) m_working[i].Copy(formats[i]);
}

BOOL CDimFormatDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // With no document, a round-off list would offer nothing but "none".
    FillLists(nullptr);
    SetListChoice(*this, IDC_DF_TYPE, m_shown);
    ShowShown();
    return TRUE;
}

void CDimFormatDlg::ShowShown() {
    ApplyTypeRules(static_cast<int16_t>(m_shown), m_unitKind);
    ShowFormat(m_working[m_shown]);
    ApplyToleranceRules();
    UpdateRevertState();
}

// Stores the controls in the working format before comparing it with a fresh default of the same
// type and unit, so pending edits count. Equal formats leave the box checked and disabled, as
// there is nothing to revert.
void CDimFormatDlg::UpdateRevertState() {
    ReadFormat(m_working[m_shown]);
    DimFormat standard;
    standard.InitForType(static_cast<int16_t>(m_shown), m_unitKind);
    const bool same = standard.Compare(m_working[m_shown]) == 0;
    CheckDlgButton(IDC_DIM_REVERT, same ? BST_CHECKED : BST_UNCHECKED);
    EnableItem(*this, IDC_DIM_REVERT, !same);
}

void CDimFormatDlg::OnFieldChanged() { UpdateRevertState(); }

void CDimFormatDlg::OnTypeChange() {
    // Has to happen before m_shown changes: the controls and the tolerance scale still belong to
    // the old type, and reading later would store its values in the new type's format.
    ReadFormat(m_working[m_shown]);
    const int chosen = ListChoice(*this, IDC_DF_TYPE);
    // A missing or out-of-range selection keeps the current type, so m_shown stays a valid index.
    if (chosen >= 0 && chosen <= 2) m_shown = chosen;
    ShowShown();
}

void CDimFormatDlg::OnRevert() {
    DimFormat& shown = m_working[m_shown];
    // Reads the controls first, so that the copy saved for unchecking holds the latest edits.
    ReadFormat(shown);
    if (IsDlgButtonChecked(IDC_DIM_REVERT) == BST_CHECKED) {
        m_saved.Copy(shown);
        // The type number is carried over the reset, so it stays what the caller passed in.
        const int16_t type = shown.dimType;
        shown.InitForType(static_cast<int16_t>(m_shown), m_unitKind);
        shown.dimType = type;
    } else {
        shown.Copy(m_saved);
    }
    // The box keeps the state the user gave it until the next change.
    ApplyTypeRules(static_cast<int16_t>(m_shown), m_unitKind);
    // UpdateRevertState is left out after this: it would find the format equal to the default and
    // disable the box, and the user could no longer uncheck it to get the saved edits back.
    ShowFormat(shown);
    ApplyToleranceRules();
}

bool CDimFormatDlgBase::TolerancesReadable() {
    return NumberFieldsReadable(*this, {{IDC_DF_TOLERANCE_1, &m_tolerance1}, {IDC_DF_TOLERANCE_2, &m_tolerance2}});
}

void CDimFormatDlg::OnOK() {
    // ReadFormat silently keeps the old value for a text that is not a number, so this check has
    // to come first for the user to learn of it.
    if (!TolerancesReadable()) return;
    ReadFormat(m_working[m_shown]);
    // Each of the three types is written back, not just the one on screen, since the user may have
    // edited several.
    for (int i = 0; i < 3; ++i) m_pFormats[i].Copy(m_working[i]);
    EndDialog(IDOK);
}

// -- Dialog 223: the format of a selected dimension -------------------------------------------

BEGIN_MESSAGE_MAP(CEditDimFormatDlg, CDimFormatDlgBase)
ON_BN_CLICKED(IDC_DF_STANDARDS, &CEditDimFormatDlg::OnStandards)
END_MESSAGE_MAP()

CEditDimFormatDlg::CEditDimFormatDlg(DimFormat* pFormat, DimStandard* pStandard, const CKestraneDoc* pDoc,
                                     CWnd* pParent)
    : CDimFormatDlgBase(IDD, pParent), m_pFormat(pFormat), m_pStandard(pStandard), m_pDoc(pDoc) {
    m_format.Copy(*pFormat);
    m_standard.Copy(*pStandard);
}

BOOL CEditDimFormatDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    FillLists(m_pDoc);
    // The clamped type picks the name and the control rules; the dimType in m_format itself is
    // left as it was.
    const int16_t type = std::clamp<int16_t>(m_format.dimType, kLinearType, kAngularType);
    CString name;
    name.LoadString(IDS_DIM_TYPE_FIRST + static_cast<UINT>(type));
    SetDlgItemText(IDC_DF_TYPE, name.GetString());
    ApplyTypeRules(type, m_standard.unitKind);
    ShowFormat(m_format);
    ApplyToleranceRules();
    // Follows ShowFormat because it reads the selected tolerance mode from the list.
    ApplyRoundOffRule();
    return TRUE;
}

// Rounding is offered only when the tolerance mode is not limits and the dimension is not angular.
void CEditDimFormatDlg::ApplyRoundOffRule() {
    EnableItem(*this, IDC_DF_ROUND_OFF,
               ListChoice(*this, IDC_DF_TOLERANCE) != kToleranceLimits && m_format.dimType != kAngularType);
}

void CEditDimFormatDlg::OnFieldChanged() { ApplyRoundOffRule(); }

void CEditDimFormatDlg::OnStandards() {
    // The standard dialog works on m_standard, this dialog's copy, so cancelling here also drops
    // what was changed there.
    CEditDimStandardDlg dlg(&m_standard, this);
    dlg.DoModal();
}

void CEditDimFormatDlg::OnOK() {
    if (!TolerancesReadable()) return;
    CString label;
    GetDlgItemText(IDC_DF_LABEL, label);
    // The TRUE puts the exchange in validating mode, the one in which DDV_MaxChars reports a label
    // that is too long and throws.
    CDataExchange dx(this, TRUE);
    try {
        DDV_MaxChars(&dx, label, kMaxLabel);
    } catch (CUserException* e) {
        // MFC exceptions caught by pointer have to be released with Delete. No control was
        // prepared in the exchange, so the focus is moved to the label here, and the return keeps
        // the dialog open.
        e->Delete();
        if (CWnd* field = GetDlgItem(IDC_DF_LABEL)) field->SetFocus();
        return;
    }
    DimFormat edited;
    // Starting from the working copy supplies the previous tolerances and the members the controls
    // do not cover.
    edited.Copy(m_format);
    ReadFormat(edited);
    edited.labelText = label;
    // Compared before the copy below; afterwards both would be equal and the mask would always be
    // 0.
    m_mask = m_pFormat->Compare(edited);
    m_pFormat->Copy(edited);
    // The standard follows the same order: test for a difference, then overwrite.
    if (m_pStandard->Differs(m_standard)) m_mask |= kStandardChangedBit;
    m_pStandard->Copy(m_standard);
    EndDialog(IDOK);
}
