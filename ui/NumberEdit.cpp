#include "ui/NumberEdit.h"

#include "document/KestraneDoc.h"
#include "document/Prompts.h"
#include "shapes/FixedGeometry.h"
#include "shapes/TextMarks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The bytes of the degree sign in the program's code page (one, or a lead and a trail byte).
CString DegreeSign() {
    return MarkText(TextMark::kDegree);
}

}  // namespace

bool ReadNumber(const CString& text, double& out) {
    const char* p = text.GetString();
    while (*p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    if (end == p || !std::isfinite(value)) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return false;
    out = value;
    return true;
}

BEGIN_MESSAGE_MAP(CNumberEdit, CEdit)
    ON_WM_CHAR()
    ON_MESSAGE(WM_IME_CHAR, &CNumberEdit::OnImeChar)
    ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, &CNumberEdit::OnKillFocusReflect)
    ON_CONTROL_REFLECT_EX(EN_SETFOCUS, &CNumberEdit::OnSetFocusReflect)
END_MESSAGE_MAP()

CString CNumberEdit::ValueText() const {
    if (m_refused) return m_shownText;
    CString text;
    GetWindowText(text);
    return text;
}

void CNumberEdit::GetInt(int& out) const {
    out = static_cast<int>(std::strtol(ValueText().GetString(), nullptr, 10));
}

void CNumberEdit::GetDouble(double& out) const {
    out = std::strtod(ValueText().GetString(), nullptr);
}

double CNumberEdit::Bounded(double value) const {
    if (!m_boundsOn) return value;
    if (value < m_minimum) return m_minimum;
    if (value > m_maximum) return m_maximum;
    return value;
}

void CNumberEdit::SetInt(int value) {
    m_kind = kNumber;
    m_refused = false;
    m_precision = 0;
    ShowDouble(Bounded(static_cast<double>(value)));
}

void CNumberEdit::SetDouble(double value) {
    m_kind = kNumber;
    m_refused = false;
    ShowDouble(Bounded(value));
}

void CNumberEdit::SetBounds(double minimum, double maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_boundsOn = true;
}

void CNumberEdit::SetFixedBounds(int minimum, int maximum) {
    m_fixedMinimum = minimum;
    m_fixedMaximum = maximum;
    m_boundsOn = true;
    m_fixedBoundsOn = true;
}

void CNumberEdit::SetFixedValue(Kind kind, int32_t value) {
    m_kind = kind;
    m_fixedValue = value;
    m_refused = false;
    ShowFixedValue();
}

void CNumberEdit::ShowDouble(double value) {
    CString text;
    text.Format("%.*f", m_precision, value);
    int start = 0;
    int end = 0;
    GetSel(start, end);
    SetWindowText(text.GetString());
    m_shownText = text;
    SetSel(start, end);
}

void CNumberEdit::ShowFixedValue() {
    CString text;
    if (m_pDoc != nullptr && m_kind == kAngle) {
        // A whole turn (a circular duplication's default) reads as 360, not as 0.
        const bool wholeTurn = m_fixedValue == kFullTurn || m_fixedValue == -kFullTurn;
        m_pDoc->GetDimensionSettings().m_dimUnit.FormatDMS(text, wholeTurn ? 0 : m_fixedValue);
        if (wholeTurn) text = (m_fixedValue < 0 ? "-360" : "360") + text.Mid(1);
    } else if (m_pDoc != nullptr && m_kind == kLength) {
        ScaleRatio ratio;
        m_pDoc->GetActiveLayerScale(ratio);
        m_pDoc->FormatDimLength(text, m_fixedValue, ratio, 0);
    }
    SetWindowText(text.GetString());
    m_shownText = text;
}

void CNumberEdit::SetWholeNumbers(bool negatives) {
    m_whole = true;
    m_negatives = negatives;
    // The edit itself then refuses what is no digit too, as the system's numeric edit does.
    if (m_hWnd != nullptr) ModifyStyle(negatives ? ES_NUMBER : 0, negatives ? 0 : ES_NUMBER);
}

bool CNumberEdit::AcceptsChar(UINT nChar, bool wholeNumbers, bool negatives) {
    // Control characters (Backspace, the clipboard's Ctrl keys) still edit a field of whole numbers.
    if (wholeNumbers && nChar >= ' ' && !(nChar >= '0' && nChar <= '9') && !(negatives && nChar == '-')) return false;
    return AcceptsChar(nChar);
}

bool CNumberEdit::AcceptsChar(UINT nChar) {
    const CString degree = DegreeSign();
    const auto byte = [&](int i) { return static_cast<UINT>(static_cast<unsigned char>(degree[i])); };
    if (degree.GetLength() == 1 && nChar == byte(0)) return true;
    if (degree.GetLength() == 2 && nChar == (byte(0) << 8 | byte(1))) return true;
    if (nChar >= 128) return false;
    const bool letter = (nChar >= 'A' && nChar <= 'Z') || (nChar >= 'a' && nChar <= 'z');
    return !letter;
}

bool CNumberEdit::TakesChar(UINT nChar) {
    if (TakesWholeNumbers()) return AcceptsChar(nChar, true, TakesNegatives());
    // A double-byte degree sign comes as its lead byte, then its trail byte.
    const CString degree = DegreeSign();
    const UINT lead = degree.GetLength() == 2 ? static_cast<unsigned char>(degree[0]) : 0;
    const UINT trail = degree.GetLength() == 2 ? static_cast<unsigned char>(degree[1]) : 0;
    const bool afterLead = m_afterDegreeLead;
    m_afterDegreeLead = false;
    if (afterLead) return nChar == trail;
    if (lead != 0 && nChar == lead) {
        m_afterDegreeLead = true;
        return true;
    }
    return AcceptsChar(nChar);
}

void CNumberEdit::OnChar(UINT nChar, UINT, UINT) {
    if (TakesChar(nChar)) {
        Default();
    } else {
        // As the system's numeric edit answers a refused key: the user hears it was not taken.
        CPrompts::Current().Beep(MB_OK);
    }
}

// A double-byte character (lead byte in the high byte) is no part of a number, the degree sign
// excepted.
LRESULT CNumberEdit::OnImeChar(WPARAM wParam, LPARAM) {
    if (AcceptsChar(static_cast<UINT>(wParam), TakesWholeNumbers(), TakesNegatives())) return Default();
    CPrompts::Current().Beep(MB_OK);
    return 0;
}

void CNumberEdit::OnKillFocus() {
    // The text as last shown is already the value: read back, a rounded text would change it
    // though nothing was typed.
    CString current;
    GetWindowText(current);
    if (m_kind != kNone && current == m_shownText) return;
    switch (m_kind) {
    case kNumber: {
        CString text;
        GetWindowText(text);
        double value = 0.0;
        const bool read = ReadNumber(text, value);
        // Text that is no number stays in view, for the user to correct; the value stays.
        m_refused = !read;
        if (read) ShowDouble(Bounded(value));
        break;
    }
    case kAngle:
    case kLength: {
        if (m_pDoc == nullptr) break;
        CString text;
        GetWindowText(text);
        bool read = false;
        if (m_kind == kAngle) {
            int32_t angle = m_fixedValue;
            read = m_pDoc->GetDimensionSettings().m_dimUnit.ParseAngle(text.GetString(), angle);
            if (read) {
                // The parse folds whole turns to 0; 360 typed stays a whole turn.
                const double typed = std::strtod(text.GetString(), nullptr);
                if (angle == 0 && (typed == 360.0 || typed == -360.0)) angle = typed > 0 ? kFullTurn : -kFullTurn;
                m_fixedValue = angle;
            }
        } else {
            double units = 0.0;
            read = m_pDoc->GetDimensionSettings().m_dimUnit.ParseLength(text.GetString(), units);
            if (read) {
                ScaleRatio ratio;
                m_pDoc->GetActiveLayerScale(ratio);
                int32_t length = 0;
                m_pDoc->GetDimensionSettings().m_dimUnit.UnitsToLength(&length, ratio, units);
                // A length typed beyond the bounds shows the bound, without a word.
                if (m_fixedBoundsOn) length = std::clamp(length, m_fixedMinimum, m_fixedMaximum);
                m_fixedValue = length;
            }
        }
        // Text that does not parse stays in view, for the user to correct; the value stays.
        m_refused = !read;
        if (read) ShowFixedValue();
        break;
    }
    default:
        break;
    }
}

BOOL CNumberEdit::OnKillFocusReflect() {
    OnKillFocus();
    return FALSE;  // a palette's owner reads the field as it is left too
}

BOOL CNumberEdit::OnSetFocusReflect() {
    // Back in the field, the user corrects the refused text; it is read again as the field is left.
    m_refused = false;
    return FALSE;  // the dialog hears of the focus too
}

BOOL CNumberEdit::PreTranslateMessage(MSG* pMsg) {
    // The default button then sees the converted value, not the raw text.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) OnKillFocus();
    return CEdit::PreTranslateMessage(pMsg);
}

void DDV_ReadableNumber(CDataExchange* pDX, int nIDC, CNumberEdit& edit) {
    if (!pDX->m_bSaveAndValidate) return;
    pDX->PrepareEditCtrl(nIDC);
    if (!edit.HasRefusedText()) return;
    // The field keeps the refused text behind the message and after it, selected by the failure.
    CPrompts::Current().ShowMessage(AFX_IDP_PARSE_REAL, MB_ICONEXCLAMATION, nullptr);
    pDX->Fail();
}

bool NumberFieldsReadable(CWnd& dlg, std::initializer_list<std::pair<int, CNumberEdit*>> fields) {
    CDataExchange dx(&dlg, TRUE);
    try {
        for (const auto& [id, field] : fields) {
            if (field->IsWindowEnabled()) DDX_NumberEdit(&dx, id, *field);
        }
    } catch (CUserException* e) {
        e->Delete();
        return false;
    }
    return true;
}

void DDX_NumberEdit(CDataExchange* pDX, int nIDC, CNumberEdit& edit) {
    DDX_Control(pDX, nIDC, edit);
    if (!pDX->m_bSaveAndValidate) return;
    // A field left by a key (Enter, Alt and a letter) may not have been read yet.
    edit.OnKillFocus();
    DDV_ReadableNumber(pDX, nIDC, edit);
}
