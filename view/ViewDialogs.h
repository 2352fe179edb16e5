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
#include "ui/SelectCriteria.h"

#include <afxwin.h>

#include <cstdint>

class CAttributeSet;
class CFileDialog;
class CKestraneDoc;
class CKestraneView;

// Linear duplication: per direction the number of copies including the original, and the step
// by distance and angle (16.16 drawing units and degrees) or by an x and y offset (16.16).
struct LinearDuplication {
    struct Direction {
        int32_t copies = 1;
        bool byOffset = false;
        int32_t distance = 0;
        int32_t angle = 0;
        int32_t x = 0;
        int32_t y = 0;
    };
    bool twoDirections = false;
    Direction first;
    Direction second;
};

// Circular duplication: copies of the first circle (including the original) over an angle,
// spread proportionally or by a fixed increment; the concentric rings with their radius step
// and angle shift; the centre typed (16.16) or clicked next.
struct CircularDuplication {
    int32_t copies = 1;
    bool proportional = true;
    int32_t angle = kFullTurn;
    bool byDatum = false;
    bool rotateCopies = false;
    int32_t rings = 1;
    int32_t radius = 0;
    int32_t shift = 0;
    bool nextClick = false;
    LongPoint centre{0, 0};
};

// Rotate Options: the angle (16.16 degrees), its sense and the centre (0 each shape's centre,
// 1 its datum, 2 a reference point clicked next).
struct RotateOptions {
    int32_t angle = 0;
    bool clockwise = false;
    int16_t centre = 0;
};

// Move Object: the selection's reference corner, and the offset (relative) or the target point
// for the corner (absolute), 16.16 from the zero point; whether a copy moves; the target layer
// (-1: the active one).
struct MoveObject {
    LongPoint point{0, 0};
    LongPoint value{0, 0};
    bool absolute = false;
    bool copy = false;
    int layer = -1;
};

class CViewDialogs : public CInstalledService<CViewDialogs> {
public:
    // How the Move Object dialog closed.
    enum MoveResult : int { kMoveDone = 0, kMoveApplyAndClose = 1 };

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

    // Linear and Circular Duplication on the document's units; the values are written on OK.
    virtual bool RunLinearDuplication(LinearDuplication& values, CKestraneDoc& doc, CWnd* pParent);
    virtual bool RunCircularDuplication(CircularDuplication& values, CKestraneDoc& doc, CWnd* pParent);
    virtual bool RunRotateOptions(RotateOptions& options, CKestraneDoc& doc, CWnd* pParent);
    // Expand (contract false) or Contract: the two factors and the Linked switch, which keep what
    // was typed even when cancelled (a factor of 0 or less becoming 1).
    virtual bool RunExpandContract(bool contract, double& x, double& y, bool& linked, CWnd* pParent);
    // Move Object on the view: its Apply buttons move the view's selection at once
    // (CKestraneView::MoveSelection); the answer says how it closed.
    virtual int RunMoveObject(CKestraneView& view, MoveObject& settings);
    // Select Special on the active drawing; the criteria are written on OK.
    virtual bool RunSelectSpecial(SelectCriteria& criteria, CKestraneDoc& doc, CWnd* pParent);
    // Attribute Options on a set (apply mode 1 when it is about to be applied); true on OK.
    virtual bool RunAttributeOptions(CAttributeSet& set, int applyMode, CKestraneDoc* doc, CWnd* pParent);

    // Save View: the new view's name and shortcut number (0 for none).
    virtual bool RunSaveView(const CKestraneDoc& doc, CString& name, int32_t& shortcut, CWnd* pParent);
    // Select View: the index of the chosen saved view, -1 when cancelled.
    virtual int RunSelectView(const CKestraneDoc& doc, CWnd* pParent);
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
