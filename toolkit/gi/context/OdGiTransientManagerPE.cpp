/*
 * Registers and unregisters the transient manager extension's class descriptor directly under
 * OdRxObject, with no pseudo-constructor.
 */
#include "gi/context/OdGiTransientManagerPE.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiTransientManagerPE, OdRxObject)

void OdGiTransientManagerPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiTransientManagerPE", OdRxObject::desc(), nullptr);
}

void OdGiTransientManagerPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
