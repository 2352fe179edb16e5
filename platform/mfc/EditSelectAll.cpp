/*
 * Checks message, then modifiers, then window class, and sends the selection message only when all
 * of them match Ctrl+A in an edit.
 */
#include "EditSelectAll.h"

#include "platform/input/KeyState.h"

bool SelectAllOnCtrlA(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != 'A' || msg.hwnd == nullptr) return false;
    if (!IsKeyDown(VK_CONTROL) || IsKeyDown(VK_MENU)) return false;
    char name[16] = {};
    if (::GetClassNameA(msg.hwnd, name, sizeof(name)) == 0 || lstrcmpiA(name, "Edit") != 0) return false;
    ::SendMessageA(msg.hwnd, EM_SETSEL, 0, -1);
    return true;
}
