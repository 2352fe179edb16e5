// CPaintDC: the DC of a WM_PAINT handler (BeginPaint), ended (EndPaint) by the destructor, which
// validates the painted area. m_ps holds the area to paint. Construction throws
// CResourceException when BeginPaint gives no DC.
#pragma once

#include "AfxWindowHandle.h"
#include "CDC.h"

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)

public:
    explicit CPaintDC(HWND hWnd);
    explicit CPaintDC(CWnd* pWnd) : CPaintDC(AfxGetSafeHwnd(pWnd)) {}
    ~CPaintDC() override;

    HWND m_hWnd = nullptr;
    PAINTSTRUCT m_ps{};
};
