#include "gi/material/OdGiTextureSource.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiTextureSource, OdRxObject)

void OdGiTextureSource::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiTextureSource", OdRxObject::desc(), nullptr);
}

void OdGiTextureSource::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
