// A click as the user makes it: the mouse goes down and up at the middle of a rectangle of a
// window's client area through the system's mouse input (which passes by disabled windows and
// asks the window under the mouse about its activation), and the messages that brings are
// dispatched as the program's message loops do.
#pragma once

#include <windows.h>

class CToolBar;

// Only sends the click; the caller lets the messages come as its test waits.
void SendClickInput(HWND hWnd, const RECT& clientRect);
void ClickThroughInput(HWND hWnd, const RECT& clientRect);
// The same at a tool bar's button, where the bar draws it; false when the bar has no such button.
bool ClickToolBarButton(CToolBar& bar, UINT nID);
