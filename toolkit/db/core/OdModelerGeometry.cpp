/*
 * Registers the two abstract modeler classes under their own names with OdRxObject as parent, and
 * unregisters them; the geometry itself is left to the implementing module.
 */
#include "db/core/OdModelerGeometry.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdModelerGeometry, OdRxObject)
OD_RX_DEFINE_CLASS(OdModelerGeometryCreator, OdRxObject)

void OdModelerGeometry::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdModelerGeometry", OdRxObject::desc());
}

void OdModelerGeometry::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

void OdModelerGeometryCreator::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdModelerGeometryCreator", OdRxObject::desc());
}

void OdModelerGeometryCreator::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
