#pragma once

#include "ge/OdGeImplPool.h"
#include "ge/curves3d/OdGeEntity3dImpl.h"

// A bounding volume in one of two forms. As a box (the box flag set) it stores its minimum
// and maximum corners, unsorted, with the coordinate axes. As a parallelepiped it stores its
// centre, three half-lengths and three edge directions (unit, or zero for a flat side).
// General transformations turn a box into a parallelepiped and back into a box when the
// result is axis-aligned again; rotations and mirroring leave a parallelepiped.
class OdGeBoundBlock3dImpl : public OdGeEntity3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeBoundBlock3dImpl)

    // An empty box: its minimum lies above its maximum on every axis.
    OdGeBoundBlock3dImpl();
    // The box from point1 (minimum) to point2 (maximum), not sorted.
    OdGeBoundBlock3dImpl(const OdGePoint3d& point1, const OdGePoint3d& point2);
    // The parallelepiped with the base corner and the three edges (see set).
    OdGeBoundBlock3dImpl(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2,
                         const OdGeVector3d& side3);
    OdGeBoundBlock3dImpl(const OdGeBoundBlock3dImpl& source);
    OdGeBoundBlock3dImpl& operator=(const OdGeBoundBlock3dImpl& source);

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // Same form, both stored points within equalPoint, axes componentwise within equalVector.
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
    OdGeEntity3dImpl& translateBy(const OdGeVector3d& translateVec) override;
    OdGeEntity3dImpl& rotateBy(double angle, const OdGeVector3d& vect,
                               const OdGePoint3d& wrtPoint = OdGePoint3d::kOrigin) override;
    OdGeEntity3dImpl& mirror(const OdGePlane& plane) override;
    // A negative factor leaves a box's minimum above its maximum.
    OdGeEntity3dImpl& scaleBy(double scaleFactor, const OdGePoint3d& wrtPoint = OdGePoint3d::kOrigin) override;

    // The axis-aligned box around the block.
    virtual void getMinMaxPoints(OdGePoint3d& point1, OdGePoint3d& point2) const;
    virtual void get(OdGePoint3d& base, OdGeVector3d& side1, OdGeVector3d& side2, OdGeVector3d& side3) const;
    // A zero edge leaves a flat side whose direction is completed from the others. Dependent
    // edges throw OdError code 5 (the block may then be partly changed); three zero edges give
    // the box of the base point.
    virtual OdGeBoundBlock3dImpl& set(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2,
                                      const OdGeVector3d& side3);
    virtual OdGeBoundBlock3dImpl& set(const OdGePoint3d& point1, const OdGePoint3d& point2);
    // Grows the block on the side of the point; an empty box becomes the point.
    virtual OdGeBoundBlock3dImpl& extend(const OdGePoint3d& point);
    virtual OdGeBoundBlock3dImpl& enlarge(double distance);
    virtual bool contains(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    // Two boxes are compared with the global equalPoint; otherwise separating axes with the
    // given tolerance's equalPoint.
    virtual bool isDisjoint(const OdGeBoundBlock3dImpl& block, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isBox() const;
    virtual OdGeBoundBlock3dImpl& setToBox(bool toBox);

    OdGePoint3d center() const;
    OdGePoint3d minPoint() const;
    OdGePoint3d maxPoint() const;

private:
    // The centre, half-lengths and axes of either form.
    void getCentered(OdGePoint3d& centre, double half[3], OdGeVector3d axes[3]) const;
    // Centre -/+ the per-coordinate reach of a parallelepiped.
    void parallelepipedMinMax(OdGePoint3d& minPoint, OdGePoint3d& maxPoint) const;
    void transformRigidly(const OdGeMatrix3d& xfm);

    bool m_isBox;
    OdGePoint3d m_point1;     // box: minimum; parallelepiped: centre
    double m_point2[3];       // box: maximum; parallelepiped: half-lengths
    OdGeVector3d m_axes[3];
};
