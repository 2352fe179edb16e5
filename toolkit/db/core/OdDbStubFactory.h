#pragma once
// The stub factory: makes and frees the stubs of a database. OdDbStubExtFactory
// is the toolkit's own; odDbStubFactory gives the one shared instance.

#include "db/core/OdDbStub.h"

class OdDbStubFactory {
public:
    virtual ~OdDbStubFactory() = default;
    // A stub with no flags, no extension, the handle, no object, a null owner and
    // the database; std::bad_alloc when the heap fails.
    virtual OdDbStub* createStub(OdDbDatabase* pDb, OdUInt64 handle) = 0;
    // Detaches the object, releases the stub's reference and extension entries,
    // and frees the stub (null is ignored).
    virtual void freeStub(OdDbStub* pStub) = 0;
};

class OdDbStubExtFactory : public OdDbStubFactory {
public:
    OdDbStub* createStub(OdDbDatabase* pDb, OdUInt64 handle) override;
    void freeStub(OdDbStub* pStub) override;
};

// The toolkit's factory, made on first use.
OdDbStubFactory* odDbStubFactory();
