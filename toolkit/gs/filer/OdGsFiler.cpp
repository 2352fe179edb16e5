/*
 * Gives the abstract filer its class description and enters it as a child of OdRxObject's.
 */
#include "gs/filer/OdGsFiler.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGsFiler, OdRxObject)

void OdGsFiler::rxInit() { odgiRegisterNodeClass(g_pDesc, u"OdGsFiler", OdRxObject::desc(), nullptr); }

void OdGsFiler::rxUninit() { odgiUnregisterNodeClass(g_pDesc); }
