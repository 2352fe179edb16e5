/*
 * Registers the detector's class with a pseudo-constructor that makes the implementation object,
 * and takes it out again; createObject asks for a node by class, so rxInit has to run first.
 */
#include "gi/clip/OdGiRectIntersDetector.h"

#include "gi/clip/OdGiRectIntersDetectorImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiRectIntersDetector, OdGiConveyorNode)

void OdGiRectIntersDetector::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiRectIntersDetector", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiRectIntersDetectorImpl, OdGiRectIntersDetector>);
}

void OdGiRectIntersDetector::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiRectIntersDetector> OdGiRectIntersDetector::createObject()
{
    return odgiCreateNode<OdGiRectIntersDetector>();
}
