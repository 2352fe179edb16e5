#pragma once
// OdSi::BBox: a bounding block (an axis-aligned box or a parallelepiped) as a
// query shape. It owns its block's implementation. contains tests box corners
// against the block (a box flat in z needs four corners, else six);
// intersects compares axis-aligned boxes directly and otherwise asks whether
// the two blocks are disjoint. transform turns the block back into an
// axis-aligned box when all its sides still lie along the axes.

#include "ge/OdGeBoundBlock3d.h"
#include "gi/si/OdSiShape.h"

namespace OdSi {

class BBox : public OdGeBoundBlock3d, public OdSiShape {
public:
    explicit BBox(const OdGeBoundBlock3d& block) : OdGeBoundBlock3d(block) {}
    // The parallelepiped at base with the three sides; an axis-aligned box when
    // each side points along the positive x, y or z axis.
    BBox(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2, const OdGeVector3d& side3);
    BBox(const BBox& source) : OdGeBoundBlock3d(source), OdSiShape() {}
    BBox& operator=(const BBox& source)
    {
        OdGeBoundBlock3d::operator=(source);
        return *this;
    }

    bool contains(const OdGeExtents3d& extents, bool planeProjection, const OdGeTol& tol) const override;
    bool intersects(const OdGeExtents3d& extents, bool planeProjection, const OdGeTol& tol) const override;
    OdSiShape* clone() const override;
    void transform(const OdGeMatrix3d& xfm) override;
};

}  // namespace OdSi
