#pragma once
// What the backgrounds and the render-settings checker measure a view with: the
// frame of the view's field (eye and world corners), the view's device corners in
// whole pixels, its eye-to-device transform and the snapping of a world point to
// the device pixel grid.

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "gi/context/OdGsView.h"

class OdGsBaseVectorizer;

// The traits-changed bit a background sets on the vectorizer before it draws, so
// that the next primitive takes the traits in force again.
constexpr OdUInt32 kOdGsTraitsModifiedMark = 0x4;

// The view's field: c0..c3 counter-clockwise from the lower-left corner and c4 =
// c0, in eye coordinates (z 0) and in world coordinates.
struct OdGsBackgroundFrame {
    OdGePoint3d eye[5];
    OdGePoint3d world[5];
    OdGeMatrix3d eyeToWorld;

    // Reads the field of the vectorizer's view and the eye-to-world transform of
    // its model-to-view node, and marks the vectorizer's traits as modified.
    void start(OdGsBaseVectorizer& view);
};

// The vector of length 1 along v; a vector not longer than kOdGeZeroLength as it is.
OdGeVector3d odgsUnit(const OdGeVector3d& v);
// The view's device rectangle with each coordinate rounded half away from zero
// and clamped to 32 bits.
void odgsDeviceCorners(const OdGsView& view, OdGsDCPoint& lowerLeft, OdGsDCPoint& upperRight);
// eyeToDeviceSecond x eyeToDeviceFirst.
OdGeMatrix3d odgsEyeToDeviceTransform(const OdGsView& view);
// The point moved to the device pixel grid (x and y each to the ceiling of the
// device coordinate plus 0.1); unchanged where a transform cannot be inverted.
OdGePoint3d odgsSnapToDevicePixel(const OdGsView& view, const OdGeMatrix3d& eyeToWorld, const OdGePoint3d& point);
