/*
 * Registers the linetyper class under the conveyor node class with a constructor that makes an
 * OdGiLinetyperImpl, so createObject succeeds only between rxInit and rxUninit.
 */
#include "gi/linetype/OdGiLinetyper.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/linetype/OdGiLinetyperImpl.h"

OD_RX_DEFINE_CLASS(OdGiLinetyper, OdGiConveyorNode)

void OdGiLinetyper::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiLinetyper", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiLinetyperImpl, OdGiLinetyper>);
}

void OdGiLinetyper::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiLinetyper> OdGiLinetyper::createObject()
{
    return odgiCreateNode<OdGiLinetyper>();
}
