/*
 * Ties a GetWindowDC handle to the object's lifetime; detaching it earlier skips the release.
 */
#include "CWindowDC.h"

IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CWindowDC::CWindowDC(HWND hWnd) : m_hWnd(hWnd) {
    if (!Attach(::GetWindowDC(hWnd))) AfxThrowResourceException();
}

CWindowDC::~CWindowDC() {
    if (m_hDC != nullptr) ::ReleaseDC(m_hWnd, Detach());
}
