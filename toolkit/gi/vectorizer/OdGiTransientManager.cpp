/*
 * Registers the class under OdRxObject in rxInit() and removes that registration in rxUninit(),
 * without defining any behaviour.
 */
#include "gi/vectorizer/OdGiTransientManager.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiTransientManager, OdRxObject)

void OdGiTransientManager::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiTransientManager", OdRxObject::desc(), nullptr);
}

void OdGiTransientManager::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
