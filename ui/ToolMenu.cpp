/*
 * Shows a tool strip as a pop-up of owner-drawn buttons. The constructor adds an item for each
 * whole cell of the strip, with the cell's index as item data; DrawItem uses that index to find
 * the icon, and TrackAt turns the chosen command back into it.
 */
#include "ui/ToolMenu.h"

#include "ui/CursorMenus.h"
#include "ui/OwnerDrawMenu.h"

namespace {
constexpr ULONG_PTR kClosingData = static_cast<ULONG_PTR>(-1);
}

CToolMenu::CToolMenu(CBitmap* pToolBitmap) : m_pToolBitmap(pToolBitmap) {
    if (!CreatePopupMenu() || pToolBitmap == nullptr || pToolBitmap->m_hObject == nullptr) return;
    BITMAP info{};
    pToolBitmap->GetBitmap(&info);
    // Only whole cells count: a strip 60 pixels wide gives three items, and one of 70 still three.
    for (int k = 0; k < info.bmWidth / kCellWidth; ++k) {
        // Each item after the first starts a new column, which lays the items out in one row.
        AppendMenu(MF_OWNERDRAW | (k > 0 ? MF_MENUBREAK : 0), kBase + static_cast<UINT>(k),
                   reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(k)));
    }
}

void CToolMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
    const int width = lpMIS->itemData == kClosingData ? 0 : 26;
    // Windows adds the check mark's width to an owner-drawn item, so it is taken off here to end
    // at 26 pixels.
    lpMIS->itemWidth = static_cast<UINT>(width - ::GetSystemMetrics(SM_CXMENUCHECK));
    lpMIS->itemHeight = 24;
}

void CToolMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    if (m_pToolBitmap == nullptr || m_pToolBitmap->m_hObject == nullptr) return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    CRect item(lpDIS->rcItem);
    item.left -= 1;
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // Swapping the two edge colours makes the selected button look pressed in.
    pDC->Draw3dRect(&item, selected ? shadow : light, selected ? light : shadow);
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC)) return;
    CGDIObject<CBitmap> strip(&memory, *m_pToolBitmap);
    // A pressed button's icon moves down and right by one pixel.
    const int inset = selected ? 4 : 3;
    pDC->BitBlt(item.left + inset, item.top + inset, kCellWidth, kCellHeight, &memory,
                kCellWidth * static_cast<int>(lpDIS->itemData), 0, SRCCOPY);
}

int CToolMenu::TrackAt(CPoint point, CWnd* pOwner) {
    // Command 33802 gives cell 2; a result of 0, nothing chosen, gives -33800, so callers must
    // test for a negative value.
    return static_cast<int>(CCursorMenus::Current().TrackMenuAt(*this, point, pOwner)) - static_cast<int>(kBase);
}
