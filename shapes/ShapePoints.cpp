#include "shapes/ShapePoints.h"

#include <afx.h>

#include <bit>
#include <cstddef>
#include <climits>
#include <cstring>

// The archive's int32 form is little-endian, as LongPoint is laid out in memory here.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(LongPoint) == 2 * sizeof(int32_t) && offsetof(LongPoint, y) == sizeof(int32_t));

namespace {

// Runs are written and read in pieces a UINT count can hold.
constexpr size_t kPiece = (UINT_MAX / sizeof(LongPoint)) & ~size_t{15};

}  // namespace

void StorePoints(CArchive& ar, std::span<const LongPoint> points) {
    for (size_t from = 0; from < points.size(); from += kPiece) {
        const size_t n = std::min(kPiece, points.size() - from);
        ar.Write(points.data() + from, static_cast<UINT>(n * sizeof(LongPoint)));
    }
}

void LoadPoints(CArchive& ar, std::span<LongPoint> points) {
    // A shape's few vertices mostly lie whole in the archive's buffer.
    if (const BYTE* run = ar.PeekBuffered(points.size_bytes()); run != nullptr && !points.empty()) {
        std::memcpy(points.data(), run, points.size_bytes());
        ar.TakeBuffered(points.size_bytes());
        return;
    }
    for (size_t from = 0; from < points.size(); from += kPiece) {
        const size_t n = std::min(kPiece, points.size() - from);
        ar.EnsureRead(points.data() + from, static_cast<UINT>(n * sizeof(LongPoint)));
    }
}
