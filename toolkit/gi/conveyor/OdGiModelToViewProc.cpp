/*
 * Registers the model-to-view class with a constructor for its implementation and creates nodes
 * through that registration. rxInit must therefore run before createObject, and rxUninit ends the
 * registration.
 */
#include "gi/conveyor/OdGiModelToViewProc.h"

#include "gi/conveyor/OdGiModelToViewProcImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiModelToViewProc, OdRxObject)

void OdGiModelToViewProc::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiModelToViewProc", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiModelToViewProcImpl, OdGiModelToViewProc>);
}

void OdGiModelToViewProc::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiModelToViewProc> OdGiModelToViewProc::createObject()
{
    return odgiCreateNode<OdGiModelToViewProc>();
}
