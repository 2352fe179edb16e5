/*
 * Works on each rectangle edge alone, taking signed minima and maxima, so combining rectangles
 * forms no sum that could overflow. Union and UnionPoint accept inverted edges as they are;
 * Normalize puts edges back in order.
 */
#include "shapes/LongPoint.h"

#include "shapes/FixedGeometry.h"

#include <algorithm>

int32_t LongPoint::FromDouble(int32_t& out, double d) {
    out = RoundHalfAway(d * 65536.0);
    return out;
}

void LongRect::Intersect(const LongRect& other) {
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::min(right, other.right);
    bottom = std::min(bottom, other.bottom);
    // Edges 0..10 and 20..30 give left 20 and right 10, so the result collapses. A later Union
    // counts that zero rectangle as a real one at the origin.
    if (left > right || top > bottom) *this = kZeroRect;
}

void LongRect::Union(const LongRect& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

void LongRect::UnionPoint(const LongPoint& p) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
}

LongPoint LongRect::GetCorner(int index) const {
    switch (index) {
    case 0: return {left, top};
    case 1: return {right, top};
    case 2: return {right, bottom};
    case 3: return {left, bottom};
    default: return kNullPoint;
    }
}

LongRect LongRect::FromPoints(const LongPoint& a, const LongPoint& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Inverted() comes out of this spanning nearly the whole range, so IsEmpty recognises an extent
// without points only before the call.
void LongRect::Normalize() {
    if (bottom < top) std::swap(top, bottom);
    if (right < left) std::swap(left, right);
}

bool LongRect::IsEmpty() const {
    return !(top < bottom && left < right);
}

LongRect RectFromPoints(const LongPoint& a, const LongPoint& b) {
    return LongRect::FromPoints(a, b);
}
