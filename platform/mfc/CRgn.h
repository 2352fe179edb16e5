// CRgn: a GDI region. Owns its handle (see CGdiObject). Combining and copying write into the
// region that receives the call, which must already hold a region (CreateRectRgn(0, 0, 0, 0)).
#pragma once

#include "CGdiObject.h"

class CDC;

// Each Create member hands a new Win32 region to Attach; the other operations pass the held handle
// on to GDI.
class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)

public:
    static CRgn* FromHandle(HRGN hRgn) { return FromHandleAs<CRgn>(hRgn); }

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(::CreateEllipticRgnIndirect(lpRect)); }
    // nMode, ALTERNATE or WINDING, decides which parts of a self-crossing outline are inside.
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
        return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
    }
    // nCount is the number of polygons, not of points; lpPolyCounts holds one point count for
    // each, and lpPoints holds their points one after another.
    BOOL CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount, int nPolyFillMode) {
        return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
    }
    // x3 and y3 are the width and height of the ellipse that rounds the corners, so a corner's
    // radius is half of them.
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
        return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
    }
    // The region of the path closed in pDC (in device units); the path is consumed.
    BOOL CreateFromPath(CDC* pDC);
    // nCount is the size of pRgnData in bytes. A null lpXForm leaves the coordinates as they are.
    BOOL CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData) {
        return Attach(::ExtCreateRegion(lpXForm, static_cast<DWORD>(nCount), pRgnData));
    }

    // Null while no region is held.
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }

    // Answer the region type (NULLREGION, SIMPLEREGION, COMPLEXREGION) or ERROR.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
        // The receiver may also be one of the sources, as GDI allows the handles to be the same.
        return ::CombineRgn(*this, Handle(pRgn1), Handle(pRgn2), nCombineMode);
    }
    // RGN_COPY reads just the first source, so the second may be null.
    int CopyRgn(const CRgn* pRgnSrc) { return ::CombineRgn(*this, Handle(pRgnSrc), nullptr, RGN_COPY); }
    BOOL EqualRgn(const CRgn* pRgn) const { return ::EqualRgn(*this, Handle(pRgn)); }
    int OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
    int OffsetRgn(POINT point) { return ::OffsetRgn(*this, point.x, point.y); }
    // Fills in the bounding rectangle and answers the region type, not a success flag.
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL PtInRegion(POINT point) const { return ::PtInRegion(*this, point.x, point.y); }
    BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(*this, lpRect); }
    // Reshapes the region already held instead of creating another handle.
    void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(*this, x1, y1, x2, y2); }
    void SetRectRgn(LPCRECT lpRect) { ::SetRectRgn(*this, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // nCount is the buffer size in bytes; with a null buffer the answer is the size needed, so
    // call twice to allocate exactly.
    int GetRegionData(LPRGNDATA lpRgnData, int nCount) const {
        return static_cast<int>(::GetRegionData(*this, static_cast<DWORD>(nCount), lpRgnData));
    }

private:
    // Lets a null CRgn pointer reach GDI as a null handle instead of being dereferenced here.
    static HRGN Handle(const CRgn* pRgn) { return pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr; }
};
