/*
 * Supplies the fallback behaviour of surfaces: an operation that a concrete class has not
 * overridden reports its name through notImplemented, followed by a neutral return value where the
 * signature needs one. What does real work here is the type queries, the reversal flag and
 * project, which is built from the virtual paramOf and evalPoint.
 */
#include "ge/surfaces/OdGeSurfaceImpl.h"

bool OdGeSurfaceImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kSurface || OdGeEntity3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeSurfaceImpl::type() const
{
    return OdGe::kSurface;
}

OdGeEntity3dImpl* OdGeSurfaceImpl::copy() const
{
    notImplemented("OdGeSurfaceImpl::copy");
    return nullptr;
}

OdGePoint2d OdGeSurfaceImpl::paramOf(const OdGePoint3d&, const OdGeTol&) const
{
    notImplemented("OdGeSurfaceImpl::paramOf");
    return OdGePoint2d(0.0, 0.0);
}

bool OdGeSurfaceImpl::isOn(const OdGePoint3d&, OdGePoint2d&, const OdGeTol&) const
{
    notImplemented("OdGeSurfaceImpl::isOn");
    return false;
}

OdGePoint3d OdGeSurfaceImpl::closestPointTo(const OdGePoint3d&, const OdGeTol&) const
{
    notImplemented("OdGeSurfaceImpl::closestPointTo");
    return OdGePoint3d::kOrigin;
}

void OdGeSurfaceImpl::getClosestPointTo(const OdGePoint3d&, OdGePoint3d&, const OdGeTol&) const
{
    notImplemented("OdGeSurfaceImpl::getClosestPointTo");
}

double OdGeSurfaceImpl::distanceTo(const OdGePoint3d&, const OdGeTol&) const
{
    notImplemented("OdGeSurfaceImpl::distanceTo");
    return 0.0;
}

bool OdGeSurfaceImpl::isNormalReversed() const
{
    return m_normalReversed;
}

OdGeSurfaceImpl& OdGeSurfaceImpl::reverseNormal()
{
    m_normalReversed = !m_normalReversed;
    return *this;
}

void OdGeSurfaceImpl::getEnvelope(OdGeInterval&, OdGeInterval&) const
{
    notImplemented("OdGeSurfaceImpl::getEnvelope");
}

bool OdGeSurfaceImpl::isClosedInU(const OdGeTol&) const
{
    notImplemented("OdGeSurfaceImpl::isClosedInU");
    return false;
}

bool OdGeSurfaceImpl::isClosedInV(const OdGeTol&) const
{
    notImplemented("OdGeSurfaceImpl::isClosedInV");
    return false;
}

// The three evalPoint overloads report the same name, so the report does not tell which one was
// called.
OdGePoint3d OdGeSurfaceImpl::evalPoint(const OdGePoint2d&, int, OdGeVector3dArray&, OdGeVector3d&) const
{
    notImplemented("OdGeSurfaceImpl::evalPoint");
    return OdGePoint3d::kOrigin;
}

OdGePoint3d OdGeSurfaceImpl::evalPoint(const OdGePoint2d&, int, OdGeVector3dArray&) const
{
    notImplemented("OdGeSurfaceImpl::evalPoint");
    return OdGePoint3d::kOrigin;
}

OdGePoint3d OdGeSurfaceImpl::evalPoint(const OdGePoint2d&) const
{
    notImplemented("OdGeSurfaceImpl::evalPoint");
    return OdGePoint3d::kOrigin;
}

bool OdGeSurfaceImpl::project(const OdGePoint3d& point, OdGePoint3d& projection, const OdGeTol&) const
{
    // Both calls are virtual, so a class has to override the two to get a projection. For a sphere
    // of radius 2 at the origin, (5, 0, 0) has the parameters (0, 0) and lands on (2, 0, 0). The
    // caller's tolerance is not used; gTol is.
    projection = evalPoint(paramOf(point, OdGeContext::gTol));
    return true;
}
