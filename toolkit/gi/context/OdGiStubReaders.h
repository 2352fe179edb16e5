#pragma once
// The readers of an object id's stub that the graphics context's identifier
// answers use. The stub belongs to the database layer, which graphics code
// cannot see: the database layer sets the readers when it registers its classes
// and clears them when it unregisters them. While none are set, every id reads
// as handle 0, no database and no owner.
//
// The same layer says what a database is as a toolkit object, which is where its
// protocol extensions (OdDbBaseDatabasePE) are found.

#include "runtime/OdaCommon.h"

class OdDbDatabase;
class OdDbStub;
class OdRxObject;

struct OdGiStubReaders {
    OdUInt64 (*handle)(OdDbStub* id);
    OdDbDatabase* (*database)(OdDbStub* id);
    OdDbStub* (*owner)(OdDbStub* id);
    OdRxObject* (*databaseObject)(OdDbDatabase* pDb);
};

// Null clears them. The readers given must live until they are cleared.
void odgiSetStubReaders(const OdGiStubReaders* pReaders);

// The null id reads as 0 and null, whatever is set.
OdUInt64 odgiHandleOfId(OdDbStub* id);
OdDbDatabase* odgiDatabaseOfId(OdDbStub* id);
OdDbStub* odgiOwnerOfId(OdDbStub* id);
// The database as a toolkit object; null for a null database or while no readers are set.
OdRxObject* odgiDatabaseObject(OdDbDatabase* pDb);
