// The coordinate record through which the coordinate bar reads and edits a shape's values:
// eight entries, one per field. Entries 0-5 hold the class's rows in the order its coordinate
// descriptor gives them; entries 6 and 7 hold the datum's x and y as lengths. Each entry keeps
// one value per row type at a fixed place.
#pragma once

#include <cstdint>

struct CoordValue {
    double real = 0.0;     // row type 1
    int32_t integer = 0;   // row type 2
    int32_t angle = 0;     // row type 3, 16.16 degrees
    int32_t length = 0;    // row type 4, 16.16
    int32_t reserved = 0;
};
static_assert(sizeof(CoordValue) == 24, "an entry of the coordinate record is 24 bytes");

struct CoordRecord {
    static constexpr int kDatumX = 6;
    static constexpr int kDatumY = 7;
    CoordValue values[8];
};
