// The zoom of a drawing is a pair (shift s, factor f): with f = 0 the zoom is 2^s, otherwise it
// is f and s is the power of two the last zoom step produced. Files store the pair as a signed
// 16-bit code: a pure shift as itself, a factor as log2(f) in 1/1024 steps, rotated so that the
// low five bits hold the integer part, bits 5-14 the fraction and bit 15 the sign. The sizes in
// pixels below need only the zoom and the page set-up, not the document that holds them.
#pragma once

#include "document/PageSetup.h"
#include "document/ZoomState.h"

#include <afx.h>

#include <cstdint>

double Pow2(int shift);
// floor(x + 0.5): the rounding helper for doubles.
double RoundHalfUp(double x);

int16_t EncodeZoom(int shift, double factor);
void DecodeZoom(int16_t code, int& shift, double& factor);

// v shifted left by n bits, the bits above 32 dropped as the processor drops them.
int32_t ShiftLeft(int64_t v, int n);
// A 16.16 value to whole points: adds just under one half (0x7FFF), so 600.5 rounds to 600.
int32_t RoundToPoints(int32_t v);

// The zoom as one number: the factor when one is set, else 2^s.
double ZoomScale(const ZoomState& zoom);
// A length in points at the zoom; ScaleByZoomShift scales by 2^s only (f is not considered).
int ApplyZoom(const ZoomState& zoom, int v);
float ScaleByZoomShift(const ZoomState& zoom, float v);
// One page, and the drawing of whole pages up to the display's limit, in pixels at the zoom.
CSize GetPageSizePixels(const ZoomState& zoom, const PageSetup& page);
CSize GetDrawingSizePixels(const ZoomState& zoom, const PageSetup& page);
