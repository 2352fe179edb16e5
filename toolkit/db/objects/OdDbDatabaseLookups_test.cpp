/*
 * Checks the database's look-ups of tables, special records, named dictionaries and styles against
 * a new database with the object classes registered. Several tests call a look-up once to fill its
 * cache, change the drawing behind it, and call again to see whether the stale id is replaced.
 * Others compare the undo suspension count before and after a dictionary is created, since
 * creation raises it for a while.
 */
#include "db/core/OdDbDatabase.h"
#include "db/core/testing/DbTestFixtures.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbDimStyleTableRecord.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbObjectClasses.h"
#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class DatabaseLookups : public DbTest {
protected:
    DatabaseLookups() { odDbInitObjectClasses(); }
    ~DatabaseLookups() override { odDbUninitObjectClasses(); }

    template <class Table>
    OdSmartPtr<Table> table(const OdDbObjectId& id)
    {
        // Opened for write, as the tests add records to the tables they get here.
        return OdSmartPtr<Table>(id.safeOpenObject(OdDb::kForWrite));
    }
    template <class Record>
    OdDbObjectId addRecord(OdDbSymbolTable* pTable, const OdString& name)
    {
        OdSmartPtr<Record> pRecord = Record::createObject();
        // Named before it is added, so that the table takes it in under that name.
        pRecord->setName(name);
        return pTable->add(pRecord);
    }
    OdDbDictionaryPtr namedObjects()
    {
        return OdDbDictionaryPtr(pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
    }
};

TEST_F(DatabaseLookups, ANewDatabaseHasItsTablesAndDefaultRecords)
{
    const OdDbObjectId tables[] = {pDb->getBlockTableId(),    pDb->getLayerTableId(),  pDb->getTextStyleTableId(),
                                   pDb->getLinetypeTableId(), pDb->getViewTableId(),   pDb->getUCSTableId(),
                                   pDb->getViewportTableId(), pDb->getRegAppTableId(), pDb->getDimStyleTableId()};
    for (const OdDbObjectId& id : tables) {
        ASSERT_FALSE(id.isNull());
        EXPECT_TRUE(OdDbSymbolTable::cast(id.openObject().get()));
        EXPECT_EQ(id.openObject()->ownerId(), pDb->getNamedObjectsDictionaryId());
    }
    EXPECT_EQ(pDb->recordName(pDb->getModelSpaceId()), OdString(u"*Model_Space"));
    EXPECT_EQ(pDb->recordName(pDb->getPaperSpaceId()), OdString(u"*Paper_Space"));
    EXPECT_EQ(pDb->recordName(pDb->getLayerZeroId()), OdString(u"0"));
    EXPECT_EQ(pDb->recordName(pDb->getLinetypeByBlockId()), OdString(u"ByBlock"));
    EXPECT_EQ(pDb->recordName(pDb->getLinetypeByLayerId()), OdString(u"ByLayer"));
    EXPECT_EQ(pDb->recordName(pDb->getLinetypeContinuousId()), OdString(u"Continuous"));
    // Each database holds its own ids, so a cached one must not leak from one database into
    // another.
    EXPECT_NE(pDb->getModelSpaceId(), pOtherDb->getModelSpaceId());
}

TEST_F(DatabaseLookups, AnErasedCachedIdIsLookedUpAgain)
{
    // These first calls fill the caches, so the erasures below leave ids of erased records behind
    // rather than null ones.
    const OdDbObjectId zero = pDb->getLayerZeroId();
    const OdDbObjectId continuous = pDb->getLinetypeContinuousId();
    EXPECT_EQ(pDb->getLayerZeroId(), zero);
    ASSERT_EQ(zero.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
    ASSERT_EQ(continuous.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
    // An erased record gives way to a new one of the same name.
    const OdDbObjectId newZero = addRecord<OdDbLayerTableRecord>(table<OdDbLayerTable>(pDb->getLayerTableId()), u"0");
    EXPECT_EQ(pDb->getLayerZeroId(), newZero);
    // No new "Continuous" was added, so the renewed search has to give null instead of the erased
    // id.
    EXPECT_TRUE(pDb->getLinetypeContinuousId().isNull());
    // The failed search for "Continuous" refreshes the other two linetype ids as well, and they
    // must still be valid.
    EXPECT_FALSE(pDb->getLinetypeByBlockId().isNull());
}

TEST_F(DatabaseLookups, NamedDictionaries)
{
    // Asked without creation, a missing dictionary gives null.
    EXPECT_TRUE(pDb->getLayoutDictionaryId().isNull());
    const OdInt32 suspension = pDb->impl()->m_nUndoSuspension.load();
    const OdDbObjectId layouts = pDb->getLayoutDictionaryId(true);
    ASSERT_FALSE(layouts.isNull());
    EXPECT_EQ(pDb->impl()->m_nUndoSuspension.load(), suspension);
    EXPECT_EQ(namedObjects()->getAt(u"ACAD_LAYOUT"), layouts);
    // Asking for creation a second time has to find the existing dictionary rather than replace
    // it.
    EXPECT_EQ(pDb->getLayoutDictionaryId(true), layouts);

    // Found when present; made with its default contents when missing.
    OdDbDictionaryPtr pMaterials = OdDbDictionary::createObject();
    // Stored in lower case to show that the entry is found whatever its case; otherwise the next
    // call would make a second dictionary with default contents.
    const OdDbObjectId materials = namedObjects()->setAt(u"acad_material", pMaterials);
    EXPECT_EQ(pDb->getMaterialDictionaryId(true), materials);
    EXPECT_TRUE(pDb->visualStyleDictionaryId().isNull());
    const OdDbObjectId styles = pDb->visualStyleDictionaryId(true);
    EXPECT_EQ(namedObjects()->getAt(u"ACAD_VISUALSTYLE"), styles);
    // The defaults come to 24 visual styles, so the dictionary must be filled and not merely
    // created.
    EXPECT_EQ(OdDbDictionaryPtr(styles.safeOpenObject())->numEntries(), 24u);
    EXPECT_EQ(pDb->impl()->m_nUndoSuspension.load(), suspension);
    // Creating the other dictionaries must not bring these two into being.
    EXPECT_TRUE(pDb->getScaleListDictionaryId().isNull());
    EXPECT_TRUE(pDb->getPlotStyleNameDictionaryId().isNull());

    // The section manager is looked up, never made.
    EXPECT_TRUE(pDb->getSectionManagerId().isNull());
    EXPECT_FALSE(namedObjects()->has(u"ACAD_SECTION_MANAGER"));
    OdDbDictionaryPtr pSections = OdDbDictionary::createObject();
    const OdDbObjectId sections = namedObjects()->setAt(u"ACAD_SECTION_MANAGER", pSections);
    EXPECT_EQ(pDb->getSectionManagerId(), sections);
}

TEST_F(DatabaseLookups, FirstStylesAndLayersByName)
{
    // A new database has its style tables but no records in them, so there is no first style.
    EXPECT_TRUE(pDb->firstDimStyleId().isNull());
    EXPECT_TRUE(pDb->firstTextStyleId().isNull());
    OdDbTextStyleTablePtr pStyles = table<OdDbTextStyleTable>(pDb->getTextStyleTableId());
    const OdDbObjectId standard = addRecord<OdDbTextStyleTableRecord>(pStyles, u"Standard");
    const OdDbObjectId notes = addRecord<OdDbTextStyleTableRecord>(pStyles, u"Notes");
    // First means first added, not first by name: "Notes" would sort ahead of "Standard".
    EXPECT_EQ(pDb->firstTextStyleId(), standard);
    ASSERT_EQ(standard.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
    // With "Standard" erased, the iterator skips it and the next live record becomes the first.
    EXPECT_EQ(pDb->firstTextStyleId(), notes);
    const OdDbObjectId dims = addRecord<OdDbDimStyleTableRecord>(table<OdDbDimStyleTable>(pDb->getDimStyleTableId()),
                                                                 u"ISO-25");
    EXPECT_EQ(pDb->firstDimStyleId(), dims);

    const OdDbObjectId walls = addRecord<OdDbLayerTableRecord>(table<OdDbLayerTable>(pDb->getLayerTableId()), u"Walls");
    // Layer names match regardless of case.
    EXPECT_EQ(pDb->findLayerId(u"WALLS"), walls);
    EXPECT_TRUE(pDb->findLayerId(u"Doors").isNull());
    EXPECT_EQ(pDb->recordName(walls), OdString(u"Walls"));
    ASSERT_EQ(walls.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
    // An erased layer is no longer found by its name, although its id still exists.
    EXPECT_TRUE(pDb->findLayerId(u"Walls").isNull());
}

TEST_F(DatabaseLookups, RecordNamesOfOtherObjectsAreEmpty)
{
    // Three ids without a record name: a null one, a table rather than one of its records, and a
    // plain object. Each must give an empty string and not an error.
    EXPECT_EQ(pDb->recordName(OdDbObjectId()), OdString());
    EXPECT_EQ(pDb->recordName(pDb->getLayerTableId()), OdString());
    EXPECT_EQ(pDb->recordName(pDb->addNewObject(newTestObject())), OdString());
}

}  // namespace
