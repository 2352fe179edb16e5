/*
 * A message is tested by its kind, its window's class and the held modifiers, in that order, to
 * decide whether a text field keeps it.
 */
#include "ui/FieldKeys.h"

#include "platform/input/KeyState.h"

namespace {

bool IsEditWindow(HWND hWnd) {
    char name[16] = {};
    return hWnd != nullptr && ::GetClassNameA(hWnd, name, sizeof(name)) > 0 && lstrcmpiA(name, "Edit") == 0;
}

bool IsMovingKey(WPARAM key) {
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_BACK:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool IsFieldKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_CHAR) return false;
    if (!IsEditWindow(msg.hwnd)) return false;
    if (IsKeyDown(VK_MENU)) return false;
    // Must precede the key tests, because wParam is a character code here: 'p' is 0x70, the same
    // number as VK_F1.
    if (msg.message == WM_CHAR) return true;
    const WPARAM key = msg.wParam;
    if (IsKeyDown(VK_CONTROL)) {
        return IsMovingKey(key) || key == 'A' || key == 'C' || key == 'V' || key == 'X' || key == 'Y' || key == 'Z';
    }
    if ((key >= VK_F1 && key <= VK_F24) || key == VK_ESCAPE || key == VK_TAB) return false;
    return true;
}
