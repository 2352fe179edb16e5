/*
 * Registers the compound linetyper with a pseudo constructor for OdGiDgLinetyperImpl, which lets
 * createObject return the implementation through its interface; rxInit has to run before
 * createObject.
 */
#include "gi/linetype/OdGiDgLinetyper.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/linetype/OdGiDgLinetyperImpl.h"

OD_RX_DEFINE_CLASS(OdGiDgLinetyper, OdGiLinetyper)

void OdGiDgLinetyper::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiDgLinetyper", OdGiLinetyper::desc(),
                          &odgiNodePseudoConstructor<OdGiDgLinetyperImpl, OdGiDgLinetyper>);
}

void OdGiDgLinetyper::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiDgLinetyper> OdGiDgLinetyper::createObject()
{
    return odgiCreateNode<OdGiDgLinetyper>();
}
