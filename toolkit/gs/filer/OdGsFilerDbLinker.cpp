/*
 * Turns ids into handles and back by forwarding to the database extension that createObject looks
 * up once and stores; without one each conversion falls back to 0 or null. The hash takes another
 * path, queried from the database on each call.
 */
#include "gs/filer/OdGsFilerDbLinker.h"

#include "gi/context/OdDbBaseDatabasePE.h"
#include "gs/filer/OdGsModuleServices.h"
#include "runtime/OdRxObjectImpl.h"

void OdGsFilerDbLinker::databaseHash(OdBinaryData& hash, const OdRxObject*) const { hash.clear(); }

void OdGsFilerDbLinkerImpl::databaseHash(OdBinaryData& hash, const OdRxObject* pDb) const
{
    // Cleared first so that old bytes in the caller's buffer do not pass for a hash when no
    // extension is found.
    hash.clear();
    const OdGsFilerDbHashPEPtr pHashPE = OdGsFilerDbHashPE::query(pDb);
    if (pHashPE)
        pHashPE->hash(hash, pDb);
}

OdUInt64 OdGsFilerDbLinkerImpl::idToHandle(OdDbStub* id) const
{
    return m_pDatabasePE ? m_pDatabasePE->handleOf(id) : 0;
}

OdDbStub* OdGsFilerDbLinkerImpl::handleToId(OdUInt64 handle) const
{
    return m_pDatabasePE ? m_pDatabasePE->getObjectId(m_pDatabase, handle) : nullptr;
}

OdRxObject* OdGsFilerDbLinkerImpl::idDatabase(OdDbStub* id) const
{
    return m_pDatabasePE ? m_pDatabasePE->databaseOf(id) : nullptr;
}

OdGsFilerDbLinkerPtr OdGsFilerDbLinkerImpl::createObject(const OdRxObject* pDb)
{
    OdSmartPtr<OdGsFilerDbLinkerImpl> pLink = OdRxObjectImpl<OdGsFilerDbLinkerImpl>::createObject();
    pLink->m_pDatabase = const_cast<OdRxObject*>(pDb);
    pLink->m_pDatabasePE = static_cast<const OdDbBaseDatabasePE*>(OdGsModuleServices::databaseExtensionOf(pDb));
    return OdGsFilerDbLinkerPtr(pLink.get());
}
