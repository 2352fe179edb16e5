/*
 * Ties the abstract embranchment class to its implementation: rxInit registers a descriptor whose
 * pseudo-constructor is instantiated for OdGiConveyorEmbranchmentImpl, and rxUninit passes the
 * same descriptor on to be unregistered.
 */
#include "gi/conveyor/OdGiConveyorEmbranchment.h"

#include "gi/conveyor/OdGiConveyorEmbranchmentImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiConveyorEmbranchment, OdGiConveyorNode)

void OdGiConveyorEmbranchment::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiConveyorEmbranchment", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiConveyorEmbranchmentImpl, OdGiConveyorEmbranchment>);
}

void OdGiConveyorEmbranchment::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiConveyorEmbranchment> OdGiConveyorEmbranchment::createObject()
{
    return odgiCreateNode<OdGiConveyorEmbranchment>();
}
