#include "db/objects/OdDb2dPolyline.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDb2dPolyline, OdDbEntity)

OdDb2dPolyline::OdDb2dPolyline() : OdDbEntity(new OdDb2dPolylineImpl) {}

OdSmartPtr<OdDb2dPolyline> OdDb2dPolyline::createObject()
{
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

void OdDb2dPolyline::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDb2dPolyline", OdDbEntity::desc(), &odDbNewInstance<OdDb2dPolyline>);
}

void OdDb2dPolyline::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
