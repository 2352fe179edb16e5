#include "db/objects/OdDbVariableEntry.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbVariableEntry, OdDbObject)

void OdDbVariableEntry::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbVariableEntry", OdDbObject::desc(), &odDbNewInstance<OdDbVariableEntry>);
}

void OdDbVariableEntry::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
