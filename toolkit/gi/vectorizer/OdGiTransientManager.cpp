#include "gi/vectorizer/OdGiTransientManager.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiTransientManager, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiTransientManagerPE, OdRxObject)

void OdGiTransientManager::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiTransientManager", OdRxObject::desc(), nullptr);
}

void OdGiTransientManager::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiTransientManagerPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiTransientManagerPE", OdRxObject::desc(), nullptr);
}

void OdGiTransientManagerPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
