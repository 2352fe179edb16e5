/*
 * Ties the redirector interface to OdGiLinetypeRedirImpl through its run-time class: rxInit
 * registers a pseudo-constructor for the implementation, and createObject relies on that
 * registration, so rxInit has to run first.
 */
#include "gi/linetype/OdGiLinetypeRedir.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/linetype/OdGiLinetypeRedirImpl.h"

OD_RX_DEFINE_CLASS(OdGiLinetypeRedir, OdGiDgLinetyper)

void OdGiLinetypeRedir::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiLinetypeRedir", OdGiDgLinetyper::desc(),
                          &odgiNodePseudoConstructor<OdGiLinetypeRedirImpl, OdGiLinetypeRedir>);
}

void OdGiLinetypeRedir::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiLinetypeRedir> OdGiLinetypeRedir::createObject()
{
    return odgiCreateNode<OdGiLinetypeRedir>();
}
