/*
 * Registers the section node class with a constructor that builds OdGiModelSectionImpl. Call
 * rxInit() before createObject(), which creates through that registration; rxUninit() takes it out
 * again.
 */
#include "gi/conveyor/OdGiModelSection.h"

#include "gi/conveyor/OdGiModelSectionImpl.h"
#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiModelSection, OdGiConveyorNode)

void OdGiModelSection::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiModelSection", OdGiConveyorNode::desc(),
                          &odgiNodePseudoConstructor<OdGiModelSectionImpl, OdGiModelSection>);
}

void OdGiModelSection::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiModelSection> OdGiModelSection::createObject()
{
    return odgiCreateNode<OdGiModelSection>();
}
