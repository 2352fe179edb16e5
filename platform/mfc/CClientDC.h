// CClientDC: the client-area DC of a window (GetDC), released (ReleaseDC) by the destructor.
// A null window gives the screen DC. Construction throws CResourceException when no DC is had.
#pragma once

#include <cstddef>

#include "AfxWindowHandle.h"
#include "CDC.h"

class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)

public:
    explicit CClientDC(HWND hWnd);
    explicit CClientDC(CWnd* pWnd) : CClientDC(AfxGetSafeHwnd(pWnd)) {}
    explicit CClientDC(std::nullptr_t) : CClientDC(static_cast<HWND>(nullptr)) {}
    ~CClientDC() override;

    HWND m_hWnd = nullptr;
};
