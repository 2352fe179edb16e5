// Run-length compressed Windows bitmap files (8 bits a pixel, or 4) expanded into plain 8-bit
// files with the same colour table, so that any bitmap loader takes them. Rows are decoded as
// the format's encoders write them: runs, literal spans, line ends, moves and the picture's end;
// a line end before the picture's end, pixels past a row and data that stops early are taken as
// the common viewers take them (what was never written stays colour 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Whether data is a bitmap file whose pixels are run-length compressed.
bool IsRunLengthBitmapFile(const uint8_t* data, size_t size);
// The plain 8-bit bitmap file of the run-length compressed one in data; false for a header that
// does not describe one (a top-down picture, a colour table past the file, pixels past it).
bool ExpandRunLengthBitmapFile(const uint8_t* data, size_t size, std::vector<uint8_t>& out);
