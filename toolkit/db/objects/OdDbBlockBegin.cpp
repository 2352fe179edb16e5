/*
 * Registers, unregisters and creates the two block marker classes, which add no data or behaviour
 * to OdDbEntity. Each class is registered separately, so both rxInit calls are needed before
 * markers of both kinds can be created.
 */
#include "db/objects/OdDbBlockBegin.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbBlockBegin, OdDbEntity)
OD_RX_DEFINE_CLASS(OdDbBlockEnd, OdDbEntity)

OdSmartPtr<OdDbBlockBegin> OdDbBlockBegin::createObject()
{
    return odDbCreateObject<OdDbBlockBegin>();
}

void OdDbBlockBegin::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbBlockBegin", OdDbEntity::desc(), &odDbNewInstance<OdDbBlockBegin>);
}

void OdDbBlockBegin::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdSmartPtr<OdDbBlockEnd> OdDbBlockEnd::createObject()
{
    return odDbCreateObject<OdDbBlockEnd>();
}

void OdDbBlockEnd::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbBlockEnd", OdDbEntity::desc(), &odDbNewInstance<OdDbBlockEnd>);
}

void OdDbBlockEnd::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
