// Per-thread state of the window layer: the message being handled (for Default), the window
// awaiting its handle during creation, the creation hook and the modal-loop bookkeeping.
#pragma once

#include <windows.h>

class CWnd;
class CException;

struct AFX_WINSTATE {
    MSG lastSentMsg{};
    CWnd* pWndInit = nullptr;
    HHOOK hHookOldCbtFilter = nullptr;
    MSG msgCur{};
    CWnd* pRoutingFrame = nullptr;  // frame routing a command on behalf of another
    CWnd* pRoutingView = nullptr;
};

AFX_WINSTATE& AfxGetWinState();
void AfxHookWindowCreate(CWnd* pWnd);
BOOL AfxUnhookWindowCreate();
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// Reports an exception that reached a window procedure; WM_CREATE then fails.
LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg);
