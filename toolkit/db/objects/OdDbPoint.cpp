/*
 * Keeps a point entity's position, thickness, normal and angle in its implementation record,
 * behind the read and write guards. Setters store what they are given, except that a normal is
 * first brought to unit length.
 */
#include "db/objects/OdDbPoint.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbPoint, OdDbEntity)

OdDbPoint::OdDbPoint() : OdDbEntity(new OdDbPointImpl) {}

OdSmartPtr<OdDbPoint> OdDbPoint::createObject()
{
    return odDbCreateObject<OdDbPoint>();
}

OdGePoint3d OdDbPoint::position() const
{
    assertReadEnabled();
    return pointImpl()->m_position;
}

void OdDbPoint::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    pointImpl()->m_position = position;
}

double OdDbPoint::thickness() const
{
    assertReadEnabled();
    return pointImpl()->m_dThickness;
}

void OdDbPoint::setThickness(double thickness)
{
    assertWriteEnabled();
    pointImpl()->m_dThickness = thickness;
}

OdGeVector3d OdDbPoint::normal() const
{
    assertReadEnabled();
    return pointImpl()->m_normal;
}

void OdDbPoint::setNormal(const OdGeVector3d& normal)
{
    // Done before the guard and before any change, so a zero-length vector throws even on a point
    // not open for write, and the old normal stays. (0, 0, 5) is stored as (0, 0, 1).
    const OdGeVector3d unit = odDbUnitNormal(normal);
    assertWriteEnabled();
    pointImpl()->m_normal = unit;
}

double OdDbPoint::ecsRotation() const
{
    assertReadEnabled();
    return pointImpl()->m_dEcsRotation;
}

void OdDbPoint::setEcsRotation(double angle)
{
    assertWriteEnabled();
    // The angle is not reduced to one turn: 7.0 reads back as 7.0.
    pointImpl()->m_dEcsRotation = angle;
}

void OdDbPoint::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbPoint", OdDbEntity::desc(), &odDbNewInstance<OdDbPoint>);
}

void OdDbPoint::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
