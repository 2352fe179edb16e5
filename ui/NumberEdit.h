// CNumberEdit: the edit control through which the command dialogs take numbers. It drops letters
// as they are typed, with a beep, and, when the user leaves the field or presses Enter, reads its
// text as a value of its kind and shows that value again in canonical form: a plain number with a
// fixed count of decimals, held between bounds when they are on; an angle in degrees, minutes and
// seconds; or a 16.16 drawing length in the document's units at the active layer's scale.
// Text that cannot be read as a whole ("1.2.3") stays as it was typed, the value stays the
// previous one, and the field remembers the refusal until the user comes back to it, so that a
// dialog can refuse it on OK with the text in view.
//
// A field of whole numbers takes digits only, and a minus sign where negative values are allowed:
// any other key beeps, as a letter does, rather than vanishing without a word or being refused
// only on OK. A template's ES_NUMBER field is one; DDX_NumberEdit with an integer makes one.
//
// Owns nothing: the window is a dialog's edit control, subclassed by data exchange. The angle
// and length kinds read m_pDoc (not owned), which the dialog sets before it sets a value.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

class CDataExchange;
class CKestraneDoc;

class CNumberEdit : public CEdit {
public:
    enum Kind : int32_t { kNone = 0, kNumber = 1, kAngle = 3, kLength = 4 };

    CNumberEdit() = default;

    // The text read with the C library's conversions (0 when it does not start with a number); while
    // the field holds refused text, the value shown before it.
    void GetInt(int& out) const;
    void GetDouble(double& out) const;
    // The stored 16.16 angle or length, not the text.
    void GetFixedValue(int& out) const { out = m_fixedValue; }

    // Number kind at precision 0.
    void SetInt(int value);
    // Number kind at the current precision.
    void SetDouble(double value);
    void SetBounds(double minimum, double maximum);
    // Turns the bounds on (the number kind's stay as they were) and holds the length kind
    // between these 16.16 values from then on.
    void SetFixedBounds(int minimum, int maximum);
    // kind is kAngle or kLength.
    void SetFixedValue(Kind kind, int32_t value);
    void SetPrecision(int precision) { m_precision = precision; }

    // "%.*f" at the precision, keeping the selection.
    void ShowDouble(double value);
    // The stored angle or length formatted by the document's unit formatter; empty for the
    // number kind. The selection is not kept.
    void ShowFixedValue();

    Kind GetKind() const { return m_kind; }
    // Makes the field one of whole numbers, with a minus sign or without.
    void SetWholeNumbers(bool negatives);
    bool TakesWholeNumbers() const { return m_whole || (GetStyle() & ES_NUMBER) != 0; }
    bool TakesNegatives() const { return m_whole && m_negatives && (GetStyle() & ES_NUMBER) == 0; }

    // Whether the text last left in the field could not be read (the field still shows it, the
    // value is the previous one). Forgotten when the field gets the focus again or a value is set.
    bool HasRefusedText() const { return m_refused; }

    // Whether a typed character reaches the edit: letters and codes of 128 and more are dropped,
    // except the degree sign that the unit formatter writes into angles, in the program's code
    // page (a double-byte sign as the input method sends it, lead byte in the high byte). A field
    // of whole numbers takes digits and control characters only, and the minus sign when it takes
    // negative values.
    static bool AcceptsChar(UINT nChar);
    static bool AcceptsChar(UINT nChar, bool wholeNumbers, bool negatives = false);

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnImeChar(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKillFocus();
    afx_msg BOOL OnKillFocusReflect();
    afx_msg BOOL OnSetFocusReflect();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CKestraneDoc* m_pDoc = nullptr;

private:
    double Bounded(double value) const;
    // The text that holds the value: the field's, or the one shown before refused text.
    CString ValueText() const;
    // AcceptsChar for one WM_CHAR, where a double-byte degree sign comes as two.
    bool TakesChar(UINT nChar);

    Kind m_kind = kNone;
    int32_t m_fixedValue = 0;
    int32_t m_precision = 2;
    CString m_shownText;
    bool m_refused = false;
    bool m_boundsOn = false;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    bool m_fixedBoundsOn = false;
    int32_t m_fixedMinimum = 0;
    int32_t m_fixedMaximum = 0;
    bool m_afterDegreeLead = false;
    bool m_whole = false;
    bool m_negatives = false;

    DECLARE_MESSAGE_MAP()
};

// A plain number with optional blanks around it, read as a whole: "7.0.5", "5x0" and "" are none.
bool ReadNumber(const CString& text, double& out);

// When data is taken from the dialog: a field whose text could not be read says so ("Enter a
// number."), with that text in view, and fails the exchange on it (the field gets the focus with its
// text selected), so that the dialog stays open. Run after the field was left.
void DDV_ReadableNumber(CDataExchange* pDX, int nIDC, CNumberEdit& edit);

// Subclasses the field; when data is taken from the dialog, reads the field as leaving it does and
// refuses text it cannot read, as DDV_ReadableNumber. Every dialog's number fields go through it.
void DDX_NumberEdit(CDataExchange* pDX, int nIDC, CNumberEdit& edit);

// A field read by the framework's exchange of value (an integer is refused with "Enter an
// integer.", a real number with "Enter a number."), subclassed so that it refuses keys as every
// number field does. An integer's field takes whole numbers, negative ones only when asked.
template <class Value>
void DDX_NumberEdit(CDataExchange* pDX, int nIDC, CNumberEdit& edit, Value& value, bool negatives = false) {
    DDX_Control(pDX, nIDC, edit);
    if constexpr (std::is_integral_v<Value>) {
        if (!pDX->m_bSaveAndValidate) edit.SetWholeNumbers(negatives);
    }
    DDX_Text(pDX, nIDC, value);
}

// For a dialog that reads its fields outside data exchange: DDX_NumberEdit on each field that is
// enabled; false when one was refused (then said, and the field selected).
bool NumberFieldsReadable(CWnd& dlg, std::initializer_list<std::pair<int, CNumberEdit*>> fields);
