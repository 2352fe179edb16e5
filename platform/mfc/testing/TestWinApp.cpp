/*
 * Records a prompt before its hook runs, and empties the queue by dispatching everything except
 * WM_QUIT, which is dropped.
 */
#include "TestWinApp.h"

int TestWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT, UINT) {
    m_messages.emplace_back(lpszPrompt ? lpszPrompt : "");
    if (m_onMessage) m_onMessage(m_messages.back());
    return m_reply;
}

void DrainThreadMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT) ::DispatchMessageA(&msg);
    }
}
