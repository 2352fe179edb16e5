/*
 * Exercises operations that change a database: adding objects, registering classes, recording
 * undo, setting time stamps and versions, and creating default dictionaries. Much of it concerns
 * failure: a refused or interrupted operation must leave the id map, the handle seed and the
 * nesting and suspension counters as they were. To see this, the tests note the state beforehand,
 * provoke the error, take its code through odErrorCodeOf and compare. The last tests cover the
 * defaults used for plot styles and for the current annotation scale.
 */
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbUndoFiler.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbProxyObject.h"
#include "db/objects/OdDbScale.h"
#include "db/objects/OdDbVisualStyle.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// A proxy that records the class name it is given.
class RecordingProxy : public OdDbProxyObject {
public:
    OdInt32 proxyFlags() const override { return 0; }
    // Returns what the test stored, which lets one proxy type stand for any class; the other
    // overrides give the least an object can answer.
    OdString originalClassName() const override { return m_className; }
    OdString originalDxfName() const override { return OdString(); }
    OdString applicationDescription() const override { return OdString(); }
    void getReferences(OdDbObjectIdArray&) const override {}
    OdString m_className;
};

OdSmartPtr<RecordingProxy> newProxy(const OdChar* className)
{
    OdSmartPtr<RecordingProxy> p = OdRxObjectImpl<RecordingProxy>::createObject();
    p->m_className = className;
    return p;
}

class DatabaseOperations : public EntityTest {
protected:
    OdDbDictionaryPtr namedObjects()
    {
        return OdDbDictionaryPtr(pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
    }
};

TEST_F(DatabaseOperations, AddingRefusesWhatItCannotTakeAndChangesNothing)
{
    OdDbIdMap& map = pDb->impl()->idMap();
    TestObjectPtr pObject = newTestObject();
    const OdDbObjectId id = pDb->addNewObject(pObject);
    // Taken after one successful add, so that the refusals below are measured against a map
    // already in use.
    const OdUInt32 stubs = map.size();
    const OdUInt64 seed = map.handleSeed();

    // Adding to the same database again gives a null id without an error, whereas another database
    // throws.
    EXPECT_TRUE(pDb->addNewObject(pObject).isNull());  // already resident
    EXPECT_EQ(pObject->objectId(), id);
    EXPECT_EQ(odErrorCodeOf([&] { pOtherDb->addNewObject(pObject); }), eWrongDatabase);
    EXPECT_EQ(odErrorCodeOf([&] { pDb->addNewObject(newProxy(u"")); }), eNoClassRecorded);
    // The null handle is an error only when a stub is to be created; the plain look-up on the next
    // line just finds nothing.
    EXPECT_EQ(odErrorCodeOf([&] { pDb->objectIdForHandle(OdDbHandle(), true); }), eInvalidInput);
    EXPECT_TRUE(pDb->objectIdForHandle(OdDbHandle()).isNull());
    EXPECT_EQ(map.size(), stubs);
    EXPECT_EQ(map.handleSeed(), seed);

    // A seed that wrapped past the last handle hands out no handle 0.
    map.setHandleSeed(0);
    TestObjectPtr pLate = newTestObject();
    EXPECT_EQ(odErrorCodeOf([&] { pDb->addNewObject(pLate); }), eInvalidInput);
    EXPECT_EQ(map.size(), stubs);
    EXPECT_FALSE(pLate->isDatabaseResident());
    // The failed add must not leave a stub behind under handle 0.
    EXPECT_EQ(map.find(0), nullptr);
}

TEST_F(DatabaseOperations, AProxyRegistersTheClassItStandsFor)
{
    // The class recorded is the one the proxy names as its original, not the proxy class itself.
    pDb->addNewObject(newProxy(u"AcDbMysteryObject"));
    EXPECT_TRUE(pDb->hasClass(u"AcDbMysteryObject"));
    EXPECT_FALSE(pDb->hasClass(u"OdDbProxyObject"));
    pDb->addNewObject(newTestObject());
    EXPECT_TRUE(pDb->hasClass(OdDbObject::desc()->name()));
}

TEST_F(DatabaseOperations, CreationIsRecordedForUndoWithItsCode)
{
    // Obtained before the object is added, so that there is a filer to take the creation record.
    OdDbUndoFiler* pUndo = pDb->impl()->undoFiler(pDb, true);
    pDb->addNewObject(newTestObject());
    // The record ends with the object class marker and the code 2.
    OdStreamBuf* pStream = pUndo->stream();
    const OdUInt64 end = pStream->length();
    // Ten bytes back from the end: eight for the class pointer and two for the code. In a stream
    // of 50 bytes, reading starts at 40, the pointer takes 40 to 47 and the code 48 and 49.
    pStream->seek(OdInt64(end) - 10, OdDb::kSeekFromStart);
    EXPECT_EQ(OdUInt64(pUndo->readIntPtr()), reinterpret_cast<std::uintptr_t>(OdDbObject::desc()));
    EXPECT_EQ(pUndo->readInt16(), 2);

    pDb->setUndoRecording(false);
    pDb->addNewObject(newTestObject());
    // With recording off, the second object must not lengthen the stream.
    EXPECT_EQ(pStream->length(), end);
}

TEST_F(DatabaseOperations, TimeStampsAndVersions)
{
    OdDbDate date;
    date.setDate(1, 1, 31000);  // beyond what the system converts
    date.setTime(1, 2, 3, 0);
    pDb->setFirstTimeStamp(date);
    EXPECT_EQ(pDb->firstTimeStamp().year(), 31000);
    EXPECT_EQ(pDb->firstTimeStamp().hour(), 1);
    pDb->setSecondTimeStamp(date);
    EXPECT_EQ(pDb->secondTimeStamp().year(), 31000);

    // The two version pairs differ in both numbers, so a mix-up between their fields would show.
    pDb->setFileVersion(31, 105);
    pDb->setOtherVersion(27, 8);
    OdInt32 maintenance = 0;
    EXPECT_EQ(pDb->fileVersion(&maintenance), 31);
    EXPECT_EQ(maintenance, 105);
    EXPECT_EQ(pDb->otherVersion(&maintenance), 27);
    EXPECT_EQ(maintenance, 8);
    // The maintenance argument may be left out.
    EXPECT_EQ(pDb->otherVersion(), 27);
}

TEST_F(DatabaseOperations, KindsAndTheNestingScope)
{
    TestObjectPtr pObject = newTestObject();
    EXPECT_TRUE(isKindOf(pObject, OdDbObject::desc()));
    EXPECT_FALSE(isKindOf(pObject, OdDbDictionary::desc()));
    // A null object is of no kind, and asking is not an error.
    EXPECT_FALSE(isKindOf(nullptr, OdDbObject::desc()));
    EXPECT_EQ(pObject->refCount(), 1);  // the answers were let go

    const OdInt32 before = pDb->impl()->m_nNestingCounter;
    // The throw leaves the scope early, so the counter returns to its old value only if the
    // scope's destructor lowers it.
    try {
        OdDbNestingCounterScope nesting(pDb);
        EXPECT_EQ(pDb->impl()->m_nNestingCounter, before + 1);
        throw OdError(eInvalidInput);
    } catch (const OdError&) {
    }
    EXPECT_EQ(pDb->impl()->m_nNestingCounter, before);
}

TEST_F(DatabaseOperations, AFailedDefaultCreationLeavesUndoRecordingOn)
{
    // A plain object under the dictionary's name makes the conversion to a dictionary throw,
    // before any default scale is added.
    namedObjects()->setAt(u"ACAD_SCALELIST", newTestObject());
    EXPECT_EQ(odErrorCodeOf([&] { pDb->getScaleListDictionaryId(true); }), eNotThatKindOfClass);
    // With its class unregistered, no visual style can be created, so the error arises while undo
    // is already suspended.
    OdDbVisualStyle::rxUninit();
    EXPECT_EQ(odErrorCodeOf([&] { pDb->visualStyleDictionaryId(true); }), eNotInitializedYet);
    // Registered again at once, so that whatever runs afterwards finds the class in place.
    OdDbVisualStyle::rxInit();
    // Both counters must be back at zero after the two failures; a suspension left over would keep
    // undo recording off.
    EXPECT_EQ(pDb->impl()->m_nUndoSuspension.load(), 0);
    EXPECT_EQ(pDb->impl()->m_nNestingCounter, 0);
}

TEST_F(DatabaseOperations, ThePlotStyleDictionaryDefaultsToNormal)
{
    const OdDbObjectId id = pDb->getPlotStyleNameDictionaryId(true);
    ASSERT_FALSE(id.isNull());
    const OdDbDictionaryPtr pDict(id.safeOpenObject());
    EXPECT_EQ(pDict->numEntries(), 1u);
    EXPECT_FALSE(pDict->getAt(u"Normal").isNull());
    // Asking again must return the same dictionary and not make another.
    EXPECT_EQ(pDb->getPlotStyleNameDictionaryId(true), id);
}

TEST_F(DatabaseOperations, TheCurrentScaleFallsBackToOneToOneThenToTheFirst)
{
    // No current scale has been set for this database, so the answer comes from the fallback.
    const OdDbAnnotationScalePtr pScale = cannoscale(pDb);
    ASSERT_TRUE(pScale);
    EXPECT_EQ(pScale->m_name, OdString(u"1:1"));
    EXPECT_EQ(cannoscale(pOtherDb)->m_name, OdString(u"1:1"));

    // A list without "1:1": the collection's first scale.
    OdDbDatabasePtr pThird = OdDbDatabase::createObject(&host);
    OdDbDictionaryPtr pList = OdDbDictionary::createObject();
    OdDbDictionaryPtr(pThird->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite))
        ->setAt(u"ACAD_SCALELIST", pList);
    OdDbScalePtr pOwn = OdDbScale::createObject();
    pOwn->setScaleName(u"Own");
    // The key differs from the scale's own name, so the check below shows that the name comes from
    // the scale and not from its entry.
    pList->setAt(u"X", pOwn);
    const OdDbAnnotationScalePtr pFirst = cannoscale(pThird);
    ASSERT_TRUE(pFirst);
    EXPECT_EQ(pFirst->m_name, OdString(u"Own"));
    // The fallback is kept as the database's current scale: the very same object is expected, not
    // an equal one.
    EXPECT_EQ(pThird->currentAnnotationScale().get(), pFirst.get());
}

}  // namespace
