/*
 * Gives guarded access to an arc's geometry, which is kept in the same data object type a circle
 * uses. Getters pass the read guard and return the stored value. The radius, normal and angle
 * setters validate or normalise their argument first, then pass the write guard and store the
 * result. Objects come from createObject, which depends on rxInit having registered the class.
 */
#include "db/objects/OdDbArc.h"

#include "db/core/OdDbClassRegistration.h"
#include "runtime/OdError.h"

#include <cmath>
#include <numbers>

OD_RX_DEFINE_CLASS(OdDbArc, OdDbEntity)

double odDbNormalizedArcAngle(double angle)
{
    // Must come before the fmod: an infinite angle would give NaN there, and NaN fails both
    // comparisons below and would be returned.
    if (!std::isfinite(angle))
        throw OdError(eInvalidInput);
    constexpr double kTurn = 2.0 * std::numbers::pi;
    double result = std::fmod(angle, kTurn);  // the sign of the dividend
    // Brings a negative remainder into range: -pi/2 becomes 3 pi/2, while 5 pi has already been
    // reduced to pi.
    if (result < 0.0)
        result += kTurn;
    // An exact negative multiple of a turn (and a tiny negative angle, which
    // rounds up to a whole turn) is 0, so the stored angle stays below 2 pi.
    if (result >= kTurn)
        result = 0.0;
    return result;
}

OdDbArc::OdDbArc() : OdDbEntity(new OdDbCircleImpl) {}

OdSmartPtr<OdDbArc> OdDbArc::createObject()
{
    return odDbCreateObject<OdDbArc>();
}

OdGePoint3d OdDbArc::center() const
{
    assertReadEnabled();
    return arcImpl()->m_centre;
}

void OdDbArc::setCenter(const OdGePoint3d& centre)
{
    assertWriteEnabled();
    arcImpl()->m_centre = centre;
}

double OdDbArc::radius() const
{
    assertReadEnabled();
    return arcImpl()->m_dRadius;
}

void OdDbArc::setRadius(double radius)
{
    // Checked ahead of the write guard and the store, so a rejected radius leaves the old one in
    // place.
    odDbCheckRadius(radius);
    assertWriteEnabled();
    arcImpl()->m_dRadius = radius;
}

OdGeVector3d OdDbArc::normal() const
{
    assertReadEnabled();
    return arcImpl()->m_normal;
}

double OdDbArc::startAngle() const
{
    assertReadEnabled();
    return arcImpl()->m_dStartAngle;
}

void OdDbArc::setStartAngle(double angle)
{
    const double normalized = odDbNormalizedArcAngle(angle);
    assertWriteEnabled();
    arcImpl()->m_dStartAngle = normalized;
}

double OdDbArc::endAngle() const
{
    assertReadEnabled();
    return arcImpl()->m_dEndAngle;
}

// A full turn is stored as 0, so an arc set from 0 to 2 pi reads back with equal angles.
void OdDbArc::setEndAngle(double angle)
{
    const double normalized = odDbNormalizedArcAngle(angle);
    assertWriteEnabled();
    arcImpl()->m_dEndAngle = normalized;
}

void OdDbArc::setNormal(const OdGeVector3d& normal)
{
    const OdGeVector3d unit = odDbUnitNormal(normal);
    assertWriteEnabled();
    arcImpl()->m_normal = unit;
}

double OdDbArc::thickness() const
{
    assertReadEnabled();
    return arcImpl()->m_dThickness;
}

void OdDbArc::setThickness(double thickness)
{
    assertWriteEnabled();
    arcImpl()->m_dThickness = thickness;
}

void OdDbArc::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbArc", OdDbEntity::desc(), &odDbNewInstance<OdDbArc>);
}

void OdDbArc::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
