#pragma once
// The query shapes of the hidden-line remover: the box of one line segment,
// asking the index for the triangles that may lie in front of it. Both overlap
// the segment in X and Y (within the tolerance's equalPoint); OverLineSeg, for a
// view where a larger Z is nearer, wants a box that reaches up to the segment's
// lowest Z, OverLineSegZInv, where a smaller Z is nearer, one that reaches down
// to its highest Z. Neither ever holds a whole box, so the index asks about
// every entity.

#include "gi/si/OdSiShape.h"

class OverLineSeg : public OdSiShape {
public:
    bool contains(const OdGeExtents3d&, bool, const OdGeTol&) const override { return false; }
    bool intersects(const OdGeExtents3d& extents, bool planeProjection, const OdGeTol& tol) const override;

    // The box of the segment from start to end.
    void set(const OdGePoint3d& start, const OdGePoint3d& end);
    const OdGeExtents3d& box() const { return m_box; }

protected:
    bool overlapsInXY(const OdGeExtents3d& extents, double tol) const;

    OdGeExtents3d m_box;
};

class OverLineSegZInv : public OverLineSeg {
public:
    bool intersects(const OdGeExtents3d& extents, bool planeProjection, const OdGeTol& tol) const override;
};
