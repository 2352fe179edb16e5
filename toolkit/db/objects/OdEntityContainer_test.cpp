/*
 * Checks the entity container through its two views: the raw entries and the iterator that
 * newIterator picks. The tests cover page filling, pending chains that are whole, cut short,
 * looped or led astray, owners inside and outside a database, and a real block. Warnings are
 * counted on the host, which shows whether a chain loaded cleanly or was reported.
 */
#include "db/objects/OdEntityContainer.h"

#include "db/core/OdDbStub.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives each test an owner that is already in the database, so the shared container stores ids
// from its first append.
class EntityContainers : public EntityTest {
protected:
    // Reads the list directly, past the iterators. Each entry is cast to a stub, so this suits
    // only a container that holds ids.
    std::vector<OdDbObjectId> entries(const OdEntityContainer& container)
    {
        std::vector<OdDbObjectId> ids;
        for (OdPagedList::Position at = container.entries().begin(); at.settle(), at.isValid(); at.next())
            ids.push_back(OdDbObjectId(static_cast<OdDbStub*>(at.entry())));
        return ids;
    }
    // Goes through newIterator, so it also works on a chain that is still pending. The false
    // arguments keep erased entities in the result.
    std::vector<OdDbObjectId> walk(const OdEntityContainer& container)
    {
        std::vector<OdDbObjectId> ids;
        for (OdDbObjectIteratorPtr it = container.newIterator(true, false); !it->done(); it->step(true, false))
            ids.push_back(it->objectId());
        return ids;
    }

    // Members are initialized in this order: the owner must exist before it is added to the
    // database, and before the container refers to it. The capacity of 2 makes a handful of
    // entities span several pages.
    TestObjectPtr pOwner = newTestObject();
    OdDbObjectId ownerId = pDb->addNewObject(pOwner);
    TestContainer container{pOwner, 2};
};

TEST_F(EntityContainers, AppendsFillPagesOfTheirCapacity)
{
    std::vector<OdDbObjectId> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(container.append(newTestEntity()));
    const OdPagedList& list = container.entries();
    EXPECT_EQ(list.count(), 5u);
    // Five entities at two a page give pages of 2, 2 and 1.
    EXPECT_EQ(list.pageCount(), 3u);
    EXPECT_EQ(list.firstPage()->nCount, 2u);
    EXPECT_EQ(list.firstPage()->pNext->nCount, 2u);
    EXPECT_EQ(list.lastPage()->nCount, 1u);
    EXPECT_EQ(walk(container), ids);
    EXPECT_EQ(ids[0].openObject()->ownerId(), ownerId);
    EXPECT_TRUE(container.holdsIds());
}

TEST_F(EntityContainers, APendingChainMovesInBeforeTheNextEntity)
{
    const std::vector<OdDbObjectId> chain = chainOf(3);
    container.setPendingChain(chain[0], chain[2]);
    EXPECT_EQ(container.firstEntityId(), chain[0]);
    EXPECT_EQ(walk(container), chain);  // walked as a chain while pending
    // The append triggers the load, so the three chain entities come before the new one.
    const OdDbObjectId fourth = container.append(newTestEntity());
    EXPECT_EQ(entries(container), (std::vector<OdDbObjectId>{chain[0], chain[1], chain[2], fourth}));
    EXPECT_TRUE(container.pendingFirstId().isNull());
    EXPECT_TRUE(container.pendingLastId().isNull());
    EXPECT_EQ(host.m_nWarnings, 0);
}

TEST_F(EntityContainers, AChainThatEndsEarlyIsReported)
{
    const std::vector<OdDbObjectId> chain = chainOf(3);
    // Cuts the link in the middle entity. chain[1] is still loaded, since its id is stored before
    // its link is looked at, but chain[2] can no longer be reached and differs from the last
    // entry, which gives the one warning.
    OdDbEntityPtr(chain[1].safeOpenObject(OdDb::kForWrite))->removeChainLink();
    container.setPendingChain(chain[0], chain[2]);
    container.loadChain();
    EXPECT_EQ(entries(container), (std::vector<OdDbObjectId>{chain[0], chain[1]}));
    EXPECT_EQ(host.m_nWarnings, 1);
    EXPECT_EQ(host.m_lastWarningCode, eInvalidInput);
    EXPECT_EQ(host.m_lastWarningId, ownerId);
}

TEST_F(EntityContainers, TheFirstEntityIdSkipsErasedEntities)
{
    const OdDbObjectId only = container.append(newTestEntity());
    EXPECT_EQ(container.firstEntityId(), only);
    // The erased entity keeps its entry in the list; firstEntityId finds nothing because its
    // iterator skips erased ones.
    eraseKept(only);
    EXPECT_TRUE(container.firstEntityId().isNull());
}

TEST_F(EntityContainers, AnOwnerOutsideADatabaseKeepsTheEntitiesThemselves)
{
    TestObjectPtr pLoose = newTestObject();
    TestContainer loose(pLoose);
    const OdDbEntityPtr pEntity = newTestEntity();
    const OdInt32 before = pEntity->refCount();
    EXPECT_TRUE(loose.append(pEntity).isNull());
    // The container holds exactly one reference of its own.
    EXPECT_EQ(pEntity->refCount(), before + 1);
    EXPECT_FALSE(loose.holdsIds());
    EXPECT_EQ(loose.newIterator()->entity().get(), pEntity.get());
    EXPECT_TRUE(loose.firstEntityId().isNull());
    // Entries of both kinds never mix in one list.
    container.append(newTestEntity());
    // Swapping the owner makes a list of ids meet an owner outside a database, the mix that append
    // refuses. The count stays 1 because the refusal comes before anything is stored.
    container.m_pOwner = pLoose;
    EXPECT_EQ(odErrorCodeOf([&] { container.append(newTestEntity()); }), eNoObjectStub);
    EXPECT_EQ(container.entries().count(), 1u);
    EXPECT_EQ(odErrorCodeOf([&] { container.append(nullptr); }), eNullObjectPointer);
}

TEST_F(EntityContainers, DamagedChainsLoadWithAWarning)
{
    const std::vector<OdDbObjectId> ab = chainOf(2);
    // The last argument is the id the chain goes on to, so ab[1] leads back to ab[0].
    link(ab[1], ab[0], ab[0]);
    const OdDbObjectId self = addEntity();
    link(self, self, self);
    const OdDbObjectId foreign = pOtherDb->addNewObject(newTestEntity());
    const OdDbObjectId beforeForeign = addEntity();
    link(beforeForeign, OdDbObjectId(), foreign);
    struct Case {
        const char* name;
        OdDbObjectId first, last;
        std::vector<OdDbObjectId> loaded;
    };
    // In the two loops the last loaded entity is also the recorded last one, so the warning can
    // come only from the cut. In the third case the foreign id is never stored, and the recorded
    // last id differs too.
    const Case cases[] = {
        {"a to b to a", ab[0], ab[1], ab},
        {"a to a", self, self, {self}},
        {"into another database", beforeForeign, foreign, {beforeForeign}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestContainer damaged(pOwner);
        damaged.setPendingChain(c.first, c.last);
        // The host is shared by the cases, so each compares with the count before its own load.
        const int warnings = host.m_nWarnings;
        damaged.loadChain();
        EXPECT_EQ(entries(damaged), c.loaded);
        EXPECT_EQ(host.m_nWarnings, warnings + 1);
        EXPECT_TRUE(damaged.pendingFirstId().isNull());
    }
}

TEST_F(EntityContainers, AChainEntryThatIsNoEntityStopsTheLoad)
{
    const OdDbObjectId notEntity = pDb->addNewObject(newTestObject());
    const OdDbObjectId first = addEntity();
    link(first, OdDbObjectId(), notEntity);
    container.setPendingChain(first, notEntity);
    EXPECT_EQ(odErrorCodeOf([&] { container.loadChain(); }), eNotThatKindOfClass);
    // The object that is no entity is in the list because its id is stored before the cast throws.
    // The pending ids are cleared only after a full load, so first is still pending.
    EXPECT_EQ(entries(container), (std::vector<OdDbObjectId>{first, notEntity}));
    EXPECT_EQ(container.pendingFirstId(), first);
}

TEST_F(EntityContainers, ALongChainLoadsAndWalks)
{
    const int n = 100000;
    const std::vector<OdDbObjectId> chain = chainOf(n);
    TestContainer big(pOwner);
    big.setPendingChain(chain.front(), chain.back());
    // The first walk follows the links from entity to entity, the later one reads the loaded
    // pages; both must reach all 100000.
    EXPECT_EQ(walk(big).size(), std::size_t(n));
    big.loadChain();
    EXPECT_EQ(big.entries().count(), OdUInt32(n));
    EXPECT_EQ(walk(big), chain);
    EXPECT_EQ(host.m_nWarnings, 0);
}

TEST_F(EntityContainers, ABlockKeepsItsEntities)
{
    OdDbBlockTableRecordPtr pBlock(pDb->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    const OdDbObjectId a = pBlock->appendOdDbEntity(newTestEntity());
    const OdDbObjectId b = pBlock->appendOdDbEntity(newTestEntity());
    std::vector<OdDbObjectId> ids;
    // Starts at the end and steps backwards, so b comes before a, while firstEntityId below still
    // gives a.
    for (OdDbObjectIteratorPtr it = pBlock->newIterator(false); !it->done(); it->step(false))
        ids.push_back(it->objectId());
    EXPECT_EQ(ids, (std::vector<OdDbObjectId>{b, a}));
    EXPECT_EQ(a.openObject()->ownerId(), pDb->getModelSpaceId());
    EXPECT_EQ(pBlock->entityContainer().firstEntityId(), a);
}

}  // namespace
