// Points of the tests in whole drawing units: P(2, 3) is (2.0, 3.0) in 16.16 fixed point. One
// definition for every test file, so that any two of them can be compiled together.
#pragma once

#include "shapes/LongPoint.h"

constexpr LongPoint P(int x, int y) { return {x * 0x10000, y * 0x10000}; }
