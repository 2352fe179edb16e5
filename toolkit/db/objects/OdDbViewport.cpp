#include "db/objects/OdDbViewport.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbViewport, OdDbEntity)

void OdDbViewport::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbViewport", OdDbEntity::desc(), &odDbNewInstance<OdDbViewport>);
}

void OdDbViewport::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
