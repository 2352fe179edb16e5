// PictureRoom: what a caller placing a picture tells the picture's reader, so that a picture it has
// no place for is refused from the size the file's header states, before any pixel is read and
// before anything is allocated for the pixels. It answers kNone for a size (in pixels) that fits,
// else the refusal: kTooLarge for a picture too large anywhere, kNoRoom for one too large where it
// is to go. An empty one takes every size.
#pragma once

#include "document/formats/ReadOutcome.h"

#include <afxwin.h>

#include <functional>

using PictureRoom = std::function<ReadRefusal(SIZE pixels)>;

// The refusal room gives a picture of width x height pixels (kNone: it fits, or room is empty).
inline ReadRefusal RefusalOfRoom(const PictureRoom& room, int width, int height) {
    return room ? room(SIZE{width, height}) : ReadRefusal::kNone;
}
