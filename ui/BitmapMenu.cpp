/*
 * Shows a vertical strip bitmap as a popup menu with one owner-drawn item per equal slice. The
 * constructor stores each slice's number as item data, from which DrawItem finds the slice, and
 * the command id is the base plus that number.
 */
#include "ui/BitmapMenu.h"

#include "ui/OwnerDrawMenu.h"

CBitmapMenu::CBitmapMenu(UINT bitmapId, int count, UINT base) : m_base(base) {
    // A count below 1 leaves here, before the division by it, and the menu stays empty.
    if (!CreatePopupMenu() || count < 1 || !m_bitmap.LoadBitmap(bitmapId)) return;
    BITMAP info{};
    m_bitmap.GetBitmap(&info);
    m_cellHeight = info.bmHeight / count;
    m_cellWidth = info.bmWidth;
    for (int k = 0; k < count; ++k) {
        AppendMenu(MF_OWNERDRAW, base + static_cast<UINT>(k), reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(k)));
    }
}

void CBitmapMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
    lpMIS->itemWidth = static_cast<UINT>(m_cellWidth);
    lpMIS->itemHeight = static_cast<UINT>(m_cellHeight);
}

void CBitmapMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    if (!ShouldDrawMenuItem(*lpDIS)) return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CMenuItemColors colors(pDC, *lpDIS);
    const CRect item(lpDIS->rcItem);
    // The whole item takes the item's background, the check mark's column included.
    pDC->ExtTextOut(item.left, item.top, ETO_OPAQUE, &item, "", 0, nullptr);
    if ((lpDIS->itemState & ODS_CHECKED) != 0) DrawMenuCheck(pDC, item.left, item.top + 1);
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC)) return;
    CGDIObject<CBitmap> selected(&memory, m_bitmap);
    const int k = static_cast<int>(lpDIS->itemData);
    // Slice k starts k cell heights down the strip: with 16-pixel cells, slice 2 starts at row 32.
    pDC->BitBlt(item.left + ::GetSystemMetrics(SM_CXMENUCHECK), item.top, m_cellWidth, m_cellHeight, &memory, 0,
                k * m_cellHeight, SRCCOPY);
}

int CBitmapMenu::TrackReturnIndex(CWnd* pOwner) { return ::TrackReturnIndex(*this, m_base, pOwner); }
