/*
 * Registers the two classes with the runtime class system and creates removers through it.
 * Creating an OdGiHLRemover by class yields an OdGiHLRemoverImpl, while an OdGiHlrResults created
 * that way is a null pointer.
 */
#include "gi/clip/OdGiHLRemover.h"

#include "gi/clip/OdGiHLRemoverImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiHLRemover, OdGiConveyorNode)
OD_RX_DEFINE_CLASS(OdGiHlrResults, OdRxObject)

namespace {

// Iterators are made by a remover only.
OdRxObjectPtr odgiNoResults()
{
    return OdRxObjectPtr();
}

}  // namespace

void OdGiHLRemover::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiHLRemover", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiHLRemoverImpl, OdGiHLRemover>);
}

void OdGiHLRemover::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiHLRemover> OdGiHLRemover::createObject()
{
    return odgiCreateNode<OdGiHLRemover>();
}

void OdGiHlrResults::rxInit()
{
    // The description is registered all the same, because queries for OdGiHlrResults go by it.
    odgiRegisterNodeClass(g_pDesc, u"OdGiHlrResults", OdRxObject::desc(), &odgiNoResults);
}

void OdGiHlrResults::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
