#include "ui/EndmarksMenu.h"

#include "resources/resource.h"
#include "ui/OwnerDrawMenu.h"

#include <algorithm>

namespace {
constexpr int kRowHeight = 13;
constexpr int kSliceWidth = 18;
constexpr int kRowWidth = 54;
constexpr ULONG_PTR kClosingData = static_cast<ULONG_PTR>(-1);
}  // namespace

CEndmarksMenu::CEndmarksMenu() {
    m_strip.LoadBitmap(IDB_ENDMARKS);
    if (!CreatePopupMenu()) return;
    for (UINT c = 0; c < 3; ++c) {
        for (UINT k = 0; k < kKinds; ++k) {
            const UINT flags = MF_OWNERDRAW | (k == 0 && c > 0 ? MF_MENUBREAK : 0);
            AppendMenu(flags, kBase + c + 3 * k, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>((k << 16) | c)));
        }
    }
    AppendMenu(MF_OWNERDRAW | MF_DISABLED | MF_MENUBREAK, 0, reinterpret_cast<LPCSTR>(kClosingData));
}

void CEndmarksMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
    // The system adds the check-mark width to every owner-drawn item; the closing column is meant
    // to be none the wider. A width below zero would wrap to a huge unsigned one that no menu can
    // show, so it stops at zero.
    const int width = lpMIS->itemData == kClosingData ? 0 : 14;
    lpMIS->itemWidth = static_cast<UINT>(std::max(0, width - ::GetSystemMetrics(SM_CXMENUCHECK)));
    lpMIS->itemHeight = kRowHeight;
}

void CEndmarksMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    if (!ShouldDrawMenuItem(*lpDIS) || lpDIS->itemData == kClosingData || m_strip.m_hObject == nullptr) return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CMenuItemColors colors(pDC, *lpDIS);
    const int kind = static_cast<int>((lpDIS->itemData >> 16) & 0xFF) % kKinds;
    const int column = static_cast<int>(lpDIS->itemData & 0xFF) % 3;
    CDC strip;
    if (!strip.CreateCompatibleDC(pDC)) return;
    CGDIObject<CBitmap> selected(&strip, m_strip);
    const CRect item(lpDIS->rcItem);
    const int y = kRowHeight * kind;
    if (column == 1 && (lpDIS->itemAction & ODA_SELECT) != 0) {
        // A selected kind shows its whole line, both marks included.
        pDC->BitBlt(item.left - 20, item.top, kRowWidth, kRowHeight, &strip, 0, y, SRCCOPY);
        return;
    }
    pDC->BitBlt(item.left - 2, item.top, std::min(kSliceWidth, item.Width() + 4), kRowHeight, &strip,
                kSliceWidth * column, y, SRCCOPY);
}

int TrackPopupAtCursorReturnCmd(CEndmarksMenu& menu, CWnd* pOwner) {
    return TrackReturnIndex(menu, CEndmarksMenu::kBase, pOwner);
}
