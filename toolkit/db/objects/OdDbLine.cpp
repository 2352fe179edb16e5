/*
 * Implements a line entity whose state lives in its implementation object: each accessor passes
 * the read or write guard before it touches a field, and registration hands over the function that
 * makes new instances.
 */
#include "db/objects/OdDbLine.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbLine, OdDbEntity)

OdDbLine::OdDbLine() : OdDbEntity(new OdDbLineImpl) {}

OdSmartPtr<OdDbLine> OdDbLine::createObject()
{
    return odDbCreateObject<OdDbLine>();
}

OdGePoint3d OdDbLine::startPoint() const
{
    assertReadEnabled();
    return lineImpl()->m_start;
}

void OdDbLine::setStartPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    lineImpl()->m_start = point;
}

OdGePoint3d OdDbLine::endPoint() const
{
    assertReadEnabled();
    return lineImpl()->m_end;
}

void OdDbLine::setEndPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    lineImpl()->m_end = point;
}

double OdDbLine::thickness() const
{
    assertReadEnabled();
    return lineImpl()->m_dThickness;
}

void OdDbLine::setThickness(double thickness)
{
    assertWriteEnabled();
    lineImpl()->m_dThickness = thickness;
}

OdGeVector3d OdDbLine::normal() const
{
    assertReadEnabled();
    return lineImpl()->m_normal;
}

void OdDbLine::setNormal(const OdGeVector3d& normal)
{
    // The unit vector is worked out before the write guard, so a zero-length normal throws while
    // the line is still untouched. A normal of (0, 0, 5) is stored as (0, 0, 1).
    const OdGeVector3d unit = odDbUnitNormal(normal);
    assertWriteEnabled();
    lineImpl()->m_normal = unit;
}

void OdDbLine::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbLine", OdDbEntity::desc(), &odDbNewInstance<OdDbLine>);
}

void OdDbLine::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
