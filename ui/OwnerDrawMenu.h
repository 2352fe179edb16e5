// What the owner-drawn attribute menus share: when an item is drawn, the system menu colours
// of an item, the column headers of the colour and pattern menus, and tracking a pop-up at the
// cursor. A choice reaches the caller as WM_COMMAND (the menu's base id plus the item's index)
// sent to the owner, or as the index a tracking function returns.
#pragma once

#include <afxwin.h>

#include "shapes/GDIGuards.h"

// Items are drawn for a whole-item draw or a selection change; focus changes draw nothing.
bool ShouldDrawMenuItem(const DRAWITEMSTRUCT& dis);

// The item's text and background colours for the guard's lifetime: highlight colours for a
// selected item, menu colours otherwise.
class CMenuItemColors {
public:
    CMenuItemColors(CDC* pDC, const DRAWITEMSTRUCT& dis);

private:
    CGDITextColor m_text;
    CGDIBackColor m_back;
};

// Menu item data of the header that starts the last column.
inline constexpr ULONG_PTR kLastHeaderData = static_cast<ULONG_PTR>(-1);
inline constexpr UINT kHeaderId = 1;

// Appends one header per column and the items of `columns` columns of `rows` rows; item (c, r)
// has index c + columns * r and is appended only while the index is below `count`. dataOf gives
// an index's item data.
void AppendSwatchColumns(CMenu& menu, int columns, int count, UINT base, ULONG_PTR (*dataOf)(const void*, int),
                         const void* context);
// A column header: the title written centred at (titleX, 0) of the menu, opaque over the
// header's own cell only, so that the row of headers shows the title across the columns.
void DrawMenuHeader(CDC* pDC, const DRAWITEMSTRUCT& dis, const CString& title, int cellWidth, int titleX);
// The swatch menus' item size, given as the system adds the check-mark width to it: width (for
// the last column's header lastHeaderWidth), height for an item and 14 for a header.
void MeasureSwatchItem(MEASUREITEMSTRUCT& mis, int width, int lastHeaderWidth, int height);
// A swatch item's cell, cellWidth wide at the item's left: grown by 1 pixel horizontally and
// shrunk by 1 vertically, outlined (white when the item is selected or checked, black
// otherwise), and answered shrunk by 1 on each side, the swatch's own area.
CRect DrawSwatchCell(CDC* pDC, const DRAWITEMSTRUCT& dis, int cellWidth);
// The "no colour or pattern" swatch: "N" centred at top in the cell, in the menu colours.
void DrawNoSwatch(CDC* pDC, const DRAWITEMSTRUCT& dis, const CRect& cell, int top);
// The checked item's second outline, 2 pixels outside the swatch's area.
void OutlineCheckedSwatch(CDC* pDC, const CRect& cell);
// A checked item shows the system's check mark at (x, y).
void DrawMenuCheck(CDC* pDC, int x, int y);
// Where an item's text starts so that the check mark drawn at the item's left edge stays clear of
// it: the wider of the check-mark metric and the check-mark picture, and a pixel.
int MenuCheckColumn();

// Shows the menu at the cursor; the choice arrives at the owner as WM_COMMAND.
void TrackPopupAtCursor(CMenu& menu, CWnd* pOwner);
// Tracks at a screen point without notifying the owner; the chosen id, 0 when none.
UINT TrackReturnCmd(CMenu& menu, CPoint point, CWnd* pOwner);
// The chosen id minus base, -1 when nothing was chosen.
int TrackReturnIndex(CMenu& menu, UINT base, CWnd* pOwner);
