/*
 * Builds, tests and moves a bounding block held either as an axis-aligned box or as a
 * parallelepiped. The constructor and transform choose the form, each with its own test of the
 * sides, and intersects takes a shorter path for the box form.
 */
#include "gi/si/OdSiBBox.h"

#include "ge/OdGeContext.h"
#include "gi/si/OdSiExtent3d.h"

namespace OdSi {

namespace {

// True when the side lies along the positive direction of one coordinate axis.
bool alongPositiveAxis(const OdGeVector3d& side)
{
    return !side.isZeroLength() &&
           (side.isCodirectionalTo(OdGeVector3d::kXAxis) || side.isCodirectionalTo(OdGeVector3d::kYAxis) ||
            side.isCodirectionalTo(OdGeVector3d::kZAxis));
}

// Either sense; a side of no length (a flat block) does not turn the block.
bool alongAnAxis(const OdGeVector3d& side)
{
    return side.isZeroLength() || side.isParallelTo(OdGeVector3d::kXAxis) ||
           side.isParallelTo(OdGeVector3d::kYAxis) || side.isParallelTo(OdGeVector3d::kZAxis);
}

}  // namespace

BBox::BBox(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2, const OdGeVector3d& side3)
{
    if (alongPositiveAxis(side1) && alongPositiveAxis(side2) && alongPositiveAxis(side3))
        setMinMax(base, base + side1 + side2 + side3);
    else
        setParallelepiped(base, side1, side2, side3);
}

bool BBox::contains(const OdGeExtents3d& extents, bool, const OdGeTol& tol) const
{
    const OdGePoint3d& lo = extents.minPoint();
    const OdGePoint3d& hi = extents.maxPoint();
    const OdGePoint3d bottom[] = {lo, hi, OdGePoint3d(lo.x, hi.y, lo.z), OdGePoint3d(hi.x, lo.y, lo.z)};
    for (const OdGePoint3d& corner : bottom) {
        if (!OdGeBoundBlock3d::contains(corner, tol))
            return false;
    }
    // When the depth is within the tolerance, hi counts as the fourth corner of a flat rectangle
    // and the loop has covered them all.
    const double t = tol.equalPoint();
    const double depth = hi.z - lo.z;
    if (depth <= t && depth >= -t)
        return true;
    return OdGeBoundBlock3d::contains(OdGePoint3d(lo.x, hi.y, hi.z), tol) &&
           OdGeBoundBlock3d::contains(OdGePoint3d(hi.x, lo.y, hi.z), tol);
}

bool BBox::intersects(const OdGeExtents3d& extents, bool, const OdGeTol& tol) const
{
    if (isBox()) {
        OdGePoint3d lo;
        OdGePoint3d hi;
        getMinMax(lo, hi);
        return Extent3d(lo, hi).intersects(extents, false, tol);
    }
    // Neither path uses the plane projection argument, so z counts in both.
    const OdGeBoundBlock3d other(extents.minPoint(), extents.maxPoint());
    return !other.isDisjoint(*this, tol);
}

OdSiShape* BBox::clone() const
{
    return new BBox(*this);
}

void BBox::transform(const OdGeMatrix3d& xfm)
{
    // The block takes its parallelepiped form first, so that the sides read back below are the
    // turned ones. A quarter turn about z sends the x side to y and the y side to -x, and the
    // block becomes a box again; an eighth of a turn leaves it a parallelepiped.
    setToBox(false);
    transformBy(xfm);
    OdGePoint3d base;
    OdGeVector3d sides[3];
    getParallelepiped(base, sides[0], sides[1], sides[2]);
    for (const OdGeVector3d& side : sides) {
        if (!alongAnAxis(side))
            return;
    }
    setToBox(true);
}

}  // namespace OdSi
