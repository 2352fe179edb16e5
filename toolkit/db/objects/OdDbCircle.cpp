/*
 * Implements the circle's accessors over a shared implementation record, each opening the matching
 * read or write guard before touching a field. Radius and normal are checked before they are
 * stored.
 */
#include "db/objects/OdDbCircle.h"

#include "db/core/OdDbClassRegistration.h"
#include "runtime/OdError.h"

#include <cmath>

OD_RX_DEFINE_CLASS(OdDbCircle, OdDbEntity)

void odDbCheckRadius(double radius)
{
    // The finite test is needed for NaN, which is not less than zero and would slip past the
    // second comparison. Zero is accepted.
    if (!std::isfinite(radius) || radius < 0.0)
        throw OdError(eInvalidInput);
}

OdDbCircle::OdDbCircle() : OdDbEntity(new OdDbCircleImpl) {}

OdSmartPtr<OdDbCircle> OdDbCircle::createObject()
{
    return odDbCreateObject<OdDbCircle>();
}

OdGePoint3d OdDbCircle::center() const
{
    assertReadEnabled();
    return circleImpl()->m_centre;
}

void OdDbCircle::setCenter(const OdGePoint3d& centre)
{
    assertWriteEnabled();
    circleImpl()->m_centre = centre;
}

double OdDbCircle::radius() const
{
    assertReadEnabled();
    return circleImpl()->m_dRadius;
}

void OdDbCircle::setRadius(double radius)
{
    // Checked ahead of the write guard, so a refused radius leaves the circle untouched.
    odDbCheckRadius(radius);
    assertWriteEnabled();
    circleImpl()->m_dRadius = radius;
}

OdGeVector3d OdDbCircle::normal() const
{
    assertReadEnabled();
    return circleImpl()->m_normal;
}

void OdDbCircle::setNormal(const OdGeVector3d& normal)
{
    // Made unit length first, so a zero vector throws before anything changes.
    const OdGeVector3d unit = odDbUnitNormal(normal);
    assertWriteEnabled();
    circleImpl()->m_normal = unit;
}

double OdDbCircle::thickness() const
{
    assertReadEnabled();
    return circleImpl()->m_dThickness;
}

void OdDbCircle::setThickness(double thickness)
{
    assertWriteEnabled();
    circleImpl()->m_dThickness = thickness;
}

void OdDbCircle::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbCircle", OdDbEntity::desc(), &odDbNewInstance<OdDbCircle>);
}

void OdDbCircle::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
