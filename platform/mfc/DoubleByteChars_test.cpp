// A double-byte character typed into an 8-bit edit control arrives as its lead and trail bytes;
// the edit must get the whole character once, not each byte alone.
#include "platform/mfc/DoubleByteChars.h"

#include <afxwin.h>

#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

constexpr UINT kShiftJis = 932;

// What the edit was given: characters and replaced selections, as bytes.
std::vector<std::string> g_received;
WNDPROC g_editProc = nullptr;

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) g_received.push_back(std::string(1, static_cast<char>(wParam)));
    if (message == EM_REPLACESEL) g_received.push_back(reinterpret_cast<const char*>(lParam));
    return ::CallWindowProcA(g_editProc, hWnd, message, wParam, lParam);
}

class DoubleByteCharsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_received.clear();
        m_edit = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_edit, nullptr);
        g_editProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    }
    void TearDown() override { ::DestroyWindow(m_edit); }
    bool Char(HWND hWnd, WPARAM code) { return m_chars.Translate(MSG{hWnd, WM_CHAR, code, 1, 0, {0, 0}}); }

    HWND m_edit = nullptr;
    DoubleByteChars m_chars{kShiftJis};
};

TEST_F(DoubleByteCharsTest, TheLeadAndTrailBytesReachTheEditAsOneCharacter) {
    EXPECT_FALSE(Char(m_edit, 'a'));
    EXPECT_TRUE(Char(m_edit, 0x88));
    EXPECT_TRUE(g_received.empty());
    EXPECT_TRUE(Char(m_edit, 0x9F));
    EXPECT_EQ(g_received, (std::vector<std::string>{"\x88\x9F"}));
    // Half-width katakana are single bytes.
    EXPECT_FALSE(Char(m_edit, 0xB1));
}

TEST_F(DoubleByteCharsTest, OtherWindowsAndMessagesAreLeftAlone) {
    HWND hStatic = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND hWide = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(Char(hStatic, 0x88));
    EXPECT_FALSE(Char(hWide, 0x88));
    EXPECT_FALSE(m_chars.Translate(MSG{m_edit, WM_KEYDOWN, 0x88, 1, 0, {0, 0}}));
    // A lead byte whose trail goes elsewhere is dropped, not joined to a later byte.
    EXPECT_TRUE(Char(m_edit, 0x88));
    EXPECT_FALSE(Char(hStatic, 'x'));
    EXPECT_FALSE(Char(m_edit, 'y'));
    EXPECT_TRUE(g_received.empty());
    ::DestroyWindow(hStatic);
    ::DestroyWindow(hWide);
}

// A framework class whose message map takes typed characters.
class CharTakingEdit : public CWnd {
public:
    afx_msg void OnChar(UINT, UINT, UINT) { Default(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CharTakingEdit, CWnd)
    ON_WM_CHAR()
END_MESSAGE_MAP()

// An edit whose framework class takes typed characters gets its bytes through that class, as
// before (a number field drops them).
TEST_F(DoubleByteCharsTest, AnEditWhoseClassTakesCharactersIsLeftToIt) {
    CharTakingEdit handled;
    ASSERT_TRUE(handled.Attach(m_edit));
    EXPECT_FALSE(Char(m_edit, 0x88));
    EXPECT_FALSE(Char(m_edit, 0x9F));
    handled.Detach();
}

// A framework class that subclasses an edit for other messages (a dialog's name field bound by
// data exchange) leaves typing to the edit: the character arrives whole, as in a plain edit.
TEST_F(DoubleByteCharsTest, AnEditSubclassedForOtherMessagesGetsTheWholeCharacter) {
    CWnd bound;
    ASSERT_TRUE(bound.SubclassWindow(m_edit));
    EXPECT_TRUE(Char(m_edit, 0x88));
    EXPECT_TRUE(Char(m_edit, 0x9F));
    EXPECT_EQ(g_received, (std::vector<std::string>{"\x88\x9F"}));
    bound.UnsubclassWindow();
}

}  // namespace
