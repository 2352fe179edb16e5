// The toolkit started with the database's classes registered, for one run of a benchmark, and
// all of it undone at the end: benchmarks of one program that each register the classes would
// otherwise meet each other's registrations (a class registered twice throws).
#pragma once

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbObject.h"
#include "db/objects/OdDbObjectClasses.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

class DbBenchScope {
public:
    DbBenchScope()
    {
        OdDbObject::rxInit();
        OdDbDatabase::rxInit();
        OdDbFiler::rxInit();
        odDbInitObjectClasses();
    }
    ~DbBenchScope()
    {
        odDbUninitObjectClasses();
        OdDbFiler::rxUninit();
        OdDbDatabase::rxUninit();
        OdDbObject::rxUninit();
    }
    DbBenchScope(const DbBenchScope&) = delete;
    DbBenchScope& operator=(const DbBenchScope&) = delete;

private:
    FakeSystemServices m_system;  // constructed first, destroyed last
};

// A host that asks nothing and says nothing.
class QuietBenchHost : public OdDbHostAppServices {
public:
    OdStreamBufPtr newUndoStream() override { return OdStreamBufPtr(); }
    OdString formatMessage(OdUInt32) override { return OdString(); }
    void warning(const OdString&) override {}
};
