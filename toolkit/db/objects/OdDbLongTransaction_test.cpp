/*
 * Covers the work set of a long transaction and the lookup of its manager service. The fixture
 * writes entries straight into the transaction's map, and the tests read them back through the
 * iterator and workSetHas. Further tests cover the read guard on a closed transaction and the
 * reference count of a service found in the registry.
 */
#include "db/objects/OdDbLongTransaction.h"

#include "db/iterators/OdDbLongTransWorkSetIterator.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A long-transaction manager service: tells the long transaction of an object.
class TestLongTransactionManager : public OdRxObject {
public:
    // Any id other than the one member gets a null id.
    OdDbObjectId transactionOf(const OdDbObjectId& id) const { return id == m_member ? m_transaction : OdDbObjectId(); }
    OdDbObjectId m_member;
    OdDbObjectId m_transaction;
};

class LongTransactions : public EntityTest {
protected:
    // Walks a new iterator to its end and gathers the ids in the order it gives them.
    std::vector<OdDbObjectId> workSet(bool includeRemoved, bool includeSecondary)
    {
        std::vector<OdDbObjectId> ids;
        for (OdDbLongTransWorkSetIteratorPtr it = pTrans->newWorkSetIterator(includeRemoved, includeSecondary);
             !it->done(); it->step())
            ids.push_back(it->objectId());
        return ids;
    }

    OdDbLongTransactionPtr pTrans = OdDbLongTransaction::createObject();
    // A reference to the live map, so entries added here are seen at once by the transaction. It
    // must be declared after pTrans, because members are initialized in the order of declaration.
    OdDbLongTransactionImpl::WorkSet& entries = pTrans->longTransImpl()->m_workSet;
};

TEST_F(LongTransactions, TheIteratorChoosesEntriesByKindAndState)
{
    const OdDbObjectId secondary = addEntity();
    const OdDbObjectId removedPrimary = addEntity();
    // Without the primary bit an entry counts as secondary.
    entries[secondary] = 0;
    entries[removedPrimary] = OdDbLongTransactionImpl::kPrimary | OdDbLongTransactionImpl::kRemoved;
    // The map is ordered by id, so the expected order is worked out from the ids instead of from
    // the order of creation.
    const std::vector<OdDbObjectId> both =
        secondary < removedPrimary ? std::vector<OdDbObjectId>{secondary, removedPrimary}
                                   : std::vector<OdDbObjectId>{removedPrimary, secondary};
    // Each entry needs one of the switches: the secondary one includeSecondary, the removed
    // primary one includeRemoved. With neither, nothing is left.
    EXPECT_TRUE(workSet(false, false).empty());
    EXPECT_EQ(workSet(false, true), (std::vector<OdDbObjectId>{secondary}));
    EXPECT_EQ(workSet(true, false), (std::vector<OdDbObjectId>{removedPrimary}));
    EXPECT_EQ(workSet(true, true), both);

    OdDbLongTransWorkSetIteratorPtr it = pTrans->newWorkSetIterator(true, false);
    EXPECT_TRUE(it->isPrimary());
    EXPECT_TRUE(it->isRemoved());
    // The entry is marked removed, but its object still lives: the two states are independent.
    EXPECT_FALSE(it->isErased());
    // Only one entry passes this filter, so a single step reaches the end. There objectId answers
    // a null id, while isPrimary throws.
    it->step();
    EXPECT_TRUE(it->done());
    EXPECT_TRUE(it->objectId().isNull());
    EXPECT_EQ(odErrorCodeOf([&] { it->isPrimary(); }), eInvalidIndex);
    EXPECT_EQ(it->rxClass(), OdDbLongTransWorkSetIterator::desc());
}

TEST_F(LongTransactions, MembershipLeavesOutRemovedErasedAndAbsentIds)
{
    const OdDbObjectId live = addEntity(), removed = addEntity(), erased = addEntity(), absent = addEntity();
    entries[live] = OdDbLongTransactionImpl::kPrimary;
    entries[removed] = OdDbLongTransactionImpl::kPrimary | OdDbLongTransactionImpl::kRemoved;
    entries[erased] = OdDbLongTransactionImpl::kPrimary;
    // The entry keeps its flags and stays in the map, so the refusal below comes from the erased
    // id and not from the removed mark.
    eraseKept(erased);
    EXPECT_TRUE(pTrans->workSetHas(live));
    EXPECT_FALSE(pTrans->workSetHas(removed));
    EXPECT_FALSE(pTrans->workSetHas(erased));
    EXPECT_FALSE(pTrans->workSetHas(absent));
    EXPECT_TRUE(pTrans->workSetHas(removed, true));
    EXPECT_TRUE(pTrans->workSetHas(erased, true));
    // includeErased relaxes the test for entries that exist; it does not let in an id without one.
    EXPECT_FALSE(pTrans->workSetHas(absent, true));
}

TEST_F(LongTransactions, AnEmptyWorkSetAndAClosedTransaction)
{
    EXPECT_TRUE(workSet(true, true).empty());
    pTrans->longTransImpl()->m_firstId = pDb->getModelSpaceId();
    EXPECT_EQ(pTrans->firstId(), pDb->getModelSpaceId());
    pTrans->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { pTrans->newWorkSetIterator(); }), eNotOpenForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pTrans->workSetHas(pDb->getModelSpaceId()); }), eNotOpenForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pTrans->firstId(); }), eNotOpenForRead);
}

TEST_F(LongTransactions, TheManagerServiceIsFoundByName)
{
    // Holds only while nothing else has registered a service under this name, so the test takes
    // its own out again at the end.
    EXPECT_EQ(longTransactionManager(), nullptr);
    const OdSmartPtr<TestLongTransactionManager> pService =
        OdRxObjectImpl<TestLongTransactionManager>::createObject();
    pService->m_member = addEntity();
    pService->m_transaction = pDb->addNewObject(pTrans);
    odrxSysRegistry()->putAt(odLongTransactionManagerName, pService);
    // Counted after putAt, so the registry's own reference is already in it and an equal count
    // later shows that the lookup adds none.
    const OdInt32 refs = pService->refCount();
    const auto* pFound = dynamic_cast<TestLongTransactionManager*>(longTransactionManager());
    // Stops the test on a mismatch, since pFound is dereferenced below.
    ASSERT_EQ(pFound, pService.get());
    EXPECT_EQ(pService->refCount(), refs);
    EXPECT_EQ(pFound->transactionOf(pService->m_member), pService->m_transaction);
    odrxSysRegistry()->remove(odLongTransactionManagerName);
    EXPECT_EQ(longTransactionManager(), nullptr);
}

}  // namespace
