/*
 * Registers the description of the host services' base class under OdRxObject's, and removes it
 * again.
 */
#include "db/core/OdDbHostAppServices.h"

#include "gi/conveyor/OdGiNodeClass.h"

OdRxClass* OdDbHostAppServices::g_pBaseDesc = nullptr;

void OdDbHostAppServices::rxInit()
{
    odgiRegisterNodeClass(g_pBaseDesc, u"OdDbBaseHostAppServices", OdRxObject::desc(), nullptr);
}

void OdDbHostAppServices::rxUninit() { odgiUnregisterNodeClass(g_pBaseDesc); }
