/*
 * Pairs BeginPaint with EndPaint over the object's lifetime.
 */
#include "CPaintDC.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(HWND hWnd) : m_hWnd(hWnd) {
    if (!Attach(::BeginPaint(hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC() {
    if (m_hDC != nullptr) {
        // Detached first, so the base destructor does not delete a DC that EndPaint releases.
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
}
