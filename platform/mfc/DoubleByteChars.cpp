#include "DoubleByteChars.h"

#include "CWnd.h"

namespace {
// A system edit control that converts its characters itself: an 8-bit one whose characters no
// framework class handles (a class may subclass it for other messages and leave typing to it).
bool IsPlainEightBitEdit(HWND hWnd) {
    char name[16] = {};
    if (hWnd == nullptr || ::GetClassNameA(hWnd, name, sizeof(name)) == 0 || lstrcmpiA(name, "Edit") != 0 ||
        ::IsWindowUnicode(hWnd)) {
        return false;
    }
    const CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd == nullptr || !pWnd->HandlesMessage(WM_CHAR);
}
}  // namespace

bool DoubleByteChars::Translate(const MSG& msg) {
    if (msg.message != WM_CHAR) return false;
    const HWND hWndLead = m_hWndLead;
    m_hWndLead = nullptr;
    if (msg.wParam > 0xFF || !IsPlainEightBitEdit(msg.hwnd)) return false;
    const auto byte = static_cast<BYTE>(msg.wParam);
    if (hWndLead == msg.hwnd) {
        // The edit reads the text in the program's code page as one character; its selection goes,
        // and the change can be undone, as with a typed character.
        const char text[3] = {static_cast<char>(m_lead), static_cast<char>(byte), '\0'};
        ::SendMessageA(msg.hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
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
