/*
 * Turns the middle of a client rectangle into a system mouse press and release, then pumps the
 * thread's queue for a short while so that the handlers can run. The tool bar form asks the bar
 * for the button's rectangle and takes the same path.
 */
#include <afxwin.h>

#include "platform/mfc/testing/MouseClick.h"

#include "platform/mfc/CToolBar.h"

void SendClickInput(HWND hWnd, const RECT& clientRect) {
    POINT at{(clientRect.left + clientRect.right) / 2, (clientRect.top + clientRect.bottom) / 2};
    ::ClientToScreen(hWnd, &at);
    ::SetCursorPos(at.x, at.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
}

void ClickThroughInput(HWND hWnd, const RECT& clientRect) {
    SendClickInput(hWnd, clientRect);
    // The input reaches the queue through the server: a few short waits let all of it come.
    MSG msg{};
    // Each wait ends early when input comes, so ten rounds last about 100 ms when nothing does.
    for (int round = 0; round < 10; ++round) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The peek has already removed the quit message, so it is posted again for the
            // caller's own loop.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

bool ClickToolBarButton(CToolBar& bar, UINT nID) {
    RECT rect{};
    if (bar.SendMessage(TB_GETRECT, nID, reinterpret_cast<LPARAM>(&rect)) == 0) return false;
    ClickThroughInput(bar.m_hWnd, rect);
    return true;
}
