/*
 * Registers the token's class and makes tokens through that registration, so rxInit must come
 * before createObject, and after rxUninit no more can be made.
 */
#include "gs/cache/OdGsNestedMetafile.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGsNestedMetafile, OdRxObject)

void OdGsNestedMetafile::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGsNestedMetafile", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGsNestedMetafile, OdGsNestedMetafile>);
}

void OdGsNestedMetafile::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGsNestedMetafile> OdGsNestedMetafile::createObject()
{
    return odgiCreateNode<OdGsNestedMetafile>();
}
