// What the drawing files hold of a shape. The native and sibling writers leave out a text without
// characters, and a group or a path with nothing in it (their readers delete such a group); a
// centre mark of a negative radius is refused by the native reader and passed over by the sibling
// one. Whatever brings shapes into a drawing settles or refuses these, and every form gives back
// the drawing it saved.
#pragma once

#include "annotation/VxCenterDim.h"
#include "annotation/VxText.h"
#include "shapes/Edge.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxMetaPolyShape.h"

// True for a shape the files leave out by itself: a text without characters, a group without
// members, a path without parts, a centre mark of a negative radius.
inline bool LeftOutOfDrawingFiles(const CVxShape& shape) {
    if (shape.IsKindOf(RUNTIME_CLASS(CVxText))) return static_cast<const CVxText&>(shape).GetText().IsEmpty();
    if (shape.IsKindOf(RUNTIME_CLASS(CVxCenterDim))) {
        const LongPoint& radii = static_cast<const CVxCenterDim&>(shape).GetRadii();
        return radii.x < 0 || radii.y < 0;
    }
    if (shape.IsKindOf(RUNTIME_CLASS(CVxMetaPolyShape))) {
        return static_cast<const CVxMetaPolyShape&>(shape).GetMembers().IsEmpty();
    }
    if (shape.IsKindOf(RUNTIME_CLASS(CVxGroupShape))) {
        return static_cast<const CVxGroupShape&>(shape).GetMembers().IsEmpty();
    }
    return false;
}

// True when the files hold the shape whole: neither it nor any member of it is left out.
inline bool DrawingFilesHold(const CVxShape& shape) {
    if (LeftOutOfDrawingFiles(shape)) return false;
    if (!shape.IsKindOf(RUNTIME_CLASS(CVxGroupShape))) return true;
    const COwnedShapeList& members = static_cast<const CVxGroupShape&>(shape).GetMembers();
    for (POSITION pos = members.GetHeadPosition(); pos != nullptr;) {
        if (!DrawingFilesHold(*members.GetNext(pos))) return false;
    }
    return true;
}
