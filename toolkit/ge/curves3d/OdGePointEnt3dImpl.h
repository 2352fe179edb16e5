#pragma once

#include "ge/OdGeImplPool.h"
#include "ge/curves3d/OdGeEntity3dImpl.h"

// Base of the 0-dimensional 3D entities (a free position, a point on a curve). No data.
class OdGePointEnt3dImpl : public OdGeEntity3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGePointEnt3dImpl)

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;

    // The origin when the class has no point.
    virtual OdGePoint3d point3d() const;
    virtual operator OdGePoint3d() const;
};
