/*
 * Gives 3D point entities their common type test and position access: the conversion to
 * OdGePoint3d calls the virtual point3d, so overriding point3d in a derived class changes both.
 */
#include "ge/curves3d/OdGePointEnt3dImpl.h"

bool OdGePointEnt3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kPointEnt3d || OdGeEntity3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGePointEnt3dImpl::type() const
{
    return OdGe::kPointEnt3d;
}

OdGeEntity3dImpl* OdGePointEnt3dImpl::copy() const
{
    notImplemented("OdGePointEnt3dImpl::copy");
    return nullptr;
}

OdGePoint3d OdGePointEnt3dImpl::point3d() const
{
    notImplemented("OdGePointEnt3dImpl::point3d");
    return OdGePoint3d::kOrigin;
}

OdGePointEnt3dImpl::operator OdGePoint3d() const
{
    return point3d();
}
