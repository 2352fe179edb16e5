#include "gs/cache/OdGsContainerNode.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGsContainerNode, OdGsNode)

void OdGsContainerNode::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGsContainerNode", OdGsNode::desc(), nullptr);
}

void OdGsContainerNode::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
