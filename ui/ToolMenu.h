// CToolMenu: the pop-up of a tool-palette button's tools, one item per 20-pixel cell of the
// button's tool strip, side by side in one row. Item k has command kBase + k and data k.
//
// The strip is not owned and must outlive the menu; the menu owns its pop-up.
#pragma once

#include <afxwin.h>

class CToolMenu : public CMenu {
public:
    static constexpr UINT kBase = 33800;
    static constexpr int kCellWidth = 20;
    static constexpr int kCellHeight = 18;

    explicit CToolMenu(CBitmap* pToolBitmap);

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    // Tracks at a screen point (through the cursor menus); the chosen cell, or -kBase when nothing
    // was chosen.
    int TrackAt(CPoint point, CWnd* pOwner);

private:
    CBitmap* m_pToolBitmap;
};
