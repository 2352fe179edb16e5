/*
 * Moves values between dialog controls and variables; m_bSaveAndValidate sets the direction, TRUE
 * reading the control and FALSE writing it. The DDX_ functions find their control through
 * PrepareCtrl or PrepareEditCtrl, which record its ID and whether it is an edit. Fail and
 * DDV_MaxChars act on that record, so a DDV_ call belongs right after the DDX_ call for the same
 * control. A failed parse or range check shows its message first and then calls Fail, which
 * throws, so the rest of the exchange does not run.
 */
#include <afxwin.h>

#include "CDataExchange.h"
#include "CWinApp.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    // Throws before the record is updated, so m_idLastControl still names the previous control.
    if (hWndCtrl == nullptr) AfxThrowNotSupportedException();  // a control the template lacks
    m_idLastControl = nIDC;
    // Clears the flag a previous edit may have left; PrepareEditCtrl sets it again for its own
    // control.
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which resets this flag to FALSE.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail() {
    // When loading there is no user entry to correct, so the focus stays where it is.
    if (!m_bSaveAndValidate) AfxThrowUserException();
    // Zero means no control has been prepared yet, so there is nothing to focus.
    if (m_idLastControl != 0) {
        HWND hWndLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
        if (hWndLastControl != nullptr) {
            // For an edit, the selection 0 to -1 covers the whole text, so the user's next typing
            // replaces the bad entry.
            if (m_bEditLastControl) {
                ::SetFocus(hWndLastControl);
                ::SendMessageA(hWndLastControl, EM_SETSEL, 0, -1);
            } else {
                ::SetFocus(hWndLastControl);
            }
        }
    }
    // Reached even when the control can't be found: Fail never returns to its caller.
    AfxThrowUserException();
}

namespace {
std::string GetText(HWND hWnd) {
    int n = ::GetWindowTextLengthA(hWnd);
    // One extra byte leaves room for the terminator that GetWindowTextA writes.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowTextA(hWnd, text.data(), n + 1);
    // The reported length can exceed the text really copied, so the string is cut at the first
    // null. For "42", a length of 2 gives a 3-byte buffer, cut back to 2 characters.
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

// Strips spaces and tabs from both ends. For " 12 ", b is 1 and e is 2, so two characters from
// index 1 are kept.
std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    // Text that is empty or all blanks gives an empty string, which the parsers below refuse.
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A whole signed number with optional blanks around it, in [minVal, maxVal].
bool ParseSigned(const std::string& text, long long minVal, long long maxVal, long long& out) {
    std::string t = Trimmed(text);
    if (t.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise look like a new one.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    // Refuses overflow, text with no digits, and trailing characters: "12a" stops at 'a', so *end
    // is not the terminator.
    if (errno != 0 || end == t.c_str() || *end != '\0') return false;
    if (v < minVal || v > maxVal) return false;
    // Written only on success; a refused entry leaves out as it was.
    out = v;
    return true;
}

bool ParseUnsigned(const std::string& text, unsigned long long maxVal, unsigned long long& out) {
    std::string t = Trimmed(text);
    // strtoull accepts a minus sign and wraps the result, so "-1" would turn into a huge positive
    // number; it is refused here.
    if (t.empty() || t[0] == '-') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(t.c_str(), &end, 10);
    if (errno != 0 || end == t.c_str() || *end != '\0' || v > maxVal) return false;
    out = v;
    return true;
}

bool ParseReal(const std::string& text, double& out) {
    std::string t = Trimmed(text);
    if (t.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // strtod also accepts "inf" and "nan" and returns infinity on overflow; isfinite refuses all
    // of these.
    if (end == t.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Shows the message before Fail, so the focus moves to the control after the box has closed.
[[noreturn]] void FailWith(CDataExchange* pDX, UINT nIDPrompt) {
    AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

template <class T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, long long minVal, long long maxVal, UINT nIDPrompt) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        // FailWith does not return, so value keeps its old content when the text is refused.
        if (!ParseSigned(GetText(hWndCtrl), minVal, maxVal, v)) FailWith(pDX, nIDPrompt);
        // The narrowing cast loses nothing as long as the caller passes bounds that fit T.
        value = static_cast<T>(v);
    } else {
        ::SetWindowTextA(hWndCtrl, std::to_string(static_cast<long long>(value)).c_str());
    }
}

template <class T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long maxVal, UINT nIDPrompt) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        unsigned long long v = 0;
        if (!ParseUnsigned(GetText(hWndCtrl), maxVal, v)) FailWith(pDX, nIDPrompt);
        value = static_cast<T>(v);
    } else {
        ::SetWindowTextA(hWndCtrl, std::to_string(static_cast<unsigned long long>(value)).c_str());
    }
}

void TextReal(CDataExchange* pDX, int nIDC, double& value, int precision) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseReal(GetText(hWndCtrl), v)) FailWith(pDX, AFX_IDP_PARSE_REAL);
        value = v;
    } else {
        char text[64];
        // precision counts significant digits, not decimals: with 6, 1234.5678 is written as
        // 1234.57.
        std::snprintf(text, sizeof(text), "%.*g", precision, value);
        ::SetWindowTextA(hWndCtrl, text);
    }
}

// "Enter an integer between %1 and %2." and its kin, with the bounds as text.
[[noreturn]] void FailRange(CDataExchange* pDX, UINT nIDPrompt, const std::string& minText, const std::string& maxText) {
    CString prompt;
    AfxFormatString2(prompt, nIDPrompt, minText.c_str(), maxText.c_str());
    // The prompt ID is passed again as the help context of the message box.
    AfxMessageBox(prompt.GetString(), MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

std::string RealText(double v, int precision) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.*g", precision, v);
    return text;
}
}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    TextSigned(pDX, nIDC, value, INT32_MIN, INT32_MAX, AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    TextSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX, AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
    TextSigned(pDX, nIDC, value, INT16_MIN, INT16_MAX, AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { TextUnsigned(pDX, nIDC, value, UINT32_MAX, AFX_IDP_PARSE_UINT); }
// A BYTE is exchanged as a number from 0 to 255, not as a character.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { TextUnsigned(pDX, nIDC, value, 255, AFX_IDP_PARSE_BYTE); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { TextReal(pDX, nIDC, value, DBL_DIG); }
// Goes through a double but shows only FLT_DIG digits, so 0.1f appears as 0.1 without the digits
// that widening exposes.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    double d = value;
    TextReal(pDX, nIDC, d, FLT_DIG);
    // Copied back only when saving, so loading does not alter the member.
    if (pDX->m_bSaveAndValidate) value = static_cast<float>(d);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = GetText(hWndCtrl).c_str();
    } else {
        ::SetWindowTextA(hWndCtrl, value.GetString());
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // The state is stored as it comes: 0 unchecked, 1 checked, 2 indeterminate for a
        // three-state box.
        value = static_cast<int>(::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0));
    } else {
        ::SendMessageA(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // Stays -1 if no button in the group is checked. When loading, a value of -1 matches no index,
    // so every button is cleared.
    if (pDX->m_bSaveAndValidate) value = -1;
    int iButton = 0;
    // The group runs from the first button to the next control with WS_GROUP.
    do {
        // Other controls inside the group are passed over without using an index: radio, label,
        // radio gives the buttons 0 and 1.
        if (::SendMessageA(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0) != 0) value = iButton;
            } else {
                ::SendMessageA(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            }
            iButton++;
        }
        // Advances before WS_GROUP is tested, because the first button normally carries that style
        // itself and would end the loop at once.
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongA(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // With no selection this is LB_ERR, which is -1; loading -1 back clears the selection.
        index = static_cast<int>(::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageA(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

// Saving copies the selected item's text. Loading selects the first item that begins with value,
// ignoring case, so a longer item can match.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int nIndex = static_cast<int>(::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0));
        // No selection saves as an empty string, not as a failure.
        if (nIndex == LB_ERR) {
            value.Empty();
            return;
        }
        int n = static_cast<int>(::SendMessageA(hWndCtrl, LB_GETTEXTLEN, nIndex, 0));
        // A negative length, as LB_GETTEXTLEN returns on error, is treated as 0 so the buffer
        // still holds a terminator.
        std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
        ::SendMessageA(hWndCtrl, LB_GETTEXT, nIndex, reinterpret_cast<LPARAM>(text.data()));
        value = text.c_str();
    } else {
        ::SendMessageA(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        index = static_cast<int>(::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageA(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = GetText(hWndCtrl).c_str();
    } else {
        // The search is by prefix from the top of the list. If no item matches, the text goes into
        // the combo's edit part, which keeps a value that is not in the list.
        if (::SendMessageA(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
            ::SetWindowTextA(hWndCtrl, value.GetString());
        }
    }
}

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = ::GetScrollPos(hWndCtrl, SB_CTL);
    } else {
        ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
    }
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageA(hWndCtrl, 0x0400 /* TBM_GETPOS */, 0, 0));
    } else {
        ::SendMessageA(hWndCtrl, 0x0405 /* TBM_SETPOS */, TRUE, value);
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // Already attached on an earlier pass, so nothing is done and the last-control record is not
    // changed either.
    if (rControl.m_hWnd != nullptr) return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl)) AfxThrowNotSupportedException();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    // Range checks apply only to values just read from the control; a member out of range is still
    // shown when loading.
    if (!pDX->m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal) {
        FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, std::to_string(minVal), std::to_string(maxVal));
    }
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    if (!pDX->m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal) {
        FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, std::to_string(minVal), std::to_string(maxVal));
    }
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    if (!pDX->m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal) {
        FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, std::to_string(minVal), std::to_string(maxVal));
    }
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
    if (!pDX->m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal) {
        FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, std::to_string(minVal), std::to_string(maxVal));
    }
}

void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
    // Widening short to int changes no value, so the int check and its prompt serve here too.
    DDV_MinMaxInt(pDX, value, minVal, maxVal);
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
    DDV_MinMaxUInt(pDX, value, minVal, maxVal);
}

void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
    if (!pDX->m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal) {
        // The bounds are formatted with the same digits as DDX_Text uses for a float, so the
        // prompt matches what the field shows.
        FailRange(pDX, AFX_IDP_PARSE_REAL_RANGE, RealText(minVal, FLT_DIG), RealText(maxVal, FLT_DIG));
    }
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
    if (!pDX->m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal) {
        FailRange(pDX, AFX_IDP_PARSE_REAL_RANGE, RealText(minVal, DBL_DIG), RealText(maxVal, DBL_DIG));
    }
}

void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars) {
    if (pDX->m_bSaveAndValidate) {
        // Exactly nChars characters are accepted; only longer text is refused.
        if (value.GetLength() > nChars) {
            CString prompt;
            std::string count = std::to_string(nChars);
            AfxFormatString1(prompt, AFX_IDP_PARSE_STRING_SIZE, count.c_str());
            AfxMessageBox(prompt.GetString(), MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
            pDX->Fail();
        }
    } else if (pDX->m_idLastControl != 0 && pDX->m_bEditLastControl) {
        // The limit goes to the control prepared last, and only if it was an edit. DDX_CBString
        // uses PrepareCtrl, so a combo box gets no limit here.
        HWND hWndLastControl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl);
        ::SendMessageA(hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    }
}
