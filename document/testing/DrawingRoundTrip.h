// The round trip a user makes with a drawing that opened: save it in each writable form (the
// archive form and the native file, and where asked the sibling file), open that again, and save
// once more. What comes back must have the same layers with the same number and kinds of shapes,
// and the second save must give the same bytes as the first; and, asked apart, paint the same.
#pragma once

#include "platform/testing/ArchiveTesting.h"

#include <afxwin.h>

#include <string>

class CKestraneDoc;

// What differs on the way through either form (one line each), or empty when nothing does.
std::string RoundTripDifferences(CKestraneDoc& opened);
// The same through the sibling file as well: every form a drawing can be saved in.
std::string RoundTripDifferencesInEveryForm(CKestraneDoc& opened);

// The paint that changes when the drawing is saved in each form and opened again (one line per
// form), or empty: its shapes of the class (all when null) painted at its zoom, 800 x 600 pixels
// from its top-left corner.
std::string RoundTripPaintDifferences(CKestraneDoc& opened, const CRuntimeClass* only = nullptr);

// RoundTripDifferences of a new drawing holding bitmap (taken over) one drawing unit a pixel, as
// an image opened or imported is placed.
std::string PictureRoundTripDifferences(HBITMAP bitmap);

// The archive form of a drawing, and a quiet drawing read from it (false when refused).
Bytes DrawingArchiveBytes(CKestraneDoc& drawing);
// The native file of a drawing.
Bytes DrawingNativeBytes(CKestraneDoc& drawing);
// The sibling file of a drawing.
Bytes DrawingSiblingBytes(CKestraneDoc& drawing);
