#pragma once

#include "ge/OdGeEntity2dImpl.h"
#include "ge/OdGeImplPool.h"

// Base of the 2D point entities. No data; its point is supplied by derived classes.
class OdGePointEnt2dImpl : public OdGeEntity2dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGePointEnt2dImpl)

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity2dImpl* copy() const override;

    virtual OdGePoint2d point2d() const;
};
