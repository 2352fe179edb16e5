/*
 * Shows the program's own dialogs and menus, through the MFC dialog classes and the menu tracking
 * helpers, whenever no replacement is installed.
 */
#include "view/ViewDialogs.h"

#include "document/KestraneDoc.h"
#include "resources/resource.h"
#include "ui/OwnerDrawMenu.h"

#include <afxdlgs.h>

// Looks up the installed object at each call, so a replacement counts from the next call on.
CViewDialogs& CViewDialogs::Current() {
    static CViewDialogs program;
    CViewDialogs* installed = Installed();
    return installed != nullptr ? *installed : program;
}

bool CViewDialogs::RunFont(LOGFONTA& font, CWnd* pParent) {
    CFontDialog dlg(&font, CF_SCREENFONTS | CF_EFFECTS | CF_TTONLY | CF_INITTOLOGFONTSTRUCT, nullptr, pParent);
    // Only IDOK reaches the copy into font.
    if (dlg.DoModal() != IDOK) return false;
    dlg.GetCurrentFont(&font);
    return true;
}

void CViewDialogs::TrackMenu(CMenu& menu, UINT, CWnd* pOwner) { TrackPopupAtCursor(menu, pOwner); }

int CViewDialogs::TrackMenuReturnIndex(CMenu& menu, UINT base, CWnd* pOwner) {
    return TrackReturnIndex(menu, base, pOwner);
}

UINT CViewDialogs::TrackMenuAt(CMenu& menu, CPoint point, CWnd* pOwner) { return TrackReturnCmd(menu, point, pOwner); }

INT_PTR CViewDialogs::RunFileDialog(CFileDialog& dlg) { return dlg.DoModal(); }
