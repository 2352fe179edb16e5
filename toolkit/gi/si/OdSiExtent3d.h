#pragma once
// OdSi::Extent3d: an axis-aligned box that is also a query shape; the spatial
// index passes node boxes as these, by value. Copies are member-wise.
// contains: the other box lies inside within the tolerance's equalPoint, z
// always counted. intersects: the boxes overlap within equalPoint, z ignored in
// plane projection.

#include "gi/si/OdSiShape.h"

namespace OdSi {

class Extent3d : public OdGeExtents3d, public OdSiShape {
public:
    Extent3d() = default;
    Extent3d(const OdGePoint3d& min, const OdGePoint3d& max) : OdGeExtents3d(min, max) {}
    explicit Extent3d(const OdGeExtents3d& extents) : OdGeExtents3d(extents) {}

    bool contains(const OdGeExtents3d& extents, bool planeProjection, const OdGeTol& tol) const override;
    bool intersects(const OdGeExtents3d& extents, bool planeProjection, const OdGeTol& tol) const override;
};

}  // namespace OdSi
