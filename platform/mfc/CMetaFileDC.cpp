/*
 * Starts and ends the recording of an enhanced metafile, with m_hDC non-null while one is open.
 */
#include "CMetaFileDC.h"

IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)

CMetaFileDC::~CMetaFileDC() {
    if (m_hDC != nullptr) ::DeleteEnhMetaFile(CloseEnhanced());
}

BOOL CMetaFileDC::CreateEnhanced(CDC* pDCRef, LPCSTR lpszFileName, LPCRECT lpBounds, LPCSTR lpszDescription) {
    // A recording still open is ended and its metafile discarded first.
    if (m_hDC != nullptr) ::DeleteEnhMetaFile(CloseEnhanced());
    HDC reference = pDCRef != nullptr ? pDCRef->m_hAttribDC : nullptr;
    return Attach(::CreateEnhMetaFileA(reference, lpszFileName, lpBounds, lpszDescription));
}

HENHMETAFILE CMetaFileDC::CloseEnhanced() {
    if (m_hDC == nullptr) return nullptr;
    return ::CloseEnhMetaFile(Detach());
}
