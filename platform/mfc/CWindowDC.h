// CWindowDC: the DC of a whole window, frame and caption included (GetWindowDC), released
// (ReleaseDC) by the destructor. A null window gives the screen DC. Construction throws
// CResourceException when no DC is had.
#pragma once

#include <cstddef>

#include "AfxWindowHandle.h"
#include "CDC.h"

class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)

public:
    explicit CWindowDC(HWND hWnd);
    explicit CWindowDC(CWnd* pWnd) : CWindowDC(AfxGetSafeHwnd(pWnd)) {}
    explicit CWindowDC(std::nullptr_t) : CWindowDC(static_cast<HWND>(nullptr)) {}
    ~CWindowDC() override;

    HWND m_hWnd = nullptr;
};
