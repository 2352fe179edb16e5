/*
 * Builds a pop-up whose owner-drawn items carry a pointer to their dash record, and later draws
 * each item from that pointer and turns command ids back into dash indexes.
 */
#include "ui/LineStyleMenu.h"

#include "shapes/DashTable.h"
#include "ui/OwnerDrawMenu.h"

BOOL CLineStyleMenu::Create(const uint8_t* dashTable, UINT base, bool includeSolid) {
    DestroyMenu();
    m_base = base;
    if (!CreatePopupMenu()) return FALSE;
    // Leaving out index 0 does not shift the ids: dash 3 is base + 3 either way, so the index can
    // be taken back from the id.
    for (int i = includeSolid ? 0 : 1; i < kDashPatternCount; ++i) {
        const uint8_t* record = dashTable != nullptr ? dashTable + i * kDashPatternSize : nullptr;
        AppendMenu(MF_OWNERDRAW, base + static_cast<UINT>(i), reinterpret_cast<LPCSTR>(record));
    }
    return TRUE;
}

void CLineStyleMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
    lpMIS->itemWidth = 135;
    lpMIS->itemHeight = 16;
}

void CLineStyleMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    if (!ShouldDrawMenuItem(*lpDIS)) return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CMenuItemColors colors(pDC, *lpDIS);
    const CRect item(lpDIS->rcItem);
    const int check = MenuCheckColumn();
    const int index = static_cast<int>(lpDIS->itemID - m_base);
    CString label;
    if (index == 0) {
        label = " P";
    } else {
        label.Format("%2d", index);
    }
    pDC->ExtTextOut(item.left + check, item.top + 1, ETO_OPAQUE | ETO_CLIPPED, &item, label, nullptr);
    if ((lpDIS->itemState & ODS_CHECKED) != 0) DrawMenuCheck(pDC, item.left, item.top + 1);

    const auto* record = reinterpret_cast<const uint8_t*>(lpDIS->itemData);
    // Without a dash table the item shows its label alone.
    if (record == nullptr) return;
    const int left = item.left + check + 20;
    const int y = (item.top + item.bottom) / 2;
    const COLORREF ink = pDC->GetTextColor();
    // Runs count from the start of the sample, which ends 7 pixels before the item's right edge;
    // each is filled one pixel high.
    for (const auto& [from, to] : DashRuns(ReadDashRecord(record), item.right - 7 - left)) {
        pDC->FillSolidRect(left + from, y, to - from, 1, ink);
    }
}

int CLineStyleMenu::TrackReturnIndex(CWnd* pOwner) { return ::TrackReturnIndex(*this, m_base, pOwner); }
