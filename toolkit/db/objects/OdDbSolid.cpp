/*
 * Implements the four-cornered solid and the trace derived from it. Corners are stored in the
 * plane of the normal and turned into world coordinates only when asked for, so changing the
 * normal moves the world corners while the stored ones stay as they are. A trace adds no data: it
 * is built by the solid's constructor and uses the same implementation object and accessors.
 */
#include "db/objects/OdDbSolid.h"

#include "db/core/OdDbClassRegistration.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbSolid, OdDbEntity)
OD_RX_DEFINE_CLASS(OdDbTrace, OdDbSolid)

namespace {

// The index is unsigned, so one comparison is enough: a -1 passed by a caller arrives as 65535 and
// is refused too.
void checkCorner(OdUInt16 index)
{
    if (index > 3)
        throw OdError_InvalidIndex();
}

}  // namespace

OdDbSolid::OdDbSolid() : OdDbEntity(new OdDbSolidImpl) {}

OdSmartPtr<OdDbSolid> OdDbSolid::createObject()
{
    return odDbCreateObject<OdDbSolid>();
}

OdGePoint3d OdDbSolid::getPointAt(OdUInt16 index) const
{
    checkCorner(index);
    assertReadEnabled();
    return solidImpl()->m_corners[index];
}

void OdDbSolid::setPointAt(OdUInt16 index, const OdGePoint3d& point)
{
    checkCorner(index);
    assertWriteEnabled();
    solidImpl()->m_corners[index] = point;
}

OdGePoint3d OdDbSolid::getPointAtWorld(OdUInt16 index) const
{
    // getPointAt checks the index and the read guard, so the normal below is read under the same
    // guard.
    OdGePoint3d point = getPointAt(index);
    planePointToWorld(solidImpl()->m_normal, point);
    return point;
}

// Fills all four elements, so the caller's array must have room for them. Each corner is copied
// first and then turned in place, which leaves the stored one alone.
void OdDbSolid::cornersToWorld(OdGePoint3d corners[4]) const
{
    assertReadEnabled();
    for (int i = 0; i < 4; ++i) {
        corners[i] = solidImpl()->m_corners[i];
        planePointToWorld(solidImpl()->m_normal, corners[i]);
    }
}

OdGeVector3d OdDbSolid::normal() const
{
    assertReadEnabled();
    return solidImpl()->m_normal;
}

void OdDbSolid::setNormal(const OdGeVector3d& normal)
{
    // A zero-length normal throws here, before anything is changed.
    const OdGeVector3d unit = odDbUnitNormal(normal);
    assertWriteEnabled();
    solidImpl()->m_normal = unit;
}

double OdDbSolid::thickness() const
{
    assertReadEnabled();
    return solidImpl()->m_dThickness;
}

void OdDbSolid::setThickness(double thickness)
{
    assertWriteEnabled();
    solidImpl()->m_dThickness = thickness;
}

void OdDbSolid::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbSolid", OdDbEntity::desc(), &odDbNewInstance<OdDbSolid>);
}

void OdDbSolid::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdSmartPtr<OdDbTrace> OdDbTrace::createObject()
{
    return odDbCreateObject<OdDbTrace>();
}

void OdDbTrace::rxInit()
{
    // The parent is the solid's class, so a trace also passes a cast to OdDbSolid.
    odDbRegisterClass(g_pDesc, u"OdDbTrace", OdDbSolid::desc(), &odDbNewInstance<OdDbTrace>);
}

void OdDbTrace::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
