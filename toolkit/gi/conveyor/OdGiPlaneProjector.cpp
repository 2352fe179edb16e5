/*
 * Registers the two projector interfaces as run-time classes and creates nodes of them. Each
 * rxInit passes a pseudo-constructor that ties the interface to its implementation class, so
 * callers of createObject need only the interface. A node can be created only between rxInit and
 * rxUninit of its class.
 */
#include "gi/conveyor/OdGiPlaneProjector.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/conveyor/OdGiPlaneProjectorImpl.h"

OD_RX_DEFINE_CLASS(OdGiPlaneProjector, OdGiConveyorNode)
OD_RX_DEFINE_CLASS(OdGiXYProjector, OdGiConveyorNode)

void OdGiPlaneProjector::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiPlaneProjector", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiPlaneProjectorImpl, OdGiPlaneProjector>);
}

void OdGiPlaneProjector::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiPlaneProjector> OdGiPlaneProjector::createObject()
{
    return odgiCreateNode<OdGiPlaneProjector>();
}

void OdGiXYProjector::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiXYProjector", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiXYProjectorImpl, OdGiXYProjector>);
}

void OdGiXYProjector::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiXYProjector> OdGiXYProjector::createObject()
{
    return odgiCreateNode<OdGiXYProjector>();
}
