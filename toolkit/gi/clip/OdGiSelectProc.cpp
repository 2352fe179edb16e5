/*
 * Ties the abstract selection node to its implementation: rxInit registers the class with a
 * constructor that builds OdGiSelectProcImpl, and rxUninit removes that registration.
 */
#include "gi/clip/OdGiSelectProc.h"

#include "gi/clip/OdGiSelectProcImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiSelectProc, OdGiConveyorNode)

void OdGiSelectProc::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiSelectProc", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiSelectProcImpl, OdGiSelectProc>);
}

void OdGiSelectProc::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiSelectProc> OdGiSelectProc::createObject()
{
    return odgiCreateNode<OdGiSelectProc>();
}
