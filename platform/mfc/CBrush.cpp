/*
 * Builds brushes from a colour, a hatch, a bitmap or a packed DIB. The constructors run the
 * matching Create function and turn its false answer into an exception, since a constructor has no
 * result to return.
 */
#include "CBrush.h"

#include "CBitmap.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

CBrush::CBrush(COLORREF crColor) {
    if (!CreateSolidBrush(crColor)) AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor) {
    if (!CreateHatchBrush(nIndex, crColor)) AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap) {
    if (!CreatePatternBrush(pBitmap)) AfxThrowResourceException();
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    if (pBitmap == nullptr) return FALSE;
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
}

// The block stays the caller's to free; it is locked only around the GDI call.
BOOL CBrush::CreateDIBPatternBrush(HGLOBAL hPackedDIB, UINT nUsage) {
    if (hPackedDIB == nullptr) return FALSE;
    const void* packed = ::GlobalLock(hPackedDIB);
    if (packed == nullptr) return FALSE;
    // GDI copies the pattern, so the block is unlocked again at once.
    const BOOL made = Attach(::CreateDIBPatternBrushPt(packed, nUsage));
    ::GlobalUnlock(hPackedDIB);
    return made;
}
