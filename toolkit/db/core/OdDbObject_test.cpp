/*
 * Checks what opening an object for write sets going: the undo record, the pass marks, and the
 * notices to database, transient and persistent reactors. Tests drive it through
 * assertWriteEnabled, the call a setter makes before it changes anything, and look at the undo
 * stream and the reactors' counts. The open mode and the pass number are set directly on the
 * implementation objects, so one condition can be varied at a time. The last tests do the same for
 * erase, with and without undo.
 */
#include "db/core/OdDbObject.h"

#include "db/core/OdDbStub.h"
#include "db/core/OdDbUndoFiler.h"
#include "db/core/OdErrorContextWithId.h"
#include "db/core/testing/DbTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Counts the notifications it gets and runs an optional step inside them.
class CountingReactor : public OdDbObjectReactor {
public:
    // Counts and logs before running the step, so a step that throws or removes the reactor still
    // leaves the call on record.
    void modified(const OdDbObject*) override
    {
        ++m_nCalls;
        if (m_pLog)
            m_pLog->push_back(m_name);
        if (m_step)
            m_step();
    }
    int m_nCalls = 0;
    std::function<void()> m_step;
    std::vector<std::string>* m_pLog = nullptr;
    std::string m_name;
};
typedef OdSmartPtr<CountingReactor> CountingReactorPtr;

class CountingDbReactor : public OdDbDatabaseReactor {
public:
    // Writes into the same log as the object reactors, which makes the order between the two kinds
    // visible.
    void objectModified(const OdDbDatabase*, const OdDbObject*) override
    {
        if (m_pLog)
            m_pLog->push_back("database");
    }
    std::vector<std::string>* m_pLog = nullptr;
};

// A database object that counts what its persistent-reactor step hears.
class WatchingObject : public TestObject {
public:
    void modified(const OdDbObject* pObject) override { m_heard.push_back(pObject); }
    std::vector<const OdDbObject*> m_heard;
};

CountingReactorPtr newReactor(const char* name = "")
{
    CountingReactorPtr p = OdRxObjectImpl<CountingReactor>::createObject();
    p->m_name = name;
    return p;
}

// The members are initialized first, so the object is already in the database when the constructor
// body reopens it. Each test starts with an object open for write, unmodified since opening, with
// one reactor.
class Guards : public DbTest {
protected:
    // The new object is closed after adding and opened for write again, as an
    // edit of a resident object finds it.
    Guards()
    {
        reopenForWrite();
        pReactor = newReactor();
        pObject->addReactor(pReactor);
    }

    OdDbUndoFiler* makeUndoFiler() { return pDb->impl()->undoFiler(pDb, true); }
    // Creates the filer when there is none; a test on the filer's absence must not call it.
    OdUInt64 undoLength() { return makeUndoFiler()->stream()->length(); }
    void reopenForWrite()
    {
        // Closes the object by its mode alone, then opens it through its id. The true lets an
        // erased object be opened too, which the erasing test relies on.
        pObject->impl()->setOpenMode(OdDb::kNotOpen);
        id.safeOpenObject(OdDb::kForWrite, true);
    }

    TestObjectPtr pObject = newTestObject();
    OdDbObjectId id = pDb->addNewObject(pObject);
    CountingReactorPtr pReactor;
};

// The second setter under the same opening adds no record and no notice. After reopening, both
// happen again although the pass is still 1, so the opening counts and not just the pass.
TEST_F(Guards, TwoSettersRecordOncePerPassAndAgainAfterReopening)
{
    makeUndoFiler();
    pDb->impl()->m_nPass = 1;
    const OdUInt64 start = undoLength();
    pObject->assertWriteEnabled();
    const OdUInt64 afterFirst = undoLength();
    EXPECT_GT(afterFirst, start);
    EXPECT_EQ(pObject->impl()->m_nUndoPass, 1);
    EXPECT_EQ(pObject->impl()->m_nModifiedPass, 1);
    EXPECT_TRUE(pObject->impl()->flagsSet(OdDbObjectImpl::kModifiedInPass));
    ASSERT_EQ(pDb->impl()->m_modifiedObjects.size(), 1u);
    EXPECT_EQ(pDb->impl()->m_modifiedObjects.front().get(), pObject.get());

    pObject->assertWriteEnabled();
    EXPECT_EQ(undoLength(), afterFirst);
    EXPECT_EQ(pReactor->m_nCalls, 1);

    reopenForWrite();
    pObject->assertWriteEnabled();
    EXPECT_GT(undoLength(), afterFirst);
    EXPECT_EQ(pReactor->m_nCalls, 2);
}

TEST_F(Guards, TheFirstChangeInAPassRecordsTheStateAlsoWithoutAFiler)
{
    // A pass number above 0 means a pass is running; here that alone makes the database create its
    // undo filer.
    pDb->impl()->m_nPass = 1;
    pObject->assertWriteEnabled();
    OdDbUndoFiler* pUndo = pDb->impl()->existingUndoFiler();
    ASSERT_NE(pUndo, nullptr);
    // The pass marks, then the record with the data as it was before the change.
    const OdInt32 last = pUndo->lastRecordPosition();
    EXPECT_GT(last, 0);
    // 12 bytes into the record stands the flag that says whether object data follows. It is true
    // here, and the object's value comes next.
    pUndo->seek(last + 12, OdDb::kSeekFromStart);
    EXPECT_TRUE(pUndo->readBool());
    EXPECT_EQ(pUndo->readInt32(), pObject->m_nValue);
    EXPECT_EQ(pObject->impl()->m_nUndoPass, 1);
}

// Outside a pass an empty filer stays empty, with -1 as the position of its last record. Once it
// holds a record, the next change is recorded too.
TEST_F(Guards, OutsideAPassOnlyAFilerWithRecordsRecords)
{
    OdDbUndoFiler* pUndo = makeUndoFiler();
    pObject->assertWriteEnabled();
    EXPECT_EQ(pUndo->lastRecordPosition(), -1);

    // The first call marked the object as modified for this opening, so it is reopened to make a
    // new record possible.
    reopenForWrite();
    pUndo->writeObjectUndo(pObject, false);
    const OdInt32 first = pUndo->lastRecordPosition();
    pObject->assertWriteEnabled();
    EXPECT_GT(pUndo->lastRecordPosition(), first);
}

TEST_F(Guards, WithoutRecordModifiedADueRecordIsOnlyAsked)
{
    makeUndoFiler();
    pDb->impl()->m_nPass = 2;
    const OdUInt64 start = undoLength();
    // With false as the second argument the state isn't written; the database only notes that a
    // partial record is due, and the reactors hear nothing.
    pObject->assertWriteEnabled(true, false);
    EXPECT_EQ(undoLength(), start);
    EXPECT_TRUE(pDb->impl()->m_undoState & OdDbDatabaseImpl::kPartialRecord);
    EXPECT_EQ(pObject->undoFiler(), pDb->impl()->existingUndoFiler());
    EXPECT_EQ(pReactor->m_nCalls, 0);
}

TEST_F(Guards, SuspendedUndoStillMarksAndNotifiesOnce)
{
    makeUndoFiler();
    pDb->impl()->m_nPass = 1;
    const OdUInt64 start = undoLength();
    // Suspension on the database stops the recording alone. The modified mark is still set, and it
    // keeps the second call from notifying again.
    pDb->impl()->m_nUndoSuspension = 1;
    pObject->assertWriteEnabled();
    pObject->assertWriteEnabled();
    pDb->impl()->m_nUndoSuspension = 0;
    EXPECT_EQ(undoLength(), start);
    EXPECT_TRUE(pObject->impl()->flagsSet(OdDbObjectImpl::kModifiedSinceOpen));
    EXPECT_EQ(pReactor->m_nCalls, 1);
}

// Without a database there is nothing to record in, and even the object's own reactor isn't
// called.
TEST_F(Guards, AnObjectOutsideADatabasePassesQuietly)
{
    TestObjectPtr pLoose = newTestObject();
    CountingReactorPtr pLooseReactor = newReactor();
    pLoose->addReactor(pLooseReactor);
    pLoose->assertWriteEnabled();
    EXPECT_EQ(pLooseReactor->m_nCalls, 0);
    EXPECT_FALSE(pLoose->isDatabaseResident());
}

// Suspensions nest, so two calls with true need two with false. Surplus calls with false are
// ignored, at the start and at the end; undoFiler gives null while the count is above 0.
TEST_F(Guards, TheObjectsSuspensionCountNeverGoesBelowZero)
{
    pObject->disableUndoRecording(false);
    EXPECT_EQ(pObject->impl()->m_nUndoSuspension.load(), 0);
    pObject->disableUndoRecording(true);
    pObject->disableUndoRecording(true);
    EXPECT_EQ(pObject->impl()->m_nUndoSuspension.load(), 2);
    EXPECT_EQ(pObject->undoFiler(), nullptr);
    pObject->disableUndoRecording(false);
    pObject->disableUndoRecording(false);
    pObject->disableUndoRecording(false);
    EXPECT_EQ(pObject->impl()->m_nUndoSuspension.load(), 0);
}

// Covers both refusals: a closed object fails the read check in its getters, and one open for read
// fails the write check in undoFiler.
TEST_F(Guards, UnopenedObjectsRefuseGettersAndSetters)
{
    pObject->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { pObject->objectId(); }), eNotOpenForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pObject->database(); }), eNotOpenForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pObject->isErased(); }), eNotOpenForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pObject->addReactor(pReactor); }), eNotOpenForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pObject->undoFiler(); }), eNotOpenForRead);
    // Caught by its own type here, as the description must also name the object's class.
    try {
        pObject->assertWriteEnabled();
        FAIL() << "no error";
    } catch (const OdError_WithId& e) {
        EXPECT_EQ(e.code(), eNotOpenForWrite);
        const std::u16string text(e.description().c_str());
        EXPECT_NE(text.find(u"<OdDbObject>"), std::u16string::npos);
    }
    id.safeOpenObject(OdDb::kForRead);
    EXPECT_EQ(pObject->objectId(), id);
    EXPECT_EQ(odErrorCodeOf([&] { pObject->undoFiler(); }), eNotOpenForWrite);
}

TEST_F(Guards, UpgradingAndDowngradingTheOpenMode)
{
    pObject->impl()->setOpenMode(OdDb::kNotOpen);
    id.safeOpenObject(OdDb::kForRead);
    {
        OdDbUpgradeOpenGuard guard(pObject);
        EXPECT_TRUE(pObject->isWriteEnabled());
    }
    EXPECT_FALSE(pObject->isWriteEnabled());
    EXPECT_EQ(pObject->openMode(), OdDb::kForRead);
}

// ---- Notification

class Notification : public Guards {};

// Adding the same reactor again leaves one entry, and removing one that was never added changes
// nothing.
TEST_F(Notification, AReactorIsKeptOnce)
{
    pObject->addReactor(pReactor);
    EXPECT_EQ(pObject->transientReactors().size(), 1u);
    CountingReactorPtr pAbsent = newReactor();
    pObject->removeReactor(pAbsent);
    EXPECT_EQ(pObject->transientReactors().size(), 1u);
    pObject->removeReactor(pReactor);
    EXPECT_TRUE(pObject->transientReactors().isEmpty());
}

// The first reactor removes itself inside its own notice. The second must still hear that change,
// so the removal may not upset the running loop; after reopening only the database and the second
// reactor are heard.
TEST_F(Notification, DatabaseReactorsHearFirstAndASelfRemovingReactorOnce)
{
    std::vector<std::string> log;
    OdStaticRxObject<CountingDbReactor> dbReactor;
    dbReactor.m_pLog = &log;
    pDb->addReactor(&dbReactor);
    // Takes out the fixture's reactor, leaving just the reactors that write to the log.
    pObject->removeReactor(pReactor);
    CountingReactorPtr pFirst = newReactor("first"), pSecond = newReactor("second");
    pFirst->m_pLog = pSecond->m_pLog = &log;
    pFirst->m_step = [&] { pObject->removeReactor(pFirst); };
    pObject->addReactor(pFirst);
    pObject->addReactor(pSecond);

    pObject->assertWriteEnabled();
    reopenForWrite();
    pObject->assertWriteEnabled();
    EXPECT_EQ(log, (std::vector<std::string>{"database", "first", "second", "database", "second"}));
    // The reactor is a local of this test while the database belongs to the fixture and outlives
    // it, so it has to be taken out before the test returns.
    pDb->removeReactor(&dbReactor);
}

// The changed object lists itself, a watcher and a null id. It must skip itself, pass over the
// null id without an error, and reach the watcher once.
TEST_F(Notification, PersistentReactorsHearOthersButNotThemselves)
{
    OdSmartPtr<WatchingObject> pWatcher = OdRxObjectImpl<WatchingObject>::createObject();
    const OdDbObjectId watcherId = pDb->addNewObject(pWatcher);
    pWatcher->impl()->setOpenMode(OdDb::kNotOpen);
    OdSmartPtr<WatchingObject> pSelf = OdRxObjectImpl<WatchingObject>::createObject();
    const OdDbObjectId selfId = pDb->addNewObject(pSelf);
    pSelf->addPersistentReactor(selfId);
    pSelf->addPersistentReactor(watcherId);
    pSelf->addPersistentReactor(OdDbObjectId());  // does not open: skipped

    reopenForWrite();
    pSelf->impl()->setOpenMode(OdDb::kNotOpen);
    watcherId.safeOpenObject(OdDb::kForRead);  // open, so that notify mode adds to it
    pSelf->impl()->setOpenMode(OdDb::kNotOpen);
    selfId.safeOpenObject(OdDb::kForWrite);
    pSelf->assertWriteEnabled();
    EXPECT_TRUE(pSelf->m_heard.empty());
    ASSERT_EQ(pWatcher->m_heard.size(), 1u);
    EXPECT_EQ(pWatcher->m_heard[0], pSelf.get());
    // Notifying opens the watcher in notify mode on top of its read mode; that mark must be gone
    // afterwards.
    EXPECT_FALSE(pWatcher->impl()->flagsSet(OdDbObjectImpl::kOpenForNotify));
}

// The error reaches the setter's caller and the later reactor isn't called. The busy bit has to be
// cleared all the same, or the object would go on refusing to be opened for write.
TEST_F(Notification, AThrowingReactorEndsTheNotificationAndClearsTheBusyBit)
{
    pReactor->m_step = [] { throw OdError(eInvalidInput); };
    CountingReactorPtr pLater = newReactor();
    pObject->addReactor(pLater);
    EXPECT_EQ(odErrorCodeOf([&] { pObject->assertWriteEnabled(); }), eInvalidInput);
    EXPECT_EQ(pLater->m_nCalls, 0);
    EXPECT_FALSE(pObject->impl()->flagsSet(OdDbObjectImpl::kNoWriteNotifying));
}

TEST_F(Notification, OpeningForWriteIsRefusedWhileNotifying)
{
    OdResult res = eOk;
    pReactor->m_step = [&] {
        OdDbObjectPtr p;
        // This form of opening returns a code instead of throwing, so the refusal can be kept and
        // checked after the notification.
        res = id.openObjectImpl(p, OdDb::kForWrite);
    };
    pObject->assertWriteEnabled();
    EXPECT_EQ(res, eWriteRefusedBusy);
}

TEST_F(Notification, SettingTheOwnerNeedsAStub)
{
    // The true makes the database create an id for handle 0x99, though no object stands behind it.
    // An object outside a database has no stub to keep an owner in, so there the call throws and
    // the owner stays null.
    const OdDbObjectId owner = pDb->objectIdForHandle(OdDbHandle(0x99), true);
    pObject->setOwnerId(owner);
    EXPECT_EQ(pObject->ownerId(), owner);
    TestObjectPtr pLoose = newTestObject();
    EXPECT_EQ(odErrorCodeOf([&] { pLoose->setOwnerId(owner); }), eNoObjectStub);
    EXPECT_TRUE(pLoose->ownerId().isNull());
}

// ---- Erasing

TEST_F(Notification, ErasingRecordsItsUndoEntry)
{
    OdDbUndoFiler* pUndo = makeUndoFiler();
    // A pass must be running, since an empty filer records nothing outside one.
    pDb->impl()->m_nPass = 1;
    EXPECT_EQ(pObject->erase(), eOk);
    EXPECT_TRUE(pObject->isErased());
    EXPECT_TRUE(id.isErased());
    // The partial record: header with has data 0, the class, then code 0.
    const OdInt32 last = pUndo->lastRecordPosition();
    pUndo->seek(last + 12, OdDb::kSeekFromStart);
    EXPECT_FALSE(pUndo->readBool());
    EXPECT_EQ(pUndo->readIntPtr(), reinterpret_cast<std::uintptr_t>(OdDbObject::desc()));
    EXPECT_EQ(pUndo->readInt16(), 0);

    // Erasing again changes nothing.
    const OdUInt64 length = undoLength();
    EXPECT_EQ(pObject->erase(), eOk);
    EXPECT_EQ(undoLength(), length);

    // A new opening and, below, a new pass make the unerasing a change of its own.
    reopenForWrite();
    pObject->impl()->setFlags(OdDbObjectImpl::kErasedAsCode3);
    pDb->impl()->m_nPass = 2;
    EXPECT_EQ(pObject->erase(false), eOk);
    EXPECT_FALSE(id.isErased());
    // 13 skips the 12 header bytes and the one-byte data flag; the class pointer is read past, and
    // then comes the code: 0 for the erasing above, 2 for this unerasing.
    pUndo->seek(pUndo->lastRecordPosition() + 13, OdDb::kSeekFromStart);
    pUndo->readIntPtr();
    EXPECT_EQ(pUndo->readInt16(), 2);
}

// With no pass and no undo filer nothing could bring the object back, so erase detaches it: its id
// becomes null, and the stub is marked missing and lets go of the object.
TEST_F(Notification, ErasingWithoutUndoLeavesTheStubMissing)
{
    EXPECT_EQ(pObject->erase(), eOk);
    EXPECT_TRUE(id.stub()->flagsSet(OdDbStub::kMissing));
    EXPECT_TRUE(pObject->impl()->m_id.isNull());
    EXPECT_EQ(id.stub()->object(), nullptr);
    // Of the flags in kDetachedCleared, those also in kDetachedSet are left out of the check, as
    // detaching may set them again; the rest must be 0.
    EXPECT_EQ(pObject->impl()->m_flags & OdDbObjectImpl::kDetachedCleared & ~OdDbObjectImpl::kDetachedSet, 0u);

    TestObjectPtr pLoose = newTestObject();
    // Erasing an object outside a database returns an error code; it doesn't throw.
    EXPECT_EQ(pLoose->erase(), eNoDatabase);
}

}  // namespace
