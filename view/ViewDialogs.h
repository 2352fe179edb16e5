// CViewDialogs: the dialogs and pop-up menus the drawing view's commands show, behind one seam so
// that tests answer them. The view asks the installed object, or the default one, which shows
// the program's own dialogs and tracks the menus at the cursor. A dialog the program does not
// have yet is answered as cancelled. Each dialog edits the values it is given and writes them
// only when confirmed, unless said otherwise.
#pragma once

#include "shapes/FixedGeometry.h"
#include "shapes/LongPoint.h"
#include "shapes/InstalledService.h"

#include <afxwin.h>

#include <cstdint>

class CFileDialog;
class CKestraneDoc;

class CViewDialogs : public CInstalledService<CViewDialogs> {
public:
    virtual ~CViewDialogs() = default;
    // The installed object, else the program's own.
    static CViewDialogs& Current();

    // The font dialog of the Font command (TrueType fonts only, with effects).
    virtual bool RunFont(LOGFONTA& font, CWnd* pParent);

    // An attribute menu at the cursor: its choice reaches the owner as a command.
    virtual void TrackMenu(CMenu& menu, UINT base, CWnd* pOwner);
    // A menu at the cursor whose choice comes back: the chosen index (id - base), or -1.
    virtual int TrackMenuReturnIndex(CMenu& menu, UINT base, CWnd* pOwner);
    // A menu at a screen point whose choice comes back: the chosen id, 0 for none.
    virtual UINT TrackMenuAt(CMenu& menu, CPoint point, CWnd* pOwner);

    // A file dialog of Import Image or Import: IDOK with the chosen file in the dialog.
    virtual INT_PTR RunFileDialog(CFileDialog& dlg);
};
