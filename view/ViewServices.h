// What the drawing view asks of the application while it transforms the selection: the values of
// the transform dialogs (duplication, rotation options, expand and contract, move, attribute
// options) and the application's attribute set. The application installs the implementation at
// start-up; tests install a double that answers with fixed values.
//
// Until one is installed, or for a dialog the installed service does not run, every dialog
// answers as if cancelled (but for the break-up question, which is a plain dialog resource) and
// the attribute set is one kept by this module.
#pragma once

#include "shapes/AttributeSet.h"
#include "shapes/FixedGeometry.h"
#include "shapes/InstalledService.h"
#include "shapes/LongPoint.h"

#include <cstdint>

class CKestraneView;
class CVxShape;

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

// Move Object: the offset (relative) or the target point (absolute), 16.16; whether a copy
// moves; the target layer (-1: the active one).
struct MoveObject {
    LongPoint value{0, 0};
    bool absolute = false;
    bool copy = false;
    int layer = -1;
};

class CViewServices : public CInstalledService<CViewServices> {
public:
    // How the Move Object dialog closed.
    enum MoveResult : int { kMoveDone = 0, kMoveApplyAndClose = 1 };

    virtual ~CViewServices() = default;

    // Each dialog edits the values it is given; true when confirmed.
    virtual bool RunLinearDuplication(LinearDuplication&) { return false; }
    virtual bool RunCircularDuplication(CircularDuplication&) { return false; }
    virtual bool RunRotateOptions(RotateOptions&) { return false; }
    // Expand (contract false) or Contract: the two factors and the Linked switch.
    virtual bool RunExpandContract(bool /*contract*/, double& /*x*/, double& /*y*/, bool& /*linked*/) { return false; }
    // Move Object on the view: its Apply buttons move the view's selection at once
    // (CKestraneView::MoveSelection); the answer says how it closed.
    virtual int RunMoveObject(CKestraneView&, MoveObject&) { return kMoveDone; }
    // The question before an extrusion off a parallel-line shape (dialog 321): true to break
    // it up.
    virtual bool AskBreakUpParallel();
    // Attribute Options on a set (apply mode 1 when it is about to be applied); true on OK.
    virtual bool RunAttributeOptions(CAttributeSet&, int /*applyMode*/) { return false; }

    // Whether the application found a graphics exporter at start-up (Export File needs one).
    virtual bool CanImportPict() const { return false; }

    // The application's attribute set, and its pick-up of a shape's attributes.
    virtual CAttributeSet& GetAttributeSet();
    virtual void OnAttributeToolClick(CVxShape* shape);

    // The installed service, or one that answers every dialog as cancelled.
    static CViewServices& Current();
};
