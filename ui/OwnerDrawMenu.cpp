/*
 * Builds, measures, draws and tracks the owner-drawn swatch menus. AppendSwatchColumns stores a
 * marker with the last column's header, by which MeasureSwatchItem later knows to give that header
 * its own width. The drawing helpers take one DRAWITEMSTRUCT at a time and set colours, font and
 * alignment through local guard objects. DrawSwatchCell comes first for a swatch, since the
 * rectangle it returns is what DrawNoSwatch and OutlineCheckedSwatch expect.
 */
#include "ui/OwnerDrawMenu.h"

#include <algorithm>

namespace {
// The system check-mark bitmap (OBM_CHECK, which windows.h declares only for OEMRESOURCE).
constexpr UINT kCheckBitmap = 32760;
}  // namespace

bool ShouldDrawMenuItem(const DRAWITEMSTRUCT& dis) { return (dis.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0; }

CMenuItemColors::CMenuItemColors(CDC* pDC, const DRAWITEMSTRUCT& dis)
    : m_text(pDC, ::GetSysColor((dis.itemState & ODS_SELECTED) != 0 ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT)),
      m_back(pDC, ::GetSysColor((dis.itemState & ODS_SELECTED) != 0 ? COLOR_HIGHLIGHT : COLOR_MENU)) {}

void AppendSwatchColumns(CMenu& menu, int columns, int count, UINT base, ULONG_PTR (*dataOf)(const void*, int),
                         const void* context) {
    for (int c = 0; c < columns; ++c) {
        // The break flag on a header starts a new column, which the first column does not need.
        const UINT breakFlag = c > 0 ? MF_MENUBREAK : 0;
        const ULONG_PTR header = c == columns - 1 ? kLastHeaderData : 0;
        menu.AppendMenu(MF_OWNERDRAW | MF_DISABLED | breakFlag, kHeaderId, reinterpret_cast<LPCSTR>(header));
        // Indexes run across the columns: with 3 columns and a count of 8, the first gets 0, 3, 6,
        // the second 1, 4, 7 and the third 2, 5.
        for (int i = c; i < count; i += columns) {
            menu.AppendMenu(MF_OWNERDRAW, base + static_cast<UINT>(i), reinterpret_cast<LPCSTR>(dataOf(context, i)));
        }
    }
}

void DrawMenuHeader(CDC* pDC, const DRAWITEMSTRUCT& dis, const CString& title, int cellWidth, int titleX) {
    CRect cell(dis.rcItem);
    cell.right = cell.left + cellWidth;
    cell.InflateRect(2, 0);
    CMenuItemColors colors(pDC, dis);
    CGDIStockObject font(pDC, DEFAULT_GUI_FONT);
    CGDITextAlign align(pDC, TA_CENTER | TA_TOP);
    // There is no ETO_CLIPPED here: the background fills this cell, while the letters may run on
    // into the neighbouring columns.
    pDC->ExtTextOut(titleX, 0, ETO_OPAQUE, &cell, title, nullptr);
}

namespace {
void OutlineSwatch(CDC* pDC, const CRect& cell, bool highlighted) {
    CGDIStockObject pen(pDC, highlighted ? WHITE_PEN : BLACK_PEN);
    CGDIStockObject brush(pDC, HOLLOW_BRUSH);
    pDC->Rectangle(&cell);
}
}  // namespace

void MeasureSwatchItem(MEASUREITEMSTRUCT& mis, int width, int lastHeaderWidth, int height) {
    // The difference is signed before the cast, so both widths must be at least the check-mark
    // width or the result wraps to a huge one.
    mis.itemWidth = static_cast<UINT>((mis.itemData == kLastHeaderData ? lastHeaderWidth : width) -
                                      ::GetSystemMetrics(SM_CXMENUCHECK));
    mis.itemHeight = mis.itemID == kHeaderId ? 14 : static_cast<UINT>(height);
}

CRect DrawSwatchCell(CDC* pDC, const DRAWITEMSTRUCT& dis, int cellWidth) {
    CRect cell(dis.rcItem);
    cell.right = cell.left + cellWidth;
    // An item at (0, 0, 50, 20) with cellWidth 16 is outlined at (-1, 1, 17, 19) and answered as
    // (0, 2, 16, 18).
    cell.InflateRect(1, -1);
    OutlineSwatch(pDC, cell, (dis.itemState & (ODS_CHECKED | ODS_SELECTED)) != 0);
    cell.DeflateRect(1, 1);
    return cell;
}

void DrawNoSwatch(CDC* pDC, const DRAWITEMSTRUCT& dis, const CRect& cell, int top) {
    CMenuItemColors colors(pDC, dis);
    CGDIStockObject font(pDC, DEFAULT_GUI_FONT);
    CGDITextAlign align(pDC, TA_CENTER | TA_TOP);
    pDC->ExtTextOut((cell.left + cell.right) / 2, top, ETO_OPAQUE | ETO_CLIPPED, &cell, "N", 1, nullptr);
}

void OutlineCheckedSwatch(CDC* pDC, const CRect& cell) {
    CRect outer = cell;
    // For a swatch area of (0, 2, 16, 18) this gives (-2, 0, 18, 20), just outside the first
    // outline.
    outer.InflateRect(2, 2);
    OutlineSwatch(pDC, outer, false);
}

void DrawMenuCheck(CDC* pDC, int x, int y) {
    CBitmap check;
    if (!check.LoadOEMBitmap(kCheckBitmap)) return;
    BITMAP info{};
    check.GetBitmap(&info);
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC)) return;
    // Declared last, so it is destroyed before the DC and the bitmap it refers to.
    CGDIObject<CBitmap> selected(&memory, check);
    pDC->BitBlt(x, y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
}

int MenuCheckColumn() {
    int width = ::GetSystemMetrics(SM_CXMENUCHECK);
    CBitmap check;
    BITMAP info{};
    // If the picture cannot be loaded the metric alone counts. A metric of 15 and a picture 13
    // wide give 16.
    if (check.LoadOEMBitmap(kCheckBitmap) && check.GetBitmap(&info) != 0) width = std::max(width, info.bmWidth);
    return width + 1;
}

void TrackPopupAtCursor(CMenu& menu, CWnd* pOwner) {
    CPoint point;
    ::GetCursorPos(&point);
    menu.TrackPopupMenu(0, point.x, point.y, pOwner);
}

UINT TrackReturnCmd(CMenu& menu, CPoint point, CWnd* pOwner) {
    // With TPM_RETURNCMD the result is the chosen item's id and not a success flag.
    return static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, pOwner));
}

int TrackReturnIndex(CMenu& menu, UINT base, CWnd* pOwner) {
    CPoint point;
    ::GetCursorPos(&point);
    const UINT id = TrackReturnCmd(menu, point, pOwner);
    // Zero is tested before subtracting: with base 500, id 503 gives 3, and no choice gives -1
    // instead of -500.
    return id == 0 ? -1 : static_cast<int>(id) - static_cast<int>(base);
}
