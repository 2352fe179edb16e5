/*
 * Keeps the box of one segment and compares other boxes with it, first in X and Y and then on one
 * side in Z only.
 */
#include "gi/si/OverLineSeg.h"

void OverLineSeg::set(const OdGePoint3d& start, const OdGePoint3d& end)
{
    // Starting from an empty box drops the previous segment, so one object can serve many segments
    // in turn.
    m_box = OdGeExtents3d();
    m_box.addPoint(start);
    m_box.addPoint(end);
}

bool OverLineSeg::overlapsInXY(const OdGeExtents3d& extents, double t) const
{
    const OdGePoint3d& lo = m_box.minPoint();
    const OdGePoint3d& hi = m_box.maxPoint();
    const OdGePoint3d& bLo = extents.minPoint();
    const OdGePoint3d& bHi = extents.maxPoint();
    // Boxes that just touch overlap, as only a strict gap separates them.
    return !(bLo.x - t > hi.x || lo.x > bHi.x + t || bLo.y - t > hi.y || lo.y > bHi.y + t);
}

bool OverLineSeg::intersects(const OdGeExtents3d& extents, bool, const OdGeTol& tol) const
{
    const double t = tol.equalPoint();
    return overlapsInXY(extents, t) && !(m_box.minPoint().z > extents.maxPoint().z + t);
}

bool OverLineSegZInv::intersects(const OdGeExtents3d& extents, bool, const OdGeTol& tol) const
{
    const double t = tol.equalPoint();
    return overlapsInXY(extents, t) && !(extents.minPoint().z - t > m_box.maxPoint().z);
}
