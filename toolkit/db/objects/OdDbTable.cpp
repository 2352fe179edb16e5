/*
 * Defines the table entity's class descriptor, creates instances through it, and registers and
 * unregisters it as a child of OdDbEntity.
 */
#include "db/objects/OdDbTable.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbTable, OdDbEntity)

OdSmartPtr<OdDbTable> OdDbTable::createObject()
{
    return odDbCreateObject<OdDbTable>();
}

void OdDbTable::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbTable", OdDbEntity::desc(), &odDbNewInstance<OdDbTable>);
}

void OdDbTable::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
