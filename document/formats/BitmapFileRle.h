// The run-length compressed pixels of a Windows bitmap file (8 bits a pixel, or 4), decoded into
// rows of the file's own depth: one colour index a byte, or two (the first in the high half). Rows are decoded as the format's encoders write them: runs, literal
// spans, line ends, moves and the picture's end; a line end before the picture's end, pixels past
// a row and data that stops early are taken as the common viewers take them (what was never
// written stays as it was, colour 0 in a cleared picture).
#pragma once

#include <cstddef>
#include <cstdint>

// Decodes size bytes of compressed pixels (4-bit indexes where fourBits) into the width x height
// indexes at pixels, row y from the bottom at pixels + y * stride (stride at least the bytes of a
// row's indexes: width, or half of it rounded up where fourBits).
void DecodeRunLengthPixels(const uint8_t* data, size_t size, bool fourBits, size_t width, size_t height,
                           uint8_t* pixels, size_t stride);
