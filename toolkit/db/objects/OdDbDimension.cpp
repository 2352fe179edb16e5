#include "db/objects/OdDbDimension.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbDimension, OdDbEntity)

void OdDbDimension::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbDimension", OdDbEntity::desc());
}

void OdDbDimension::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
