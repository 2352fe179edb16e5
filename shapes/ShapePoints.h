// ShapePoints: the vertices a shape keeps. Most shapes have a handful, and those live inside the
// shape itself: reading a drawing back (an undo step) makes no second block per shape and takes no
// path that depends on the count. Longer runs take blocks of the shape pool (see ShapePool.h), so
// that emptying a drawing and reading it back reuses the blocks of the vertices it dropped instead
// of going back to the C heap.
//
// A contiguous sequence with the members of a standard vector that shapes use; new vertices are
// zero. Iterators, references and data() are invalidated by any change of size or capacity, and
// also (unlike a vector's) by a move or swap while the vertices live inside.
// Archive form of a run of vertices: x then y of each, as int32.
#pragma once

#include "shapes/LongPoint.h"
#include "shapes/ShapePool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

class CArchive;

class ShapePoints {
public:
    using value_type = LongPoint;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using reference = LongPoint&;
    using const_reference = const LongPoint&;
    using pointer = LongPoint*;
    using const_pointer = const LongPoint*;
    using iterator = LongPoint*;
    using const_iterator = const LongPoint*;

    // Vertices kept inside the shape: the common lines, triangles and quadrilaterals.
    static constexpr size_t kInline = 4;

    ShapePoints() noexcept = default;
    explicit ShapePoints(size_t n) { resize(n); }
    ShapePoints(std::initializer_list<LongPoint> points) { assign(points.begin(), points.end()); }
    template <std::forward_iterator It>
    ShapePoints(It first, It last) {
        assign(first, last);
    }
    ShapePoints(const ShapePoints& other) { assign(other.begin(), other.end()); }
    ShapePoints(ShapePoints&& other) noexcept { TakeFrom(other); }
    ~ShapePoints() { Release(); }

    ShapePoints& operator=(const ShapePoints& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    ShapePoints& operator=(ShapePoints&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }

    size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    static constexpr size_t max_size() noexcept { return UINT32_MAX; }

    LongPoint* data() noexcept { return m_data; }
    const LongPoint* data() const noexcept { return m_data; }
    iterator begin() noexcept { return m_data; }
    iterator end() noexcept { return m_data + m_size; }
    const_iterator begin() const noexcept { return m_data; }
    const_iterator end() const noexcept { return m_data + m_size; }

    LongPoint& operator[](size_t i) noexcept { return m_data[i]; }
    const LongPoint& operator[](size_t i) const noexcept { return m_data[i]; }
    LongPoint& front() noexcept { return m_data[0]; }
    const LongPoint& front() const noexcept { return m_data[0]; }
    LongPoint& back() noexcept { return m_data[m_size - 1]; }
    const LongPoint& back() const noexcept { return m_data[m_size - 1]; }

    void clear() noexcept { m_size = 0; }
    void resize(size_t n);
    void assign(std::initializer_list<LongPoint> points) { assign(points.begin(), points.end()); }
    template <std::forward_iterator It>
    void assign(It first, It last);

    void push_back(const LongPoint& point) {
        if (m_size == m_capacity) {
            const LongPoint copy = point;  // point may be one of ours
            Grow(m_size + 1);
            m_data[m_size++] = copy;
            return;
        }
        m_data[m_size++] = point;
    }
    template <class... Args>
    LongPoint& emplace_back(Args&&... args) {
        push_back(LongPoint(std::forward<Args>(args)...));
        return back();
    }

    iterator insert(const_iterator pos, const LongPoint& point);
    template <std::forward_iterator It>
    iterator insert(const_iterator pos, It first, It last);
    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    iterator erase(const_iterator first, const_iterator last);

    void swap(ShapePoints& other) noexcept;
    friend void swap(ShapePoints& a, ShapePoints& b) noexcept { a.swap(b); }

    friend ShapePoints LoadPointRun(CArchive& ar, size_t count);

    friend bool operator==(const ShapePoints& a, const ShapePoints& b) { return std::ranges::equal(a, b); }
    // The same vertices in the same order as a plain list.
    friend bool operator==(const ShapePoints& a, const std::vector<LongPoint>& b) { return std::ranges::equal(a, b); }

private:
    bool IsInline() const noexcept { return m_data == m_inline; }
    // Capacity for at least n vertices, the present ones kept.
    void Grow(size_t n);
    // Opens a gap of n vertices at index at (n fresh vertices are left unset); returns its start.
    LongPoint* OpenGap(size_t at, size_t n);
    // Inline: asked of every shape deleted, and most have no block to give back.
    void Release() noexcept {
        if (!IsInline()) CShapePool::Free(m_data, m_capacity * sizeof(LongPoint));
    }
    // Takes other's vertices and leaves it empty, its own room inside.
    void TakeFrom(ShapePoints& other) noexcept {
        if (other.IsInline()) {
            // The whole room, used or not: a copy of fixed size takes no path that depends on the count.
            std::copy(std::begin(other.m_inline), std::end(other.m_inline), m_inline);
            m_data = m_inline;
            m_capacity = kInline;
        } else {
            m_data = other.m_data;
            m_capacity = other.m_capacity;
        }
        m_size = other.m_size;
        other.m_data = other.m_inline;
        other.m_size = 0;
        other.m_capacity = kInline;
    }

    LongPoint* m_data = m_inline;
    uint32_t m_size = 0;
    uint32_t m_capacity = kInline;
    LongPoint m_inline[kInline];
};

static_assert(std::is_trivially_copyable_v<LongPoint>);

template <std::forward_iterator It>
void ShapePoints::assign(It first, It last) {
    const auto n = static_cast<size_t>(std::distance(first, last));
    if (n > m_capacity) {
        // The source may be our own vertices: keep them until copied.
        ShapePoints fresh;
        fresh.Grow(n);
        std::copy(first, last, fresh.m_data);
        fresh.m_size = static_cast<uint32_t>(n);
        *this = std::move(fresh);
        return;
    }
    std::copy(first, last, m_data);
    m_size = static_cast<uint32_t>(n);
}

template <std::forward_iterator It>
ShapePoints::iterator ShapePoints::insert(const_iterator pos, It first, It last) {
    // Copied first: the source may be our own vertices, which the gap moves.
    const std::vector<LongPoint> run(first, last);
    LongPoint* gap = OpenGap(static_cast<size_t>(pos - m_data), run.size());
    std::copy(run.begin(), run.end(), gap);
    return gap;
}

// The run in one block write, and read back in one block read (raising endOfFile when the stream
// ends first).
void StorePoints(CArchive& ar, std::span<const LongPoint> points);
void LoadPoints(CArchive& ar, std::span<LongPoint> points);
// A run of count vertices read from the archive. A long run is read in steps, so that a count the
// stream cannot back fails at the stream's end instead of reserving room for all of it first.
ShapePoints LoadPointRun(CArchive& ar, size_t count);
