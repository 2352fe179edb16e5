// Drawing coordinates: 16.16 fixed-point points and rectangles.
//
// One unit (0x10000) is one point of the drawing's base unit; y grows downwards on the page.
// Arithmetic on coordinates wraps as 32-bit integers do (never undefined behaviour): results
// that do not fit are not an error of the geometry, the callers keep drawings far inside the range.
#pragma once

#include <cstdint>

struct LongPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr LongPoint() = default;
    constexpr LongPoint(int32_t px, int32_t py) : x(px), y(py) {}

    // Stores round(d * 65536), half away from zero, into out and returns it.
    static int32_t FromDouble(int32_t& out, double d);

    friend constexpr bool operator==(const LongPoint&, const LongPoint&) = default;
};

// Wrapping sums and differences (two's complement, as the stored int32 values behave).
constexpr int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr LongPoint operator+(const LongPoint& a, const LongPoint& b) {
    return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y)};
}
constexpr LongPoint operator-(const LongPoint& a, const LongPoint& b) {
    return {WrapSub(a.x, b.x), WrapSub(a.y, b.y)};
}

// left, top, right, bottom. Normalised when left <= right and top <= bottom.
struct LongRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr LongRect() = default;
    constexpr LongRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    // Extents built point by point start here: the first UnionPoint yields that point.
    static constexpr LongRect Inverted() { return {0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF}; }

    // Signed max/min of the edges; a result with left > right or top > bottom becomes all zero.
    // Touching rectangles keep their common edge as a zero-width rectangle.
    void Intersect(const LongRect& other);
    // No emptiness test: the inverted rectangle is the neutral element.
    void Union(const LongRect& other);
    void UnionPoint(const LongPoint& p);
    // 0 left-top, 1 right-top, 2 right-bottom, 3 left-bottom; any other index the null point.
    LongPoint GetCorner(int index) const;
    static LongRect FromPoints(const LongPoint& a, const LongPoint& b);
    void Normalize();
    // True unless top < bottom and left < right.
    bool IsEmpty() const;

    friend constexpr bool operator==(const LongRect&, const LongRect&) = default;
};

inline constexpr LongPoint kNullPoint{0, 0};
inline constexpr LongRect kZeroRect{0, 0, 0, 0};

LongRect RectFromPoints(const LongPoint& a, const LongPoint& b);
