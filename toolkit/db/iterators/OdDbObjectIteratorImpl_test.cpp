/*
 * Checks the three iterators against lists and chains built by hand. Paged lists are filled page
 * by page, so that empty pages can be put anywhere, and chains are made with chainOf and then bent
 * with link. The walk helper collects the ids of a whole pass, which lets a test compare order,
 * skipping and termination in one expectation. Other tests drive start, step and seek directly to
 * look at the position after a single move.
 */
#include "db/iterators/OdDbObjectIteratorImpl.h"

#include "db/core/OdDbStub.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ObjectIterators : public EntityTest {
protected:
    // Appends a page holding the ids (none for an empty page).
    void page(OdPagedList& list, const std::vector<OdDbObjectId>& ids)
    {
        // The ids go straight into the page, which raises only the page's own count; the list's
        // total has to be raised separately below.
        OdPagedList::Page* pPage = list.appendPage();
        for (const OdDbObjectId& id : ids)
            pPage->entries()[pPage->nCount++] = id.stub();
        list.addToCount(OdUInt32(ids.size()));
    }
    static std::vector<OdDbObjectId> walk(OdDbObjectIterator* pIter, bool forward, bool skipErased = true)
    {
        std::vector<OdDbObjectId> ids;
        // The same direction and flag go to start and step, so a pass never turns. The loop ends
        // only when the iterator reports done, which the damaged chains rely on.
        for (pIter->start(forward, skipErased); !pIter->done(); pIter->step(forward, skipErased))
            ids.push_back(pIter->objectId());
        return ids;
    }

    // No page here gets more than two entries, so the list tests with three ids also cross from
    // one page to another.
    OdPagedList list{2};
};

TEST_F(ObjectIterators, AnEmptyListIsDoneBothWays)
{
    const OdDbObjectIteratorPtr pIter = newObjectIterator(&list);
    for (bool forward : {true, false}) {
        pIter->start(forward, true);
        EXPECT_TRUE(pIter->done());
        EXPECT_TRUE(pIter->objectId().isNull());
        EXPECT_TRUE(pIter->entity().isNull());
    }
    // The implementation class declares no runtime class of its own, so it reports the
    // interface's.
    EXPECT_EQ(pIter->rxClass(), OdDbObjectIterator::desc());
    EXPECT_EQ(odErrorCodeOf([] { newObjectIterator(nullptr); }), eNullPtr);
    EXPECT_EQ(odErrorCodeOf([] { newNonDBROObjectIterator(nullptr); }), eNullPtr);
    EXPECT_EQ(odErrorCodeOf([&] { pIter->copyFrom(pIter); }), eNotApplicable);
}

// The pages are [], [a, b], [], [], [c], []. Forward, the start passes one empty page and the step
// from b passes two; backward, the start passes the last page and the step from c passes the same
// two.
TEST_F(ObjectIterators, EmptyPagesAreSkippedBothWays)
{
    const OdDbObjectId a = addEntity(), b = addEntity(), c = addEntity();
    page(list, {});  // even a first page without entries
    page(list, {a, b});
    page(list, {});
    page(list, {});
    page(list, {c});
    page(list, {});
    const OdDbObjectIteratorPtr pIter = newObjectIterator(&list);
    EXPECT_EQ(walk(pIter, true), (std::vector<OdDbObjectId>{a, b, c}));
    EXPECT_EQ(walk(pIter, false), (std::vector<OdDbObjectId>{c, b, a}));
    EXPECT_TRUE(pIter->seek(c));
    EXPECT_EQ(pIter->objectId(), c);
    EXPECT_TRUE(pIter->seek(a));  // found although the first page is empty
    EXPECT_EQ(pIter->objectId(), a);
}

// The last page is empty here, so standing on b shows that the start looks for the last entry and
// not for the last page.
TEST_F(ObjectIterators, StartingAtTheEndStandsOnTheLastEntryBeforeEmptyPages)
{
    const OdDbObjectId a = addEntity(), b = addEntity();
    page(list, {a, b});
    page(list, {});
    page(list, {});
    const OdDbObjectIteratorPtr pIter = newObjectIterator(&list);
    pIter->start(false, true);
    EXPECT_EQ(pIter->objectId(), b);
}

TEST_F(ObjectIterators, SteppingBackFromTheFirstEntryEndsTheWalk)
{
    const OdDbObjectId a = addEntity(), b = addEntity();
    page(list, {a, b});
    const OdDbObjectIteratorPtr pIter = newObjectIterator(&list);
    pIter->start(true, true);
    pIter->step(false, true);
    EXPECT_TRUE(pIter->done());
    // The list still holds a and b, yet a forward step from before the first entry does not enter
    // it again.
    pIter->step(true, true);  // a done iterator stays done
    EXPECT_TRUE(pIter->done());
    EXPECT_TRUE(pIter->objectId().isNull());
}

TEST_F(ObjectIterators, SeekingAbsentAndErasedIds)
{
    // The id absent belongs to a real entity that was never put in the list, so the failed seek is
    // about membership and not about a bad id.
    const OdDbObjectId a = addEntity(), b = addEntity(), absent = addEntity();
    page(list, {a, b});
    eraseKept(b);
    const OdDbObjectIteratorPtr pIter = newObjectIterator(&list);
    pIter->start(true, true);
    EXPECT_FALSE(pIter->seek(absent));
    EXPECT_TRUE(pIter->done());
    // The previous seek left the iterator done; seek searches from the first entry whatever the
    // position, and it does not skip erased entries.
    EXPECT_TRUE(pIter->seek(b));
    EXPECT_EQ(pIter->objectId(), b);
    EXPECT_EQ(walk(pIter, true), (std::vector<OdDbObjectId>{a}));
    EXPECT_EQ(walk(pIter, true, false), (std::vector<OdDbObjectId>{a, b}));
    pIter->seek(b);
    // The erased entity opens only because the second argument asks for it. It is needed to try
    // the seek that takes an entity, which goes by the entity's id.
    const OdDbEntityPtr pErased = pIter->entity(OdDb::kForRead, true);
    // Moves back to a, so that the next seek has to change the position to pass.
    pIter->start(true, true);
    EXPECT_TRUE(pIter->seek(pErased));
    EXPECT_EQ(pIter->objectId(), b);
    EXPECT_EQ(odErrorCodeOf([&] { pIter->seek(static_cast<const OdDbEntity*>(nullptr)); }), eNullObjectPointer);
}

TEST_F(ObjectIterators, AnIteratorCloneStepsOnItsOwn)
{
    const OdDbObjectId a = addEntity(), b = addEntity(), c = addEntity();
    page(list, {a, b});
    page(list, {c});
    const OdDbObjectIteratorPtr pIter = newObjectIterator(&list);
    pIter->start(true, true);
    pIter->step(true, true);
    const OdDbObjectIteratorPtr pClone(pIter->clone());
    // The clone crosses from b on the first page to c on the second, while the original stays on
    // b.
    pClone->step(true, true);
    EXPECT_EQ(pIter->objectId(), b);
    EXPECT_EQ(pClone->objectId(), c);
    const std::vector<OdDbObjectId> chain = chainOf(3);
    const OdDbObjectIteratorPtr pChain = newAc15ListIterator(chain[0], chain[2]);
    pChain->start(true, true);
    const OdDbObjectIteratorPtr pChainClone(pChain->clone());
    // A chain clone also carries its own set of passed entities, so its step leaves the original's
    // walk as it was.
    pChainClone->step(true, true);
    EXPECT_EQ(pChain->objectId(), chain[0]);
    EXPECT_EQ(pChainClone->objectId(), chain[1]);
}

TEST_F(ObjectIterators, APointerListGivesItsEntities)
{
    const OdDbEntityPtr pA = newTestEntity(), pB = newTestEntity();
    OdPagedList::Page* pPage = list.appendPage();
    // The entries are bare entity pointers instead of stubs; pA and pB keep the entities alive
    // during the test.
    pPage->entries()[0] = pA.get();
    pPage->entries()[1] = pB.get();
    pPage->nCount = 2;
    list.addToCount(2);
    const OdDbObjectIteratorPtr pIter = newNonDBROObjectIterator(&list);
    pIter->start(false, true);
    EXPECT_EQ(pIter->entity().get(), pB.get());
    EXPECT_EQ(odErrorCodeOf([&] { pIter->objectId(); }), eNotApplicable);
    EXPECT_TRUE(pIter->seek(pA.get()));
    EXPECT_EQ(pIter->entity().get(), pA.get());
    const OdDbEntityPtr pOther = newTestEntity();
    // A failed seek leaves the iterator at the end, which is why the entity read next is null.
    EXPECT_FALSE(pIter->seek(pOther.get()));
    EXPECT_TRUE(pIter->entity().isNull());
}

TEST_F(ObjectIterators, AChainWalksBothWaysAndSkipsAnErasedFirstEntity)
{
    const std::vector<OdDbObjectId> ids = chainOf(3);
    const OdDbObjectIteratorPtr pIter = newAc15ListIterator(ids[0], ids[2]);
    EXPECT_EQ(walk(pIter, true), ids);
    EXPECT_EQ(walk(pIter, false), (std::vector<OdDbObjectId>{ids[2], ids[1], ids[0]}));
    eraseKept(ids[0]);
    pIter->start(true, true);
    // The erased head still gives its link: the start stands on ids[0], sees it erased and moves
    // to ids[1].
    EXPECT_EQ(pIter->objectId(), ids[1]);
    pIter->start(true, false);
    EXPECT_EQ(pIter->objectId(), ids[0]);
    EXPECT_TRUE(pIter->seek(ids[2]));
    // The new entity is in no chain, so the walk runs off the end and the seek fails.
    EXPECT_FALSE(pIter->seek(addEntity()));
    // Turning back walks over what was passed.
    pIter->start(true, false);
    pIter->step(true, false);
    // ids[0] was already passed on the way forward, but the turn clears that record.
    pIter->step(false, false);
    EXPECT_EQ(pIter->objectId(), ids[0]);
}

TEST_F(ObjectIterators, DamagedChainsEnd)
{
    const std::vector<OdDbObjectId> ab = chainOf(2);
    // The arguments are the entity, its previous and its next, so b now leads forward to a. The
    // walk gives a and b, then stops because a was passed.
    link(ab[1], ab[0], ab[0]);  // a to b to a
    EXPECT_EQ(walk(newAc15ListIterator(ab[0], ab[1]), true), ab);
    const OdDbObjectId self = addEntity();
    link(self, self, self);  // a to a
    EXPECT_EQ(walk(newAc15ListIterator(self, self), false), (std::vector<OdDbObjectId>{self}));

    const OdDbObjectId foreign = pOtherDb->addNewObject(newTestEntity());
    const OdDbObjectId first = addEntity();
    // The next link leads to an entity of another database, so the walk ends after first without
    // standing on it.
    link(first, OdDbObjectId(), foreign);
    EXPECT_EQ(walk(newAc15ListIterator(first, foreign), true), (std::vector<OdDbObjectId>{first}));

    const OdDbObjectId notEntity = pDb->addNewObject(newTestObject());
    const OdDbObjectId before = addEntity();
    link(before, OdDbObjectId(), notEntity);
    const OdDbObjectIteratorPtr pIter = newAc15ListIterator(before, notEntity);
    pIter->start(true, true);
    // This step succeeds: moveTo checks an id for null, database and repetition, not for its
    // class. The wrong class shows only when the object is opened, by the next step or by entity.
    pIter->step(true, true);
    EXPECT_EQ(pIter->objectId(), notEntity);
    EXPECT_EQ(odErrorCodeOf([&] { pIter->step(true, true); }), eNotThatKindOfClass);
    EXPECT_EQ(odErrorCodeOf([&] { pIter->entity(); }), eNotThatKindOfClass);
}

}  // namespace
