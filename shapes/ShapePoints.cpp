#include "shapes/ShapePoints.h"

#include <afx.h>

#include <bit>
#include <cstddef>
#include <climits>
#include <cstring>
#include <stdexcept>

// The archive's int32 form is little-endian, as LongPoint is laid out in memory here.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(LongPoint) == 2 * sizeof(int32_t) && offsetof(LongPoint, y) == sizeof(int32_t));

namespace {

// Runs are written and read in pieces a UINT count can hold.
constexpr size_t kPiece = (UINT_MAX / sizeof(LongPoint)) & ~size_t{15};
// A long run is read this many vertices at a time.
constexpr size_t kReadStep = 4096;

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

ShapePoints LoadPointRun(CArchive& ar, size_t count) {
    ShapePoints points;
    constexpr size_t kInlineBytes = sizeof(points.m_inline);
    // A few vertices: the inside room filled whole straight from the buffer, so that nothing on the
    // way depends on how many there are (what lies past the run is never read as vertices).
    if (const BYTE* run = ar.PeekBuffered(kInlineBytes); run != nullptr && count <= ShapePoints::kInline) {
        std::memcpy(points.m_inline, run, kInlineBytes);
        points.m_size = static_cast<uint32_t>(count);
        ar.TakeBuffered(count * sizeof(LongPoint));
        return points;
    }
    while (points.size() < count) {
        const size_t from = points.size();
        points.resize(from + std::min(count - from, kReadStep));
        LoadPoints(ar, std::span(points).subspan(from));
    }
    return points;
}

void ShapePoints::resize(size_t n) {
    if (n > m_capacity) Grow(n);
    if (n > m_size) std::fill(m_data + m_size, m_data + n, LongPoint{});
    m_size = static_cast<uint32_t>(n);
}

void ShapePoints::Grow(size_t n) {
    if (n > max_size()) throw std::length_error("ShapePoints: too many vertices");
    const size_t capacity = std::min<size_t>(std::max<size_t>(n, size_t{2} * m_capacity), max_size());
    auto* block = static_cast<LongPoint*>(CShapePool::Allocate(capacity * sizeof(LongPoint)));
    std::copy(m_data, m_data + m_size, block);
    Release();
    m_data = block;
    m_capacity = static_cast<uint32_t>(capacity);
}

LongPoint* ShapePoints::OpenGap(size_t at, size_t n) {
    if (n > max_size() - m_size) throw std::length_error("ShapePoints: too many vertices");
    const size_t size = m_size + n;
    if (size > m_capacity) Grow(size);
    std::copy_backward(m_data + at, m_data + m_size, m_data + size);
    m_size = static_cast<uint32_t>(size);
    return m_data + at;
}

ShapePoints::iterator ShapePoints::insert(const_iterator pos, const LongPoint& point) {
    const LongPoint copy = point;
    LongPoint* gap = OpenGap(static_cast<size_t>(pos - m_data), 1);
    *gap = copy;
    return gap;
}

ShapePoints::iterator ShapePoints::erase(const_iterator first, const_iterator last) {
    LongPoint* from = m_data + (first - m_data);
    LongPoint* to = m_data + (last - m_data);
    std::copy(to, end(), from);
    m_size -= static_cast<uint32_t>(to - from);
    return from;
}

void ShapePoints::swap(ShapePoints& other) noexcept {
    if (this == &other) return;
    if (!IsInline() && !other.IsInline()) {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        return;
    }
    ShapePoints held(std::move(other));
    other = std::move(*this);
    *this = std::move(held);
}
