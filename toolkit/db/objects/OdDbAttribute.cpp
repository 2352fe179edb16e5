#include "db/objects/OdDbAttribute.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbAttribute, OdDbEntity)
OD_RX_DEFINE_CLASS(OdDbSequenceEnd, OdDbEntity)

OdSmartPtr<OdDbAttribute> OdDbAttribute::createObject()
{
    return odDbCreateObject<OdDbAttribute>();
}

void OdDbAttribute::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbAttribute", OdDbEntity::desc(), &odDbNewInstance<OdDbAttribute>);
}

void OdDbAttribute::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEnd::createObject()
{
    return odDbCreateObject<OdDbSequenceEnd>();
}

void OdDbSequenceEnd::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbSequenceEnd", OdDbEntity::desc(), &odDbNewInstance<OdDbSequenceEnd>);
}

void OdDbSequenceEnd::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
