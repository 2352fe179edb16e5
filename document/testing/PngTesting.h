// Test support: PNG files written as byte vectors, their rows stored without compression, for the
// tests of the pictures Import Image takes: every depth and colour type of the format, and a
// transparency chunk.
#pragma once

#include "platform/testing/ArchiveTesting.h"

#include <cstdint>

struct PngImageSpec {
    uint32_t width = 1;
    uint32_t height = 1;
    uint8_t depth = 8;       // bits a sample: 1, 2, 4, 8 or 16
    uint8_t colourType = 0;  // 0 grey, 2 red green blue, 3 palette, 4 grey and alpha, 6 red green blue alpha
    // The rows, top first, each its samples packed as the format packs them (16-bit samples high
    // byte first), without the filter byte the file puts before each.
    Bytes rows;
    Bytes palette;       // the PLTE chunk's bytes; none when empty
    Bytes transparency;  // the tRNS chunk's bytes; none when empty
};
Bytes PngFile(const PngImageSpec& image);
