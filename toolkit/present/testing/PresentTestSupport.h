#pragma once
// Test support for the presentation layer: a fixture with the database's
// object classes and this layer's extensions registered, and a database with
// its tables.

#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "present/OdDbPresentationModule.h"

class PresentTest : public EntityTest {
protected:
    PresentTest() { odDbPresentationInit(); }
    ~PresentTest() override { odDbPresentationUninit(); }

    // A record added to the table of tableId under name, left open for write.
    template <class Record>
    OdSmartPtr<Record> addRecord(const OdDbObjectId& tableId, const OdChar* name)
    {
        OdSmartPtr<Record> pRecord = Record::createObject();
        pRecord->setName(name);
        OdDbSymbolTablePtr(tableId.safeOpenObject(OdDb::kForWrite))->add(pRecord);
        return pRecord;
    }
};
