/*
 * Exercises the dictionary through its public calls and, where a result shows only inside, through
 * its item array and flags. The Dictionaries fixture supplies a dictionary already added to a
 * database, with helpers that file new objects and list the keys an iterator visits. UndoReplay
 * builds on it: it sets the pass number so that changes are recorded, finds the record head
 * written for a change, and feeds the entry behind that head back to applyPartialUndo. Failures
 * are told apart by their OdError code.
 */
#include "db/objects/OdDbDictionary.h"

#include "db/core/OdDbUndoFiler.h"
#include "db/core/testing/DbTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class Dictionaries : public DbTest {
protected:
    Dictionaries() { OdDbDictionary::rxInit(); }
    ~Dictionaries() override { OdDbDictionary::rxUninit(); }

    // Files a new object on each call, so adding a key that is already there takes the replacing
    // path and erases the earlier object.
    OdDbObjectId add(const OdString& key)
    {
        TestObjectPtr pObject = newTestObject();
        return pDict->setAt(key, pObject);
    }
    // Erased entries are left out, so the list can be shorter than numEntries: with b erased among
    // a, b and c it gives two names against three entries.
    std::vector<OdString> names(int type) const
    {
        std::vector<OdString> result;
        for (OdDbDictionaryIteratorPtr it = pDict->newIterator(type); !it->done(); it->next())
            result.push_back(it->name());
        return result;
    }
    OdUInt64 undoLength() { return pDb->impl()->undoFiler(pDb, true)->stream()->length(); }

    // Declaration order matters: dictId's initialiser adds the object that pDict has just
    // received, and both run before the constructor body calls rxInit.
    OdDbDictionaryPtr pDict = OdDbDictionary::createObject();
    OdDbObjectId dictId = pDb->addNewObject(pDict);
};

TEST_F(Dictionaries, KeysAreFoundInAnyLetterCase)
{
    const OdDbObjectId id = add(u"Layout1");
    EXPECT_EQ(pDict->getAt(u"LAYOUT1"), id);
    EXPECT_EQ(pDict->getAt(u"layout1", OdDb::kForRead)->objectId(), id);
    EXPECT_EQ(id.openObject()->ownerId(), dictId);
    // The same key in other letters replaces the entry instead of adding one.
    add(u"LAYOUT1");
    EXPECT_EQ(pDict->numEntries(), 1u);
}

TEST_F(Dictionaries, StarAndEmptyKeysBecomeAnonymous)
{
    // What follows the star is dropped and the counter alone names the entry: "*X" becomes "*A1",
    // the empty key "*A2" and "*" becomes "*A3".
    add(u"*X");
    add(u"");
    add(u"*");
    EXPECT_EQ(names(1), (std::vector<OdString>{u"*A1", u"*A2", u"*A3"}));
}

TEST_F(Dictionaries, MissingKeysAndNullObjects)
{
    OdResult status = eOk;
    EXPECT_TRUE(pDict->getAt(u"none", &status).isNull());
    EXPECT_EQ(status, eKeyNotFound);
    EXPECT_FALSE(pDict->getAt(u"none", OdDb::kForRead));
    add(u"some");
    // status still holds eKeyNotFound from the failed look-up above, so eOk afterwards shows that
    // a successful one writes it too.
    pDict->getAt(u"SOME", &status);
    EXPECT_EQ(status, eOk);
    EXPECT_EQ(odErrorCodeOf([&] { pDict->setAt(u"k", nullptr); }), 24);
    // remove is overloaded for keys and ids; the explicit OdString selects the key form.
    EXPECT_TRUE(pDict->remove(OdString(u"none")).isNull());
}

TEST_F(Dictionaries, ADictionaryOutsideADatabaseTakesOnlyResidentObjects)
{
    // Never added to pDb, and pObject is not resident either, so neither side supplies a database.
    // The failed call must also leave no entry behind.
    OdDbDictionaryPtr pLoose = OdDbDictionary::createObject();
    TestObjectPtr pObject = newTestObject();
    EXPECT_EQ(odErrorCodeOf([&] { pLoose->setAt(u"k", pObject); }), 138);
    EXPECT_EQ(pLoose->numEntries(), 0u);
}

TEST_F(Dictionaries, RemovingLeavesAHoleThatIteratorsSkip)
{
    const OdDbObjectId a = add(u"a");
    const OdDbObjectId b = add(u"b");
    const OdDbObjectId c = add(u"c");
    EXPECT_EQ(pDict->remove(OdString(u"B")), b);
    EXPECT_EQ(pDict->numEntries(), 2u);
    // The hole keeps its slot, so c stays at item 2 while the entry count drops to 2.
    EXPECT_EQ(pDict->dictImpl()->m_items.size(), 3u);
    EXPECT_EQ(names(1), (std::vector<OdString>{u"a", u"c"}));
    EXPECT_EQ(names(0), (std::vector<OdString>{u"a", u"c"}));
    for (int type : {0, 1}) {
        OdDbDictionaryIteratorPtr it = pDict->newIterator(type);
        // A failed search must leave the iterator usable, since the next line searches it again.
        EXPECT_FALSE(it->setPosition(b));
        EXPECT_TRUE(it->setPosition(c));
        EXPECT_EQ(it->objectId(), c);
    }
    // This takes the overload for ids. Item 0 is now a hole as well, so a new iterator in
    // insertion order has to step over items 0 and 1 before it stands on c.
    pDict->remove(a);
    EXPECT_EQ(names(1), (std::vector<OdString>{u"c"}));
}

TEST_F(Dictionaries, IteratorsWalkInsertionAndNameOrder)
{
    add(u"delta");
    add(u"Alpha");
    add(u"charlie");
    add(u"BRAVO");
    EXPECT_EQ(names(1), (std::vector<OdString>{u"delta", u"Alpha", u"charlie", u"BRAVO"}));
    EXPECT_EQ(names(0), (std::vector<OdString>{u"Alpha", u"BRAVO", u"charlie", u"delta"}));
}

TEST_F(Dictionaries, ErasedEntriesAreSkipped)
{
    add(u"a");
    const OdDbObjectId b = add(u"b");
    add(u"c");
    // Erases the object itself without telling the dictionary. The entry therefore stays and
    // numEntries still counts it, while both walks pass over it.
    b.openObject(OdDb::kForWrite)->erase(true);
    EXPECT_EQ(names(1), (std::vector<OdString>{u"a", u"c"}));
    EXPECT_EQ(names(0), (std::vector<OdString>{u"a", u"c"}));
    EXPECT_EQ(pDict->numEntries(), 3u);
}

TEST_F(Dictionaries, AnEmptyDictionarysIteratorIsDoneAtOnce)
{
    for (int type : {0, 1}) {
        OdDbDictionaryIteratorPtr it = pDict->newIterator(type);
        EXPECT_TRUE(it->done());
        EXPECT_FALSE(it->next());
        EXPECT_EQ(odErrorCodeOf([&] { it->name(); }), eInvalidIndex);
        EXPECT_EQ(odErrorCodeOf([&] { it->objectId(); }), eInvalidIndex);
        EXPECT_EQ(odErrorCodeOf([&] { it->getObject(); }), eInvalidIndex);
    }
}

TEST_F(Dictionaries, ReplacingAnEntryErasesThePreviousObject)
{
    const OdDbObjectId first = add(u"k");
    const OdDbObjectId second = add(u"K");
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.isErased());
    EXPECT_EQ(pDict->getAt(u"k"), second);
    // The entry keeps the spelling it was first filed under; "K" only changed the object it holds.
    EXPECT_EQ(names(0), (std::vector<OdString>{u"k"}));
}

TEST_F(Dictionaries, SettingTheSameObjectAgainRecordsAndErasesNothing)
{
    TestObjectPtr pObject = newTestObject();
    const OdDbObjectId id = pDict->setAt(u"k", pObject);
    pDb->impl()->m_nPass = 1;
    // What the write guard alone records in a pass already under way, as a
    // removal that finds nothing shows.
    pDict->remove(OdString(u"absent"));
    // Measured from the second removal on, so that anything recorded only by the first write of
    // the pass does not count.
    OdUInt64 before = undoLength();
    pDict->remove(OdString(u"absent"));
    const OdUInt64 guardOnly = undoLength() - before;
    before = undoLength();
    // The key differs in case but the object is the same, so the undo stream may grow by the
    // guard's share only, and the object must not be erased as its own predecessor.
    EXPECT_EQ(pDict->setAt(u"K", pObject), id);
    EXPECT_EQ(undoLength() - before, guardOnly);
    EXPECT_FALSE(id.isErased());
}

TEST_F(Dictionaries, ChangesWriteUndoEntriesOrMarkTheDictionary)
{
    add(u"before");
    // No pass number has been set yet, so the addition went unrecorded and this flag is the only
    // trace of it.
    EXPECT_TRUE(pDict->dictImpl()->m_dictFlags & OdDbDictionaryImpl::kChangedWithoutUndo);
    pDb->impl()->m_nPass = 1;
    const OdUInt64 start = undoLength();
    add(u"new");
    const OdUInt64 afterAdd = undoLength();
    EXPECT_GT(afterAdd, start);
    pDict->remove(OdString(u"new"));
    EXPECT_GT(undoLength(), afterAdd);
}

// Replays undo entries of the dictionary. Each change's entry follows a record
// head (back link, id, no data) of the dictionary; heads of other objects come
// between them, and the back links lead from the last head to the earlier ones.
class UndoReplay : public Dictionaries {
protected:
    // Runs after the base fixture has added the dictionary, so that addition is not recorded under
    // this pass while the changes made by the tests are.
    UndoReplay() { pDb->impl()->m_nPass = 1; }
    OdDbUndoFiler* undo() { return pDb->impl()->undoFiler(pDb, true); }
    OdUInt64 mark() { return undoLength(); }
    // The first head of the dictionary written at or after from.
    OdUInt64 headSince(OdUInt64 from)
    {
        OdDbUndoFiler* pUndo = undo();
        // Signed, so that -1 can mean that no head was found.
        OdInt64 found = -1;
        // The links run from newest to oldest, so each match overwrites found and the earliest one
        // remains. With heads at 120, 80 and 40 and from at 60, it reads 120 and 80 and stops at
        // 40. A negative link ends the chain.
        for (OdInt32 at = pUndo->lastRecordPosition(); at >= 0 && OdUInt64(at) >= from;) {
            pUndo->seek(at, OdDb::kSeekFromStart);
            const OdInt32 previous = pUndo->readInt32();
            if (pUndo->readSoftPointerId() == dictId)
                found = at;
            at = previous;
        }
        // The reads moved the filer; it goes back to the end so that later entries are appended
        // and do not overwrite earlier ones.
        pUndo->seek(0, OdDb::kSeekFromEnd);
        EXPECT_GE(found, 0);
        return OdUInt64(found);
    }
    // A change made by op, as the position of its head.
    template <class F>
    OdUInt64 recorded(F&& op)
    {
        // Taken before op runs, so that heads written by earlier changes fall outside the search.
        const OdUInt64 from = mark();
        op();
        return headSince(from);
    }
    void replay(OdUInt64 head)
    {
        OdDbUndoFiler* pUndo = undo();
        // Returns the filer to the end from a destructor because applyPartialUndo throws in some
        // tests, and those go on to write further entries.
        struct AtEnd {
            OdDbUndoFiler* p;
            ~AtEnd() { p->seek(0, OdDb::kSeekFromEnd); }
        } restore{pUndo};
        pUndo->seek(OdInt64(head), OdDb::kSeekFromStart);
        // The link and the id are read only to move past them; fields must be consumed in the
        // order they were written.
        pUndo->readInt32();
        pUndo->readSoftPointerId();
        EXPECT_FALSE(pUndo->readBool());
        // The class reference is stored as a pointer value, which means something only within this
        // process. Once it is read, the filer stands on the operation code, where applyPartialUndo
        // takes over.
        const auto* pClass = reinterpret_cast<const OdRxClass*>(pUndo->readIntPtr());
        pDict->applyPartialUndo(pUndo, pClass);
    }
    std::vector<OdString> byName() const { return names(0); }
    void writeHead(OdDbUndoFiler* pUndo)
    {
        // The link can be a dummy because replay is given the head's position and discards the
        // link.
        pUndo->writeInt32(-1);
        pUndo->writeSoftPointerId(dictId);
        pUndo->writeBool(false);
    }
};

TEST_F(UndoReplay, AnAddedKeyGoes)
{
    add(u"b");
    replay(recorded([&] { add(u"a"); }));
    EXPECT_EQ(byName(), (std::vector<OdString>{u"b"}));
    // Undoing an addition drops the item altogether, whereas remove would leave a hole and a size
    // of 2.
    EXPECT_EQ(pDict->dictImpl()->m_items.size(), 1u);
    EXPECT_TRUE(pDict->getAt(u"a").isNull());
}

TEST_F(UndoReplay, AReplacedKeyGetsItsObjectBack)
{
    const OdDbObjectId first = add(u"k");
    replay(recorded([&] { add(u"K"); }));
    EXPECT_EQ(pDict->getAt(u"k"), first);
}

TEST_F(UndoReplay, ARemovedEntryReturnsToItsPlaces)
{
    const OdDbObjectId a = add(u"a");
    add(u"b");
    add(u"c");
    // Removing b leaves a hole at item 1. The replay has to fill that hole, as appending would
    // give the insertion order a, c, b.
    replay(recorded([&] { pDict->remove(OdString(u"b")); }));
    EXPECT_EQ(names(1), (std::vector<OdString>{u"a", u"b", u"c"}));
    EXPECT_EQ(byName(), (std::vector<OdString>{u"a", u"b", u"c"}));
    EXPECT_EQ(pDict->getAt(u"a"), a);
}

TEST_F(UndoReplay, EntriesThatDoNotFitChangeNothing)
{
    add(u"a");
    const OdUInt64 added = recorded([&] { add(u"b"); });
    const OdUInt64 removed = recorded([&] { pDict->remove(OdString(u"b")); });
    add(u"b");  // a new entry of the same name
    const std::vector<OdString> before = names(1);
    // The key b is in use again, so bringing back the removed entry would file it twice.
    EXPECT_EQ(odErrorCodeOf([&] { replay(removed); }), eInvalidInput);
    EXPECT_EQ(names(1), before);
    pDict->remove(OdString(u"b"));
    // The reverse case: the entry says b was added, but b is no longer there to take out.
    EXPECT_EQ(odErrorCodeOf([&] { replay(added); }), eInvalidInput);

    OdDbUndoFiler* pUndo = undo();
    const OdUInt64 bogus = mark();
    writeHead(pUndo);
    pUndo->writeIntPtr(reinterpret_cast<std::uintptr_t>(OdDbDictionary::desc()));
    // Operation codes run from 0 to 2, so 9 is unknown even though the class and the key are
    // valid.
    pUndo->writeInt16(9);
    pUndo->writeString(u"a");
    EXPECT_EQ(odErrorCodeOf([&] { replay(bogus); }), eInvalidInput);
    const OdUInt64 foreign = mark();
    writeHead(pUndo);
    // Code 0 is a known one, but the entry names the base class instead of the dictionary's own.
    pUndo->writeIntPtr(reinterpret_cast<std::uintptr_t>(OdDbObject::desc()));
    pUndo->writeInt16(0);
    EXPECT_EQ(odErrorCodeOf([&] { replay(foreign); }), eInvalidInput);
    EXPECT_EQ(byName(), (std::vector<OdString>{u"a"}));

    pDict->impl()->setOpenMode(OdDb::kNotOpen);
    pDict->impl()->setOpenMode(OdDb::kForRead);
    // The key b is still absent, which alone would give eInvalidInput; this code shows that the
    // open mode is checked before the entry.
    EXPECT_EQ(odErrorCodeOf([&] { replay(added); }), eNotOpenForWrite);
}

TEST_F(Dictionaries, TreatElementsAsHard)
{
    EXPECT_FALSE(pDict->isTreatElementsAsHard());
    pDict->setTreatElementsAsHard(true);
    EXPECT_TRUE(pDict->isTreatElementsAsHard());
    pDict->setTreatElementsAsHard(false);
    EXPECT_FALSE(pDict->isTreatElementsAsHard());
}

TEST_F(Dictionaries, GuardsApply)
{
    pDict->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { pDict->numEntries(); }), eNotOpenForRead);
    dictId.safeOpenObject(OdDb::kForRead);
    TestObjectPtr pObject = newTestObject();
    EXPECT_EQ(odErrorCodeOf([&] { pDict->setAt(u"k", pObject); }), eNotOpenForWrite);
}

// Hyphens and apostrophes weigh like any other character: one fixed order.
TEST(DictionaryKeyOrder, IgnoresCaseAndComparesUnitByUnit)
{
    // Neither key sorts before the other, which is how the order expresses that two keys are the
    // same.
    EXPECT_FALSE(lessnocase(u"abc", u"ABC"));
    EXPECT_FALSE(lessnocase(u"ABC", u"abc"));
    // The second character decides: the apostrophe (0x27) lies below the hyphen (0x2D), and the
    // hyphen lies below the letter B in either case.
    EXPECT_FALSE(lessnocase(u"A-B", u"a'b"));
    EXPECT_TRUE(lessnocase(u"a'b", u"A-B"));
    EXPECT_TRUE(lessnocase(u"A-B", u"AB"));
    EXPECT_TRUE(lessnocase(u"ab", u"abc"));
}

TEST_F(Dictionaries, UnusualKeysAreFoundAgain)
{
    std::vector<OdString> keys;
    keys.push_back(OdString(u"x"));
    keys.push_back(OdString(u"*A1"));  // the key the empty key is filed under (below)
    std::u16string longKey;
    // The length goes past 65535, the most a 16-bit count can hold.
    for (int i = 0; i < 100000; ++i)
        longKey += char16_t(u'a' + i % 26);
    keys.push_back(OdString(longKey.c_str(), int(longKey.size())));
    // The length is passed explicitly because the zero would otherwise end the string. This key
    // and the next differ only after the zero, so a comparison that stopped there would merge
    // them.
    const OdChar withZero[] = {u'a', 0, u'b'};
    keys.push_back(OdString(withZero, 3));
    const OdChar withZeroOther[] = {u'a', 0, u'c'};
    keys.push_back(OdString(withZeroOther, 3));
    // Unpaired surrogates are not valid UTF-16, so these two keys survive only if their units are
    // kept as they are.
    keys.push_back(OdString(u"\xD800z"));
    keys.push_back(OdString(u"z\xDC00"));
    std::vector<OdDbObjectId> ids;
    // A starred key would be renamed by setAt, so "*A1" is reached by filing the empty key, the
    // first anonymous one in this dictionary.
    for (const OdString& key : keys)
        ids.push_back(key == OdString(u"*A1") ? add(OdString()) : add(key));
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(pDict->getAt(keys[i]), ids[i]) << i;
    EXPECT_EQ(pDict->numEntries(), keys.size());
}

TEST_F(Dictionaries, TenThousandAnonymousEntries)
{
    std::vector<OdDbObjectId> ids;
    for (int i = 0; i < 10000; ++i)
        ids.push_back(add(u"*"));
    EXPECT_EQ(pDict->numEntries(), 10000u);
    for (int i = 0; i < 10000; ++i) {
        OdString key;
        // Lower case on purpose, as the look-up ignores case. By name "*A10" comes before "*A2",
        // so new keys do not simply go to the end of the sorted index.
        key.format(u"*a%d", i + 1);
        ASSERT_EQ(pDict->getAt(key), ids[std::size_t(i)]) << i;
    }
}

}  // namespace
