/*
 * Builds an owner-drawn pop-up of colour swatches and paints its items from a borrowed palette.
 * Create reads the entries to give the items their colour data, but DrawItem selects the palette
 * itself, so the palette must outlive the menu. An item's id is base plus index, and drawing
 * subtracts the base to get the index back.
 */
#include "ui/ColorMenu.h"

#include "ui/OwnerDrawMenu.h"

namespace {
constexpr int kCellWidth = 13;

// The last index, 79, reads entry 78, the end of the array that Create fills.
ULONG_PTR ColorData(const void* context, int index) {
    const auto* entries = static_cast<const PALETTEENTRY*>(context);
    if (index == 0) return 0;
    const PALETTEENTRY& e = entries[index - 1];
    return RGB(e.peRed, e.peGreen, e.peBlue);
}
}  // namespace

BOOL CColorMenu::Create(const CPalette* pPalette, UINT titleId, UINT base) {
    DestroyMenu();
    m_pPalette = pPalette;
    m_base = base;
    m_title.LoadString(titleId);
    if (!CreatePopupMenu()) return FALSE;
    // Zeroed first, so without a palette, or with one shorter than 79 entries, the remaining
    // colours come out black.
    PALETTEENTRY entries[kIndexes - 1] = {};
    if (pPalette != nullptr && pPalette->m_hObject != nullptr) pPalette->GetPaletteEntries(0, kIndexes - 1, entries);
    AppendSwatchColumns(*this, kColumns, kIndexes, base, &ColorData, entries);
    return TRUE;
}

void CColorMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { MeasureSwatchItem(*lpMIS, 14, 17, 16); }

void CColorMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    if (!ShouldDrawMenuItem(*lpDIS)) return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const bool hasPalette = m_pPalette != nullptr && m_pPalette->m_hObject != nullptr;
    HPALETTE oldPalette =
        hasPalette ? ::SelectPalette(pDC->m_hDC, static_cast<HPALETTE>(m_pPalette->m_hObject), FALSE) : nullptr;
    if (lpDIS->itemID == kHeaderId) {
        DrawMenuHeader(pDC, *lpDIS, m_title, kCellWidth, 72);
    } else {
        const int index = static_cast<int>(lpDIS->itemID - m_base);
        const CRect cell = DrawSwatchCell(pDC, *lpDIS, kCellWidth);
        if (index >= 1) {
            // PALETTEINDEX names a slot of the palette selected into the device context, which is
            // why the selection above comes first.
            CGDIBackColor back(pDC, PALETTEINDEX(index - 1));
            pDC->ExtTextOut(0, 0, ETO_OPAQUE, &cell, "", 0, nullptr);
        } else {
            DrawNoSwatch(pDC, *lpDIS, cell, cell.top);
        }
        if ((lpDIS->itemState & ODS_CHECKED) != 0) OutlineCheckedSwatch(pDC, cell);
    }
    if (oldPalette != nullptr) ::SelectPalette(pDC->m_hDC, oldPalette, FALSE);
}

int CColorMenu::TrackReturnIndex(CWnd* pOwner) { return ::TrackReturnIndex(*this, m_base, pOwner); }
