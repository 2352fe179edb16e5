/*
 * Tests how a database object gains, loses and regains its extension dictionary, and how fields
 * set on the object come to be filed there. The fixture puts one object in a database; the tests
 * drive it through its public calls and read the stored dictionary id directly where the public
 * getter would hide an erased dictionary. A field set before its object joins a database is filed
 * when the object is added, while a field set on a resident object is filed at once. The last
 * tests cover an unregistered class and the open mode an object reports.
 */
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbObject.h"
#include "db/core/testing/DbTestFixtures.h"
#include "db/fields/OdDbField.h"
#include "db/objects/OdDbDictionary.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class ExtensionDictionaries : public DbTest {
protected:
    // Tests create dictionaries and fields, so both classes must be registered first; the
    // destructor undoes this in reverse order.
    ExtensionDictionaries()
    {
        OdDbDictionary::rxInit();
        OdDbField::rxInit();
    }
    ~ExtensionDictionaries() override
    {
        OdDbField::rxUninit();
        OdDbDictionary::rxUninit();
    }

    // Goes through the stored id because extensionDictionaryId() answers null once the dictionary
    // is erased.
    OdDbDictionaryPtr extensionDictionary(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false)
    {
        return OdDbDictionaryPtr(pObject->impl()->m_extensionDictionaryId.safeOpenObject(mode, openErased));
    }

    // Members are initialised in declaration order and before the constructor body, so the object
    // exists before it is added, and both steps precede the registration of the dictionary and
    // field classes.
    TestObjectPtr pObject = newTestObject();
    OdDbObjectId id = pDb->addNewObject(pObject);
};

TEST_F(ExtensionDictionaries, ALiveDictionaryKeepsItsEntries)
{
    EXPECT_TRUE(pObject->extensionDictionaryId().isNull());
    EXPECT_TRUE(pObject->createExtensionDictionary());
    const OdDbObjectId xDictId = pObject->extensionDictionaryId();
    ASSERT_FALSE(xDictId.isNull());
    EXPECT_EQ(xDictId.openObject()->ownerId(), id);
    EXPECT_TRUE(extensionDictionary()->isTreatElementsAsHard());
    extensionDictionary(OdDb::kForWrite)->setAt(u"entry", newTestObject());
    // With a live dictionary a second call answers false, keeps the id and leaves the one entry in
    // place.
    EXPECT_FALSE(pObject->createExtensionDictionary());
    EXPECT_EQ(pObject->extensionDictionaryId(), xDictId);
    EXPECT_EQ(extensionDictionary()->numEntries(), 1u);
}

TEST_F(ExtensionDictionaries, AnErasedDictionaryIsRevivedEmpty)
{
    pDb->impl()->undoFiler(pDb, true);  // keeps the erased dictionary in memory
    pObject->createExtensionDictionary();
    const OdDbObjectId xDictId = pObject->impl()->m_extensionDictionaryId;
    OdDbDictionaryPtr pXDict = extensionDictionary(OdDb::kForWrite);
    pXDict->setAt(u"a", newTestObject());
    pXDict->setAt(u"b", newTestObject());
    pXDict->erase(true);
    // An erased dictionary counts as none: the getter gives a null id and the field lookups find
    // nothing, although the stored id remains.
    EXPECT_TRUE(pObject->extensionDictionaryId().isNull());
    EXPECT_FALSE(pObject->hasFieldEntries());
    EXPECT_TRUE(pObject->findField(u"a").isNull());

    EXPECT_TRUE(pObject->createExtensionDictionary());
    // Revival reuses the id, but "a" and "b" are gone: the count falls from 2 to 0.
    EXPECT_EQ(pObject->extensionDictionaryId(), xDictId);
    EXPECT_EQ(extensionDictionary()->numEntries(), 0u);
}

TEST_F(ExtensionDictionaries, AnErasedDictionaryThatLeftMemoryIsReplaced)
{
    pObject->createExtensionDictionary();
    const OdDbObjectId xDictId = pObject->impl()->m_extensionDictionaryId;
    // No undo filer is on here, so nothing holds the erased dictionary once this temporary pointer
    // is released, and the next call has to make one with a new id.
    extensionDictionary(OdDb::kForWrite)->erase(true);
    EXPECT_TRUE(pObject->createExtensionDictionary());
    EXPECT_NE(pObject->extensionDictionaryId(), xDictId);
    EXPECT_FALSE(pObject->extensionDictionaryId().isNull());
}

TEST_F(ExtensionDictionaries, Refusals)
{
    TestObjectPtr pLoose = newTestObject();
    EXPECT_EQ(odErrorCodeOf([&] { pLoose->createExtensionDictionary(); }), eNoDatabase);
    pObject->impl()->setOpenMode(OdDb::kNotOpen);
    // Reopens the resident object for read only, which is not enough to create a dictionary.
    id.safeOpenObject(OdDb::kForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pObject->createExtensionDictionary(); }), eNotOpenForWrite);
    pObject->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { pObject->extensionDictionaryId(); }), eNotOpenForRead);
}

TEST_F(ExtensionDictionaries, TransientFieldsMoveIntoTheDatabase)
{
    TestObjectPtr pText = newTestObject();
    OdDbFieldPtr pField = OdDbField::createObject();
    EXPECT_FALSE(pText->hasFieldEntries());
    pText->setField(u"A", pField);
    EXPECT_TRUE(pText->hasFieldEntries());
    // The field was set as "A" and is found as "a": field names ignore case.
    EXPECT_EQ(pText->findField(u"a").get(), pField.get());

    pDb->addNewObject(pText);
    // Adding the object files its pending field under ACAD_FIELD in the extension dictionary. The
    // lookups below must still reach the same field instance, which now has an id.
    const OdDbObjectId fieldDictId = pText->fieldDictionaryId();
    ASSERT_FALSE(fieldDictId.isNull());
    OdDbDictionaryPtr pXDict(pText->extensionDictionaryId().openObject());
    EXPECT_EQ(pXDict->getAt(u"ACAD_FIELD"), fieldDictId);
    EXPECT_EQ(pText->fieldId(u"A"), pField->objectId());
    EXPECT_EQ(pText->findField(u"A").get(), pField.get());
    EXPECT_TRUE(pText->hasFieldEntries());
    EXPECT_TRUE(pText->fieldDictionary());
}

TEST_F(ExtensionDictionaries, AResidentObjectFilesItsFieldsAtOnce)
{
    EXPECT_FALSE(pObject->hasFieldEntries());
    OdDbFieldPtr pField = OdDbField::createObject();
    pObject->setField(u"date", pField);
    // No further call is needed before the field has an id, since the object is already in the
    // database.
    EXPECT_EQ(pObject->fieldId(u"DATE"), pField->objectId());
    EXPECT_TRUE(pObject->fieldId(u"other").isNull());
}

TEST(FieldClass, APseudoConstructorOfAnUnregisteredClassThrows)
{
    // The scope alone does not register OdDbField, which is what this test depends on.
    DbTestScope scope;
    EXPECT_EQ(odErrorCodeOf([] { OdDbField::createObject(); }), eNotInitializedYet);
}

}  // namespace

namespace {

TEST(ObjectOpenState, NotifyModeAnswersWriteAndClosingAnswersNotOpen)
{
    DbTestScope scope;
    TestObjectPtr pObject = newTestObject();
    pObject->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(pObject->impl()->setOpenMode(OdDb::kForNotify), 3);
    // Notify mode is reported to callers as open for write.
    EXPECT_EQ(pObject->openMode(), OdDb::kForWrite);
    pObject->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(pObject->openMode(), OdDb::kNotOpen);
}

}  // namespace
