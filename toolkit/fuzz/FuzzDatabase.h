// The database the record-reading harnesses read into: the object classes registered, a host
// that keeps quiet and gives no undo. Harnesses keep one for the whole process.
#pragma once

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbObject.h"
#include "db/objects/OdDbObjectClasses.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

class QuietFuzzHost : public OdDbHostAppServices {
public:
    OdStreamBufPtr newUndoStream() override { return OdStreamBufPtr(); }
    OdString formatMessage(OdUInt32) override { return OdString(); }
    void warning(const OdString&) override {}
};

struct FuzzDatabase {
    FuzzDatabase()
    {
        OdDbObject::rxInit();
        OdDbDatabase::rxInit();
        OdDbFiler::rxInit();
        odDbInitObjectClasses();
        pDb = OdDbDatabase::createObject(&host);
    }
    FakeSystemServices system;
    OdStaticRxObject<QuietFuzzHost> host;
    OdDbDatabasePtr pDb;
};
