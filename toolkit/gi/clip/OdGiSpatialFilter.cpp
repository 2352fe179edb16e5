/*
 * Registers the filter's class with a constructor that makes an OdGiSpatialFilterImpl, on which
 * createObject() depends; rxUninit() withdraws the registration, so objects must be made before
 * it.
 */
#include "gi/clip/OdGiSpatialFilter.h"

#include "gi/clip/OdGiSpatialFilterImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiSpatialFilter, OdGiConveyorNode)

void OdGiSpatialFilter::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiSpatialFilter", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiSpatialFilterImpl, OdGiSpatialFilter>);
}

void OdGiSpatialFilter::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiSpatialFilter> OdGiSpatialFilter::createObject()
{
    return odgiCreateNode<OdGiSpatialFilter>();
}
