/*
 * Ties the abstract plot generator to its implementation: registration installs a
 * pseudo-constructor making OdGiPlotGeneratorImpl, so createObject needs rxInit to have run and
 * callers see only the interface.
 */
#include "gi/plotgen/OdGiPlotGenerator.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/plotgen/OdGiPlotGeneratorImpl.h"

OD_RX_DEFINE_CLASS(OdGiPlotGenerator, OdGiConveyorNode)

void OdGiPlotGenerator::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiPlotGenerator", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiPlotGeneratorImpl, OdGiPlotGenerator>);
}

void OdGiPlotGenerator::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiPlotGenerator> OdGiPlotGenerator::createObject()
{
    return odgiCreateNode<OdGiPlotGenerator>();
}
