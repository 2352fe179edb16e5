#include "ge/OdGeExtents2d.h"

#include <algorithm>

OdGe::ExtentsIntersection OdGeExtents2d::intersectWith(const OdGeExtents2d& other, OdGeExtents2d* pResult) const
{
    const OdGePoint2d& aMin = m_min;
    const OdGePoint2d& aMax = m_max;
    const OdGePoint2d& bMin = other.m_min;
    const OdGePoint2d& bMax = other.m_max;
    if (pResult) {
        const OdGePoint2d lo(std::max(aMin.x, bMin.x), std::max(aMin.y, bMin.y));
        const OdGePoint2d hi(std::min(aMax.x, bMax.x), std::min(aMax.y, bMax.y));
        pResult->set(lo, hi);
        return (lo.x <= hi.x && lo.y <= hi.y) ? OdGe::kIntersectCross : OdGe::kIntersectNot;
    }
    if (aMax.x < bMin.x || bMin.y > aMax.y || aMin.x > bMax.x || aMin.y > bMax.y)
        return OdGe::kIntersectSep;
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
