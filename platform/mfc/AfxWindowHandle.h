// The one thing the drawing layer needs of a window object: its handle. The window layer
// defines AfxGetSafeHwnd; it answers null for a null window.
#pragma once

#include <afx.h>

class CWnd;

HWND AFXAPI AfxGetSafeHwnd(const CWnd* pWnd);
