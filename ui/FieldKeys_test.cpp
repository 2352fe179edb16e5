/*
 * Each table row is turned into a hand-built MSG and given to IsFieldKey twice, once for an edit
 * control and once for a button, with the row's Ctrl and Alt states in force. The messages are
 * never dispatched, so neither focus nor real typing plays a part.
 */
#include "ui/FieldKeys.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

namespace {

// Sets or clears the thread's Ctrl and Alt states for the length of a case.
class HeldKeys {
public:
    HeldKeys(bool control, bool alt) {
        ::GetKeyboardState(m_saved);
        BYTE keys[256];
        ::GetKeyboardState(keys);
        // The high bit, 0x80, marks a key as down.
        keys[VK_CONTROL] = control ? 0x80 : 0;
        keys[VK_MENU] = alt ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    // Restores the state at the end of each case, so one row's modifiers do not reach the next.
    ~HeldKeys() { ::SetKeyboardState(m_saved); }
    // A copy would restore the saved state a second time when destroyed.
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE m_saved[256] = {};
};

struct KeyCase {
    const char* name;
    UINT message;
    WPARAM key;
    bool control;
    bool alt;
    // The result expected for the edit control; for the button it is false in every row.
    bool field;
};

// The character 'q' is 0x71, the same number as VK_F2, so its row fails if characters are ever put
// through the function-key test.
const KeyCase kKeys[] = {
    {"a letter", WM_KEYDOWN, 'Q', false, false, true},
    {"its character", WM_CHAR, 'q', false, false, true},
    {"Enter", WM_KEYDOWN, VK_RETURN, false, false, true},
    {"Delete", WM_KEYDOWN, VK_DELETE, false, false, true},
    {"Backspace", WM_KEYDOWN, VK_BACK, false, false, true},
    {"an arrow", WM_KEYDOWN, VK_LEFT, false, false, true},
    {"Ctrl+A selects the text", WM_KEYDOWN, 'A', true, false, true},
    {"Ctrl+C", WM_KEYDOWN, 'C', true, false, true},
    {"Ctrl+V", WM_KEYDOWN, 'V', true, false, true},
    {"Ctrl+X", WM_KEYDOWN, 'X', true, false, true},
    {"Ctrl+Z", WM_KEYDOWN, 'Z', true, false, true},
    {"Ctrl+Left", WM_KEYDOWN, VK_LEFT, true, false, true},
    {"Ctrl+Delete", WM_KEYDOWN, VK_DELETE, true, false, true},
    {"Ctrl+G is no field's", WM_KEYDOWN, 'G', true, false, false},
    {"Ctrl+1 is no field's", WM_KEYDOWN, '1', true, false, false},
    {"F12 is no field's", WM_KEYDOWN, VK_F12, false, false, false},
    {"Escape", WM_KEYDOWN, VK_ESCAPE, false, false, false},
    {"Tab", WM_KEYDOWN, VK_TAB, false, false, false},
    {"Ctrl+Alt+R", WM_KEYDOWN, 'R', true, true, false},
    {"a mouse message", WM_LBUTTONDOWN, 0, false, false, false},
};

TEST(FieldKeys, AnEditKeepsTheKeysItEditsWith) {
    TestWinApp app;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent.m_hWnd, nullptr,
                                  nullptr, nullptr);
    HWND button = ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE, 0, 30, 100, 20, parent.m_hWnd, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.name);
        // Must be alive during both calls below, since IsFieldKey reads the modifiers from the
        // keyboard and not from the message.
        HeldKeys held(c.control, c.alt);
        const MSG inEdit{edit, c.message, c.key, 0, 0, {0, 0}};
        EXPECT_EQ(IsFieldKey(inEdit), c.field);
        const MSG inButton{button, c.message, c.key, 0, 0, {0, 0}};
        EXPECT_FALSE(IsFieldKey(inButton));
    }
    parent.DestroyWindow();
}

}  // namespace
