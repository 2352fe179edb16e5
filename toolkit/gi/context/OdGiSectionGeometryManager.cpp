/*
 * Registers two abstract classes in the node class registry and removes them again. Both sit
 * directly under OdRxObject, and each rxUninit needs its own rxInit to have run before it.
 */
#include "gi/context/OdGiSectionGeometryManager.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiSectionGeometryManager, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiSectionGeometryMap, OdRxObject)

void OdGiSectionGeometryManager::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiSectionGeometryManager", OdRxObject::desc(), nullptr);
}

void OdGiSectionGeometryManager::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiSectionGeometryMap::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiSectionGeometryMap", OdRxObject::desc(), nullptr);
}

void OdGiSectionGeometryMap::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
