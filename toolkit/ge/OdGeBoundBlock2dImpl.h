#pragma once

#include "ge/OdGeEntity2dImpl.h"
#include "ge/OdGeImplPool.h"

// A 2D bounding block: an axis-aligned box (minimum and maximum point, stored as given,
// so a box may be reversed or empty) or a parallelogram (base point and two sides).
class OdGeBoundBlock2dImpl : public OdGeEntity2dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeBoundBlock2dImpl)

    // The box (0, 0)-(0, 0).
    OdGeBoundBlock2dImpl() = default;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity2dImpl* copy() const override;
    bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    // A general transform keeps the parallelogram form while the sides stay perpendicular and
    // otherwise becomes the axis-aligned box that covers the transformed corners.
    OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& xfm) override;
    OdGeEntity2dImpl& translateBy(const OdGeVector2d& translateVec) override;

    OdGeBoundBlock2dImpl& set(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint);
    OdGeBoundBlock2dImpl& set(const OdGePoint2d& base, const OdGeVector2d& side1, const OdGeVector2d& side2);
    // In the box form the sides run along the axes from the minimum to the maximum.
    void get(OdGePoint2d& base, OdGeVector2d& side1, OdGeVector2d& side2) const;
    // In the parallelogram form, the axis-aligned box of its four corners.
    void getMinMax(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const;
    // Grows the block so that it contains the point, keeping its form.
    OdGeBoundBlock2dImpl& extend(const OdGePoint2d& point);
    bool isBox() const;

private:
    void setToCover(const OdGePoint2d* corners, int count);

    OdGePoint2d m_first;
    OdGePoint2d m_second;
    OdGeVector2d m_side1;
    OdGeVector2d m_side2;
    bool m_isBox = true;
};
