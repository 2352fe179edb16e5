// CViewDialogs: the dialogs and pop-up menus the drawing view's commands show, behind one seam so
// that tests answer them. The view asks the installed object, or the default one, which shows
// the program's own dialogs and tracks the menus at the cursor. A dialog the program does not
// have yet is answered as cancelled. Each dialog edits the values it is given and writes them
// only when confirmed, unless said otherwise.
#pragma once

#include "shapes/DimFormat.h"
#include "shapes/DimStandard.h"
#include "shapes/FixedGeometry.h"
#include "shapes/LongPoint.h"
#include "shapes/InstalledService.h"

#include <afxwin.h>

#include <cstdint>

class CAttributeSet;
class CFileDialog;
class CKestraneDoc;
class CKestraneView;

// Rotate Options: the angle (16.16 degrees), its sense and the centre (0 each shape's centre,
// 1 its datum, 2 a reference point clicked next).
struct RotateOptions {
    int32_t angle = 0;
    bool clockwise = false;
    int16_t centre = 0;
};

class CViewDialogs : public CInstalledService<CViewDialogs> {
public:
    virtual ~CViewDialogs() = default;
    // The installed object, else the program's own.
    static CViewDialogs& Current();

    // The font dialog of the Font command (TrueType fonts only, with effects).
    virtual bool RunFont(LOGFONTA& font, CWnd* pParent);
    // The dimension formats of new dimensions, opened at format 0 linear, 1 radial, 2 angular;
    // on OK the document takes them and is marked modified.
    virtual bool RunDimFormats(CKestraneDoc& doc, int format, CWnd* pParent);
    // The format and standard of one selected dimension, edited in place on OK: the mask of the
    // format's changed parts (DimFormat::Compare), with 0x8000 when the standard changed; 0 when
    // cancelled or nothing changed.
    virtual uint16_t RunEditDimFormat(DimFormat& format, DimStandard& standard, CKestraneDoc& doc, CWnd* pParent);

    virtual bool RunRotateOptions(RotateOptions& options, CKestraneDoc& doc, CWnd* pParent);

    // Slide Show, which writes the drawing's slide-show settings on Play (true).
    virtual bool RunSlideShow(CKestraneDoc& doc, CWnd* pParent);

    // An attribute menu at the cursor: its choice reaches the owner as a command.
    virtual void TrackMenu(CMenu& menu, UINT base, CWnd* pOwner);
    // A menu at the cursor whose choice comes back: the chosen index (id - base), or -1.
    virtual int TrackMenuReturnIndex(CMenu& menu, UINT base, CWnd* pOwner);
    // A menu at a screen point whose choice comes back: the chosen id, 0 for none.
    virtual UINT TrackMenuAt(CMenu& menu, CPoint point, CWnd* pOwner);

    // A file dialog of Import Image or Import: IDOK with the chosen file in the dialog.
    virtual INT_PTR RunFileDialog(CFileDialog& dlg);
};
