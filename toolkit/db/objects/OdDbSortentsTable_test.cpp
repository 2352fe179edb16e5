/*
 * Checks the order in which a sorted iterator walks a block's entities, with and without explicit
 * sort handles, and how a table finds the block it orders. The tests append entities with chosen
 * handles to one block, walk it and compare the ids met with ids picked from the vector that
 * entities() returned. In that vector e[i] is the i-th entity appended, not the i-th drawn.
 */
#include "db/objects/OdDbSortentsTable.h"

#include "db/iterators/OdDbSortedEntitiesIterator.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DrawOrder : public EntityTest {
protected:
    DrawOrder()
    {
        OdDbBlockTablePtr pBlocks(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
        // The name must be set before add(), which refuses an empty name.
        pBlock->setName(u"Parts");
        pBlocks->add(pBlock);
    }
    // Entities of the handles, appended to the block in this order.
    std::vector<OdDbObjectId> entities(std::initializer_list<OdUInt64> handles)
    {
        std::vector<OdDbObjectId> ids;
        for (OdUInt64 handle : handles) {
            const OdDbObjectId id = addEntity(handle);
            pBlock->appendOdDbEntity(OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite)));
            ids.push_back(id);
        }
        return ids;
    }
    std::vector<OdDbObjectId> drawn(bool forward = true, bool skipErased = true)
    {
        std::vector<OdDbObjectId> ids;
        // The same two flags go to the start and to each step, so a backward walk begins at the
        // last entity.
        OdDbObjectIteratorPtr it = newSortedEntitiesIterator(pTable, pBlock, forward, skipErased);
        for (; !it->done(); it->step(forward, skipErased))
            ids.push_back(it->objectId());
        return ids;
    }

    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
    OdDbSortentsTablePtr pTable = OdDbSortentsTable::createObject();
};

TEST_F(DrawOrder, WithoutSortHandlesEntitiesAreDrawnInHandleOrder)
{
    // In handle order 0x301, 0x302, 0x303, 0x305, 0x309 are e[1], e[4], e[3], e[0], e[2]; the
    // order of appending plays no part.
    const std::vector<OdDbObjectId> e = entities({0x305, 0x301, 0x309, 0x303, 0x302});
    EXPECT_EQ(drawn(), (std::vector<OdDbObjectId>{e[1], e[4], e[3], e[0], e[2]}));
    EXPECT_EQ(drawn(false), (std::vector<OdDbObjectId>{e[2], e[0], e[3], e[4], e[1]}));
    // The table is in no dictionary here, so the answer is the block id cached in it by the walks
    // above.
    EXPECT_EQ(pTable->blockId(), pBlock->objectId());
}

TEST_F(DrawOrder, AnEntityGivenAnothersSortHandleComesRightAfterIt)
{
    const std::vector<OdDbObjectId> e = entities({0x301, 0x302, 0x305});  // A, C, B
    // 0x305 now ties with 0x301, whose own handle comes first, and both precede 0x302.
    pTable->sortentsImpl()->setSortHandle(e[2], 0x301);
    EXPECT_EQ(drawn(), (std::vector<OdDbObjectId>{e[0], e[2], e[1]}));
}

TEST_F(DrawOrder, AnEntryOfAnEntityThatLeftTheBlockLeavesTheCache)
{
    const std::vector<OdDbObjectId> e = entities({0x301, 0x302});
    const OdDbObjectId gone = addEntity(0x320);  // never in the block
    OdDbSortentsTableImpl* pImpl = pTable->sortentsImpl();
    pImpl->setSortHandle(gone, 0x301);
    EXPECT_EQ(drawn(), e);
    // The walk dropped the foreign id and its emptied list, while the record under the entity's
    // own handle 0x320 stays.
    EXPECT_TRUE(pImpl->m_entitiesAt.empty());
    ASSERT_EQ(pImpl->m_sortHandleOf.count(0x320), 1u);
    EXPECT_EQ(pImpl->m_sortHandleOf.at(0x320).sortHandle, 0x301u);
}

TEST_F(DrawOrder, SeekingAnIdOutsideTheBlockStandsOnTheNextSortHandle)
{
    const std::vector<OdDbObjectId> e = entities({0x301, 0x303, 0x305});
    const OdDbObjectId outside = addEntity(0x304);
    OdDbObjectIteratorPtr it = newSortedEntitiesIterator(pTable, pBlock, true, true);
    // 0x304 has no explicit sort handle, so its own handle is sought; the first entry not below it
    // is 0x305, e[2].
    EXPECT_TRUE(it->seek(outside));
    EXPECT_EQ(it->objectId(), e[2]);
    EXPECT_TRUE(it->seek(OdDbObjectId()));
    EXPECT_EQ(it->objectId(), e[0]);
    EXPECT_TRUE(it->seek(e[1]));
    EXPECT_EQ(it->objectId(), e[1]);
}

TEST_F(DrawOrder, ErasedEntitiesAreSkippedOnlyWhenAsked)
{
    const std::vector<OdDbObjectId> e = entities({0x301, 0x302, 0x303});
    eraseKept(e[0]);
    EXPECT_EQ(drawn(true, true), (std::vector<OdDbObjectId>{e[1], e[2]}));
    EXPECT_EQ(drawn(true, false), e);
}

TEST_F(DrawOrder, ABlockWithoutEntitiesGivesADoneIteratorFromEitherEnd)
{
    EXPECT_TRUE(drawn(true).empty());
    EXPECT_TRUE(drawn(false).empty());
}

TEST_F(DrawOrder, TheTableFindsItsBlockThroughTheExtensionDictionary)
{
    pBlock->createExtensionDictionary();
    OdDbDictionaryPtr pXDict(pBlock->extensionDictionaryId().safeOpenObject(OdDb::kForWrite));
    pXDict->setAt(u"ACAD_SORTENTS", pTable);
    // No walk has cached a block id yet, so the table goes from its owning dictionary to that
    // dictionary's owner.
    EXPECT_EQ(pTable->blockId(), pBlock->objectId());
    OdDbSortentsTablePtr pLoose = OdDbSortentsTable::createObject();
    // Without an owner the result is the null id, not an error.
    EXPECT_TRUE(pLoose->blockId().isNull());
    // A table owned by something other than a dictionary is refused.
    const TestObjectPtr pOwner = newTestObject();
    pDb->addNewObject(pLoose, pDb->addNewObject(pOwner));
    EXPECT_EQ(odErrorCodeOf([&] { pLoose->blockId(); }), eNotThatKindOfClass);
}

}  // namespace
