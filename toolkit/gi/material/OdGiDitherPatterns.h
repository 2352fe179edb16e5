#pragma once
// The 100 dither patterns of 8 x 8 pixels that stand for transparency levels:
// pattern 0 sets no pixel, 50 half of them, 99 all; each sets a superset of the
// one before.

#include "runtime/OdaCommon.h"

constexpr int kOdGiDitherPatternCount = 100;

// Whether pixel (x, y), both 0 ... 7, of the pattern (0 ... 99) is set.
bool odgiDitherBit(int pattern, int x, int y);
