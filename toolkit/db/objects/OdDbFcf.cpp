/*
 * Holds the placement of a feature control frame (location, normal, direction and four bounding
 * points) in its OdDbFcfImpl, with a read or write guard ahead of each access.
 */
#include "db/objects/OdDbFcf.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbFcf, OdDbEntity)

OdDbFcf::OdDbFcf() : OdDbEntity(new OdDbFcfImpl) {}

OdSmartPtr<OdDbFcf> OdDbFcf::createObject()
{
    return odDbCreateObject<OdDbFcf>();
}

OdGePoint3d OdDbFcf::location() const
{
    assertReadEnabled();
    return fcfImpl()->m_location;
}

void OdDbFcf::setLocation(const OdGePoint3d& location)
{
    assertWriteEnabled();
    fcfImpl()->m_location = location;
}

OdGeVector3d OdDbFcf::normal() const
{
    assertReadEnabled();
    return fcfImpl()->m_normal;
}

void OdDbFcf::setNormal(const OdGeVector3d& normal)
{
    // Computed before the guard and the store, so a normal that is refused leaves the old one in
    // place.
    const OdGeVector3d unit = odDbUnitNormal(normal);
    assertWriteEnabled();
    fcfImpl()->m_normal = unit;
}

OdGeVector3d OdDbFcf::direction() const
{
    assertReadEnabled();
    return fcfImpl()->m_direction;
}

void OdDbFcf::setDirection(const OdGeVector3d& direction)
{
    assertWriteEnabled();
    // Unlike the normal, the direction is kept at the length given.
    fcfImpl()->m_direction = direction;
}

void OdDbFcf::getBoundingPoints(OdArray<OdGePoint3d>& points) const
{
    assertReadEnabled();
    // The four points are added after whatever the array already holds; it is not cleared first.
    for (const OdGePoint3d& point : fcfImpl()->m_boundingPoints)
        points.append(point);
}

// The parameter is really a plain pointer, so the compiler does not check the 4: the caller must
// supply four readable points.
void OdDbFcf::setBoundingPoints(const OdGePoint3d points[4])
{
    assertWriteEnabled();
    for (int i = 0; i < 4; ++i)
        fcfImpl()->m_boundingPoints[i] = points[i];
}

void OdDbFcf::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbFcf", OdDbEntity::desc(), &odDbNewInstance<OdDbFcf>);
}

void OdDbFcf::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
