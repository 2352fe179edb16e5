/*
 * Registers the applier interface with its implementation as the factory, so that createObject can
 * make one without callers seeing the implementation; it works only between rxInit and rxUninit.
 */
#include "gi/linetype/OdGiLinetypeApplier.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/linetype/OdGiLinetypeApplierImpl.h"

OD_RX_DEFINE_CLASS(OdGiLinetypeApplier, OdRxObject)

void OdGiLinetypeApplier::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiLinetypeApplier", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiLinetypeApplierImpl, OdGiLinetypeApplier>);
}

void OdGiLinetypeApplier::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiLinetypeApplier> OdGiLinetypeApplier::createObject()
{
    return odgiCreateNode<OdGiLinetypeApplier>();
}
