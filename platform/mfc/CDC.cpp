/*
 * Wraps a GDI device context as two handles: m_hDC receives the drawing and m_hAttribDC answers
 * questions about mapping, position and text size. Attach makes them the same; when they differ,
 * state changes go to both and drawing to the output alone, after which the attribute position is
 * brought into step. A handle map ties each attached handle to its wrapper and also holds
 * temporary wrappers for borrowed handles. Those must be emptied of their handles before
 * destruction, because the destructor deletes whatever DC it still holds.
 */
#include "CDC.h"

#include "CHandleMap.h"

#include <memory>

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

using DCMap = CHandleMap<HDC, CDC>;

// Never destroyed, for the same reason as the GDI object map: a CDC with static storage may
// detach itself after any map we could destroy.
DCMap& DCHandles() {
    static DCMap* map = new DCMap;
    return *map;
}

// An 8 x 8 pattern of alternating pixels.
HBRUSH CreateHalftoneBrush() {
    // Rows of a one-bit bitmap are padded to a WORD, so each row takes one entry and only its
    // first byte supplies the eight pixels. 0x55 is 01010101 and 0xAA is 10101010, which shifts
    // each row by one pixel against its neighbour.
    static const WORD kRows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, kRows);
    if (pattern == nullptr) return nullptr;
    HBRUSH brush = ::CreatePatternBrush(pattern);
    ::DeleteObject(pattern);  // the brush keeps its own copy
    return brush;
}

}  // namespace

CDC::~CDC() {
    // Detach takes the handle out of the map before GDI frees it, so a later DC given the same
    // handle value does not find this dead wrapper.
    if (m_hDC != nullptr) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC) {
    if (hDC == nullptr) return nullptr;
    DCMap& map = DCHandles();
    // An attached object wins over a temporary one, so callers get the object that owns the DC.
    // Otherwise repeated calls share one temporary wrapper, which the map owns; its pointer must
    // not be kept past DeleteTempMap.
    if (CDC* permanent = map.LookupPermanent(hDC)) return permanent;
    if (CDC* temporary = map.LookupTemporary(hDC)) return temporary;
    auto wrapper = std::make_unique<CDC>();
    // The handles are set directly because Attach would register the wrapper as permanent.
    wrapper->m_hDC = hDC;
    wrapper->m_hAttribDC = hDC;
    return map.AddTemporary(hDC, std::move(wrapper));
}

void CDC::DeleteTempMap() {
    // Temporary wrappers only borrow their DC. Clearing the handles first keeps the destructor
    // from deleting a DC that belongs to someone else.
    DCHandles().DeleteTemp([](CDC& temporary) {
        temporary.m_hDC = nullptr;
        temporary.m_hAttribDC = nullptr;
    });
}

BOOL CDC::Attach(HDC hDC) {
    if (hDC == nullptr) return FALSE;
    // A different DC already held is deleted, not handed back; call Detach first to keep it.
    // Attaching the same handle again is allowed and makes the attribute DC equal to the output
    // DC.
    if (m_hDC != nullptr && m_hDC != hDC) DeleteDC();
    m_hDC = hDC;
    m_hAttribDC = hDC;
    DCHandles().SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach() {
    // The handle is copied before the wrapper lets go of it, since the caller now becomes
    // responsible for it.
    HDC hDC = m_hDC;
    if (hDC != nullptr) DCHandles().RemovePermanent(hDC, this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr) return FALSE;
    // The global qualifier matters: without it this method would call itself.
    return ::DeleteDC(Detach());
}

CBrush* CDC::GetHalftoneBrush() {
    // Created on first use and kept for the life of the process, as a permanent wrapper so that
    // every call answers the same object.
    static CBrush* halftone = [] {
        auto* brush = new CBrush;
        brush->Attach(CreateHalftoneBrush());
        return brush;
    }();
    return halftone;
}

int CDC::SaveDC() {
    // With one DC this is GDI's own level, 1 for the first save and 0 on failure. With two it
    // becomes -1, which RestoreDC passes to each DC as "the most recent save".
    int saved = 0;
    if (m_hAttribDC != nullptr) saved = ::SaveDC(m_hAttribDC);
    // Two DCs have two save levels; only "the last saved state" names both.
    if (m_hDC != m_hAttribDC && m_hDC != nullptr && ::SaveDC(m_hDC) != 0) saved = -1;
    return saved;
}

BOOL CDC::RestoreDC(int nSavedDC) {
    BOOL restored = TRUE;
    if (m_hDC != nullptr && m_hDC != m_hAttribDC) restored = ::RestoreDC(m_hDC, nSavedDC);
    // The call stands to the left of && so that the attribute DC is restored even when the output
    // DC failed.
    if (m_hAttribDC != nullptr) restored = ::RestoreDC(m_hAttribDC, nSavedDC) && restored;
    return restored;
}

HGDIOBJ CDC::SelectHandle(HGDIOBJ hObject) {
    HGDIOBJ previous = nullptr;
    if (m_hDC != nullptr && m_hDC != m_hAttribDC) previous = ::SelectObject(m_hDC, hObject);
    // When the DCs differ, the attribute DC's former object replaces the output DC's as the
    // answer.
    if (m_hAttribDC != nullptr) previous = ::SelectObject(m_hAttribDC, hObject);
    return previous;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
    // A null palette object is passed on to GDI as a null handle.
    HPALETTE palette = pPalette != nullptr ? static_cast<HPALETTE>(*pPalette) : nullptr;
    HPALETTE previous = nullptr;
    if (m_hDC != nullptr && m_hDC != m_hAttribDC) previous = ::SelectPalette(m_hDC, palette, bForceBackground);
    if (m_hAttribDC != nullptr) previous = ::SelectPalette(m_hAttribDC, palette, bForceBackground);
    return CPalette::FromHandle(previous);
}

CPoint CDC::SetBrushOrg(int x, int y) {
    // Starts at zero, so a failed call answers (0, 0); with two DCs the attribute DC's former
    // origin is the one returned.
    POINT previous{};
    if (m_hDC != nullptr && m_hDC != m_hAttribDC) ::SetBrushOrgEx(m_hDC, x, y, &previous);
    if (m_hAttribDC != nullptr) ::SetBrushOrgEx(m_hAttribDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetBrushOrg() const {
    POINT origin{};
    ::GetBrushOrgEx(m_hAttribDC, &origin);
    return CPoint(origin);
}

// -- Mapping ------------------------------------------------------------------------------------

CPoint CDC::SetViewportOrg(int x, int y) {
    POINT previous{};
    Both([&](HDC h) { return ::SetViewportOrgEx(h, x, y, &previous); });
    return CPoint(previous);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    POINT previous{};
    Both([&](HDC h) { return ::OffsetViewportOrgEx(h, nWidth, nHeight, &previous); });
    return CPoint(previous);
}

CPoint CDC::GetViewportOrg() const {
    POINT origin{};
    ::GetViewportOrgEx(m_hAttribDC, &origin);
    return CPoint(origin);
}

CSize CDC::SetViewportExt(int cx, int cy) {
    SIZE previous{};
    // Windows ignores new extents unless the mapping mode is MM_ISOTROPIC or MM_ANISOTROPIC, so
    // the mode has to be set first.
    Both([&](HDC h) { return ::SetViewportExtEx(h, cx, cy, &previous); });
    return CSize(previous);
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    SIZE previous{};
    // Each extent is multiplied by its numerator and then divided by its denominator: 300 scaled
    // by 1 and 2 becomes 150. No factor may be zero.
    Both([&](HDC h) { return ::ScaleViewportExtEx(h, xNum, xDenom, yNum, yDenom, &previous); });
    return CSize(previous);
}

CSize CDC::GetViewportExt() const {
    SIZE extent{};
    ::GetViewportExtEx(m_hAttribDC, &extent);
    return CSize(extent);
}

CPoint CDC::SetWindowOrg(int x, int y) {
    POINT previous{};
    // The window origin is in logical units, whereas the viewport origin is in device units.
    Both([&](HDC h) { return ::SetWindowOrgEx(h, x, y, &previous); });
    return CPoint(previous);
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
    POINT previous{};
    Both([&](HDC h) { return ::OffsetWindowOrgEx(h, nWidth, nHeight, &previous); });
    return CPoint(previous);
}

CPoint CDC::GetWindowOrg() const {
    POINT origin{};
    ::GetWindowOrgEx(m_hAttribDC, &origin);
    return CPoint(origin);
}

CSize CDC::SetWindowExt(int cx, int cy) {
    SIZE previous{};
    Both([&](HDC h) { return ::SetWindowExtEx(h, cx, cy, &previous); });
    return CSize(previous);
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    SIZE previous{};
    Both([&](HDC h) { return ::ScaleWindowExtEx(h, xNum, xDenom, yNum, yDenom, &previous); });
    return CSize(previous);
}

CSize CDC::GetWindowExt() const {
    SIZE extent{};
    ::GetWindowExtEx(m_hAttribDC, &extent);
    return CSize(extent);
}

// A size converts as the difference of two converted points, so origins cancel out.
void CDC::DPtoLP(LPSIZE lpSize) const {
    // With a window origin of 100 and two logical units to a pixel, a width of 50 pixels converts
    // as 0 to 100 and 50 to 200, giving 100. Converting the one point alone would give 200.
    POINT points[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::DPtoLP(m_hAttribDC, points, 2);
    lpSize->cx = points[1].x - points[0].x;
    lpSize->cy = points[1].y - points[0].y;
}

void CDC::LPtoDP(LPSIZE lpSize) const {
    POINT points[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::LPtoDP(m_hAttribDC, points, 2);
    // The sign is kept: in a mode whose y axis runs upwards, such as MM_LOMETRIC, a positive
    // height comes out negative.
    lpSize->cx = points[1].x - points[0].x;
    lpSize->cy = points[1].y - points[0].y;
}

// -- Clipping -----------------------------------------------------------------------------------

int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
    // A null region is meaningful with RGN_COPY, where it removes the clipping set so far; the
    // other modes need a region. Region coordinates are device units.
    HRGN region = pRgn != nullptr ? static_cast<HRGN>(*pRgn) : nullptr;
    return Both([&](HDC h) { return ::ExtSelectClipRgn(h, region, nMode); });
}

// -- Lines and curves ---------------------------------------------------------------------------
// Drawing goes to the output DC; the attribute DC's current position is kept in step so that
// GetCurrentPosition answers where the drawing ended.

CPoint CDC::GetCurrentPosition() const {
    POINT position{};
    ::GetCurrentPositionEx(m_hAttribDC, &position);
    return CPoint(position);
}

CPoint CDC::MoveTo(int x, int y) {
    POINT previous{};
    Both([&](HDC h) { return ::MoveToEx(h, x, y, &previous); });
    return CPoint(previous);
}

BOOL CDC::LineTo(int x, int y) {
    // The end point is known beforehand, so the attribute DC is simply moved there. The test
    // avoids moving a shared DC, which would leave the line with no length.
    if (m_hAttribDC != nullptr && m_hAttribDC != m_hDC) ::MoveToEx(m_hAttribDC, x, y, nullptr);
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const BOOL drawn = ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    // GDI works out where the arc ends, and that is seldom one of the points passed in, so the
    // position is read back from the output DC after drawing.
    if (m_hAttribDC != nullptr && m_hAttribDC != m_hDC) {
        POINT position{};
        ::GetCurrentPositionEx(m_hDC, &position);
        ::MoveToEx(m_hAttribDC, position.x, position.y, nullptr);
    }
    return drawn;
}

BOOL CDC::AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle) {
    const BOOL drawn = ::AngleArc(m_hDC, x, y, static_cast<DWORD>(nRadius), fStartAngle, fSweepAngle);
    // The end depends on the angles, in degrees counterclockwise from the x axis. In MM_TEXT,
    // centre (100, 100), radius 50, start 0 and sweep 90 end at (100, 50).
    if (m_hAttribDC != nullptr && m_hAttribDC != m_hDC) {
        POINT position{};
        ::GetCurrentPositionEx(m_hDC, &position);
        ::MoveToEx(m_hAttribDC, position.x, position.y, nullptr);
    }
    return drawn;
}

BOOL CDC::PolylineTo(const POINT* lpPoints, int nCount) {
    const BOOL drawn = ::PolylineTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
    // The last point is the new position. The count test prevents reading before the array, and a
    // failed call leaves the attribute position alone.
    if (drawn && nCount > 0 && m_hAttribDC != nullptr && m_hAttribDC != m_hDC) {
        ::MoveToEx(m_hAttribDC, lpPoints[nCount - 1].x, lpPoints[nCount - 1].y, nullptr);
    }
    return drawn;
}

BOOL CDC::PolyBezierTo(const POINT* lpPoints, int nCount) {
    const BOOL drawn = ::PolyBezierTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
    // Points come in threes, two control points and an end point, so the last point is where the
    // curve ends.
    if (drawn && nCount > 0 && m_hAttribDC != nullptr && m_hAttribDC != m_hDC) {
        ::MoveToEx(m_hAttribDC, lpPoints[nCount - 1].x, lpPoints[nCount - 1].y, nullptr);
    }
    return drawn;
}

BOOL CDC::PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount) {
    const BOOL drawn = ::PolyDraw(m_hDC, lpPoints, lpTypes, nCount);
    // The types decide which points are moves, lines or curves, so the resulting position is read
    // from the output DC and not taken from the array.
    if (m_hAttribDC != nullptr && m_hAttribDC != m_hDC) {
        POINT position{};
        ::GetCurrentPositionEx(m_hDC, &position);
        ::MoveToEx(m_hAttribDC, position.x, position.y, nullptr);
    }
    return drawn;
}

// -- Filled shapes ------------------------------------------------------------------------------

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor) {
    // An opaque, empty text output fills the rectangle with the background colour, so no brush has
    // to be made. The former colour is put back afterwards for text drawn later.
    const COLORREF previous = ::SetBkColor(m_hDC, crColor);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor) {
    // Right and bottom lie outside the fill: x 10 and cx 30 give 10 to 40 and paint columns 10 to
    // 39.
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, crColor);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight) {
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, crTopLeft,
               crBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF crTopLeft, COLORREF crBottomRight) {
    // The top and left strips stop one pixel short, leaving the top right and bottom left corners
    // to the second colour. The width or height of -1 measures back from the far edge: for a box
    // 10 wide at 0, the right strip is column 9.
    FillSolidRect(x, y, cx - 1, 1, crTopLeft);
    FillSolidRect(x, y, 1, cy - 1, crTopLeft);
    FillSolidRect(x + cx, y, -1, cy, crBottomRight);
    FillSolidRect(x, y + cy, cx, -1, crBottomRight);
}

// -- Paths --------------------------------------------------------------------------------------

float CDC::GetMiterLimit() const {
    FLOAT limit = 0;
    ::GetMiterLimit(m_hDC, &limit);
    return limit;
}

BOOL CDC::SetMiterLimit(float fMiterLimit) {
    return Both([&](HDC h) { return ::SetMiterLimit(h, fMiterLimit, nullptr); });
}

// -- Text ---------------------------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, const CString& str) {
    return TextOut(x, y, static_cast<LPCSTR>(str), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
    return ExtTextOut(x, y, nOptions, lpRect, static_cast<LPCSTR>(str), static_cast<UINT>(str.GetLength()),
                      lpDxWidths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                         int nTabOrigin) {
    const LONG extent =
        ::TabbedTextOutA(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
    // GDI packs the size into one value, width in the low word and height in the high word;
    // 0x00100064 is 100 wide and 16 high.
    return CSize(LOWORD(extent), HIWORD(extent));
}

CSize CDC::TabbedTextOut(int x, int y, const CString& str, int nTabPositions, LPINT lpnTabStopPositions,
                         int nTabOrigin) {
    return TabbedTextOut(x, y, static_cast<LPCSTR>(str), str.GetLength(), nTabPositions, lpnTabStopPositions,
                         nTabOrigin);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(static_cast<LPCSTR>(str), str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
    // Measures with the font of the attribute DC. GetOutputTextExtent asks the output DC instead,
    // and the two can differ when the handles do.
    SIZE size{};
    ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const {
    return GetTextExtent(static_cast<LPCSTR>(str), str.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCSTR lpszString, int nCount) const {
    SIZE size{};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
    return CSize(size);
}

CSize CDC::GetOutputTextExtent(const CString& str) const {
    return GetOutputTextExtent(static_cast<LPCSTR>(str), str.GetLength());
}

CSize CDC::GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const {
    const DWORD extent = ::GetTabbedTextExtentA(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
    return CSize(LOWORD(extent), HIWORD(extent));
}

int CDC::GetTextFace(CString& rString) const {
    // LF_FACESIZE includes the terminating null. The zeroed buffer gives an empty string if GDI
    // writes nothing.
    char face[LF_FACESIZE] = {};
    const int length = GetTextFace(LF_FACESIZE, face);
    rString = face;
    return length;
}

// -- Printing -----------------------------------------------------------------------------------

int CDC::StartDoc(LPCSTR lpszDocName) {
    // Zeroed fields leave the output name null, which sends the document to the DC's own device.
    // GDI needs cbSize to be set.
    DOCINFOA info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = lpszDocName;
    return StartDoc(&info);
}
