/*
 * Answers type queries for the 2D point base; copy() and point2d() call notImplemented() and, if
 * that returns, give null or a default point.
 */
#include "ge/OdGePointEnt2dImpl.h"

bool OdGePointEnt2dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kPointEnt2d || OdGeEntity2dImpl::isKindOf(entType);
}

OdGe::EntityId OdGePointEnt2dImpl::type() const
{
    return OdGe::kPointEnt2d;
}

OdGeEntity2dImpl* OdGePointEnt2dImpl::copy() const
{
    notImplemented("OdGePointEnt2dImpl::copy");
    return nullptr;
}

OdGePoint2d OdGePointEnt2dImpl::point2d() const
{
    notImplemented("OdGePointEnt2dImpl::point2d");
    return OdGePoint2d();
}
