/*
 * Checks the grouping of context data in memory and its stored form in the extension dictionary.
 * The fixture supplies three contexts, and collections or resident entities built from them. Tests
 * of storing save through the entity's manager, change the data or the dictionaries, save again
 * and compare object ids: an equal id means that a copy was rewritten in place, a new one that it
 * was stored afresh. Two tests of failing saves also check that the database's nesting counter is
 * back at zero after the exception.
 */
#include "db/iterators/OdContextDataManager.h"

#include "db/core/OdErrorContextWithId.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbXrecord.h"
#include "db/objects/testing/ContextDataTestObjects.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Builds on the entity fixture for its database and keeps the contexts alive for the length of a
// test.
class ContextData : public EntityTest {
protected:
    ContextData()
    {
        // Each context is made from an entity of its own, since the tests rely on the three
        // context ids being different.
        for (int i = 0; i < 3; ++i)
            contexts.push_back(newTestContext(addEntity()));
    }

    // A collection of one datum per context, the one at defaultIndex marked default.
    std::unique_ptr<OdContextDataCollection> collectionOf(const OdString& name, int defaultIndex = -1)
    {
        auto p = std::make_unique<OdContextDataCollection>(name);
        // The index starts at 0, so the default argument of -1 matches no datum and the collection
        // has no default. The data are not in the database, so each entry holds the datum itself
        // and a null stored id.
        for (std::size_t i = 0; i < contexts.size(); ++i)
            p->addContextData(newTestDatum(contexts[i], int(i) == defaultIndex));
        return p;
    }
    // A resident entity whose manager holds collectionOf(name).
    TestAnnoEntityPtr residentEntityWith(const OdString& name, int defaultIndex = -1)
    {
        TestAnnoEntityPtr p = newTestAnnoEntity();
        // The entity has to be in the database before a save, which otherwise returns
        // kContextDataOwnerNotInDatabase.
        pDb->addNewObject(p);
        // A named pointer is needed because addCollection takes it by reference and empties it on
        // success.
        auto pCollection = collectionOf(name, defaultIndex);
        EXPECT_EQ(p->manager().addCollection(pCollection), eOk);
        return p;
    }
    // Opened for write so that tests can also plant entries through the result.
    OdDbDictionaryPtr openDictionary(const OdDbObjectId& id)
    {
        return OdDbDictionaryPtr(id.safeOpenObject(OdDb::kForWrite));
    }
    // Gives the ids in the iterator's order, which lets a test compare two states of a dictionary,
    // order included.
    std::vector<OdDbObjectId> entryIds(const OdDbObjectId& dictionaryId)
    {
        std::vector<OdDbObjectId> ids;
        for (OdDbDictionaryIteratorPtr it = openDictionary(dictionaryId)->newIterator(1); !it->done(); it->next())
            ids.push_back(it->objectId());
        return ids;
    }
    OdInt32 nesting()
    {
        // The probing call itself counts as one level, hence the subtraction; the call with 0
        // takes that level back, so looking at the counter does not change it.
        const OdInt32 value = pDb->nestingCounter(1) - 1;
        pDb->nestingCounter(0);
        return value;
    }

    // Entry i of a collection made by collectionOf belongs to contexts[i].
    std::vector<TestContextPtr> contexts;
};

// The refusal has to leave both sides as they were: the manager keeps the first collection, and
// the caller's second pointer is not emptied.
TEST_F(ContextData, ASecondCollectionOfANameIsRefusedAndStaysWithTheCaller)
{
    OdContextDataManager manager;
    auto pFirst = std::make_unique<OdContextDataCollection>(OdString(u"ACDB_ANNOTATIONSCALES"));
    // The address is noted now because pFirst is empty after the move; it later shows that the
    // first collection was not replaced.
    OdContextDataCollection* pKept = pFirst.get();
    EXPECT_EQ(manager.addCollection(pFirst), eOk);
    EXPECT_FALSE(pFirst);
    auto pSecond = std::make_unique<OdContextDataCollection>(OdString(u"ACDB_ANNOTATIONSCALES"));
    EXPECT_EQ(manager.addCollection(pSecond), kContextDataCollectionExists);
    ASSERT_TRUE(pSecond);
    EXPECT_EQ(manager.getCollection(u"ACDB_ANNOTATIONSCALES"), pKept);
    // Names compare case-sensitively.
    EXPECT_EQ(manager.getCollection(u"acdb_annotationscales"), nullptr);
    EXPECT_EQ(manager.collectionCount(), 1u);
}

// Covers the ways a datum can enter a collection. A loose datum is held itself with no stored id,
// while a resident one is held as a clone together with the resident object's id.
TEST_F(ContextData, AddingKeepsNewDataAndClonesResidentOnes)
{
    OdContextDataCollection collection(u"C");
    collection.addContextData(nullptr);
    EXPECT_EQ(collection.count(), 0u);

    const OdDbObjectContextDataPtr pLoose = newTestDatum(contexts[0]);
    collection.addContextData(pLoose);
    ASSERT_EQ(collection.count(), 1u);
    EXPECT_EQ(collection.entries()[0].data.get(), pLoose.get());
    EXPECT_TRUE(collection.entries()[0].storedId.isNull());

    const OdDbObjectContextDataPtr pResident = newTestDatum(contexts[1]);
    const OdDbObjectId residentId = pDb->addNewObject(pResident);
    collection.addContextData(pResident);
    ASSERT_EQ(collection.count(), 2u);
    // The entry must hold another object than the resident datum, yet the very same context, which
    // addContextData sets on the clone.
    EXPECT_NE(collection.entries()[1].data.get(), pResident.get());
    EXPECT_EQ(collection.entries()[1].storedId, residentId);
    EXPECT_EQ(collection.entries()[1].data->context().get(), contexts[1].get());

    // A resident datum without a context is ignored.
    const OdDbObjectContextDataPtr pNoContext = OdDbObjectContextData::createObject();
    pDb->addNewObject(pNoContext);
    collection.addContextData(pNoContext);
    EXPECT_EQ(collection.count(), 2u);

    // Only context data are taken.
    EXPECT_EQ(odErrorCodeOf([&] { collection.addContextData(newTestEntity()); }), eNotThatKindOfClass);
    EXPECT_EQ(collection.count(), 2u);

    // Entry 0 is the loose datum and entry 1 the clone, so the context of the resident datum is
    // found at 1; contexts[2] was not added.
    EXPECT_EQ(collection.indexOf(contexts[1]->contextId()), 1);
    EXPECT_EQ(collection.indexOf(contexts[2]->contextId()), -1);
    EXPECT_EQ(collection.getContextData(contexts[0]).get(), pLoose.get());
    EXPECT_FALSE(collection.getContextData(contexts[2]));
}

// Starts with the default at entry 0, so that a failed call which cleared the flags would be
// noticed.
TEST_F(ContextData, TheDefaultFollowsTheContextAndAMissingContextChangesNothing)
{
    const auto pCollection = collectionOf(u"C", 0);
    EXPECT_EQ(pCollection->defaultContextData().get(), pCollection->entries()[0].data.get());

    // This context has no datum in the collection, so indexOf gives -1 and setDefaultContext
    // returns before it touches a flag.
    const TestContextPtr pStranger = newTestContext(addEntity());
    EXPECT_EQ(pCollection->setDefaultContext(pStranger), kContextDataNoSuchContext);
    EXPECT_TRUE(pCollection->entries()[0].data->isDefault());
    EXPECT_FALSE(pCollection->entries()[1].data->isDefault());

    EXPECT_EQ(pCollection->setDefaultContext(contexts[2]), eOk);
    std::vector<bool> flags;
    for (OdContextDataIterator it(pCollection.get()); !it.done(); it.next())
        flags.push_back(it.current()->isDefault());
    // Entry 0 must have lost its flag as well as entry 2 gained it.
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(pCollection->defaultContextData().get(), pCollection->entries()[2].data.get());
}

// The default is the last of three entries, so the test also shows that the kept entry moves from
// index 2 to index 0 and takes its stored id along.
TEST_F(ContextData, RemovingAllButTheDefaultKeepsItAloneAndErasesTheOthersCopies)
{
    const TestAnnoEntityPtr pEntity = residentEntityWith(u"C", 2);
    OdContextDataCollection* pCollection = pEntity->manager().getCollection(u"C");
    ASSERT_EQ(pEntity->manager().saveToExtensionDictionary(pEntity), eOk);
    // The ids are copied out because removeAll drops the entries that hold them.
    std::vector<OdDbObjectId> stored;
    for (const ContextDataEntry& entry : pCollection->entries())
        stored.push_back(entry.storedId);
    // A plain pointer is enough here, since the kept entry goes on holding the datum until the
    // last removeAll.
    const OdDbObjectContextData* pDefault = pCollection->entries()[2].data.get();

    pCollection->removeAll(false);
    ASSERT_EQ(pCollection->count(), 1u);
    EXPECT_EQ(pCollection->entries()[0].data.get(), pDefault);
    EXPECT_EQ(pCollection->entries()[0].storedId, stored[2]);
    EXPECT_TRUE(stored[0].isErased());
    EXPECT_TRUE(stored[1].isErased());
    EXPECT_FALSE(stored[2].isErased());

    // With true the default gets no exemption, so its stored copy is erased too.
    pCollection->removeAll(true);
    EXPECT_EQ(pCollection->count(), 0u);
    EXPECT_TRUE(stored[2].isErased());
}

// Nothing was saved here, so the stored ids are null and removeAll has no copies to open; it only
// empties the list.
TEST_F(ContextData, RemovingAllButTheDefaultWithoutOneLeavesNothing)
{
    auto pCollection = collectionOf(u"C");
    pCollection->removeAll(false);
    EXPECT_EQ(pCollection->count(), 0u);
}

// Compares the dictionary's ids before and after a change of default. They must be the same three
// in the same order, while the flags inside the copies have moved.
TEST_F(ContextData, SavingTwiceRewritesTheStoredCopiesInPlace)
{
    const TestAnnoEntityPtr pEntity = residentEntityWith(u"ACDB_ANNOTATIONSCALES", 0);
    OdContextDataManager& manager = pEntity->manager();
    ASSERT_EQ(manager.saveToExtensionDictionary(pEntity), eOk);
    OdContextDataCollection* pCollection = manager.getCollection(u"ACDB_ANNOTATIONSCALES");
    const OdDbDictionaryPtr pExtension = openDictionary(pEntity->extensionDictionaryId());
    // The dictionary ids remembered by the manager and the collection must be those found by
    // walking down from the extension dictionary by key.
    EXPECT_EQ(pExtension->getAt(kContextDataManagerKey), manager.dictionaryId());
    EXPECT_EQ(openDictionary(manager.dictionaryId())->getAt(u"ACDB_ANNOTATIONSCALES"), pCollection->dictionaryId());
    const std::vector<OdDbObjectId> first = entryIds(pCollection->dictionaryId());
    ASSERT_EQ(first.size(), 3u);
    for (OdUInt32 i = 0; i < 3; ++i)
        EXPECT_EQ(pCollection->entries()[i].storedId, first[i]);

    // The datum changed since: the copy takes the change.
    pCollection->setDefaultContext(contexts[1]);
    ASSERT_EQ(manager.saveToExtensionDictionary(pEntity), eOk);
    EXPECT_EQ(entryIds(pCollection->dictionaryId()), first);
    // Read from the stored copies, not from the entries, to show that copyFrom carried the new
    // flags over: the default went from entry 0 to entry 1.
    EXPECT_TRUE(OdDbObjectContextDataPtr(first[1].safeOpenObject())->isDefault());
    EXPECT_FALSE(OdDbObjectContextDataPtr(first[0].safeOpenObject())->isDefault());
    EXPECT_EQ(nesting(), 0);
}

// Damages the stored form in two ways between two saves: one copy is erased, and one entry is
// added that the collection does not know.
TEST_F(ContextData, AnErasedCopyIsStoredAgainAndStrayEntriesGo)
{
    const TestAnnoEntityPtr pEntity = residentEntityWith(u"C");
    OdContextDataManager& manager = pEntity->manager();
    ASSERT_EQ(manager.saveToExtensionDictionary(pEntity), eOk);
    OdContextDataCollection* pCollection = manager.getCollection(u"C");
    // Noted before the second save, because prepareDictionaries clears this id and the save then
    // puts a new one in the entry.
    const OdDbObjectId erased = pCollection->entries()[1].storedId;
    eraseKept(erased);
    // An entry no datum stands for.
    const OdDbObjectContextDataPtr pStray = newTestDatum(contexts[0]);
    // The stray has the same context as entry 0 and still has to go, because copies are claimed by
    // stored id and not by context.
    const OdDbObjectId strayId = openDictionary(pCollection->dictionaryId())->setAt(u"*", pStray);

    ASSERT_EQ(manager.saveToExtensionDictionary(pEntity), eOk);
    const OdDbObjectId renewed = pCollection->entries()[1].storedId;
    EXPECT_NE(renewed, erased);
    EXPECT_FALSE(renewed.isErased());
    const std::vector<OdDbObjectId> ids = entryIds(pCollection->dictionaryId());
    // Three remain: the two copies rewritten in place and the renewed one.
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), renewed), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), strayId), 0);
    EXPECT_TRUE(strayId.isErased());
}

// Goes through the branch for a manager without collections, first with an extension dictionary
// and then without one.
TEST_F(ContextData, SavingWithoutCollectionsDropsTheManagersEntry)
{
    const TestAnnoEntityPtr pEntity = residentEntityWith(u"C");
    OdContextDataManager& manager = pEntity->manager();
    ASSERT_EQ(manager.saveToExtensionDictionary(pEntity), eOk);
    const OdDbObjectId extensionId = pEntity->extensionDictionaryId();
    ASSERT_TRUE(openDictionary(extensionId)->has(kContextDataManagerKey));

    // This was the only collection, so the next save finds the manager empty and removes its
    // entry.
    manager.removeCollection(u"C");
    ASSERT_EQ(manager.saveToExtensionDictionary(pEntity), eOk);
    EXPECT_FALSE(openDictionary(extensionId)->has(kContextDataManagerKey));
    EXPECT_TRUE(manager.dictionaryId().isNull());

    // Without an extension dictionary there is nothing to drop.
    const TestAnnoEntityPtr pBare = newTestAnnoEntity();
    pDb->addNewObject(pBare);
    // With no collections and no extension dictionary, neither branch of the save runs; it
    // succeeds and must not create a dictionary on the way.
    EXPECT_EQ(pBare->manager().saveToExtensionDictionary(pBare), eOk);
    EXPECT_TRUE(pBare->extensionDictionaryId().isNull());
}

// The entity is deliberately not added to the database. It has a collection, so the refusal cannot
// come from there being nothing to store.
TEST_F(ContextData, AnObjectOutsideADatabaseIsNotSaved)
{
    const TestAnnoEntityPtr pEntity = newTestAnnoEntity();
    auto pCollection = collectionOf(u"C");
    pEntity->manager().addCollection(pCollection);
    EXPECT_EQ(pEntity->manager().saveToExtensionDictionary(pEntity), kContextDataOwnerNotInDatabase);
}

// The save throws while looking up the manager's dictionary, before the loop over the collections,
// so the collection must still have neither a dictionary id nor stored ids.
TEST_F(ContextData, AManagerEntryThatIsNoDictionaryStopsTheSaveAndLowersTheNesting)
{
    const TestAnnoEntityPtr pEntity = residentEntityWith(u"C");
    pEntity->createExtensionDictionary();
    // An xrecord takes the key, so ensureContextSubDictionary finds an entry there and cannot cast
    // it.
    openDictionary(pEntity->extensionDictionaryId())->setAt(kContextDataManagerKey, OdDbXrecord::createObject());
    EXPECT_EQ(odErrorCodeOf([&] { pEntity->manager().saveToExtensionDictionary(pEntity); }), eNotThatKindOfClass);
    // The exception left the save early, so this holds only if the scope object lowered the
    // counter during unwinding.
    EXPECT_EQ(nesting(), 0);
    OdContextDataCollection* pCollection = pEntity->manager().getCollection(u"C");
    EXPECT_TRUE(pCollection->dictionaryId().isNull());
    for (const ContextDataEntry& entry : pCollection->entries())
        EXPECT_TRUE(entry.storedId.isNull());
}

// The id is not null, so the save does not create a new extension dictionary; it goes on to open
// the given one and fails there.
TEST_F(ContextData, AnExtensionDictionaryThatDoesNotOpenRaisesItsOpenError)
{
    const TestAnnoEntityPtr pEntity = residentEntityWith(u"C");
    // A handle with a stub but no object.
    pEntity->impl()->m_extensionDictionaryId = pDb->objectIdForHandle(OdDbHandle(0x7777), true);
    EXPECT_THROW(pEntity->manager().saveToExtensionDictionary(pEntity), OdError_WithId);
    EXPECT_EQ(nesting(), 0);
}

// Calls prepareDictionaries directly, so that its own check of the open mode is what raises the
// error.
TEST_F(ContextData, PreparingNeedsAnOpenObject)
{
    const TestAnnoEntityPtr pEntity = residentEntityWith(u"C");
    // With the extension dictionary present, the open mode is the one thing left for the call to
    // object to.
    pEntity->createExtensionDictionary();
    pEntity->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { pEntity->manager().prepareDictionaries(pEntity); }), eNotOpenForRead);
}

}  // namespace
