/*
 * Registers the selector's class with a constructor that makes an OdGiSelectorImpl; createObject()
 * therefore works only between rxInit() and rxUninit().
 */
#include "gi/clip/OdGiSelector.h"

#include "gi/clip/OdGiSelectorImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiSelector, OdGiConveyorNode)

void OdGiSelector::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiSelector", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiSelectorImpl, OdGiSelector>);
}

void OdGiSelector::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiSelector> OdGiSelector::createObject()
{
    return odgiCreateNode<OdGiSelector>();
}
