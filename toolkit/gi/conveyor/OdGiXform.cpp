/*
 * Ties the three node interfaces to the class registry and creates nodes through it. Each rxInit
 * registers a descriptor with its parent's, so OdGiXformOptimizer::rxInit has to run before that
 * of OdGiTranslationXform. createObject depends on that registration.
 */
#include "gi/conveyor/OdGiXform.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/conveyor/OdGiTranslationXformImpl.h"
#include "gi/conveyor/OdGiXformImpl.h"

OD_RX_DEFINE_CLASS(OdGiXform, OdGiConveyorNode)
OD_RX_DEFINE_CLASS(OdGiXformOptimizer, OdGiConveyorNode)
OD_RX_DEFINE_CLASS(OdGiTranslationXform, OdGiXformOptimizer)

void OdGiXform::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiXform", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiXformImpl, OdGiXform>);
}

void OdGiXform::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiXform> OdGiXform::createObject()
{
    return odgiCreateNode<OdGiXform>();
}

void OdGiXformOptimizer::rxInit()
{
    // No pseudo constructor is given, because the class is abstract and has no node of its own to
    // create.
    odgiRegisterNodeClass(g_pDesc, u"OdGiXformOptimizer", OdGiConveyorNode::desc(), nullptr);
}

void OdGiXformOptimizer::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiTranslationXform::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiTranslationXform", OdGiXformOptimizer::desc(),
                          &odgiNodePseudoConstructor<OdGiTranslationXformImpl, OdGiTranslationXform>);
}

void OdGiTranslationXform::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiTranslationXform> OdGiTranslationXform::createObject()
{
    return odgiCreateNode<OdGiTranslationXform>();
}
