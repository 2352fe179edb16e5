// CViewDialogs: the dialogs and pop-up menus the drawing view's commands show, behind one seam so
// that tests answer them. The view asks the installed object, or the default one, which shows
// the program's own dialogs and tracks the menus at the cursor. A dialog the program does not
// have yet is answered as cancelled.
#pragma once

#include "shapes/FixedGeometry.h"
#include "shapes/InstalledService.h"
#include "shapes/ParallelModel.h"

#include <afxwin.h>

#include <cstdint>

class CKestraneDoc;

// What the Drawing Size dialog shows and gives back: the page (points), the least pages the
// shapes need, the chosen pages and the three printing options.
struct DrawingSizeChoice {
    SIZE pageSize{0, 0};
    SIZE minimum{1, 1};
    SIZE pages{1, 1};
    int32_t pageOrder = 0;
    int32_t printLastPageFirst = 0;
    int32_t printRegistrationMarks = 0;
};

class CViewDialogs : public CInstalledService<CViewDialogs> {
public:
    virtual ~CViewDialogs() = default;
    // The installed object, else the program's own.
    static CViewDialogs& Current();

    // Scale & Units, which changes the document itself on OK.
    virtual bool RunScaleUnits(CKestraneDoc& doc, CWnd* pParent);
    virtual bool RunDrawingSize(DrawingSizeChoice& choice, CWnd* pParent);
    // Position: the offset every shape moves by (16.16).
    virtual bool RunPosition(CKestraneDoc& doc, LongPoint& offset, CWnd* pParent);
    // Parallel Line Setup on a model whose mixed fields read -1 (the width -1.0).
    virtual bool RunParallelLine(ParallelModel& model, CKestraneDoc& doc, CWnd* pParent);
    virtual bool RunRegularPolygon(int32_t& sides, CWnd* pParent);
    virtual bool RunStar(int32_t& points, int32_t& ratio, CWnd* pParent);
    // The font dialog of the Font command (TrueType fonts only, with effects).
    virtual bool RunFont(LOGFONTA& font, CWnd* pParent);
    // The dimension formats of new dimensions, opened at format 0 linear, 1 radial, 2 angular.
    virtual bool RunDimFormats(CKestraneDoc& doc, int format, CWnd* pParent);

    // An attribute menu at the cursor: its choice reaches the owner as a command.
    virtual void TrackMenu(CMenu& menu, UINT base, CWnd* pOwner);
    // A menu at the cursor whose choice comes back: the chosen index (id - base), or -1.
    virtual int TrackMenuReturnIndex(CMenu& menu, UINT base, CWnd* pOwner);
    // A menu at a screen point whose choice comes back: the chosen id, 0 for none.
    virtual UINT TrackMenuAt(CMenu& menu, CPoint point, CWnd* pOwner);
};
