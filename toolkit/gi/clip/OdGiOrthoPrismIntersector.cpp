/*
 * Ties the abstract prism intersector to its implementation: rxInit registers the class with a
 * pseudo-constructor for OdGiOrthoPrismIntersectorImpl, rxUninit withdraws it, and createObject
 * asks for a node by the interface type alone.
 */
#include "gi/clip/OdGiOrthoPrismIntersector.h"

#include "gi/clip/OdGiOrthoPrismIntersectorImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiOrthoPrismIntersector, OdGiConveyorNode)

void OdGiOrthoPrismIntersector::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiOrthoPrismIntersector", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiOrthoPrismIntersectorImpl, OdGiOrthoPrismIntersector>);
}

void OdGiOrthoPrismIntersector::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiOrthoPrismIntersector> OdGiOrthoPrismIntersector::createObject()
{
    return odgiCreateNode<OdGiOrthoPrismIntersector>();
}
