// CColorMenu: a pop-up of the colours of a logical palette in eight columns under a title. Item
// (column c, row r) is index c + 8r, command base + index: index 0 is no colour ("N"), index
// i >= 1 palette entry i - 1 (entries 0 to 78). Each column starts with a disabled header; the
// headers together show the title across the top row.
//
// The palette is not owned; the menu owns its pop-up (see CMenu).
#pragma once

#include <afxwin.h>

class CColorMenu : public CMenu {
public:
    static constexpr int kColumns = 8;
    static constexpr int kIndexes = 80;

    CColorMenu() = default;
    // Builds the pop-up; the title comes from the string table. A menu built before is
    // destroyed first.
    BOOL Create(const CPalette* pPalette, UINT titleId, UINT base);

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    // Tracks at the cursor; the chosen index, or -1.
    int TrackReturnIndex(CWnd* pOwner);

    UINT GetBase() const { return m_base; }

private:
    const CPalette* m_pPalette = nullptr;
    CString m_title;
    UINT m_base = 0;
};
