// The image library's box filter, as a reference for the cost of the paint's own averaging: a
// picture's pixels handed to the library once, then a part of them reduced to a size, each reduce
// done whole by the library (its separable box filter). Holds the library's copy of the pixels.
#pragma once

#include <cstdint>

class LibraryBoxFilter {
public:
    // rows: the picture's rows bottom-up at a DIB's stride, width x height pixels of bits (1, 8,
    // 24 or 32); colours: for 8 bits or fewer, the table (0x00RRGGBB), else null.
    LibraryBoxFilter(const void* rows, int width, int height, int bits, const uint32_t* colours);
    ~LibraryBoxFilter();
    LibraryBoxFilter(const LibraryBoxFilter&) = delete;
    LibraryBoxFilter& operator=(const LibraryBoxFilter&) = delete;

    // False when the library or the picture's copy is missing.
    bool IsReady() const { return m_picture != nullptr; }
    // Reduces the part [left, right) x [top, bottom) (top-down rows) to columns x rows; false when
    // the library could not.
    bool Reduce(int left, int top, int right, int bottom, int columns, int rows);

private:
    void* m_picture = nullptr;
};
