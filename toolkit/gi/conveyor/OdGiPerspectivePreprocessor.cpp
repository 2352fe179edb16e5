/*
 * Ties the interface's class slot to its implementation; rxInit must run before createObject, and
 * rxUninit empties the slot.
 */
#include "gi/conveyor/OdGiPerspectivePreprocessor.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/conveyor/OdGiPerspectivePreprocessorImpl.h"

OD_RX_DEFINE_CLASS(OdGiPerspectivePreprocessor, OdGiConveyorNode)

void OdGiPerspectivePreprocessor::rxInit()
{
    // The parent's description is read at this moment, so OdGiConveyorNode has to be registered
    // earlier.
    odgiRegisterNodeClass(g_pDesc, u"OdGiPerspectivePreprocessor", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiPerspectivePreprocessorImpl, OdGiPerspectivePreprocessor>);
}

void OdGiPerspectivePreprocessor::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiPerspectivePreprocessor> OdGiPerspectivePreprocessor::createObject()
{
    return odgiCreateNode<OdGiPerspectivePreprocessor>();
}
