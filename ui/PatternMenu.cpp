/*
 * Offers packed items as drawn swatches. Create hands the swatch helper ItemData, which gives an
 * item's data as a pointer into the caller's array or zero, and DrawItem turns that data back into
 * a pointer to choose between the "none" swatch, a gradient and a tiled bitmap. The pointers are
 * kept as plain numbers, so the array must not move or go away while the menu can still be drawn.
 */
#include "ui/PatternMenu.h"

#include "shapes/GradientPack.h"
#include "shapes/PackedItem.h"
#include "ui/OwnerDrawMenu.h"

#include <algorithm>

namespace {
constexpr int kCellWidth = 16;

// Index 0 yields 0, which DrawItem reads as no pattern; index 3 yields the address of items[2].
ULONG_PTR ItemData(const void* context, int index) {
    const auto* items = static_cast<const CPackedItem*>(context);
    return index == 0 ? 0 : reinterpret_cast<ULONG_PTR>(&items[index - 1]);
}

// Tiles the bitmap over the cell from its top-left corner, the last blocks clipped.
void TileBitmap(CDC* pDC, HBITMAP hBitmap, const CRect& cell) {
    BITMAP info{};
    // Besides skipping an unreadable bitmap, this keeps the loops below from stepping by zero and
    // never ending.
    if (::GetObjectA(hBitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0) return;
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC)) return;
    CGDIObject<CBitmap> selected(&memory, CBitmap::FromHandle(hBitmap));
    for (int y = cell.top; y < cell.bottom; y += info.bmHeight) {
        for (int x = cell.left; x < cell.right; x += info.bmWidth) {
            // In a cell 20 pixels wide an 8-pixel bitmap gives blocks of 8, 8 and 4.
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
    // The extra index is the "none" item: 10 items give 11 indexes, and 199 or more give 200. A
    // null array ignores count, so ItemData is not asked for an element of it.
    m_indexes = pItems == nullptr ? 1 : std::clamp(count + 1, 1, kMaxIndexes);
    if (!CreatePopupMenu()) return FALSE;
    AppendSwatchColumns(*this, kColumns, m_indexes, base, &ItemData, pItems);
    return TRUE;
}

void CPatternMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { MeasureSwatchItem(*lpMIS, 17, 20, 20); }

void CPatternMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    if (!ShouldDrawMenuItem(*lpDIS)) return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    if (lpDIS->itemID == kHeaderId) {
        DrawMenuHeader(pDC, *lpDIS, m_title, kCellWidth, 80);
        return;
    }
    const CRect cell = DrawSwatchCell(pDC, *lpDIS, kCellWidth);
    const auto* item = reinterpret_cast<const CPackedItem*>(lpDIS->itemData);
    if (item == nullptr) {
        DrawNoSwatch(pDC, *lpDIS, cell, cell.top + 2);
    } else if (const CGradientPack* gradient = item->GetGradient()) {
        gradient->PaintDC(lpDIS->hDC, cell, 255);
    } else if (HBITMAP bitmap = item->GetBitmap(255)) {
        TileBitmap(pDC, bitmap, cell);
        ::DeleteObject(bitmap);
        // Only a pattern's picture takes the checked item's second outline.
        if ((lpDIS->itemState & ODS_CHECKED) != 0) OutlineCheckedSwatch(pDC, cell);
    }
}

// The result equals the item's index when Create was given kTrackBase as its base.
int CPatternMenu::TrackReturnIndex(CWnd* pOwner) { return ::TrackReturnIndex(*this, kTrackBase, pOwner); }
