/*
 * Stores and returns the properties of a 2D polyline entity, all kept in one OdDb2dPolylineImpl
 * that the constructor allocates and passes to OdDbEntity. A getter runs the read guard and a
 * setter the write guard before plineImpl() is used to reach the data. Setters keep values exactly
 * as given, so range checks belong to the caller.
 */
#include "db/objects/OdDb2dPolyline.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDb2dPolyline, OdDbEntity)

OdDb2dPolyline::OdDb2dPolyline() : OdDbEntity(new OdDb2dPolylineImpl) {}

OdSmartPtr<OdDb2dPolyline> OdDb2dPolyline::createObject()
{
    // The class must have been registered by rxInit before this call.
    return odDbCreateObject<OdDb2dPolyline>();
}

double OdDb2dPolyline::defaultStartWidth() const
{
    assertReadEnabled();
    return plineImpl()->m_dDefaultStartWidth;
}

void OdDb2dPolyline::setDefaultStartWidth(double width)
{
    assertWriteEnabled();
    plineImpl()->m_dDefaultStartWidth = width;
}

double OdDb2dPolyline::defaultEndWidth() const
{
    assertReadEnabled();
    return plineImpl()->m_dDefaultEndWidth;
}

void OdDb2dPolyline::setDefaultEndWidth(double width)
{
    assertWriteEnabled();
    plineImpl()->m_dDefaultEndWidth = width;
}

OdUInt8 OdDb2dPolyline::polyFlags() const
{
    assertReadEnabled();
    return plineImpl()->m_polyFlags;
}

void OdDb2dPolyline::setPolyFlags(OdUInt8 flags)
{
    assertWriteEnabled();
    // Replaces the whole byte. To close a polyline whose flags are 0x04, pass polyFlags() | 0x01 =
    // 0x05, or the other bits are lost.
    plineImpl()->m_polyFlags = flags;
}

OdInt16 OdDb2dPolyline::curveType() const
{
    assertReadEnabled();
    return plineImpl()->m_curveType;
}

void OdDb2dPolyline::setCurveType(OdInt16 type)
{
    assertWriteEnabled();
    plineImpl()->m_curveType = type;
}

OdGeVector3d OdDb2dPolyline::normal() const
{
    assertReadEnabled();
    return plineImpl()->m_normal;
}

void OdDb2dPolyline::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    // Kept without normalising: (0, 0, 2) reads back as (0, 0, 2).
    plineImpl()->m_normal = normal;
}

double OdDb2dPolyline::thickness() const
{
    assertReadEnabled();
    return plineImpl()->m_dThickness;
}

void OdDb2dPolyline::setThickness(double thickness)
{
    assertWriteEnabled();
    plineImpl()->m_dThickness = thickness;
}

double OdDb2dPolyline::elevation() const
{
    assertReadEnabled();
    return plineImpl()->m_dElevation;
}

void OdDb2dPolyline::setElevation(double elevation)
{
    assertWriteEnabled();
    plineImpl()->m_dElevation = elevation;
}

void OdDb2dPolyline::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDb2dPolyline", OdDbEntity::desc(), &odDbNewInstance<OdDb2dPolyline>);
}

void OdDb2dPolyline::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
