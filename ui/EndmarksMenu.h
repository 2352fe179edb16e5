// CEndmarksMenu: a pop-up of the sixteen end-mark kinds in three columns: the mark at a line's
// first end, at both ends, at its second end. Item (column c, kind k) has command
// kBase + c + 3k and data (k << 16) | c; a fourth, empty column closes the menu. The pictures
// come from the end-mark strip (rows of 13 pixels, kind k at y = 13k); the middle column shows
// the whole row of a selected kind.
//
// Owns the strip and its pop-up.
#pragma once

#include <afxwin.h>

class CEndmarksMenu : public CMenu {
public:
    static constexpr UINT kBase = 33680;
    static constexpr int kKinds = 16;

    CEndmarksMenu();

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

private:
    CBitmap m_strip;
};

// Tracks the menu at the cursor without notifying the owner; the chosen id less kBase (column
// + 3 x kind), or -1 when nothing was chosen.
int TrackPopupAtCursorReturnCmd(CEndmarksMenu& menu, CWnd* pOwner);
