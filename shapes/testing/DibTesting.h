// Small DIB sections and archive round trips for the tests of bitmaps, patterns and gradients.
#pragma once

#include <afx.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace dibtesting {

using ByteVector = std::vector<uint8_t>;

// A DIB section of the given depth (bottom-up), its pixels filled from pixels (as many bytes as
// given, row padding included), its colour table from colors (for 8 bits or fewer). With masks
// non-null a BI_BITFIELDS section with those three masks.
HBITMAP MakeSection(int width, int height, int bitCount, const ByteVector& pixels,
                    const std::vector<RGBQUAD>& colors = {}, const DWORD* masks = nullptr);

// The bytes written by fn into a storing archive.
ByteVector Store(const std::function<void(CArchive&)>& fn);
// Runs fn over a loading archive on bytes.
void Load(const ByteVector& bytes, const std::function<void(CArchive&)>& fn);
// The cause of the CArchiveException that loading raises, -1 for none, -2 for another exception.
int LoadCause(const ByteVector& bytes, const std::function<void(CArchive&)>& fn);

void PutInt32(ByteVector& b, int32_t v);

// A 32-bit width x height DIB section (bottom-up) filled with one colour value.
HBITMAP MakeSolidDib(int width, int height, uint32_t pixel);
// The first pixel of a 32-bit DIB section, or 0 when it has none.
uint32_t FirstPixel(HBITMAP bitmap);

}  // namespace dibtesting
