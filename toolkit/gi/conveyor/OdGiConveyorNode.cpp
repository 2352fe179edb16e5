/*
 * Registers and unregisters the node interface as a run-time class, which cannot create objects
 * itself.
 */
#include "gi/conveyor/OdGiConveyorNode.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiConveyorNode, OdRxObject)

void OdGiConveyorNode::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiConveyorNode", OdRxObject::desc(), nullptr);
}

void OdGiConveyorNode::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
