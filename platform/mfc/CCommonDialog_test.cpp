// The common dialogs as the system shows them: the questions the system asks on the file dialog's
// behalf, and where the dialogs open.
#include <afxdlgs.h>
#include <afxres.h>

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Answers the dialogs the thread activates while it lives: the first (the file dialog) with OK,
// each later one (the system's questions) with Yes, noting its title.
class AnsweringHook {
public:
    AnsweringHook() {
        s_current = this;
        m_hook = ::SetWindowsHookExA(WH_CBT, &AnsweringHook::Hook, nullptr, ::GetCurrentThreadId());
    }
    ~AnsweringHook() {
        ::UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    std::vector<std::string> questionTitles;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && s_current != nullptr) {
            const HWND hWnd = reinterpret_cast<HWND>(wParam);
            char className[16] = {};
            ::GetClassNameA(hWnd, className, sizeof(className));
            if (std::strcmp(className, "#32770") == 0) {
                if (s_current->m_dialog == nullptr) {
                    s_current->m_dialog = hWnd;
                    ::PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
                } else if (hWnd != s_current->m_dialog) {
                    char title[128] = {};
                    ::GetWindowTextA(hWnd, title, sizeof(title));
                    s_current->questionTitles.push_back(title);
                    ::PostMessageA(hWnd, WM_COMMAND, IDYES, 0);
                }
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline AnsweringHook* s_current = nullptr;
    HWND m_dialog = nullptr;
    HHOOK m_hook = nullptr;
};

// Saving over a file that exists: the system asks before replacing it, in a box titled as the
// dialog is (the standard "Save As" when the program gives the dialog no title), never "Error".
TEST(FileDialog, TheReplaceQuestionIsTitledAsTheDialog) {
    TestWinApp app;
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "kestrane_replace_" + std::to_string(::GetCurrentProcessId()) + ".k55";
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("drawing", 7);
    }
    struct Case {
        const char* name;
        const char* title;
        const char* want;
    };
    const Case cases[] = {
        {"no title given", nullptr, "Save As"},
        {"a title of the program's", "Export", "Export"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileDialog dlg(FALSE, nullptr, path.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "Drawing (*.k55)|*.k55|Stationery (*.kst)|*.kst||", nullptr, 0, FALSE);
        dlg.m_ofn.nFilterIndex = 2;
        dlg.m_ofn.lpstrTitle = c.title;
        AnsweringHook hook;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(hook.questionTitles, std::vector<std::string>{c.want});
        EXPECT_EQ(dlg.m_ofn.lpstrTitle, c.title) << "the dialog's own fields are left as given";
        EXPECT_STREQ(dlg.GetPathName().GetString(), path.c_str());
    }
    ::DeleteFileA(path.c_str());
}

// Notes where the first dialog the thread activates stands, and cancels it.
class PlaceWatch {
public:
    PlaceWatch() {
        s_current = this;
        m_hook = ::SetWindowsHookExA(WH_CBT, &PlaceWatch::Hook, nullptr, ::GetCurrentThreadId());
    }
    ~PlaceWatch() {
        ::UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    CRect shownAt;
    int shown = 0;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && s_current != nullptr) {
            const HWND hWnd = reinterpret_cast<HWND>(wParam);
            char className[16] = {};
            ::GetClassNameA(hWnd, className, sizeof(className));
            if (std::strcmp(className, "#32770") == 0 && s_current->shown++ == 0) {
                ::GetWindowRect(hWnd, &s_current->shownAt);
                ::PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline PlaceWatch* s_current = nullptr;
    HHOOK m_hook = nullptr;
};

// The system would put its dialogs at the owner's corner or the screen's: they open centred on
// the window they serve, as the program's own dialogs do (the print dialogs need a printer: the
// printing test's machine has one).
TEST(CommonDialogs, TheFontAndColourDialogsOpenCentredOnTheirOwner) {
    TestWinApp app;
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION,
                               CRect(330, 210, 730, 610), nullptr, 0));
    struct Case {
        const char* name;
        std::function<INT_PTR()> run;
    };
    LOGFONTA font{};
    font.lfHeight = -16;
    lstrcpyA(font.lfFaceName, "Tahoma");
    const Case cases[] = {
        {"font", [&] { return CFontDialog(&font, CF_SCREENFONTS | CF_EFFECTS, nullptr, &owner).DoModal(); }},
        {"colour", [&] { return CColorDialog(RGB(10, 200, 30), CC_FULLOPEN, &owner).DoModal(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceWatch watch;
        EXPECT_EQ(c.run(), IDCANCEL);
        ASSERT_EQ(watch.shown, 1);
        EXPECT_NEAR(watch.shownAt.CenterPoint().x, 530, 1);
        EXPECT_NEAR(watch.shownAt.CenterPoint().y, 410, 1);
    }
    owner.DestroyWindow();
    DrainThreadMessages();
}

}  // namespace
