// CPatternMenu: a pop-up of a document's patterns and gradients (its packed items) in eight
// columns under a title. Item (column c, row r) is index c + 8r, command base + index: index 0
// is no pattern ("N"), index i >= 1 packed item i - 1. At most kMaxIndexes indexes are offered,
// so that a long item list never sends a command of the range after the menu's own.
//
// The packed items are not owned and must outlive the menu; the menu owns its pop-up.
#pragma once

#include "resources/resource.h"

#include <afxwin.h>

class CPackedItem;

class CPatternMenu : public CMenu {
public:
    static constexpr int kColumns = 8;
    static constexpr int kMaxIndexes = 200;
    // TrackReturnIndex counts from this base, the one the pattern editor builds its menu on.
    static constexpr UINT kTrackBase = ID_EDIT_PATTERN_FIRST;

    CPatternMenu() = default;
    // Builds the pop-up for count items; the title comes from the string table. A menu built
    // before is destroyed first.
    BOOL Create(const CPackedItem* pItems, int count, UINT titleId, UINT base);

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    // Tracks at the cursor; the chosen id less kTrackBase, or -1.
    int TrackReturnIndex(CWnd* pOwner);

    // Number of indexes offered ("N" included).
    int GetIndexCount() const { return m_indexes; }

private:
    CString m_title;
    UINT m_base = 0;
    int m_indexes = 0;
};
