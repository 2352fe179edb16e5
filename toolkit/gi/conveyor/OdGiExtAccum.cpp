/*
 * Registers the extents-measuring node class under the conveyor node base, with a constructor
 * function for the implementation class, so callers create nodes through the interface alone.
 */
#include "gi/conveyor/OdGiExtAccum.h"

#include "gi/conveyor/OdGiExtAccumImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiExtAccum, OdGiConveyorNode)

void OdGiExtAccum::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiExtAccum", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiExtAccumImpl, OdGiExtAccum>);
}

void OdGiExtAccum::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiExtAccum> OdGiExtAccum::createObject()
{
    return odgiCreateNode<OdGiExtAccum>();
}
