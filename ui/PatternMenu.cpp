#include "ui/PatternMenu.h"

#include "shapes/GradientPack.h"
#include "shapes/PackedItem.h"
#include "ui/OwnerDrawMenu.h"

#include <algorithm>

namespace {
constexpr int kCellWidth = 16;

ULONG_PTR ItemData(const void* context, int index) {
    const auto* items = static_cast<const CPackedItem*>(context);
    return index == 0 ? 0 : reinterpret_cast<ULONG_PTR>(&items[index - 1]);
}

// Tiles the bitmap over the cell from its top-left corner, the last blocks clipped.
void TileBitmap(CDC* pDC, HBITMAP hBitmap, const CRect& cell) {
    BITMAP info{};
    if (::GetObjectA(hBitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0) return;
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC)) return;
    CGDIObject<CBitmap> selected(&memory, CBitmap::FromHandle(hBitmap));
    for (int y = cell.top; y < cell.bottom; y += info.bmHeight) {
        for (int x = cell.left; x < cell.right; x += info.bmWidth) {
            const int cx = std::min<int>(info.bmWidth, cell.right - x);
            const int cy = std::min<int>(info.bmHeight, cell.bottom - y);
            pDC->BitBlt(x, y, cx, cy, &memory, 0, 0, SRCCOPY);
        }
    }
}
}  // namespace

BOOL CPatternMenu::Create(const CPackedItem* pItems, int count, UINT titleId, UINT base) {
    DestroyMenu();
    m_base = base;
    m_title.LoadString(titleId);
    m_indexes = pItems == nullptr ? 1 : std::clamp(count + 1, 1, kMaxIndexes);
    if (!CreatePopupMenu()) return FALSE;
    AppendSwatchColumns(*this, kColumns, m_indexes, base, &ItemData, pItems);
    return TRUE;
}

void CPatternMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
    const int width = lpMIS->itemData == kLastHeaderData ? 20 : 17;
    lpMIS->itemWidth = static_cast<UINT>(width - ::GetSystemMetrics(SM_CXMENUCHECK));
    lpMIS->itemHeight = lpMIS->itemID == kHeaderId ? 14 : 20;
}

void CPatternMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    if (!ShouldDrawMenuItem(*lpDIS)) return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    if (lpDIS->itemID == kHeaderId) {
        DrawMenuHeader(pDC, *lpDIS, m_title, kCellWidth, 80);
        return;
    }
    const bool checked = (lpDIS->itemState & ODS_CHECKED) != 0;
    CRect cell(lpDIS->rcItem);
    cell.right = cell.left + kCellWidth;
    cell.InflateRect(1, -1);
    OutlineSwatch(pDC, cell, checked || (lpDIS->itemState & ODS_SELECTED) != 0);
    cell.DeflateRect(1, 1);
    const auto* item = reinterpret_cast<const CPackedItem*>(lpDIS->itemData);
    if (item == nullptr) {
        CMenuItemColors colors(pDC, *lpDIS);
        CGDIStockObject font(pDC, DEFAULT_GUI_FONT);
        CGDITextAlign align(pDC, TA_CENTER | TA_TOP);
        pDC->ExtTextOut((cell.left + cell.right) / 2, cell.top + 2, ETO_OPAQUE | ETO_CLIPPED, &cell, "N", 1, nullptr);
    } else if (const CGradientPack* gradient = item->GetGradient()) {
        gradient->PaintDC(lpDIS->hDC, cell, 255);
    } else if (HBITMAP bitmap = item->GetBitmap(255)) {
        TileBitmap(pDC, bitmap, cell);
        ::DeleteObject(bitmap);
        if (checked) {
            CRect outer = cell;
            outer.InflateRect(2, 2);
            OutlineSwatch(pDC, outer, false);
        }
    }
}

int CPatternMenu::TrackReturnIndex(CWnd* pOwner) { return ::TrackReturnIndex(*this, kTrackBase, pOwner); }
