// The drawing view's pick modes: a one-off question that the next press in the drawing answers
// before the current tool. Each mode is the resource id of the command that asks it. Tools and
// pick modes each set the view's snap mode.
#pragma once

#include "resources/palettes_resource.h"
#include "resources/resource.h"

#include <cstdint>

enum PickMode : int32_t {
    kPickModeNone = 0,
    kPickModeExtend = ID_EDIT_EXTEND,
    // The candidate fillets are drawn as feedback meanwhile, so undo is unavailable.
    kPickModeFillet = ID_EDIT_FILLET,
    kPickModeChamfer = ID_EDIT_CHAMFER,
    kPickModeMirror = ID_EDIT_MIRROR,
    kPickModeLink = ID_EDIT_LINK,
    kPickModeUnlink = ID_EDIT_UNLINK,
    kPickModeAlignObject = ID_PICK_ALIGN_OBJECT,
    kPickModeAlignPoint = ID_PICK_ALIGN_POINT,
    kPickModeDistribute = ID_PICK_DISTRIBUTE,
    // The next dimension of a chained or baseline series; the crosshair shows as for a tool.
    kPickModeNextDimension = ID_PICK_NEXT_DIMENSION,
    // A shape for whoever asked (the request object is not owned).
    kPickModeShape = ID_PICK_SHAPE,
    kPickModeCoordPoint = ID_PICK_COORD_POINT,
};

// How the view snaps the points the user gives (unless Ctrl is held).
enum SnapMode : int32_t {
    kSnapNone = 0,
    kSnapObjectsOnly = 1,      // to objects when the document snaps to them
    kSnapObjectsThenGrid = 2,  // to objects, else to the grid
};
