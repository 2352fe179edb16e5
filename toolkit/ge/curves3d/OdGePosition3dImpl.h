#pragma once

#include "ge/curves3d/OdGePointEnt3dImpl.h"

// A free position in space. It cannot be transformed: transformBy and the rigid motions built
// on it take the not-implemented path.
class OdGePosition3dImpl : public OdGePointEnt3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGePosition3dImpl)

    OdGePosition3dImpl() = default;
    explicit OdGePosition3dImpl(const OdGePoint3d& point) : m_point(point) {}
    OdGePosition3dImpl(const OdGePosition3dImpl&) = default;
    OdGePosition3dImpl& operator=(const OdGePosition3dImpl&) = default;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // Same type and the points within equalPoint.
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGePoint3d point3d() const override;
    operator OdGePoint3d() const override;

    virtual OdGePosition3dImpl& set(double x, double y, double z);
    virtual OdGePosition3dImpl& set(const OdGePoint3d& point);

private:
    OdGePoint3d m_point;
};
