#pragma once
// OdGsFilerDbLinker: the filer's link to a database, through which ids travel as
// handles and the database hash is obtained. OdGsFilerDbLinkerImpl forwards to
// the database's OdDbBaseDatabasePE extension, found when the link is made
// through the graphics module's extension table; it holds neither the database
// nor the extension counted. A link without an extension (made before the table
// is loaded, or for a database that has none) answers handle 0, the null id and
// no database.

#include "gs/filer/OdGsFilerDbHashPE.h"

class OdDbBaseDatabasePE;
class OdDbStub;

class OdGsFilerDbLinker : public OdRxObject {
public:
    // Empty for the base.
    virtual void databaseHash(OdBinaryData& hash, const OdRxObject* pDb) const;
    virtual OdUInt64 idToHandle(OdDbStub* id) const = 0;
    virtual OdDbStub* handleToId(OdUInt64 handle) const = 0;
    virtual OdRxObject* idDatabase(OdDbStub* id) const = 0;
    virtual OdRxObject* database() const = 0;
};
typedef OdSmartPtr<OdGsFilerDbLinker> OdGsFilerDbLinkerPtr;

class OdGsFilerDbLinkerImpl : public OdGsFilerDbLinker {
public:
    // The hash of pDb's OdGsFilerDbHashPE, or empty when its class has none.
    void databaseHash(OdBinaryData& hash, const OdRxObject* pDb) const override;
    OdUInt64 idToHandle(OdDbStub* id) const override;
    OdDbStub* handleToId(OdUInt64 handle) const override;
    OdRxObject* idDatabase(OdDbStub* id) const override;
    OdRxObject* database() const override { return m_pDatabase; }
    const OdDbBaseDatabasePE* databaseExtension() const { return m_pDatabasePE; }

    // A new link (count 1) to pDb and its database extension.
    static OdGsFilerDbLinkerPtr createObject(const OdRxObject* pDb);

private:
    OdRxObject* m_pDatabase = nullptr;
    const OdDbBaseDatabasePE* m_pDatabasePE = nullptr;
};
