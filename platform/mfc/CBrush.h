// CBrush: a GDI brush. Owns its handle (see CGdiObject). The constructors that take brush
// attributes throw CResourceException when GDI cannot make the brush; the Create functions
// answer false. A pattern brush copies the bitmap: the CBitmap may be deleted afterwards.
#pragma once

#include "CGdiObject.h"

class CBitmap;

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)

public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);  // hatched
    explicit CBrush(CBitmap* pBitmap);      // pattern

    static CBrush* FromHandle(HBRUSH hBrush) { return FromHandleAs<CBrush>(hBrush); }

    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    // lpPackedDIB: a BITMAPINFO followed by the bits; nUsage DIB_RGB_COLORS or DIB_PAL_COLORS.
    BOOL CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage) {
        return Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
    }
    BOOL CreateDIBPatternBrush(HGLOBAL hPackedDIB, UINT nUsage);
    BOOL CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }

    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};
