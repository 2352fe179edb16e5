#ifndef ODGEBOUNDBLOCK2D_H
#define ODGEBOUNDBLOCK2D_H

#include "ge/OdGeEntity2d.h"

class OdGeBoundBlock2dImpl;

// The public 2D bounding block (OdGeBoundBlock2dImpl): an axis-aligned box or a
// parallelogram. A new block is the box (0, 0)-(0, 0).
class OdGeBoundBlock2d : public OdGeEntity2d {
public:
    OdGeBoundBlock2d();
    OdGeBoundBlock2d(const OdGeBoundBlock2d& source);
    OdGeBoundBlock2d& operator=(const OdGeBoundBlock2d& block);

    // Grows the block so that it contains the point.
    OdGeBoundBlock2d& extend(const OdGePoint2d& point);
    // For a parallelogram, the box of its corners.
    void getMinMax(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const;
    // Makes the block the box from minPoint to maxPoint.
    OdGeBoundBlock2d& setMinMax(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint);
    // Makes the block the parallelogram with the base point and the two sides.
    OdGeBoundBlock2d& setParallelogram(const OdGePoint2d& base, const OdGeVector2d& side1, const OdGeVector2d& side2);

private:
    OdGeBoundBlock2dImpl* blockImpl() const;
};

#endif
