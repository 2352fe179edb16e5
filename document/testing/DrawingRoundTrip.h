// The round trip a user makes with a drawing that opened: save it in each writable form (the
// archive form and the native file, and where asked the sibling file), open that again, and save
// once more. What comes back must have the same layers with the same number and kinds of shapes,
// and the second save must give the same bytes as the first; and, asked apart, paint the same.
#pragma once

#include "platform/testing/ArchiveTesting.h"

#include <afxwin.h>

#include <initializer_list>
#include <string>

class CKestraneDoc;

// What differs on the way through either form (one line each), or empty when nothing does.
std::string RoundTripDifferences(CKestraneDoc& opened);
// The same through the sibling file as well: every form a drawing can be saved in.
std::string RoundTripDifferencesInEveryForm(CKestraneDoc& opened);
// The same of a drawing that holds shapes of a class of a test's own (testOnly), which only the
// archive form holds: the drawing goes through the archive form, and a copy of it without those
// shapes through the native and sibling files. A drawing that holds one inside a group goes
// through the archive form alone.
std::string RoundTripDifferencesInEveryForm(CKestraneDoc& opened, const CRuntimeClass* testOnly);

// What a form cannot hold, and so gives back otherwise, as that form's reader is made to: a test
// allows exactly such a difference by naming it. asHeld makes a drawing what the form gives back.
struct FormLimit {
    const char* form;  // "archive", "native" or "sibling"
    void (*asHeld)(CKestraneDoc& drawing);
};
// The sibling reader gives every radial and angular dimension the end marks 6 and 6.
extern const FormLimit kSiblingDimensionMarks;
// The sibling file stores a pen or fill naming a fill item past the standard patterns that is no
// pattern (a gradient) as palette colour 2 (a pen) or 1 (a fill).
extern const FormLimit kSiblingGradients;
// The sibling file holds no opacity: its reader gives every pen and fill the opacity of a new one.
extern const FormLimit kSiblingOpacity;

// The paint that changes when the drawing is saved in each form and opened again (one line per
// form), or empty: its shapes of the class (all when null) painted at its zoom, 800 x 600 pixels
// from its top-left corner, with the drawing's palette. A form's paint is compared with the
// drawing as that form holds it, by the limits allowed.
std::string RoundTripPaintDifferences(CKestraneDoc& opened, const CRuntimeClass* only = nullptr,
                                      std::initializer_list<FormLimit> allowed = {});

// RoundTripDifferencesInEveryForm of a new drawing holding bitmap (taken over) one drawing unit a pixel, as
// an image opened or imported is placed.
std::string PictureRoundTripDifferences(HBITMAP bitmap);

// The archive form of a drawing.
Bytes DrawingArchiveBytes(CKestraneDoc& drawing);
// The drawing read from its archive form as File > Open reads it, its links kept (false when
// refused).
bool OpenArchiveBytes(CKestraneDoc& target, const Bytes& bytes);
// The native file of a drawing.
Bytes DrawingNativeBytes(CKestraneDoc& drawing);
// The sibling file of a drawing.
Bytes DrawingSiblingBytes(CKestraneDoc& drawing);
