// An application object for tests: messages the framework would show in a message box are
// recorded instead and answered with a scripted reply (IDOK unless told otherwise), and an
// optional hook runs when one arrives. Construct one per test; the destructor clears the
// current-application pointer.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

class TestWinApp : public CWinApp {
public:
    explicit TestWinApp(LPCSTR lpszAppName = "KestraneTest") : CWinApp(lpszAppName) {}

    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    std::vector<std::string> m_messages;
    int m_reply = IDOK;
    std::function<void(const std::string&)> m_onMessage;
};

// Removes every message of this thread's queue (a destroyed main window leaves a WM_QUIT).
void DrainThreadMessages();
