/*
 * Compares two axis-aligned boxes coordinate by coordinate, with the tolerance widening the match
 * in both tests.
 */
#include "gi/si/OdSiExtent3d.h"

namespace OdSi {

bool Extent3d::contains(const OdGeExtents3d& extents, bool, const OdGeTol& tol) const
{
    const double t = tol.equalPoint();
    const OdGePoint3d& lo = minPoint();
    const OdGePoint3d& hi = maxPoint();
    const OdGePoint3d& bLo = extents.minPoint();
    const OdGePoint3d& bHi = extents.maxPoint();
    // With a tolerance of 0.1, a box starting at -0.05 still counts as inside one starting at 0.
    return bLo.x + t >= lo.x && bLo.y + t >= lo.y && bLo.z + t >= lo.z && bHi.x - t <= hi.x && bHi.y - t <= hi.y &&
           bHi.z - t <= hi.z;
}

bool Extent3d::intersects(const OdGeExtents3d& extents, bool planeProjection, const OdGeTol& tol) const
{
    const double t = tol.equalPoint();
    const OdGePoint3d& lo = minPoint();
    const OdGePoint3d& hi = maxPoint();
    const OdGePoint3d& bLo = extents.minPoint();
    const OdGePoint3d& bHi = extents.maxPoint();
    if (planeProjection)
        return !(bLo.x > hi.x + t || lo.x > bHi.x + t || bLo.y > hi.y + t || lo.y > bHi.y + t);
    // The boxes are apart as soon as one axis has a gap wider than the tolerance. With 0.1, a box
    // ending at 1.0 meets one starting at 1.05.
    return !(bLo.x - t > hi.x || lo.x > bHi.x + t || bLo.y - t > hi.y || lo.y > bHi.y + t || bLo.z - t > hi.z ||
             lo.z > bHi.z + t);
}

}  // namespace OdSi
