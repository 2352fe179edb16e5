// CLineStyleMenu: a one-column pop-up of the sixteen dash styles of a dash table, each item a
// number and a sample line drawn from its record (command base + dash index; index 0, the
// solid style, may be left out).
//
// The dash table is not owned and must outlive the menu; the menu owns its pop-up.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CLineStyleMenu : public CMenu {
public:
    CLineStyleMenu() = default;
    // Builds the pop-up; a menu built before is destroyed first.
    BOOL Create(const uint8_t* dashTable, UINT base, bool includeSolid);

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    // Tracks at the cursor; the chosen dash index, or -1.
    int TrackReturnIndex(CWnd* pOwner);

private:
    UINT m_base = 0;
};
