// CDC: a device context. Owns its DC: the destructor deletes a DC it holds (DeleteDC); Detach
// first to keep a DC that someone else releases. CClientDC, CWindowDC and CPaintDC get and
// release theirs from a window instead; CMetaFileDC records an enhanced metafile.
//
// A CDC may carry two DCs: drawing goes to m_hDC, queries (text metrics, extents, device caps,
// coordinate conversion) are answered by m_hAttribDC, and settings go to both. They are the same
// DC unless a subclass (metafile recording, print preview) separates them.
//
// FromHandle answers the CDC that attached an HDC, or a temporary wrapper that does not own it
// and is deleted by DeleteTempMap at idle time. SelectObject answers the previously selected
// object through the GDI wrappers' FromHandle, so an object selected through its wrapper comes
// back as that same wrapper.
#pragma once

#include <afx.h>

#include "CBitmap.h"
#include "CBrush.h"
#include "CFont.h"
#include "CGdiObject.h"
#include "CPalette.h"
#include "CPen.h"
#include "CRgn.h"

// Each wrapper calls its GDI function with a leading :: because the member has the same name and
// would otherwise be found first. Where a virtual call also has a POINT, SIZE or LPCRECT overload,
// that overload forwards to the virtual one, so a subclass overrides a single function and catches
// both. An override hides the base overloads of the same name, though, so a subclass that still
// wants them callable on its own type needs a using declaration.
class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)

public:
    // Null until a DC is attached or set. Changing the field directly, or through SetOutputDC,
    // neither deletes the old DC nor touches m_hAttribDC.
    HDC m_hDC = nullptr;
    // Equal to m_hDC after Attach. Both compares the two handles to decide whether a setting has
    // to be applied once or twice.
    HDC m_hAttribDC = nullptr;
    // Set by the printing loop while the DC renders a printed page.
    BOOL m_bPrinting = FALSE;

    CDC() = default;
    // Virtual through CObject, so deleting a CDC through a base pointer still runs the DC cleanup.
    ~CDC() override;
    // Copying is ruled out because two objects holding one HDC would both delete it.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // -- Handles -----------------------------------------------------------------------------
    operator HDC() const { return m_hDC; }
    // Gives the same answer as the HDC conversion, null when there is no DC. It reads a member, so
    // the CDC object itself must exist.
    HDC GetSafeHdc() const { return m_hDC; }

    // Repeated calls for one HDC answer the same temporary until DeleteTempMap runs. Don't keep
    // the pointer beyond the current message unless a lasting CDC is known to have attached the
    // handle.
    static CDC* FromHandle(HDC hDC);
    // Invalidates the pointers to temporary wrappers handed out by FromHandle. The HDCs behind
    // them stay alive, since temporaries own nothing.
    static void DeleteTempMap();

    // Takes ownership of hDC as both the output and the attribute DC. False for a null DC.
    BOOL Attach(HDC hDC);
    // Gives up ownership and answers the output DC.
    HDC Detach();
    // Stores the handle and nothing else: the previous attribute DC is not deleted. A subclass
    // overrides this to react when the DC used for measuring changes.
    virtual void SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
    // Splits the pair when hDC differs from m_hAttribDC. From then on drawing and measuring use
    // different DCs, and Both runs each setting twice.
    virtual void SetOutputDC(HDC hDC) { m_hDC = hDC; }
    // Forgets the handle without deleting the DC. After this, Both answers the output DC's
    // previous value, and getters that read m_hAttribDC have no DC to ask.
    virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    // Call this before destruction when the output DC was only lent through SetOutputDC, because
    // the destructor deletes a DC that is still held.
    virtual void ReleaseOutputDC() { m_hDC = nullptr; }

    // When GDI can't create the DC it returns null, and Attach turns that into FALSE, so the
    // result needs no separate handle check. lpInitData may be null; otherwise it must point to
    // the ANSI DEVMODEA, as the cast does no conversion.
    BOOL CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
        return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEA*>(lpInitData)));
    }
    // An information context answers queries such as device capabilities but is not meant for
    // drawing. It is attached and owned just like a full DC.
    BOOL CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
        return Attach(::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEA*>(lpInitData)));
    }
    // A memory DC compatible with pDC (with the screen when null).
    BOOL CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr)); }
    // Ends the DC's life early, where Detach would hand it to the caller. Use it only for a DC
    // that was created, not for one obtained from a window.
    BOOL DeleteDC();

    BOOL IsPrinting() const { return m_bPrinting; }
    // The 50 % grey brush of inverted dotted feedback; a process-wide brush never to be deleted.
    static CBrush* GetHalftoneBrush();

    // -- State -------------------------------------------------------------------------------
    // Answers the save level; -1 when two DCs were saved (restore them with RestoreDC(-1)).
    virtual int SaveDC();
    // A positive level names one particular save, and a negative one counts back from the latest,
    // so -1 undoes the last SaveDC. The -1 that SaveDC answers for two DCs can therefore be passed
    // straight back, as long as saves and restores are nested.
    virtual BOOL RestoreDC(int nSavedDC);
    // The attribute DC's capabilities; a DC that stands for another device (the print preview's
    // page recorded finer than the screen it is recorded against) answers that device's.
    virtual int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }
    // ResetDCA answers a handle, which the lambda reduces to true or false. Both then passes on
    // the success of the DC it handled last, or false when there is no DC.
    BOOL ResetDC(const DEVMODEA* lpDevMode) { return Both([&](HDC h) { return ::ResetDCA(h, lpDevMode) != nullptr; }); }
    UINT SetBoundsRect(LPCRECT lpRectBounds, UINT flags) { return ::SetBoundsRect(m_hDC, lpRectBounds, flags); }
    UINT GetBoundsRect(LPRECT lpRectBounds, UINT flags) { return ::GetBoundsRect(m_hAttribDC, lpRectBounds, flags); }

    // -- Objects -----------------------------------------------------------------------------
    CPen* SelectObject(CPen* pPen) { return CPen::FromHandle(static_cast<HPEN>(SelectHandle(Handle(pPen)))); }
    // The cast back to HBRUSH holds because GDI replaces an object by one of the same kind:
    // selecting a brush answers the former brush. Keep the result and select it again before
    // pBrush is destroyed.
    CBrush* SelectObject(CBrush* pBrush) {
        return CBrush::FromHandle(static_cast<HBRUSH>(SelectHandle(Handle(pBrush))));
    }
    // Virtual, unlike the pen, brush and bitmap overloads, so a subclass can step in when the font
    // changes and text measures with it.
    virtual CFont* SelectObject(CFont* pFont) {
        return CFont::FromHandle(static_cast<HFONT>(SelectHandle(Handle(pFont))));
    }
    CBitmap* SelectObject(CBitmap* pBitmap) {
        return CBitmap::FromHandle(static_cast<HBITMAP>(SelectHandle(Handle(pBitmap))));
    }
    // A region becomes the clip region (a copy); answers the region type or ERROR.
    int SelectObject(CRgn* pRgn) { return SelectClipRgn(pRgn); }
    // The overload is chosen by the pointer's static type. A CFont passed as CGdiObject* lands
    // here and bypasses the virtual CFont version, and a CRgn passed that way does not go through
    // SelectClipRgn.
    CGdiObject* SelectObject(CGdiObject* pObject) { return CGdiObject::FromHandle(SelectHandle(Handle(pObject))); }
    // Works on raw handles at both ends, so no wrapper is looked up or created for the previous
    // object.
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return SelectHandle(hObject); }
    // An index GDI doesn't know gives a null stock handle. The method then answers null and leaves
    // the current selection alone instead of selecting null.
    virtual CGdiObject* SelectStockObject(int nIndex) {
        HGDIOBJ stock = ::GetStockObject(nIndex);
        return stock != nullptr ? CGdiObject::FromHandle(SelectHandle(stock)) : nullptr;
    }
    // The GetCurrent getters ask the output DC, not the attribute DC, because that is where the
    // object takes part in drawing. They may answer a temporary wrapper, which must not be kept
    // past CGdiObject::DeleteTempMap.
    CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
    CBrush* GetCurrentBrush() const {
        return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
    }
    CFont* GetCurrentFont() const {
        return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
    }
    CBitmap* GetCurrentBitmap() const {
        return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
    }
    CPalette* GetCurrentPalette() const {
        return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
    }

    // -- Colours, modes and palettes ---------------------------------------------------------
    virtual COLORREF SetBkColor(COLORREF crColor) { return Both([&](HDC h) { return ::SetBkColor(h, crColor); }); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    int SetBkMode(int nBkMode) { return Both([&](HDC h) { return ::SetBkMode(h, nBkMode); }); }
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    // Text colour also supplies the 0 bits when a monochrome pattern brush is painted, so changing
    // it affects fills as well as text.
    virtual COLORREF SetTextColor(COLORREF crColor) {
        return Both([&](HDC h) { return ::SetTextColor(h, crColor); });
    }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    int SetROP2(int nDrawMode) { return Both([&](HDC h) { return ::SetROP2(h, nDrawMode); }); }
    int GetROP2() const { return ::GetROP2(m_hAttribDC); }
    int SetPolyFillMode(int nPolyFillMode) { return Both([&](HDC h) { return ::SetPolyFillMode(h, nPolyFillMode); }); }
    int GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
    int SetStretchBltMode(int nStretchMode) {
        return Both([&](HDC h) { return ::SetStretchBltMode(h, nStretchMode); });
    }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
    int SetArcDirection(int nArcDirection) {
        return Both([&](HDC h) { return ::SetArcDirection(h, nArcDirection); });
    }
    int GetArcDirection() const { return ::GetArcDirection(m_hAttribDC); }
    // Answers the previous origin. A move from (0, 0) to (0, 1) answers (0, 0) and shifts a
    // pattern down one row.
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
    CPoint GetBrushOrg() const;
    COLORREF GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hAttribDC, crColor); }
    // Answers the previous palette, which the caller selects again before pPalette is destroyed.
    // Selecting alone doesn't map the colours; RealizePalette has to follow.
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    void UpdateColors() { ::UpdateColors(m_hDC); }
    DWORD SetLayout(DWORD dwLayout) { return Both([&](HDC h) { return ::SetLayout(h, dwLayout); }); }
    // Reads the output DC, while most of the other mode getters read the attribute DC.
    DWORD GetLayout() const { return ::GetLayout(m_hDC); }

    // -- Mapping -----------------------------------------------------------------------------
    virtual int SetMapMode(int nMapMode) { return Both([&](HDC h) { return ::SetMapMode(h, nMapMode); }); }
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    virtual CPoint SetViewportOrg(int x, int y);
    // Goes through the virtual overload, so a subclass that adjusts the origin sees this call too.
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    // Moves relative to the current origin and answers the one before the move: offsetting (10,
    // 20) by (1, 2) answers (10, 20) and leaves (11, 22).
    virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetViewportOrg() const;
    // Extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC; the other mapping modes fix
    // their own scale. Set the map mode first, and in MM_ISOTROPIC the window extent before this
    // one, since GDI shrinks the viewport to keep the units square.
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    // Multiplies each current extent by its numerator and then divides by its denominator, so
    // neither denominator may be zero.
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize GetViewportExt() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CPoint GetWindowOrg() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize GetWindowExt() const;

    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
    // A RECT is four LONGs in the order left, top, right, bottom, so it can be read as two POINTs
    // and converted corner by corner. The result is not normalized: in a mode whose y axis points
    // up, top and bottom can end up in reversed order.
    void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
    // A size has no position, so only the scale counts and the origins don't. At two device units
    // per logical unit, (10, 14) becomes (5, 7) wherever the viewport lies.
    void DPtoLP(LPSIZE lpSize) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
    void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
    void LPtoDP(LPSIZE lpSize) const;

    // -- Clipping ----------------------------------------------------------------------------
    virtual int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    // Visibility is judged by the output DC's clip region, since that is the one that limits
    // drawing. The coordinates are logical.
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL PtVisible(POINT point) const { return ::PtVisible(m_hDC, point.x, point.y); }
    BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
    // A null region removes the clip region (RGN_COPY only).
    int SelectClipRgn(CRgn* pRgn) { return SelectClipRgn(pRgn, RGN_COPY); }
    // The one-argument overload comes here with RGN_COPY, so an override of this function sees
    // every change made through SelectClipRgn. Other modes combine pRgn with the current clip
    // region and need a real region.
    virtual int SelectClipRgn(CRgn* pRgn, int nMode);
    // Takes logical coordinates, which each DC converts by its own mapping. The answer is the
    // region type left on the attribute DC, or 0, which is ERROR, when there is no DC.
    virtual int ExcludeClipRect(int x1, int y1, int x2, int y2) {
        return Both([&](HDC h) { return ::ExcludeClipRect(h, x1, y1, x2, y2); });
    }
    int ExcludeClipRect(LPCRECT lpRect) {
        return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    int ExcludeUpdateRgn(HWND hWnd) { return ::ExcludeUpdateRgn(m_hDC, hWnd); }
    virtual int IntersectClipRect(int x1, int y1, int x2, int y2) {
        return Both([&](HDC h) { return ::IntersectClipRect(h, x1, y1, x2, y2); });
    }
    int IntersectClipRect(LPCRECT lpRect) {
        return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // The move is relative, so it relies on Both running once when the two handles are equal. A
    // second run would shift the clip region by twice the distance.
    virtual int OffsetClipRgn(int x, int y) { return Both([&](HDC h) { return ::OffsetClipRgn(h, x, y); }); }
    int OffsetClipRgn(SIZE size) { return OffsetClipRgn(size.cx, size.cy); }

    // -- Lines and curves --------------------------------------------------------------------
    CPoint GetCurrentPosition() const;
    // Keeps the position of both DCs in step, because GetCurrentPosition still has to be right
    // when they are separate. The answer is the previous position.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws up to but not including the end point, then makes that point the current position.
    // From (2, 3) to (12, 3) that paints 10 pixels with a one-pixel pen.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    // Arc, Polyline and PolyBezier neither use nor move the current position, so calling the
    // output DC is enough. ArcTo, PolylineTo and PolyBezierTo start at that position and move it.
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
        return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd) {
        return Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
    }
    BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL ArcTo(LPCRECT lpRect, POINT ptStart, POINT ptEnd) {
        return ArcTo(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
    }
    BOOL AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle);
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    BOOL PolylineTo(const POINT* lpPoints, int nCount);
    // nCount is the number of lines, not of points. lpPolyPoints holds the length of each line,
    // and their points follow one another in lpPoints. The cast would turn a negative count into a
    // huge one.
    BOOL PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount) {
        return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, static_cast<DWORD>(nCount));
    }
    // The first curve takes four points and each further one takes three, starting where the last
    // ended: 4 points for one curve, 7 for two.
    BOOL PolyBezier(const POINT* lpPoints, int nCount) {
        return ::PolyBezier(m_hDC, lpPoints, static_cast<DWORD>(nCount));
    }
    BOOL PolyBezierTo(const POINT* lpPoints, int nCount);
    BOOL PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount);

    // -- Filled shapes -----------------------------------------------------------------------
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
        return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
    }
    BOOL RoundRect(LPCRECT lpRect, POINT point) {
        return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
    }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
        return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
        return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) {
        return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
    }
    // The brush is dereferenced for its handle, so pBrush must not be null. The right and bottom
    // edges are left out: (1, 2, 4, 5) fills 3 x 3 pixels.
    void FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, *pBrush); }
    void FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, *pBrush); }
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    // Draws by XOR, so a second call with the same rectangle removes the first. Any repaint
    // between the two calls breaks the pairing.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    // Fills with a colour; the background colour is left as it was.
    void FillSolidRect(LPCRECT lpRect, COLORREF crColor);
    // Takes a width and height, not a second corner: (1, 1, 3, 2) fills columns 1 to 3 and rows 1
    // to 2, 6 pixels.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
    void Draw3dRect(LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight);
    // lpRect is not const because BF_ADJUST makes GDI shrink it to the area inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT point, HICON hIcon) { return ::DrawIcon(m_hDC, point.x, point.y, hIcon); }
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
        return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
    }

    // -- Regions and pixels ------------------------------------------------------------------
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush) { return ::FillRgn(m_hDC, *pRgn, *pBrush); }
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
        return ::FrameRgn(m_hDC, *pRgn, *pBrush, nWidth, nHeight);
    }
    BOOL InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, *pRgn); }
    BOOL PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, *pRgn); }
    // Reads from the output DC, where the drawing is. A point outside the clip region gives
    // CLR_INVALID, which is not a colour.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF SetPixel(POINT point, COLORREF crColor) { return ::SetPixel(m_hDC, point.x, point.y, crColor); }
    BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
    // crColor is the boundary at which the fill stops, not the colour painted; the selected brush
    // supplies that.
    BOOL FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }
    BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType) {
        return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
    }

    // -- Paths -------------------------------------------------------------------------------
    BOOL BeginPath() { return ::BeginPath(m_hDC); }
    // Closes the path that BeginPath opened. Drawing calls between the two are recorded instead of
    // shown, and the calls below work only on a closed path.
    BOOL EndPath() { return ::EndPath(m_hDC); }
    BOOL AbortPath() { return ::AbortPath(m_hDC); }
    BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
    BOOL FillPath() { return ::FillPath(m_hDC); }
    BOOL StrokePath() { return ::StrokePath(m_hDC); }
    // Filling or stroking uses the path up, so FillPath followed by StrokePath would find nothing
    // left to stroke. This call does both at once.
    BOOL StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
    BOOL WidenPath() { return ::WidenPath(m_hDC); }
    BOOL FlattenPath() { return ::FlattenPath(m_hDC); }
    // The path exists only in the output DC, so it is that DC's clip region that changes. The path
    // is used up.
    BOOL SelectClipPath(int nMode) { return ::SelectClipPath(m_hDC, nMode); }
    // With nCount 0 it answers the number of points and writes nothing, so call it once to size
    // both arrays and again to fill them.
    int GetPath(LPPOINT lpPoints, LPBYTE lpTypes, int nCount) const {
        return ::GetPath(m_hDC, lpPoints, lpTypes, nCount);
    }
    float GetMiterLimit() const;
    BOOL SetMiterLimit(float fMiterLimit);

    // -- Text --------------------------------------------------------------------------------
    virtual BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount) {
        return ::TextOutA(m_hDC, x, y, lpszString, nCount);
    }
    BOOL TextOut(int x, int y, const CString& str);
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                            LPINT lpDxWidths) {
        return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
    }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths);
    virtual CSize TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions,
                                LPINT lpnTabStopPositions, int nTabOrigin);
    CSize TabbedTextOut(int x, int y, const CString& str, int nTabPositions, LPINT lpnTabStopPositions,
                        int nTabOrigin);
    // lpRect is written to when nFormat holds DT_CALCRECT: the call then measures the text and
    // draws nothing. An nCount of -1 means the string ends at its null character.
    virtual int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
        return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    // Extents in logical units of the attribute DC (GetOutputTextExtent: of the output DC).
    CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(LPCSTR lpszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const;
    CSize GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const;
    virtual BOOL GetTextMetrics(LPTEXTMETRICA lpMetrics) const { return ::GetTextMetricsA(m_hAttribDC, lpMetrics); }
    // The counterpart of GetTextMetrics for the output DC. The two can differ when the DCs are
    // separate.
    BOOL GetOutputTextMetrics(LPTEXTMETRICA lpMetrics) const { return ::GetTextMetricsA(m_hDC, lpMetrics); }
    virtual int GetTextFace(int nCount, LPSTR lpszFacename) const {
        return ::GetTextFaceA(m_hAttribDC, nCount, lpszFacename);
    }
    int GetTextFace(CString& rString) const;
    UINT SetTextAlign(UINT nFlags) { return Both([&](HDC h) { return ::SetTextAlign(h, nFlags); }); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
    // Applied to the attribute DC as well, so text extents measured there include the extra
    // spacing that the output will show.
    int SetTextCharacterExtra(int nCharExtra) {
        return Both([&](HDC h) { return ::SetTextCharacterExtra(h, nCharExtra); });
    }
    int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
    // Answers success, not an earlier setting. Measure the line first, then spread the spare
    // width: 12 units over 4 break characters is passed as (12, 4). Reset with (0, 0), or later
    // extents include it.
    int SetTextJustification(int nBreakExtra, int nBreakCount) {
        return Both([&](HDC h) { return ::SetTextJustification(h, nBreakExtra, nBreakCount); });
    }
    // lpBuffer needs one int for each character, both ends included: 'A' to 'Z' takes 26.
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const {
        return ::GetCharWidthA(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
    }
    DWORD SetMapperFlags(DWORD dwFlag) { return Both([&](HDC h) { return ::SetMapperFlags(h, dwFlag); }); }

    // -- Blits -------------------------------------------------------------------------------
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
        return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }
    // The source is pSrcDC's output DC, where its pixels are. A null pSrcDC passes a null handle,
    // which suits raster operations that use no source, such as BLACKNESS.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, Output(pSrcDC), xSrc, ySrc, dwRop);
    }
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop) {
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, Output(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight,
                            dwRop);
    }
    BOOL MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap,
                 int xMask, int yMask, DWORD dwRop) {
        return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, Output(pSrcDC), xSrc, ySrc, maskBitmap, xMask, yMask, dwRop);
    }
    // Uses the function exported by gdi32, so msimg32 need not be linked. Source pixels of colour
    // clrTransparent are skipped.
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
        return ::GdiTransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, Output(pSrcDC), xSrc, ySrc,
                                   nSrcWidth, nSrcHeight, clrTransparent);
    }
    BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend) {
        return ::GdiAlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, Output(pSrcDC), xSrc, ySrc, nSrcWidth,
                               nSrcHeight, blend);
    }
    // pRgnUpdate may be null when the uncovered area isn't wanted. Otherwise it must already hold
    // a region, which GDI overwrites with that area.
    BOOL ScrollDC(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* pRgnUpdate, LPRECT lpRectUpdate) {
        return ::ScrollDC(m_hDC, dx, dy, lpRectScroll, lpRectClip,
                          pRgnUpdate != nullptr ? static_cast<HRGN>(*pRgnUpdate) : nullptr, lpRectUpdate);
    }

    // -- Metafiles and printing --------------------------------------------------------------
    // Plays an enhanced metafile stretched to lpBounds.
    BOOL PlayMetaFile(HENHMETAFILE hEnhMetaFile, LPCRECT lpBounds) {
        return ::PlayEnhMetaFile(m_hDC, hEnhMetaFile, lpBounds);
    }
    BOOL AddMetaFileComment(UINT nDataSize, const BYTE* pCommentData) {
        return ::GdiComment(m_hDC, nDataSize, pCommentData);
    }
    // A print job runs StartDoc, then StartPage and EndPage for each page, then EndDoc. A result
    // of zero or less means the job did not start, and no page calls should follow.
    int StartDoc(LPDOCINFOA lpDocInfo) { return ::StartDocA(m_hDC, lpDocInfo); }
    int StartDoc(LPCSTR lpszDocName);
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    // Ends the job and discards it, in place of EndDoc.
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    int SetAbortProc(ABORTPROC lpfn) { return ::SetAbortProc(m_hDC, lpfn); }
    virtual int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData) {
        return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData);
    }
    // Told apart from the virtual Escape by its fifth argument. It calls ExtEscape, which is given
    // the output buffer's size, so the driver knows how much it may write.
    int Escape(int nEscape, int nInputSize, LPCSTR lpszInputData, int nOutputSize, LPSTR lpszOutputData) {
        return ::ExtEscape(m_hDC, nEscape, nInputSize, lpszInputData, nOutputSize, lpszOutputData);
    }

protected:
    // Applies a setting to the output DC and to the attribute DC; answers the attribute DC's
    // previous value (the output DC's when there is no attribute DC).
    template <class Set>
    auto Both(Set set) -> decltype(set(HDC{})) {
        // The value-initialized result, 0 or false, is what the caller gets when both handles are
        // null.
        decltype(set(HDC{})) previous{};
        // Skipping equal handles keeps the answer right: with black text, setting red twice on one
        // DC would answer red, the value just set, instead of black.
        if (m_hDC != nullptr && m_hDC != m_hAttribDC) previous = set(m_hDC);
        // Runs last so that its previous value replaces the output DC's. Getters read the
        // attribute DC, so a setter's answer matches what the getter said before.
        if (m_hAttribDC != nullptr) previous = set(m_hAttribDC);
        return previous;
    }
    // The pen, brush, font, bitmap, generic and raw-handle overloads and SelectStockObject all
    // select through here. Callers cast the answer to their own handle type, so it must be the
    // previous object of the same kind.
    HGDIOBJ SelectHandle(HGDIOBJ hObject);

private:
    // Lets the overloads accept a null wrapper by turning it into a null handle.
    static HGDIOBJ Handle(const CGdiObject* pObject) { return pObject != nullptr ? pObject->m_hObject : nullptr; }
    static HDC Output(const CDC* pDC) { return pDC != nullptr ? pDC->m_hDC : nullptr; }
};
