/*
 * Wraps GDI bitmap creation, passing each new handle to Attach and returning its answer, and reads
 * or sets the dimensions GDI stores beside a bitmap.
 */
#include "CBitmap.h"

#include "CDC.h"

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    // Answered here because m_hDC is read through the pointer on the next line.
    if (pDC == nullptr) return FALSE;
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) {
    if (pDC == nullptr) return FALSE;
    return Attach(::CreateDiscardableBitmap(pDC->m_hDC, nWidth, nHeight));
}

CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight) {
    // Zeroed so that a call GDI refuses gives 0 by 0 rather than stack contents.
    SIZE size{};
    ::SetBitmapDimensionEx(*this, nWidth, nHeight, &size);
    return CSize(size);
}

CSize CBitmap::GetBitmapDimension() const {
    SIZE size{};
    ::GetBitmapDimensionEx(*this, &size);
    return CSize(size);
}
