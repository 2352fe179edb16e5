#include "db/core/OdDbStubFactory.h"

OdDbStub* OdDbStubExtFactory::createStub(OdDbDatabase* pDb, OdUInt64 handle)
{
    return new OdDbStub(pDb, handle);
}

void OdDbStubExtFactory::freeStub(OdDbStub* pStub)
{
    if (!pStub)
        return;
    // The extra reference of a shared read mark goes with the stub; otherwise the
    // object would outlive its database.
    if (pStub->flagsSet(OdDbStub::kSharedRead) && pStub->object()) {
        pStub->clearFlags(OdDbStub::kSharedRead);
        pStub->object()->release();
    }
    pStub->detachObject();
    delete pStub;  // releases the object reference and the extension nodes
}

OdDbStubFactory* odDbStubFactory()
{
    static OdDbStubExtFactory factory;
    return &factory;
}
