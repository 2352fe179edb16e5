// CBitmapMenu: a one-column pop-up of the cells of one bitmap, n equal cells stacked vertically
// (the line widths, bitmap IDB_LINE_WIDTHS). Item k has command base + k and data k.
//
// Owns the bitmap and its pop-up.
#pragma once

#include <afxwin.h>

class CBitmapMenu : public CMenu {
public:
    // A bitmap that does not load, or a count below 1, makes an empty menu.
    CBitmapMenu(UINT bitmapId, int count, UINT base);

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    // Tracks at the cursor; the chosen cell, or -1.
    int TrackReturnIndex(CWnd* pOwner);

    CSize GetCellSize() const { return CSize(m_cellWidth, m_cellHeight); }

private:
    int m_cellHeight = 0;
    int m_cellWidth = 0;
    CBitmap m_bitmap;
    UINT m_base;
};
