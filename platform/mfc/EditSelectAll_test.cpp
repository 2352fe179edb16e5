// Ctrl+A in any edit field selects its whole text, through the thread's pre-translation that
// every message loop of the program runs.
#include "platform/mfc/EditSelectAll.h"

#include <afxwin.h>

#include "platform/input/KeyState.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <string>

namespace {

// One message for a fresh window of windowClass, with ctrl and alt held as given; taken is both
// the expected return value and, for an edit, whether the selection must change.
struct KeyCase {
    const char* name;
    const char* windowClass;
    UINT message;
    WPARAM key;
    bool ctrl;
    bool alt;
    bool taken;
};

const KeyCase kKeys[] = {
    {"Ctrl+A in an edit", "EDIT", WM_KEYDOWN, 'A', true, false, true},
    {"A alone types a letter", "EDIT", WM_KEYDOWN, 'A', false, false, false},
    {"Ctrl+Alt+A is another key", "EDIT", WM_KEYDOWN, 'A', true, true, false},
    {"Ctrl+B is left alone", "EDIT", WM_KEYDOWN, 'B', true, false, false},
    {"the key's release", "EDIT", WM_KEYUP, 'A', true, false, false},
    {"the character Ctrl+A makes", "EDIT", WM_CHAR, 0x01, true, false, false},
    {"Ctrl+A in a list box", "LISTBOX", WM_KEYDOWN, 'A', true, false, false},
};

// HeldInCase takes only a key code, so the running case reaches it through this pointer, which the
// loop sets before the override is made.
const KeyCase* g_case = nullptr;

bool HeldInCase(int virtualKey) {
    return (virtualKey == VK_CONTROL && g_case->ctrl) || (virtualKey == VK_MENU && g_case->alt);
}

TEST(EditSelectAll, OnlyCtrlAInAnEditSelectsTheWholeField) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.name);
        HWND hWnd = ::CreateWindowExA(0, c.windowClass, "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hWnd, nullptr);
        ::SetWindowTextA(hWnd, "radius");
        ::SendMessageA(hWnd, EM_SETSEL, 2, 3);
        g_case = &c;
        const CKeyStateOverride keys(&HeldInCase);
        // The message is handed straight to the function and not dispatched, so the edit never
        // handles the key itself and a changed selection can only come from SelectAllOnCtrlA.
        EXPECT_EQ(SelectAllOnCtrlA(MSG{hWnd, c.message, c.key, 0, 0, {0, 0}}), c.taken);
        // EM_GETSEL belongs to edit controls, so for the list box only the return value is
        // checked.
        if (std::string(c.windowClass) == "EDIT") {
            DWORD start = 0, end = 0;
            ::SendMessageA(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            // The field holds "radius" with 2 to 3 selected beforehand: a taken key widens that to
            // 0 to 6, the text's length, and a refused one leaves 2 and 3.
            EXPECT_EQ(start, c.taken ? 0u : 2u);
            EXPECT_EQ(end, c.taken ? 6u : 3u);
        }
        ::DestroyWindow(hWnd);
    }
}

// The thread's pre-translation, which the main loop and every modal loop run first, takes the key:
// no dialog or frame after it sees it.
TEST(EditSelectAll, TheThreadsPreTranslationTakesItForEveryLoop) {
    TestWinApp app;
    HWND hWnd = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ::SetWindowTextA(hWnd, "0.5");
    ::SendMessageA(hWnd, EM_SETSEL, 1, 1);
    const CKeyStateOverride keys({VK_CONTROL});
    MSG msg{hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    EXPECT_TRUE(AfxPreTranslateMessage(&msg));
    DWORD start = 0, end = 0;
    ::SendMessageA(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The selection began as a bare caret at 1, so 0 to 3, the length of "0.5", shows the key was
    // acted on and not merely swallowed.
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    ::DestroyWindow(hWnd);
    DrainThreadMessages();
}

}  // namespace
