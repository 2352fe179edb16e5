// Page Setup on a drawing's printer: the common dialog on the program's template.
#include "document/PrinterSettings.h"
#include "resources/resource.h"

#include "platform/mfc/GlobalBlock.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Answers every dialog the thread activates while it lives.
class DialogHook {
public:
    explicit DialogHook(std::function<void(HWND)> answer) : m_answer(std::move(answer)) {
        s_current = this;
        m_hook = ::SetWindowsHookExA(WH_CBT, &DialogHook::Hook, nullptr, ::GetCurrentThreadId());
    }
    ~DialogHook() {
        ::UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    int shown = 0;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && s_current != nullptr) {
            const HWND hWnd = reinterpret_cast<HWND>(wParam);
            char className[16] = {};
            ::GetClassNameA(hWnd, className, sizeof(className));
            if (std::strcmp(className, "#32770") == 0) {
                ++s_current->shown;
                s_current->m_answer(hWnd);
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline DialogHook* s_current = nullptr;
    std::function<void(HWND)> m_answer;
    HHOOK m_hook = nullptr;
};

std::vector<BYTE> HandleBytes(HGLOBAL block) {
    const CGlobalLock<const BYTE> p(block);
    if (!p) return {};
    return std::vector<BYTE>(p.Get(), p.Get() + p.Size());
}

// This machine has no printer: a new drawing's settings hold the fallback printer; Page Setup
// says that no printer is installed, in the words Print uses too, opens no dialog, and nothing
// changes.
TEST(PrinterSettingsPageSetup, WithoutAPrinterNothingChanges) {
    TestWinApp app;
    CPrinterSettings settings;
    ASSERT_FALSE(settings.InitDefault());
    ASSERT_FALSE(CPrinterSettings::AnyPrinterInstalled());
    const std::vector<BYTE> devMode = HandleBytes(settings.GetDevMode());
    const std::vector<BYTE> devNames = HandleBytes(settings.GetDevNames());
    DialogHook hook([](HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_FALSE(settings.DoPageSetup(nullptr));
    EXPECT_EQ(hook.shown, 0);
    CString noPrinter;
    noPrinter.LoadString(IDS_NO_PRINTER);
    EXPECT_EQ(app.m_messages, std::vector<std::string>{noPrinter.GetString()});
    EXPECT_EQ(std::string(noPrinter.GetString()),
              "No printer is installed. Install a printer, then choose Page Setup or Print again.");
    EXPECT_EQ(HandleBytes(settings.GetDevMode()), devMode);
    EXPECT_EQ(HandleBytes(settings.GetDevNames()), devNames);
}

}  // namespace
