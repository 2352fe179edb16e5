#include "DoubleByteChars.h"

namespace {
// A system edit control that converts its characters itself: an 8-bit one.
bool IsEightBitEdit(HWND hWnd) {
    char name[16] = {};
    return hWnd != nullptr && ::GetClassNameA(hWnd, name, sizeof(name)) > 0 && lstrcmpiA(name, "Edit") == 0 &&
           !::IsWindowUnicode(hWnd);
}
}  // namespace

bool DoubleByteChars::Translate(const MSG& msg) {
    if (msg.message != WM_CHAR) return false;
    const HWND hWndLead = m_hWndLead;
    m_hWndLead = nullptr;
    if (msg.wParam > 0xFF || !IsEightBitEdit(msg.hwnd)) return false;
    const auto byte = static_cast<BYTE>(msg.wParam);
    if (hWndLead == msg.hwnd) {
        ::SendMessageA(msg.hwnd, WM_IME_CHAR, static_cast<WPARAM>((m_lead << 8) | byte), msg.lParam);
        return true;
    }
    if (!::IsDBCSLeadByteEx(m_codePage, byte)) return false;
    m_hWndLead = msg.hwnd;
    m_lead = byte;
    return true;
}

DoubleByteChars& AfxGetDoubleByteChars() {
    static thread_local DoubleByteChars chars(CP_ACP);
    return chars;
}
