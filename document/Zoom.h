// The zoom of a drawing is a pair (shift s, factor f): with f = 0 the zoom is 2^s, otherwise it
// is f and s is the power of two the last zoom step produced. Files store the pair as a signed
// 16-bit code: a pure shift as itself, a factor as log2(f) in 1/1024 steps, rotated so that the
// low five bits hold the integer part, bits 5-14 the fraction and bit 15 the sign.
#pragma once

#include <cstdint>

double Pow2(int shift);
// floor(x + 0.5): the rounding helper for doubles.
double RoundHalfUp(double x);

int16_t EncodeZoom(int shift, double factor);
void DecodeZoom(int16_t code, int& shift, double& factor);
