/*
 * Combines, grows and transforms axis-aligned boxes in the plane. Growth works by folding points
 * into the stored corners, and transformBy builds on it: it collapses the box to one moved corner,
 * then calls expandBy for each edge.
 */
#include "ge/OdGeExtents2d.h"

#include "ge/OdGeMatrix2d.h"
#include "ge/OdGeVector2d.h"

#include <algorithm>

OdGe::ExtentsIntersection OdGeExtents2d::intersectWith(const OdGeExtents2d& other, OdGeExtents2d* pResult) const
{
    const OdGePoint2d& aMin = m_min;
    const OdGePoint2d& aMax = m_max;
    const OdGePoint2d& bMin = other.m_min;
    const OdGePoint2d& bMax = other.m_max;
    if (pResult) {
        // Both corners are computed before anything is written, so pResult may be one of the two
        // input boxes. Disjoint spans such as 0..1 and 2..3 give low 2 and high 1, an invalid box.
        const OdGePoint2d lo(std::max(aMin.x, bMin.x), std::max(aMin.y, bMin.y));
        const OdGePoint2d hi(std::min(aMax.x, bMax.x), std::min(aMax.y, bMax.y));
        pResult->set(lo, hi);
        return (lo.x <= hi.x && lo.y <= hi.y) ? OdGe::kIntersectCross : OdGe::kIntersectNot;
    }
    if (aMax.x < bMin.x || bMin.y > aMax.y || aMin.x > bMax.x || aMin.y > bMax.y)
        return OdGe::kIntersectSep;
    // Identical boxes satisfy this test and the next; the order makes them kIntersectOpIn.
    if (bMin.x >= aMin.x && bMin.y >= aMin.y && aMax.x >= bMax.x && aMax.y >= bMax.y)
        return OdGe::kIntersectOpIn;
    if (bMin.x <= aMin.x && bMin.y <= aMin.y && aMax.x <= bMax.x && aMax.y <= bMax.y)
        return OdGe::kIntersectOpOut;
    return OdGe::kIntersectCross;
}

OdGeExtents2d& OdGeExtents2d::addPoint(const OdGePoint2d& point)
{
    if (!isValidExtents()) {
        m_min = point;
        m_max = point;
        return *this;
    }
    m_min.set(std::min(m_min.x, point.x), std::min(m_min.y, point.y));
    m_max.set(std::max(m_max.x, point.x), std::max(m_max.y, point.y));
    return *this;
}

OdGeExtents2d& OdGeExtents2d::expandBy(const OdGeVector2d& vector)
{
    if (!isValidExtents())
        return *this;
    // Both moved corners are taken before the loop starts changing the stored ones.
    const OdGePoint2d moved[2] = {m_min + vector, m_max + vector};
    for (const OdGePoint2d& p : moved) {
        m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y));
        m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y));
    }
    return *this;
}

OdGeExtents2d& OdGeExtents2d::transformBy(const OdGeMatrix2d& xfm)
{
    if (!isValidExtents())
        return *this;
    const double width = m_max.x - m_min.x;
    const double height = m_max.y - m_min.y;
    const OdGePoint2d origin = xfm * m_min;
    m_min = origin;
    m_max = origin;
    // Edges are transformed as vectors, because the translation is already in the moved corner. A
    // quarter turn of (0, 0)-(2, 1) sweeps to (0, 0)-(0, 2), then to (-1, 0)-(0, 2).
    expandBy(xfm * OdGeVector2d(width, 0.0));
    expandBy(xfm * OdGeVector2d(0.0, height));
    return *this;
}
