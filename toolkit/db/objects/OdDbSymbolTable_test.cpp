/*
 * Exercises symbol tables through a layer table that lives in a test database: adding, finding,
 * refusing, erasing and iterating records, and renaming one that is already in a table. The
 * fixture creates the table and adds it to the database, and most tests then fill it through
 * addLayer and compare the ids that come back. Later tests have the database make its own tables,
 * then register applications and resolve references to them by name or by id. Failures are checked
 * by the error code that the call throws.
 */
#include "db/objects/OdDbSymbolTable.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/testing/DbTestFixtures.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbRegAppRef.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Registration runs in the constructor body, after the member initialisers, so the layer table
// already exists and is in the database by then. The destructor unregisters in the reverse order,
// symbol tables before dictionaries.
class SymbolTables : public DbTest {
protected:
    SymbolTables()
    {
        OdDbDictionary::rxInit();
        OdDbSymbolTable::rxInit();
    }
    ~SymbolTables() override
    {
        OdDbSymbolTable::rxUninit();
        OdDbDictionary::rxUninit();
    }

    // Returns the id that the table gives the new record. The name is set first because a table
    // refuses a record without one.
    OdDbObjectId addLayer(const OdString& name)
    {
        OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
        pLayer->setName(name);
        return pLayers->add(pLayer);
    }
    // One flag picks both the starting end and the direction of each step: true goes from first to
    // last, false from last to first. Mixing the two would start at one end and step straight off
    // it.
    std::vector<OdDbObjectId> walk(bool atBeginning)
    {
        std::vector<OdDbObjectId> ids;
        for (OdDbSymbolTableIteratorPtr it = pLayers->newIterator(atBeginning); !it->done(); it->step(atBeginning))
            ids.push_back(it->getRecordId());
        return ids;
    }

    // Declared before layersId because members are initialised in declaration order, and the table
    // must exist before it can be added.
    OdDbLayerTablePtr pLayers = OdDbLayerTable::createObject();
    OdDbObjectId layersId = pDb->addNewObject(pLayers);
};

TEST_F(SymbolTables, RecordsAreFoundByNameInAnyLetterCase)
{
    const OdDbObjectId id = addLayer(u"Walls");
    EXPECT_EQ(pLayers->getAt(u"WALLS"), id);
    EXPECT_TRUE(pLayers->has(u"walls"));
    EXPECT_EQ(pLayers->getAt(u"walls", OdDb::kForRead)->getName(), OdString(u"Walls"));
    // Adding a record also makes the table its owner, seen here as the table's own id.
    EXPECT_EQ(id.openObject()->ownerId(), layersId);
    EXPECT_TRUE(pLayers->getAt(u"Doors").isNull());
}

// Each case breaks one rule: a name already taken in another letter case, no name, a record of
// another table's class, a null pointer, and a table that is not in a database.
TEST_F(SymbolTables, RefusedRecords)
{
    addLayer(u"Walls");
    OdDbLayerTableRecordPtr pSame = OdDbLayerTableRecord::createObject();
    pSame->setName(u"WALLS");
    EXPECT_EQ(odErrorCodeOf([&] { pLayers->add(pSame); }), eInvalidInput);
    OdDbLayerTableRecordPtr pUnnamed = OdDbLayerTableRecord::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { pLayers->add(pUnnamed); }), eInvalidInput);
    OdDbRegAppTableRecordPtr pApp = OdDbRegAppTableRecord::createObject();
    pApp->setName(u"APP");
    EXPECT_EQ(odErrorCodeOf([&] { pLayers->add(pApp); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { pLayers->add(nullptr); }), eNullObjectPointer);
    OdDbLayerTablePtr pLoose = OdDbLayerTable::createObject();
    OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
    // The record has a valid name, so the refusal can come only from the table having no database
    // stub.
    pLayer->setName(u"x");
    EXPECT_EQ(odErrorCodeOf([&] { pLoose->add(pLayer); }), eNoObjectStub);
}

// An erased record keeps its place and can still be found on request, but its name is free again
// for a new record, which then wins the look-up.
TEST_F(SymbolTables, ErasedRecordsAreHiddenAndGiveWay)
{
    const OdDbObjectId first = addLayer(u"Old");
    first.openObject(OdDb::kForWrite)->erase(true);
    EXPECT_TRUE(pLayers->getAt(u"Old").isNull());
    // The second argument true lets the look-up return erased records too.
    EXPECT_EQ(pLayers->getAt(u"Old", true), first);
    const OdDbObjectId second = addLayer(u"old");
    EXPECT_EQ(pLayers->getAt(u"OLD"), second);
}

TEST_F(SymbolTables, IteratorsWalkBothWaysSkippingErased)
{
    const OdDbObjectId a = addLayer(u"a");
    const OdDbObjectId b = addLayer(u"b");
    const OdDbObjectId c = addLayer(u"c");
    EXPECT_EQ(walk(true), (std::vector<OdDbObjectId>{a, b, c}));
    EXPECT_EQ(walk(false), (std::vector<OdDbObjectId>{c, b, a}));
    b.openObject(OdDb::kForWrite)->erase(true);
    EXPECT_EQ(walk(true), (std::vector<OdDbObjectId>{a, c}));
    // With false as the second argument, erased records are visited as well. Starting on a, one
    // step lands on the erased b, where a skipping iterator would have gone on to c.
    OdDbSymbolTableIteratorPtr it = pLayers->newIterator(true, false);
    it->step(true, false);
    EXPECT_EQ(it->getRecordId(), b);
}

TEST_F(SymbolTables, AnEmptyTablesIteratorIsDone)
{
    OdDbSymbolTableIteratorPtr it = pLayers->newIterator();
    EXPECT_TRUE(it->done());
    // An iterator that is done has no current record, so asking for one throws rather than
    // returning a null id.
    EXPECT_EQ(odErrorCodeOf([&] { it->getRecordId(); }), eInvalidIndex);
}

TEST_F(SymbolTables, RecordFlags)
{
    OdDbLayerTableRecordPtr pLayer = OdDbLayerTableRecord::createObject();
    EXPECT_FALSE(pLayer->isDependent());
    // Two bits are set together, and the getter for a bit left out of the mask still reads false.
    pLayer->setFlags(OdDbSymbolTableRecord::kDependent | OdDbSymbolTableRecord::kFlagBit0);
    EXPECT_TRUE(pLayer->isDependent());
    EXPECT_TRUE(pLayer->flagBit0());
    EXPECT_FALSE(pLayer->isResolved());
}

TEST_F(SymbolTables, ARecordInATableKeepsItsName)
{
    const OdDbObjectId id = addLayer(u"Walls");
    OdDbSymbolTableRecordPtr pLayer(id.openObject(OdDb::kForWrite));
    pLayer->setName(u"WALLS");  // letter case only
    // Another name is refused while the record is in a table, since the table finds it by that
    // name; a change of letter case leaves the look-up intact.
    EXPECT_EQ(odErrorCodeOf([&] { pLayer->setName(u"Doors"); }), eInvalidInput);
}

TEST_F(SymbolTables, TheDatabaseMakesItsTablesOnce)
{
    odDbCreateDatabaseTables(pDb);
    const OdDbObjectId regApps = pDb->getRegAppTableId();
    ASSERT_FALSE(regApps.isNull());
    EXPECT_TRUE(OdDbRegAppTable::cast(regApps.openObject().get()));
    EXPECT_TRUE(OdDbLayerTable::cast(pDb->getLayerTableId().openObject().get()));
    EXPECT_TRUE(OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject().get()));
    // A second call must keep the existing tables, or ids already handed out would no longer name
    // the current ones.
    odDbCreateDatabaseTables(pDb);
    EXPECT_EQ(pDb->getRegAppTableId(), regApps);
}

TEST_F(SymbolTables, RegisteredApplications)
{
    odDbCreateDatabaseTables(pDb);
    EXPECT_TRUE(findRegAppId(u"KESTRANE", pDb).isNull());
    EXPECT_TRUE(pDb->newRegApp(u"KESTRANE"));
    // The name is taken in any letter case, so nothing is added and the first spelling, KESTRANE,
    // stays.
    EXPECT_FALSE(pDb->newRegApp(u"kestrane"));
    const OdDbObjectId id = findRegAppId(u"Kestrane", pDb);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(OdDbRegAppTableRecordPtr(id.openObject())->getName(), OdString(u"KESTRANE"));
    // The layer table is an object but not a database, so the call throws instead of reporting the
    // name as not found.
    EXPECT_EQ(odErrorCodeOf([&] { findRegAppId(u"KESTRANE", pLayers); }), eNotThatKindOfClass);
}

// An object made through the class descriptor casts to its own class and its base, but not to a
// sibling record class.
TEST_F(SymbolTables, PseudoConstructorsMakeTheirClasses)
{
    OdRxObjectPtr pObject = OdDbRegAppTableRecord::desc()->create();
    EXPECT_TRUE(OdDbRegAppTableRecord::cast(pObject.get()));
    EXPECT_TRUE(OdDbSymbolTableRecord::cast(pObject.get()));
    EXPECT_FALSE(OdDbLayerTableRecord::cast(pObject.get()));
}

}  // namespace

namespace {

TEST_F(SymbolTables, ApplicationReferencesResolveOnceEachWay)
{
    odDbCreateDatabaseTables(pDb);
    pDb->newRegApp(u"KESTRANE");
    const OdDbObjectId appId = findRegAppId(u"KESTRANE", pDb);

    // A reference made from a name keeps the spelling it was given, even though the record found
    // is spelled KESTRANE.
    OdDbRegAppRef byName(OdString(u"kestrane"));
    EXPECT_EQ(byName.name(), OdString(u"kestrane"));
    EXPECT_EQ(byName.id(pDb), appId);
    EXPECT_EQ(byName.id(nullptr), appId);  // kept from the first look-up

    OdDbRegAppRef byId(appId);
    EXPECT_EQ(byId.name(), OdString(u"KESTRANE"));
    // Made from an id, the reference needs no database to give the id back.
    EXPECT_EQ(byId.id(nullptr), appId);

    OdDbRegAppRef absent(OdString(u"NONE"));
    // Nothing has been looked up yet, so a null database is an error here; with a database, a
    // missing name just gives a null id.
    EXPECT_EQ(odErrorCodeOf([&] { absent.id(nullptr); }), eNoDatabase);
    EXPECT_TRUE(absent.id(pDb).isNull());
    EXPECT_EQ(OdDbRegAppRef(OdDbObjectId()).name(), OdString());
}

}  // namespace
