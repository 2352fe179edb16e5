// One shape of every class a drawing holds, made anew on each call, with coordinates off whole
// units; and turns whose sines and cosines are exact and turns whose are not. For tests that a
// shape comes back unchanged from a trip through a file, an undo or both.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CVxShape;

struct ShapeKindCase {
    const char* name;
    // A new shape, pen set and extent up to date; the caller owns it.
    std::function<CVxShape*()> make;
};

const std::vector<ShapeKindCase>& ShapeKindCases();

// Degrees (16.16): none, a little, the turns whose sines are exact, and turns whose are not.
constexpr int kTurnAngleCount = 10;
extern const int32_t kTurnAngles[kTurnAngleCount];
