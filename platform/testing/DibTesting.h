// Small DIB sections for the tests of bitmaps, patterns, gradients and painting: the one place
// tests make bitmaps from pixels they write out.
#pragma once

#include <afx.h>

#include <cstdint>
#include <string>
#include <vector>

// A DIB section of the given depth (bottom-up; a negative height makes it top-down), its pixels
// filled from pixels (as many bytes as given, row padding included), its colour table from
// colors (for 8 bits or fewer). With masks non-null a BI_BITFIELDS section with those three
// masks. The caller owns it.
HBITMAP MakeSection(int width, int height, int bitCount, const std::vector<uint8_t>& pixels,
                    const std::vector<RGBQUAD>& colors = {}, const DWORD* masks = nullptr);
// A 32-bit top-down DIB section of the given colours, row by row from the top.
HBITMAP MakeSection32(int width, int height, const std::vector<COLORREF>& pixels);
// A bottom-up DIB section of the depth with a few distinct pixels (each byte i of its rows
// i x 37 + 11) and, below 16 bits, a full colour table of distinct colours.
HBITMAP MakeDistinctSection(int bitCount, int width, int height);
// A 32-bit width x height DIB section (bottom-up) filled with one colour value.
HBITMAP MakeSolidDib(int width, int height, uint32_t pixel);
// The first pixel of a 32-bit DIB section, or 0 when it has none.
uint32_t FirstPixel(HBITMAP bitmap);
// The pixels of a 32-bit DIB section, top row first, as stored (0xAARRGGBB), bottom-up or
// top-down; empty when it is none.
std::vector<uint32_t> SectionPixels32(HBITMAP bitmap);
// The pixel bits of a DIB section, or null when it is none.
void* SectionBits(HBITMAP bitmap);
// The bytes a picture's pixels take in memory, or 0 for none.
SIZE_T PictureBytes(HBITMAP bitmap);
// The bytes of a Windows bitmap file of width x height grey pixels, 24 bits, bottom-up.
std::string BitmapFileBytes(int width, int height);
// Empty when got is want (the pixels of a picture width wide, top row first), else how many
// pixels differ and the first of them.
std::string PixelDifferences(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, int width);
