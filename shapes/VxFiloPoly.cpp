/*
 * Collects the two sides of a wide stroke point by point and paints them when the caller asks or
 * when a side grows too long. AddPoint keeps the sides short by dropping repeats and merging
 * straight runs, and FlushIfFull runs only after a real append, since a merge cannot lengthen a
 * side.
 */
#include "shapes/VxFiloPoly.h"

#include "shapes/DrawingContext.h"

namespace {

// Same sign on an axis, zero counting as non-negative.
bool SameDirection(int64_t a, int64_t b) { return (a >= 0) == (b >= 0); }

}  // namespace

bool CVxFiloPoly::AddPoint(std::vector<POINT>& side, POINT& last, const POINT& p) {
    if (p.x == last.x && p.y == last.y) return false;
    bool appended = true;
    const size_t n = side.size();
    if (n >= 2) {
        const POINT& l = side[n - 1];
        const POINT& q = side[n - 2];
        const int64_t ax = int64_t{q.x} - l.x;
        const int64_t ay = int64_t{q.y} - l.y;
        const int64_t bx = int64_t{l.x} - p.x;
        const int64_t by = int64_t{l.y} - p.y;
        // A zero cross product alone would also accept a turn back along the same line, hence the
        // direction tests. After (1, 0) and (5, 0), the point (3, 0) gives ax = -4 and bx = 2, so
        // it is appended; (9, 0) gives bx = -4 and replaces (5, 0).
        if (ay * bx - ax * by == 0 && SameDirection(ax, bx) && SameDirection(ay, by)) {
            side[n - 1] = p;
            appended = false;
        }
    }
    if (appended) side.push_back(p);
    last = p;
    return appended;
}

void CVxFiloPoly::AddPointA(CDrawingContext& context, const POINT& p) {
    if (AddPoint(m_sideA, m_lastA, p)) FlushIfFull(context);
}

void CVxFiloPoly::AddPointB(CDrawingContext& context, const POINT& p) {
    if (AddPoint(m_sideB, m_lastB, p)) FlushIfFull(context);
}

void CVxFiloPoly::SetOffset(int32_t dx, int32_t dy) {
    m_offsetX = dx;
    m_offsetY = dy;
}

void CVxFiloPoly::Reset() {
    m_lastA = POINT{0, 0};
    m_lastB = POINT{0, 0};
    // Swapping with an empty vector also gives the memory back, which clear() would not do.
    std::vector<POINT>().swap(m_sideA);
    std::vector<POINT>().swap(m_sideB);
}

void CVxFiloPoly::FlushIfFull(CDrawingContext& context) {
    if (m_sideA.size() <= kMaxPoints && m_sideB.size() <= kMaxPoints) return;
    // Copied first, because Reset sets both last points to (0, 0).
    const POINT a = m_lastA;
    const POINT b = m_lastB;
    Paint(context);
    Reset();
    AddPointA(context, a);
    AddPointB(context, b);
}

void CVxFiloPoly::Paint(CDrawingContext& context) {
    if (m_sideA.empty() || m_sideB.empty()) return;
    if (m_outlineMode != 0) {
        CDC* dc = context.GetDC();
        const POINT& last = m_sideA.back();
        dc->MoveTo(last.x + m_offsetX, last.y + m_offsetY);
        for (size_t i = m_sideA.size(); i-- > 0;) dc->LineTo(m_sideA[i].x + m_offsetX, m_sideA[i].y + m_offsetY);
        return;
    }
    std::vector<POINT> band;
    band.reserve(m_sideA.size() + m_sideB.size());
    // Going back along B and forward along A makes one ring that does not cross itself: B (2, 8),
    // (10, 8) and A (2, 2), (10, 2) give (10, 8), (2, 8), (2, 2), (10, 2).
    for (size_t i = m_sideB.size(); i-- > 0;) band.push_back(POINT{m_sideB[i].x + m_offsetX, m_sideB[i].y + m_offsetY});
    for (const POINT& p : m_sideA) band.push_back(POINT{p.x + m_offsetX, p.y + m_offsetY});
    CRgn region;
    if (!region.CreatePolygonRgn(band.data(), static_cast<int>(band.size()), ALTERNATE)) return;
    context.PaintPenRegion(&region);
}
