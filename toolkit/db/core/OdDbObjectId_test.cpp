/*
 * Checks how ids open, compare, redirect and report erasure, and covers the stubs, lock table,
 * handles, database lookups and error texts around them. Tests take a database from the fixture,
 * then either make a bare stub with a chosen handle or add a test object, and set flags directly
 * to reach the state they need. The test object counts its open steps, which shows whether an open
 * reached the object or was settled before it. An access mode has to be set before the opens it
 * governs.
 */
#include "db/core/OdDbObjectId.h"

#include "db/core/OdDbStub.h"
#include "db/core/OdErrorContextWithId.h"
#include "db/core/testing/DbTestFixtures.h"
#include "runtime/OdThreadsCounter.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// A new database's own records take the low handles: the tests make stubs above them.
class ObjectIds : public DbTest {
protected:
    // Goes straight to the id map, so the stub has a handle and a database but no object.
    OdDbStub* newStub(OdDbDatabase* pIn, OdUInt64 handle) { return pIn->impl()->idMap().add(pIn, handle); }
};

// Raises the running-thread count for the lifetime of the object.
class SecondThreadRunning {
public:
    // No thread is started; only the count changes. The destructor puts it back even when a failed
    // assertion leaves the test early.
    SecondThreadRunning() { ++odThreadCountPtr()->threadCount; }
    ~SecondThreadRunning() { --odThreadCountPtr()->threadCount; }
};

TEST_F(ObjectIds, TheNullIdOpensToNullObjectIdAndIsErased)
{
    const OdDbObjectId id;
    // Holds an object beforehand, so the null check below shows that a failed open clears the
    // caller's pointer.
    OdDbObjectPtr p = newTestObject();
    EXPECT_EQ(id.openObjectImpl(p), eNullObjectId);
    EXPECT_TRUE(p.isNull());
    EXPECT_TRUE(id.isErased());
    EXPECT_FALSE(id.isValid());
    EXPECT_EQ(OdUInt64(id.getHandle()), 0u);
    EXPECT_EQ(id.database(), nullptr);
    // Caught by hand because the error's context is checked as well as its code.
    try {
        id.safeOpenObject();
        FAIL() << "no exception";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eNullObjectId);
        ASSERT_NE(dynamic_cast<OdErrorContextWithId*>(e.context()), nullptr);
    }
}

TEST_F(ObjectIds, ARedirectedIdWithoutTargetIsTheNullId)
{
    OdDbStub* pStub = newStub(pDb, 0x710);
    // The flag is set without redirectTo, so the stub claims a redirection but has no target.
    // Resolving gives null, while stubDatabase does not resolve and still finds the stub's own
    // database.
    pStub->setFlags(OdDbStub::kRedirected);
    const OdDbObjectId id(pStub);
    OdDbObjectPtr p;
    EXPECT_EQ(id.openObjectImpl(p), eNullObjectId);
    EXPECT_TRUE(id.resolveRedirection().isNull());
    EXPECT_EQ(OdUInt64(id.getHandle()), 0u);
    EXPECT_EQ(id.database(), nullptr);
    EXPECT_EQ(id.stubDatabase(), pDb.get());
}

TEST_F(ObjectIds, ARedirectionCycleOpensAsTheNullId)
{
    OdDbStub* pA = newStub(pDb, 0x710);
    OdDbStub* pB = newStub(pDb, 0x711);
    pA->redirectTo(pB);
    pB->redirectTo(pA);
    OdDbObjectPtr p;
    // The open swaps between the two stubs for 64 hops; the next pass puts null in place of the
    // target, which ends the loop with the null id's code.
    EXPECT_EQ(OdDbObjectId(pA).openObjectImpl(p), eNullObjectId);
}

TEST_F(ObjectIds, AnErasedObjectOpensOnlyWithOpenErased)
{
    TestObjectPtr pObject = newTestObject();
    const OdDbObjectId id = pDb->addNewObject(pObject);
    pObject->impl()->setOpenMode(OdDb::kNotOpen);  // a new object is open for write until closed
    id.stub()->setFlags(OdDbStub::kErased);
    OdDbObjectPtr p;
    EXPECT_EQ(id.openObjectImpl(p, OdDb::kForRead), eWasErased);
    EXPECT_TRUE(p.isNull());
    // The refusal comes from the stub's flags, before the object's own open step could run.
    EXPECT_EQ(pObject->m_nOpens, 0);
    EXPECT_EQ(id.openObjectImpl(p, OdDb::kForRead, true), eOk);
    EXPECT_EQ(p.get(), pObject.get());
    // The open copies the erased state from the stub to the object only when the object was not
    // open before, which is why the mode was reset above.
    EXPECT_TRUE(pObject->impl()->flagsSet(OdDbObjectImpl::kErasedState));
    EXPECT_EQ(odErrorCodeOf([&] { id.safeOpenObject(); }), eWasErased);
}

TEST_F(ObjectIds, OpeningSetsTheModeAndRunsTheObjectsOpenStep)
{
    TestObjectPtr pObject = newTestObject();
    const OdDbObjectId id = pDb->addNewObject(pObject);
    EXPECT_EQ(pObject->objectId(), id);
    EXPECT_EQ(pObject->database(), pDb.get());
    EXPECT_TRUE(id.isValid());
    EXPECT_FALSE(id.isErased());

    OdDbObjectPtr p = id.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(p.get(), pObject.get());
    EXPECT_EQ(pObject->openMode(), OdDb::kForWrite);
    EXPECT_EQ(pObject->m_lastMode, OdDb::kForWrite);

    pObject->m_openResult = eInvalidInput;  // the object refuses: its code comes back
    EXPECT_EQ(id.openObjectImpl(p, OdDb::kForRead), eInvalidInput);
    EXPECT_TRUE(p.isNull());
}

TEST_F(ObjectIds, OpenForWriteIsRefusedByTheObjectsFlags)
{
    struct Case {
        const char* name;
        OdUInt32 flags;
        OdResult want;
    };
    // The notifying flag is tested first and refuses by itself. The lock flag refuses only without
    // the modified flag, so the third case passes.
    const Case cases[] = {
        {"being notified", OdDbObjectImpl::kNoWriteNotifying, eWriteRefusedBusy},
        {"locked", OdDbObjectImpl::kNoWriteLocked, eWriteRefusedLocked},
        {"locked but modified in the pass", OdDbObjectImpl::kNoWriteLocked | OdDbObjectImpl::kModifiedInPass, eOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestObjectPtr pObject = newTestObject();
        const OdDbObjectId id = pDb->addNewObject(pObject);
        id.safeOpenObject(OdDb::kForRead);
        // These flags are looked at only when the object is already open and the new mode is above
        // read. A closed object would open for write in spite of them.
        pObject->impl()->setFlags(c.flags);
        OdDbObjectPtr p;
        EXPECT_EQ(id.openObjectImpl(p, OdDb::kForWrite), c.want);
        EXPECT_EQ(p.isNull(), c.want != eOk);
        EXPECT_EQ(id.openObjectImpl(p, OdDb::kForRead), eOk);  // reading stays allowed
    }
}

TEST_F(ObjectIds, AStubWithoutItsObjectIsErasedAndMarkedMissingWhenOpened)
{
    const OdDbObjectId id = newStub(pDb, 0x40);
    EXPECT_TRUE(id.isErased());
    EXPECT_FALSE(id.isValid());
    OdDbObjectPtr p;
    // Asking for erased objects gets past the erased check, so the open goes on to the stub, finds
    // no object there and sets the missing flag.
    EXPECT_EQ(id.openObjectImpl(p, OdDb::kForRead, true), eObjectMissing);
    EXPECT_TRUE(id.stub()->flagsSet(OdDbStub::kMissing));

    // Loading on demand makes a loadable stub valid, its erased state its flags'.
    pDb->impl()->setLoadOnDemand(true);
    // The failed open left this mark, and isErased reads it once the stub is loadable.
    id.stub()->clearFlags(OdDbStub::kMissing);
    id.stub()->setFlags(OdDbStub::kLoadable);
    EXPECT_TRUE(id.isValid());
    EXPECT_FALSE(id.isErased());
}

TEST_F(ObjectIds, IdsOfTwoDatabasesRedirectingToOneStubAreEqual)
{
    OdDbStub* pTarget = newStub(pDb, 0x20);
    OdDbStub* pHere = newStub(pDb, 0x21);
    OdDbStub* pThere = newStub(pOtherDb, 0x22);
    pHere->redirectTo(pTarget);
    pThere->redirectTo(pTarget);
    // The stubs lie in different databases, so both sides resolve to the stub of handle 0x20.
    // Equal ids must not be less than each other.
    EXPECT_TRUE(OdDbObjectId(pHere) == OdDbObjectId(pThere));
    EXPECT_FALSE(OdDbObjectId(pHere) < OdDbObjectId(pThere));
    // Only one side is redirected here; resolving leaves the plain target as it is.
    EXPECT_TRUE(OdDbObjectId(pThere) == OdDbObjectId(pTarget));
    // Within one database the stubs themselves are compared.
    EXPECT_TRUE(OdDbObjectId(pHere) != OdDbObjectId(pTarget));
    // The handle and the database are those of the target, not 0x22 and the other database, since
    // both calls resolve first.
    EXPECT_EQ(OdUInt64(OdDbObjectId(pThere).getHandle()), 0x20u);
    EXPECT_EQ(OdDbObjectId(pThere).database(), pDb.get());
}

TEST_F(ObjectIds, ExtensionEntriesAreKeptInBitOrder)
{
    OdDbStub* pStub = newStub(pDb, 0x30);
    int first = 0, target = 0;
    // The entries go in with the redirection target first and the first extension second; each
    // must still come back under its own flag.
    pStub->setExtension(OdDbStub::kRedirectTarget, &target);
    pStub->setExtension(OdDbStub::kFirstExtension, &first);
    EXPECT_EQ(pStub->extension(OdDbStub::kFirstExtension), &first);
    EXPECT_EQ(pStub->extension(OdDbStub::kRedirectTarget), &target);
}

TEST_F(ObjectIds, SharedReadOpensInMultiThreadedAccess)
{
    pDb->impl()->setAccessMode(1);
    TestObjectPtr pObject = newTestObject();
    const OdDbObjectId id = pDb->addNewObject(pObject);
    // The shared mark is given only to an object that was not open before the read. Left open for
    // write, the object would be opened without the mark.
    pObject->impl()->setOpenMode(OdDb::kNotOpen);
    SecondThreadRunning second;

    OdDbObjectPtr p = id.safeOpenObject(OdDb::kForRead);
    EXPECT_TRUE(id.stub()->flagsSet(OdDbStub::kSharedRead));
    const OdInt32 refs = pObject->refCount();
    const size_t locks = pDb->impl()->stubLockTable().locksCreated();
    // With two threads counted, the first open takes a lock for the stub, and the table creates
    // it.
    EXPECT_EQ(locks, 1u);

    OdDbObjectPtr q = id.safeOpenObject(OdDb::kForRead);
    EXPECT_EQ(q.get(), pObject.get());
    // The marked stub takes the early return of the shared open: no lock, no open step, and only
    // the reference held by q is added.
    EXPECT_EQ(pObject->m_nOpens, 1);  // given out without opening again
    EXPECT_EQ(pDb->impl()->stubLockTable().locksCreated(), locks);
    EXPECT_EQ(pObject->refCount(), refs + 1);

    q = id.safeOpenObject(OdDb::kForWrite);
    EXPECT_FALSE(id.stub()->flagsSet(OdDbStub::kSharedRead));
    // The write open clears the mark and gives back its reference, while q still holds one: refs +
    // 1 - 1 = refs.
    EXPECT_EQ(pObject->refCount(), refs);  // the shared reference is dropped
}

TEST_F(ObjectIds, OneRunningThreadMakesNoLock)
{
    pDb->impl()->setAccessMode(1);
    const OdDbObjectId id = pDb->addNewObject(newTestObject());
    // Neither open finds the shared mark, so both enter the lock guard, but with no second thread
    // counted the table creates nothing.
    id.safeOpenObject(OdDb::kForWrite);
    id.safeOpenObject(OdDb::kForRead);
    EXPECT_EQ(pDb->impl()->stubLockTable().locksCreated(), 0u);
}

TEST_F(ObjectIds, TheInlineNodeKeepsItsLockForTheNextStub)
{
    // One bucket, so that both stubs have to share it.
    OdDbStubLockTable table(1);
    OdDbStub* pA = newStub(pDb, 0x701);
    OdDbStub* pB = newStub(pDb, 0x702);
    OdMutex* pLock = table.acquire(pA);
    OdMutex* pOther = table.acquire(pB);  // the bucket's second node is allocated
    EXPECT_NE(pLock, pOther);
    table.release(pA);
    table.release(pB);
    // The stub held the second node's lock before; with both released it gets the first one. Three
    // acquisitions thus make only two locks.
    EXPECT_EQ(table.acquire(pB), pLock);  // reuses the inline node's lock
    table.release(pB);
    EXPECT_EQ(table.locksCreated(), 2u);
}

TEST_F(ObjectIds, SharedReadOnlyAccessGivesOnlySharedObjects)
{
    pDb->impl()->setAccessMode(2);
    pDb->impl()->setLoadOnDemand(true);
    TestObjectPtr pObject = newTestObject();
    const OdDbObjectId id = pDb->addNewObject(pObject);
    OdDbObjectPtr p;
    // In this mode an object without the shared mark is reported by an exception, not by a result
    // code, even from openObjectImpl.
    EXPECT_EQ(odErrorCodeOf([&] { id.openObjectImpl(p); }), eNotLoadedInSharedRead);
    id.stub()->setFlags(OdDbStub::kSharedRead);  // with the reference the mark holds
    pObject->addRef();
    EXPECT_EQ(id.openObjectImpl(p), eOk);
    EXPECT_EQ(p.get(), pObject.get());
}

TEST_F(ObjectIds, AnOverruleOfListOneTakesOverOpening)
{
    class RefusingOverrule : public OdStaticRxObject<OdDbObjectOverrule> {
    public:
        bool isApplicable(const OdRxObject*) const override { return true; }
        OdResult open(OdDbObject*, OdDb::OpenMode) override { return eInvalidInput; }
    } overrule;
    TestObjectPtr pObject = newTestObject();
    const OdDbObjectId id = pDb->addNewObject(pObject);
    OdRxOverrule::addOverrule(OdDbObject::desc(), &overrule, OdDbObjectOverrule::kListIndex);
    OdRxOverrule::setIsOverruling(true);
    OdDbObjectPtr p;
    const OdResult res = id.openObjectImpl(p);
    // The overrule is a local object registered for a class that other tests use too, so it is
    // switched off and removed before the result is checked.
    OdRxOverrule::setIsOverruling(false);
    OdRxOverrule::removeOverrule(OdDbObject::desc(), &overrule, OdDbObjectOverrule::kListIndex);
    EXPECT_EQ(res, eInvalidInput);
    // The overrule's open runs in place of the object's own open step, so the count stays 0.
    EXPECT_EQ(pObject->m_nOpens, 0);
}

TEST_F(ObjectIds, FindSearchesFromTheStartIndex)
{
    const OdDbObjectId a = newStub(pDb, 0x701), b = newStub(pDb, 0x702);
    OdDbObjectIdArray ids;
    OdDbObjectIdArray::size_type at = 99;
    EXPECT_FALSE(ids.find(a, at, 5));  // empty: false before the index is checked
    ids.append(a);
    ids.append(b);
    ids.append(a);
    // The array is a, b, a. Starting at 1 skips the first a, passes b and stops at index 2.
    EXPECT_TRUE(ids.find(a, at, 1));
    EXPECT_EQ(at, 2u);
    EXPECT_FALSE(ids.find(OdDbObjectId(), at));
    // The length is 3, so 3 is the first start index out of range.
    EXPECT_EQ(odErrorCodeOf([&] { ids.find(a, at, 3); }), eInvalidIndex);
}

TEST_F(ObjectIds, ObjectIdForHandle)
{
    EXPECT_TRUE(pDb->objectIdForHandle(0x99).isNull());
    // The second argument makes a stub for a handle that has none; the plain lookup then finds
    // that same stub. Handle 0 gives null in a lookup and an error when a stub is to be made.
    const OdDbObjectId id = pDb->objectIdForHandle(0x99, true);
    EXPECT_EQ(OdUInt64(id.getHandle()), 0x99u);
    EXPECT_EQ(pDb->objectIdForHandle(0x99), id);
    EXPECT_TRUE(pDb->objectIdForHandle(0).isNull());
    EXPECT_EQ(odErrorCodeOf([&] { pDb->objectIdForHandle(0, true); }), eInvalidInput);
}

TEST_F(ObjectIds, AddingAnObjectTwiceOrToAnotherDatabase)
{
    TestObjectPtr pObject = newTestObject();
    const OdDbObjectId id = pDb->addNewObject(pObject, OdDbObjectId(), 0x55);
    EXPECT_EQ(OdUInt64(id.getHandle()), 0x55u);
    EXPECT_EQ(pDb->impl()->m_classes.size(), 1u);  // the object's class, recorded once
    EXPECT_EQ(pDb->impl()->m_classes.count(OdString(u"OdDbObject")), 1u);
    // Adding again to the same database gives a null id, while another database throws. Neither
    // changes the id the object already has.
    EXPECT_TRUE(pDb->addNewObject(pObject).isNull());
    EXPECT_EQ(odErrorCodeOf([&] { pOtherDb->addNewObject(pObject); }), eWrongDatabase);
    EXPECT_EQ(pObject->objectId(), id);
    // A new object for a handle in use takes the stub; the old one loses its id.
    pDb->addNewObject(newTestObject(), OdDbObjectId(), 0x55);
    EXPECT_TRUE(pObject->objectId().isNull());
    EXPECT_EQ(pObject->database(), nullptr);
    // Without a handle the next one of the seed is taken.
    const OdDbObjectId next = pDb->addNewObject(newTestObject());
    // The handle 0x55 given above moved the seed along, so the next free one is 0x56.
    EXPECT_EQ(OdUInt64(next.getHandle()), 0x56u);
}

TEST_F(ObjectIds, TheFormatFieldsDecideTheMarkOfAnAddedStub)
{
    struct Case {
        OdUInt8 flag;
        OdInt32 version;
        bool marked;
    };
    // With flag 0 the stub is marked even at version 0. With flag 1 the version decides: 16 leaves
    // it unmarked, 17 marks it.
    const Case cases[] = {{0, 0, true}, {1, 16, false}, {1, 17, true}};
    for (const Case& c : cases) {
        pDb->impl()->m_nFormatFlag = c.flag;
        pDb->impl()->m_nFormatVersion = c.version;
        const OdDbObjectId id = pDb->addNewObject(newTestObject());
        EXPECT_EQ(id.stub()->flagsSet(OdDbStub::kAddedMark), c.marked) << int(c.flag) << " " << c.version;
    }
}

TEST_F(ObjectIds, DetachingAnObjectSomeoneElseHoldsTakesItsId)
{
    // This pointer keeps the object alive after the stub lets go of it, so its id and database can
    // still be read.
    TestObjectPtr pObject = newTestObject();
    const OdDbObjectId id = pDb->addNewObject(pObject);
    id.stub()->markMissing();
    EXPECT_TRUE(pObject->objectId().isNull());
    EXPECT_EQ(pObject->database(), nullptr);
    EXPECT_EQ(id.stub()->object(), nullptr);
    EXPECT_TRUE(id.isErased());
}

struct DescriptionCase {
    const char* name;
    const OdChar* objectName;
    OdUInt64 handle;
    const OdChar* want;
};
// An empty name falls back to "object", and the handle is printed in upper-case hexadecimal.
const DescriptionCase kDescriptions[] = {
    {"empty name", u"", 0x1A, u"message 88: <object> (1A)"},
    {"class name", u"AcDbLine", 0xFFFF0001, u"message 88: <AcDbLine> (FFFF0001)"},
};

TEST_F(ObjectIds, ErrorContextWithIdNamesTheObjectAndItsHandle)
{
    for (const auto& c : kDescriptions) {
        SCOPED_TRACE(c.name);
        const OdDbObjectId id = pDb->objectIdForHandle(c.handle, true);
        const OdError_WithId error(eWasErased, id, c.objectName);
        EXPECT_EQ(error.code(), eWasErased);
        EXPECT_EQ(error.description(), OdString(c.want));
    }
    const OdError_WithId nullError(eNullObjectId, OdDbObjectId());
    EXPECT_EQ(nullError.description(), OdString(u"message 21: <object> (0)"));
}

TEST(OdDbHandle, HexadecimalText)
{
    EXPECT_EQ(OdDbHandle(0x1A).ascii(), OdString(u"1A"));
    EXPECT_EQ(OdDbHandle(0).ascii(), OdString(u"0"));
    // Leading blanks and tabs are skipped and lower-case digits accepted, but one character that
    // is not a hexadecimal digit makes the whole handle 0, not 1.
    EXPECT_EQ(OdUInt64(OdDbHandle(OdString(u" \t1a"))), 0x1Au);
    EXPECT_EQ(OdUInt64(OdDbHandle(OdString(u"1G"))), 0u);
}

}  // namespace
