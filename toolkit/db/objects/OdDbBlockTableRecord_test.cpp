/*
 * Exercises block table records through one block that the shared fixture adds to a test database
 * and keeps open as pBlock. The iteration tests append entities of known handles and compare the
 * ids that an iterator yields with the ids in append order. Others cover redirects from block to
 * block, the list of reference ids, and the begin and end objects that a block owns. The undo
 * tests note the length of the undo stream, change the block, then decode what was written beyond
 * that point, so the mark must be taken before the change under test.
 */
#include "db/objects/OdDbBlockTableRecord.h"

#include "db/core/OdDbUndoFiler.h"
#include "db/objects/OdDbAttribute.h"
#include "db/objects/OdDbBlockBegin.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbSortentsTable.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The member initialisers run before the constructor body, so pBlock exists by the time the body
// names it and adds it to the block table. The tests use pBlock for direct calls and blockId where
// an id is wanted.
class BlockHelpers : public EntityTest {
protected:
    BlockHelpers()
    {
        OdDbBlockTablePtr pBlocks(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
        pBlock->setName(u"Parts");
        blockId = pBlocks->add(pBlock);
    }
    // Entities of the handles appended to the block in this order.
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
    static std::vector<OdDbObjectId> walk(const OdDbObjectIteratorPtr& pIter)
    {
        // Collects ids rather than open objects, so two walks can be compared with a plain vector
        // equality.
        std::vector<OdDbObjectId> ids;
        for (; !pIter->done(); pIter->step(true, true))
            ids.push_back(pIter->objectId());
        return ids;
    }
    OdDbDictionaryPtr extensionDictionary()
    {
        pBlock->createExtensionDictionary();
        return OdDbDictionaryPtr(pBlock->extensionDictionaryId().safeOpenObject(OdDb::kForWrite));
    }

    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
    OdDbObjectId blockId;
};

TEST_F(BlockHelpers, SortedIterationFallsBackToAppendOrderWithoutADrawOrderTable)
{
    // The higher handle goes in first, so append order {0x305, 0x301} differs from handle order
    // and a walk that sorted by handle would fail the comparison.
    const std::vector<OdDbObjectId> e = entities({0x305, 0x301});
    SCOPED_TRACE("no extension dictionary");
    EXPECT_EQ(walk(pBlock->newIterator(true, true, true)), e);

    // The stages build on each other: first no dictionary, then an empty one, then one whose entry
    // has the wrong class. The traces share one scope and pile up, so in a failure message the
    // trace added last names the stage.
    OdDbDictionaryPtr pXDict = extensionDictionary();
    SCOPED_TRACE("no draw-order entry");
    EXPECT_EQ(walk(pBlock->newIterator(true, true, true)), e);

    pXDict->setAt(u"ACAD_SORTENTS", newTestObject());
    SCOPED_TRACE("an entry of another class");
    EXPECT_EQ(walk(pBlock->newIterator(true, true, true)), e);
}

TEST_F(BlockHelpers, SortedIterationFollowsTheDrawOrderTable)
{
    const std::vector<OdDbObjectId> e = entities({0x305, 0x301});
    extensionDictionary()->setAt(u"ACAD_SORTENTS", OdDbSortentsTable::createObject());
    // The new table has been given no order of its own, and the walk is then expected by ascending
    // handle: 0x301, which is e[1], before 0x305, which is e[0].
    EXPECT_EQ(walk(pBlock->newIterator(true, true, true)), (std::vector<OdDbObjectId>{e[1], e[0]}));
    // With the last argument false the table is left aside and append order comes back, although
    // the dictionary entry is still there.
    EXPECT_EQ(walk(pBlock->newIterator(true, true, false)), e);
}

TEST_F(BlockHelpers, ARedirectedBlockIteratesTheOtherBlock)
{
    OdDbBlockTablePtr pBlocks(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    OdDbBlockTableRecordPtr pAlias = OdDbBlockTableRecord::createObject();
    pAlias->setName(u"Alias");
    pBlocks->add(pAlias);
    const std::vector<OdDbObjectId> e = entities({0x301, 0x302});
    pAlias->setRedirectId(blockId);
    // The alias has no entities of its own, so the ids can only come from the block it points to.
    EXPECT_EQ(walk(pAlias->newIterator()), e);

    // Setting a redirect to something that is not a block is accepted here; the error is expected
    // only when an iterator is asked for. That is why just newIterator sits inside odErrorCodeOf.
    pAlias->setRedirectId(pDb->getLayerZeroId());
    EXPECT_EQ(odErrorCodeOf([&] { pAlias->newIterator(); }), eNotThatKindOfClass);
    // A block that redirects to itself is the shortest possible loop.
    pAlias->setRedirectId(pAlias->objectId());
    EXPECT_EQ(odErrorCodeOf([&] { pAlias->newIterator(); }), eInvalidInput);
}

TEST_F(BlockHelpers, RedirectsThatComeBackAreRefusedWhateverTheirLength)
{
    OdDbBlockTablePtr pBlocks(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    std::vector<OdDbBlockTableRecordPtr> aliases;
    for (const OdChar* name : {u"First", u"Second", u"Third"}) {
        aliases.push_back(OdDbBlockTableRecord::createObject());
        aliases.back()->setName(name);
        pBlocks->add(aliases.back());
    }
    for (size_t length = 1; length <= aliases.size(); ++length) {
        SCOPED_TRACE(length);
        // Links the first aliases into a ring, the modulo closing it: length 1 gives 0 to 0,
        // length 2 gives 0 to 1 to 0, and length 3 gives 0 to 1 to 2 to 0.
        for (size_t i = 0; i < length; ++i)
            aliases[i]->setRedirectId(aliases[(i + 1) % length]->objectId());
        // Starts from each member of the ring in turn, since the refusal must not depend on where
        // the loop is entered.
        for (size_t i = 0; i < length; ++i)
            EXPECT_EQ(odErrorCodeOf([&] { aliases[i]->newIterator(); }), eInvalidInput) << i;
    }
    // A chain that ends in a block is followed to its end.
    const std::vector<OdDbObjectId> e = entities({0x301});
    // The last round left the ring 0 to 1 to 2 to 0. Replacing its final link turns it into the
    // open chain 0 to 1 to 2 to the fixture's block.
    aliases[2]->setRedirectId(blockId);
    EXPECT_EQ(walk(aliases[0]->newIterator()), e);
}

TEST_F(BlockHelpers, ReferenceIdsAreNotedAndForgottenInPlace)
{
    const OdDbObjectId a = addEntity();
    const OdDbObjectId b = addEntity();
    // A null block and a null id are each answered with false instead of an error.
    EXPECT_FALSE(OdDbBlockTableRecord::addReferenceId(nullptr, a));
    EXPECT_FALSE(OdDbBlockTableRecord::addReferenceId(pBlock, OdDbObjectId()));
    EXPECT_TRUE(OdDbBlockTableRecord::addReferenceId(pBlock, a));
    EXPECT_TRUE(OdDbBlockTableRecord::addReferenceId(pBlock, b));
    EXPECT_TRUE(pBlock->flags() & OdDbBlockTableRecordImpl::kReferenced);

    // Removal empties the slot of a without closing the gap, so b stays at index 1 and the size
    // stays 2. Positions noted earlier, such as those in undo entries, thus still fit the list.
    OdDbBlockTableRecord::removeReferenceId(blockId, a);
    const OdDbObjectIdArray refs = pBlock->references();
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_TRUE(refs[0].isNull());
    EXPECT_EQ(refs[1], b);
}

TEST_F(BlockHelpers, ABlockOutsideADatabaseNotesReferencesWithoutAGuard)
{
    OdDbBlockTableRecordPtr pLoose = OdDbBlockTableRecord::createObject();
    // Gives up the write access that a new object has, so the call below has to succeed on a
    // record that is not open for writing.
    pLoose->downgradeOpen();
    EXPECT_TRUE(OdDbBlockTableRecord::addReferenceId(pLoose, addEntity()));
    EXPECT_EQ(pLoose->references().size(), 1u);
}

// The block's undo entries, read back behind the record heads the guards write.
class BlockUndo : public BlockHelpers {
protected:
    // Runs after the base constructor, so the block is already in its table when the pass number
    // is set.
    BlockUndo() { pDb->impl()->m_nPass = 1; }
    OdDbUndoFiler* undo() { return pDb->impl()->undoFiler(pDb, true); }
    OdUInt64 mark() { return undo()->stream()->length(); }
    // The entries of the block (code and what follows, read by readOperands)
    // written since from.
    template <class ReadOperands>
    std::vector<OdInt16> entriesSince(OdUInt64 from, ReadOperands&& readOperands)
    {
        // Works in two passes. Each record starts with the position of the one before it, so the
        // first pass follows the chain backwards from the last record and puts the block's heads
        // in front, which restores writing order. The second pass decodes the entry behind each
        // head.
        OdDbUndoFiler* pUndo = undo();
        std::vector<OdInt32> heads;
        // The sign is tested before the cast, because a negative position would turn into a huge
        // unsigned number and pass the comparison with from.
        for (OdInt32 at = pUndo->lastRecordPosition(); at >= 0 && OdUInt64(at) >= from;) {
            pUndo->seek(at, OdDb::kSeekFromStart);
            const OdInt32 previous = pUndo->readInt32();
            if (pUndo->readSoftPointerId() == blockId)
                heads.insert(heads.begin(), at);
            at = previous;
        }
        std::vector<OdInt16> codes;
        for (OdInt32 head : heads) {
            // Reads the head again from its start: the previous position and the object id are
            // skipped to reach the flag that marks a whole-state record.
            pUndo->seek(head, OdDb::kSeekFromStart);
            pUndo->readInt32();
            pUndo->readSoftPointerId();
            if (pUndo->readBool())
                continue;  // a whole-state record, not an entry
            // A head at the very end of the stream has no entry behind it, and reading on would
            // run past the end.
            if (pUndo->tell() >= pUndo->stream()->length())
                continue;
            if (reinterpret_cast<const OdRxClass*>(pUndo->readIntPtr()) != OdDbBlockTableRecord::desc())
                continue;  // the object's own entries (pass marks)
            codes.push_back(pUndo->readInt16());
            // What follows the code depends on the code, so the caller's function reads it while
            // the filer stands just behind the code.
            readOperands(pUndo, codes.back());
        }
        // Decoding moved the position about; it goes back to the end of the stream before anything
        // more is written.
        pUndo->seek(0, OdDb::kSeekFromEnd);
        return codes;
    }
};

TEST_F(BlockUndo, NotingAndForgettingAReferenceWriteTheirEntries)
{
    const OdDbObjectId a = addEntity();
    // Noted before the mark, so this reference leaves no entry in the result but takes index 0.
    // The reference to a therefore lands at index 1, the value the removal entry is checked for.
    OdDbBlockTableRecord::addReferenceId(pBlock, addEntity());
    const OdUInt64 from = mark();
    OdDbBlockTableRecord::addReferenceId(pBlock, a);
    OdDbBlockTableRecord::removeReferenceId(blockId, a);
    std::vector<OdDbObjectId> ids;
    std::vector<OdInt32> indices;
    // Both kinds of entry begin with the reference id; only a removal adds the index it emptied.
    const std::vector<OdInt16> codes = entriesSince(from, [&](OdDbUndoFiler* pUndo, OdInt16 code) {
        ids.push_back(pUndo->readSoftPointerId());
        if (code == OdDbBlockTableRecord::kUndoRemoveReference)
            indices.push_back(pUndo->readInt32());
    });
    EXPECT_EQ(codes, (std::vector<OdInt16>{6, 8}));
    EXPECT_EQ(ids, (std::vector<OdDbObjectId>{a, a}));
    EXPECT_EQ(indices, (std::vector<OdInt32>{1}));

    // The second removal finds nothing: no entry, and the list keeps its length.
    const OdUInt64 again = mark();
    OdDbBlockTableRecord::removeReferenceId(blockId, a);
    EXPECT_EQ(mark(), again);
    // One slot holds the other reference and one is the emptied slot of a.
    EXPECT_EQ(pBlock->references().size(), 2u);
}

TEST_F(BlockUndo, AppendingWritesTheAttributeFlagAsItWas)
{
    const OdUInt64 from = mark();
    // The attribute is appended first: its entry holds false, the flag before the append, while
    // the entry of the plain entity after it holds true.
    OdDbAttributePtr pAttribute = OdDbAttribute::createObject();
    pBlock->appendOdDbEntity(pAttribute);
    pBlock->appendOdDbEntity(newTestEntity());
    std::vector<bool> flags;
    const std::vector<OdInt16> codes = entriesSince(
        from, [&](OdDbUndoFiler* pUndo, OdInt16) { flags.push_back(pUndo->readBool()); });
    EXPECT_EQ(codes, (std::vector<OdInt16>{1, 1}));
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    EXPECT_TRUE(pBlock->flags() & OdDbBlockTableRecordImpl::kHasAttributes);
}

TEST_F(BlockHelpers, OwnedObjectsAreMadeOnceInsideADatabaseOnly)
{
    OdDbBlockTableRecordPtr pLoose = OdDbBlockTableRecord::createObject();
    // Without a database there is nothing for the owned object to live in, so the answer is null.
    EXPECT_TRUE(pLoose->ownedObject(OdDbBlockTableRecord::kBlockBeginObject).isNull());

    pBlock->downgradeOpen();  // the record takes write access itself
    const OdDbObjectPtr pBegin = pBlock->ownedObject(OdDbBlockTableRecord::kBlockBeginObject);
    ASSERT_FALSE(pBegin.isNull());
    EXPECT_TRUE(OdDbBlockBegin::query(pBegin));
    EXPECT_EQ(pBegin->ownerId(), blockId);
    // The second request has to find the object made by the first, which shows as the same object
    // id.
    const OdDbObjectPtr pAgain = pBlock->ownedObject(OdDbBlockTableRecord::kBlockBeginObject);
    EXPECT_EQ(pAgain->objectId(), pBegin->objectId());
    EXPECT_NE(pBlock->ownedObject(OdDbBlockTableRecord::kBlockEndObject)->objectId(), pBegin->objectId());
}

}  // namespace
