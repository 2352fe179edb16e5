// CCursorMenus: the pop-up menus the drawing view, the report editor and the tool palette track at
// the cursor, behind one seam: a tracked menu waits for the user, so tests install an object that
// answers it instead. They ask the installed object, or the default one, which tracks the menus
// for real.
#pragma once

#include "shapes/InstalledService.h"

#include <afxwin.h>

class CCursorMenus : public CInstalledService<CCursorMenus> {
public:
    virtual ~CCursorMenus() = default;
    // The installed object, else the program's own.
    static CCursorMenus& Current();

    // An attribute menu at the cursor: its choice reaches the owner as a command.
    virtual void TrackMenu(CMenu& menu, UINT base, CWnd* pOwner);
    // A menu at the cursor whose choice comes back: the chosen index (id - base), or -1.
    virtual int TrackMenuReturnIndex(CMenu& menu, UINT base, CWnd* pOwner);
    // A menu at a screen point whose choice comes back: the chosen id, 0 for none.
    virtual UINT TrackMenuAt(CMenu& menu, CPoint point, CWnd* pOwner);
};
