/*
 * Gives the hash extension its class description, the key under which database classes attach an
 * implementation.
 */
#include "gs/filer/OdGsFilerDbHashPE.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGsFilerDbHashPE, OdRxObject)

void OdGsFilerDbHashPE::rxInit() { odgiRegisterNodeClass(g_pDesc, u"OdGsFilerDbHashPE", OdRxObject::desc(), nullptr); }

void OdGsFilerDbHashPE::rxUninit() { odgiUnregisterNodeClass(g_pDesc); }
