/*
 * Registers the creator class and builds filers: createFiler adds the current format version and
 * leaves the work to createFilerObject.
 */
#include "gs/filer/OdGsFilerCreatorPE.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gs/filer/OdGsFilerV100Impl.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdGsFilerCreatorPE, OdRxObject)

void OdGsFilerCreatorPE::rxInit() { odgiRegisterNodeClass(g_pDesc, u"OdGsFilerCreatorPE", OdRxObject::desc(), nullptr); }

void OdGsFilerCreatorPE::rxUninit() { odgiUnregisterNodeClass(g_pDesc); }

OdGsFilerPtr OdGsFilerCreatorPEImpl::createFiler(OdStreamBuf* pStream, bool bWrite, const OdRxObject* pDb) const
{
    return createFilerObject(pStream, bWrite, pDb, OdGsFilerV100Impl::kVersion);
}

OdGsFilerPtr createFilerObject(OdStreamBuf* pStream, bool bWrite, const OdRxObject* pDb, OdUInt32 version)
{
    OdGsFilerPtr pFiler = OdRxObjectImpl<OdGsFilerV100Impl, OdGsFiler>::createObject();
    // Both calls come before setStream, which in write mode puts the version into the header at
    // once; setting it later would leave that header unchanged.
    pFiler->setDatabase(pDb);
    pFiler->setVersion(version);
    if (!pFiler->setStream(pStream, bWrite))
        return OdGsFilerPtr();
    return pFiler;
}
