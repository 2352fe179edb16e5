#ifndef ODGEBOUNDBLOCK3D_H
#define ODGEBOUNDBLOCK3D_H

#include "ge/OdGeEntity3d.h"

class OdGeBoundBlock3dImpl;

// The public 3D bounding block (OdGeBoundBlock3dImpl): an axis-aligned box or a
// parallelepiped. A new block is an empty box (minimum above maximum), which extend turns into
// its first point.
class OdGeBoundBlock3d : public OdGeEntity3d {
public:
    OdGeBoundBlock3d();
    // The box from point1 (minimum) to point2 (maximum), not sorted.
    OdGeBoundBlock3d(const OdGePoint3d& point1, const OdGePoint3d& point2);
    // The parallelepiped with the base corner and the three edges; dependent edges throw
    // OdError code 5.
    OdGeBoundBlock3d(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2,
                     const OdGeVector3d& side3);
    OdGeBoundBlock3d(const OdGeBoundBlock3d& source);
    // Copies the values in place when both are bound blocks, else takes a copy of the other's
    // implementation.
    OdGeBoundBlock3d& operator=(const OdGeBoundBlock3d& block);

    // The axis-aligned box around the block.
    void getMinMax(OdGePoint3d& point1, OdGePoint3d& point2) const;
    void getParallelepiped(OdGePoint3d& base, OdGeVector3d& side1, OdGeVector3d& side2, OdGeVector3d& side3) const;
    OdGeBoundBlock3d& setParallelepiped(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2,
                                        const OdGeVector3d& side3);
    // Makes the block the box from point1 to point2.
    OdGeBoundBlock3d& setMinMax(const OdGePoint3d& point1, const OdGePoint3d& point2);
    OdGeBoundBlock3d& extend(const OdGePoint3d& point);
    bool contains(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isDisjoint(const OdGeBoundBlock3d& block, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isBox() const;
    OdGeBoundBlock3d& setToBox(bool toBox);
    OdGePoint3d center() const;
    OdGePoint3d minPoint() const;
    OdGePoint3d maxPoint() const;

private:
    OdGeBoundBlock3dImpl* blockImpl() const;
};

#endif
