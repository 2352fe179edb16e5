#include "db/objects/OdDbDictionary.h"

#include "db/core/OdDbUndoFiler.h"
#include "db/core/testing/DbTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Dictionaries : public DbTest {
protected:
    Dictionaries() { OdDbDictionary::rxInit(); }
    ~Dictionaries() override { OdDbDictionary::rxUninit(); }

    OdDbObjectId add(const OdString& key)
    {
        TestObjectPtr pObject = newTestObject();
        return pDict->setAt(key, pObject);
    }
    std::vector<OdString> names(int type) const
    {
        std::vector<OdString> result;
        for (OdDbDictionaryIteratorPtr it = pDict->newIterator(type); !it->done(); it->next())
            result.push_back(it->name());
        return result;
    }
    OdUInt64 undoLength() { return pDb->impl()->undoFiler(pDb, true)->stream()->length(); }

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
    pDict->getAt(u"SOME", &status);
    EXPECT_EQ(status, eOk);
    EXPECT_EQ(odErrorCodeOf([&] { pDict->setAt(u"k", nullptr); }), 24);
    EXPECT_TRUE(pDict->remove(OdString(u"none")).isNull());
}

TEST_F(Dictionaries, ADictionaryOutsideADatabaseTakesOnlyResidentObjects)
{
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
    EXPECT_EQ(pDict->dictImpl()->m_items.size(), 3u);
    EXPECT_EQ(names(1), (std::vector<OdString>{u"a", u"c"}));
    EXPECT_EQ(names(0), (std::vector<OdString>{u"a", u"c"}));
    for (int type : {0, 1}) {
        OdDbDictionaryIteratorPtr it = pDict->newIterator(type);
        EXPECT_FALSE(it->setPosition(b));
        EXPECT_TRUE(it->setPosition(c));
        EXPECT_EQ(it->objectId(), c);
    }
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
    OdUInt64 before = undoLength();
    pDict->remove(OdString(u"absent"));
    const OdUInt64 guardOnly = undoLength() - before;
    before = undoLength();
    EXPECT_EQ(pDict->setAt(u"K", pObject), id);
    EXPECT_EQ(undoLength() - before, guardOnly);
    EXPECT_FALSE(id.isErased());
}

TEST_F(Dictionaries, ChangesWriteUndoEntriesOrMarkTheDictionary)
{
    add(u"before");
    EXPECT_TRUE(pDict->dictImpl()->m_dictFlags & OdDbDictionaryImpl::kChangedWithoutUndo);
    pDb->impl()->m_nPass = 1;
    const OdUInt64 start = undoLength();
    add(u"new");
    const OdUInt64 afterAdd = undoLength();
    EXPECT_GT(afterAdd, start);
    pDict->remove(OdString(u"new"));
    EXPECT_GT(undoLength(), afterAdd);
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
    EXPECT_FALSE(lessnocase(u"abc", u"ABC"));
    EXPECT_FALSE(lessnocase(u"ABC", u"abc"));
    EXPECT_FALSE(lessnocase(u"A-B", u"a'b"));
    EXPECT_TRUE(lessnocase(u"a'b", u"A-B"));
    EXPECT_TRUE(lessnocase(u"A-B", u"AB"));
    EXPECT_TRUE(lessnocase(u"ab", u"abc"));
}

TEST_F(Dictionaries, UnusualKeysAreFoundAgain)
{
    std::vector<OdString> keys;
    keys.push_back(OdString(u"x"));
    std::u16string longKey;
    for (int i = 0; i < 100000; ++i)
        longKey += char16_t(u'a' + i % 26);
    keys.push_back(OdString(longKey.c_str(), int(longKey.size())));
    const OdChar withZero[] = {u'a', 0, u'b'};
    keys.push_back(OdString(withZero, 3));
    const OdChar withZeroOther[] = {u'a', 0, u'c'};
    keys.push_back(OdString(withZeroOther, 3));
    keys.push_back(OdString(u"\xD800z"));
    keys.push_back(OdString(u"z\xDC00"));
    std::vector<OdDbObjectId> ids;
    for (const OdString& key : keys)
        ids.push_back(add(key));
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
        key.format(u"*a%d", i + 1);
        ASSERT_EQ(pDict->getAt(key), ids[std::size_t(i)]) << i;
    }
}

}  // namespace
