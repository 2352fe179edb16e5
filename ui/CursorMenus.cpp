/*
 * Hands each request to the shared tracking helpers; Current prefers an installed object and
 * otherwise returns one default object, created on first use.
 */
#include "ui/CursorMenus.h"

#include "ui/OwnerDrawMenu.h"

CCursorMenus& CCursorMenus::Current() {
    static CCursorMenus program;
    CCursorMenus* installed = Installed();
    return installed != nullptr ? *installed : program;
}

void CCursorMenus::TrackMenu(CMenu& menu, UINT, CWnd* pOwner) { TrackPopupAtCursor(menu, pOwner); }

int CCursorMenus::TrackMenuReturnIndex(CMenu& menu, UINT base, CWnd* pOwner) {
    return TrackReturnIndex(menu, base, pOwner);
}

UINT CCursorMenus::TrackMenuAt(CMenu& menu, CPoint point, CWnd* pOwner) { return TrackReturnCmd(menu, point, pOwner); }
