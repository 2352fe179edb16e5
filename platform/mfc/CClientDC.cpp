/*
 * Pairs GetDC with ReleaseDC, detaching the handle as it is given back.
 */
#include "CClientDC.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(HWND hWnd) : m_hWnd(hWnd) {
    if (!Attach(::GetDC(hWnd))) AfxThrowResourceException();
}

CClientDC::~CClientDC() {
    if (m_hDC != nullptr) ::ReleaseDC(m_hWnd, Detach());
}
