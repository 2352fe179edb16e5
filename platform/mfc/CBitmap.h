// CBitmap: a GDI bitmap (device-dependent or DIB section). Owns its handle (see CGdiObject).
// Resources are loaded from the framework's resource module (AfxGetResourceHandle).
#pragma once

#include "CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)

public:
    static CBitmap* FromHandle(HBITMAP hBitmap) { return FromHandleAs<CBitmap>(hBitmap); }

    BOOL LoadBitmap(LPCSTR lpszResourceName);
    // The id travels inside the pointer value, so the string overload must hand its argument on
    // without reading through it.
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }
    // A null module makes Windows search its own predefined bitmaps instead of the framework's
    // resources.
    BOOL LoadOEMBitmap(UINT nIDBitmap) { return Attach(::LoadBitmapA(nullptr, MAKEINTRESOURCEA(nIDBitmap))); }

    // GDI expects each scan line in lpBits padded to 16 bits: a monochrome line of 17 pixels takes
    // 4 bytes, not 3. With a null lpBits the pixels start undefined.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);

    // Lends the handle to GDI calls; the object still owns it, so the receiver must not delete it.
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits) {
        return static_cast<DWORD>(::SetBitmapBits(*this, dwCount, lpBits));
    }
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
        return static_cast<DWORD>(::GetBitmapBits(*this, static_cast<LONG>(dwCount), lpBits));
    }
    CSize SetBitmapDimension(int nWidth, int nHeight);
    CSize GetBitmapDimension() const;
};
