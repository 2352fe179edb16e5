/*
 * Registers the clipper's class with a pseudo-constructor that builds OdGiOrthoClipperImpl;
 * createObject goes through that registration, so it needs rxInit first and stops working after
 * rxUninit.
 */
#include "gi/clip/OdGiOrthoClipper.h"

#include "gi/clip/OdGiOrthoClipperImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiOrthoClipper, OdGiConveyorNode)

void OdGiOrthoClipper::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiOrthoClipper", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiOrthoClipperImpl, OdGiOrthoClipper>);
}

void OdGiOrthoClipper::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiOrthoClipper> OdGiOrthoClipper::createObject()
{
    return odgiCreateNode<OdGiOrthoClipper>();
}
