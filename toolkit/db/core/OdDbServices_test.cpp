/*
 * Checks small database services with GoogleTest: an object's open-mode bits, the erased bit of an
 * id record, the six-way dispatcher and the database's protocol extension. The first three build
 * what they need in the test body, while the extension tests share a fixture that calls rxInit and
 * rxUninit around each test. Expected values are exact masks, call orders and reference counts, so
 * a change in bit layout or ownership shows up here.
 */
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbDatabasePE.h"
#include "db/core/OdDbSixWayDispatch.h"
#include "db/core/OdDbStub.h"
#include "db/core/testing/DbTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ObjectOpenState, ClosingClearsTheOpenStateAndResetsTheCounters)
{
    DbTestScope scope;
    TestObjectPtr pObject = newTestObject();
    OdDbObjectImpl* pImpl = pObject->impl();
    pImpl->m_flags = 0xFFFFFFFF;
    pImpl->m_nUndoPass = 4;
    pImpl->m_nModifiedPass = 5;
    pImpl->m_nUndoSuspension = 6;
    EXPECT_EQ(pImpl->setOpenMode(OdDb::kNotOpen), 0);
    // The mask covers bits 7 to 18, so 0xFFF8007F is left: closing must not touch the flags on
    // either side.
    EXPECT_EQ(pImpl->m_flags, 0xFFFFFFFFu & ~0x7FF80u);
    EXPECT_EQ(pImpl->m_nUndoPass, -1);
    EXPECT_EQ(pImpl->m_nModifiedPass, -1);
    EXPECT_EQ(pImpl->m_nUndoSuspension.load(), 0);
    EXPECT_EQ(pObject->openMode(), OdDb::kNotOpen);

    // Each row starts from zero flags, so the expected value is exactly what the mode sets: write
    // is 0x1000 with 0x4000, and mode 2 adds 0x400.
    struct ModeCase { int mode; OdUInt32 flags; OdDb::OpenMode answer; };
    const ModeCase cases[] = {
        {0, 0x1000, OdDb::kForRead},
        {1, 0x5000, OdDb::kForWrite},
        {2, 0x5400, OdDb::kForWrite},  // notify answers write
        {7, 0, OdDb::kNotOpen},        // not a mode: nothing changes
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        pImpl->m_flags = 0;
        pImpl->setOpenMode(c.mode);
        EXPECT_EQ(pImpl->m_flags, c.flags);
        EXPECT_EQ(pImpl->openMode(), c.answer);
    }
    // With 0x400 alone the answer is notify, but in 0x5400 the write bit wins.
    pImpl->m_flags = 0x400;
    EXPECT_EQ(pImpl->openMode(), OdDb::kForNotify);
}

TEST(ObjectIdRecords, TheErasedBitAlone)
{
    OdDbStub stub(nullptr, 1);
    stub.setFlags(0x8 | 0x400);
    stub.setErasedBit(true);
    // 0x408 gains only bit 0x2, which gives 0x40A.
    EXPECT_EQ(stub.flags(), 0x40Au);
    stub.setErasedBit(false);
    EXPECT_EQ(stub.flags(), 0x408u);
}

class Recorder : public OdDbSixWayTarget {
public:
    void operation1() override { calls.push_back(1); }
    void operation2() override { calls.push_back(2); }
    void operation3() override { calls.push_back(3); }
    void operation4() override { calls.push_back(4); }
    void operation5() override { calls.push_back(5); }
    void operation6() override { calls.push_back(6); }
    std::vector<int> calls;
};

TEST(SixWayDispatch, CodesPickTheirOperations)
{
    Recorder target;
    for (int code = 1; code <= 6; ++code)
        odDbDispatchSixWay(&target, code);
    EXPECT_EQ(target.calls, (std::vector<int>{1, 2, 5, 6, 3, 4}));
    for (int code : {0, 7, -1}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(odErrorCodeOf([&] { odDbDispatchSixWay(&target, code); }), eInvalidInput);
    }
    // Still six, so the rejected codes reached no operation.
    EXPECT_EQ(target.calls.size(), 6u);
}

class DatabaseExtension : public DbTest {
protected:
    // The DbTest base is constructed before this call and destroyed after rxUninit.
    DatabaseExtension() { OdDbDatabasePE::rxInit(); }
    ~DatabaseExtension() override { OdDbDatabasePE::rxUninit(); }
};

TEST_F(DatabaseExtension, ServicesAndTextOfTheDatabase)
{
    OdStaticRxObject<OdDbDatabasePE> pe;
    EXPECT_EQ(pe.appServices(pDb), &host);
    EXPECT_EQ(pe.fileName(pDb), OdString());
    pDb->impl()->m_fileName = u"plan.dwg";
    EXPECT_EQ(pe.fileName(pDb), OdString(u"plan.dwg"));
    TestObjectPtr pObject = newTestObject();
    EXPECT_EQ(odErrorCodeOf([&] { pe.appServices(pObject); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { pe.fileName(pObject); }), eNotThatKindOfClass);
}

class UnloadHeard : public OdDbGsXrefUnloadCallback {
public:
    void xrefDatabaseUnloading(const OdDbDatabase*) override { ++m_nHeard; }
    int m_nHeard = 0;
};

TEST_F(DatabaseExtension, UnloadReactorsAreMadeOnlyWhenNoneIsGiven)
{
    OdStaticRxObject<OdDbDatabasePE> pe;
    UnloadHeard heard;
    OdDbDatabasePtr pXref = OdDbDatabase::createObject(&host);
    const OdRxObjectPtr pMade = pe.addXrefUnloadReactor(pXref, nullptr, &heard);
    ASSERT_TRUE(pMade);
    EXPECT_EQ(pMade->refCount(), 2);  // the caller's and the list's
    const OdRxObjectPtr pGiven = pe.addXrefUnloadReactor(pXref, pMade, nullptr);
    EXPECT_EQ(pGiven.get(), pMade.get());  // listed twice now
    pe.removeReactor(pXref, pMade);
    // Four references stood before the removal, two handles and two list entries; one entry went.
    EXPECT_EQ(pMade->refCount(), 3);
    const OdDbObjectId named = pXref->getNamedObjectsDictionaryId();
    EXPECT_EQ(pe.getObjectId(pXref, OdUInt64(named.getHandle())), named.stub());
    EXPECT_EQ(pe.getObjectId(pXref, 0xFFFFFF), nullptr);
    // Drops the last handle to the database, whose end notifies the callback once and lets go of
    // the remaining list entry, leaving pMade and pGiven.
    pXref.release();
    EXPECT_EQ(heard.m_nHeard, 1);
    EXPECT_EQ(pMade->refCount(), 2);
}

}  // namespace
