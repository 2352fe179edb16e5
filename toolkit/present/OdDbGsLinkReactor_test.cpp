/*
 * Checks the model-space link reactor: what creating and detaching do to the viewport's linked
 * view, its reactor list and the reference counts, and how the reactor answers notifications. Two
 * views of one viewport record let the tests put competing links on the same object. Camera copies
 * are observed through the recording view extension of the fixture, so a test can tell which view
 * was updated from which object.
 */
#include "present/OdDbGsLinkReactor.h"

#include "present/testing/LayoutHelperTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

namespace {

class LinkReactorTest : public LinkTest {
protected:
    LinkReactorTest()
    {
        device = newDevice();
        viewportId = addViewportRecord(u"*Active");
        first = viewOf(device, viewportId);
        second = viewOf(device, viewportId);
    }
    // The null helper selects the model reactor; a paper reactor would need one.
    OdDbGsLinkReactorMSPtr link(OdGsView* pView)
    {
        return createLinkReactor(pView, viewportId.safeOpenObject().get(), nullptr);
    }
    OdArray<OdDbObjectReactorPtr> reactorsOnViewport() const
    {
        return viewportId.safeOpenObject()->transientReactors();
    }

    HelperTestDevicePtr device;
    OdDbObjectId viewportId;
    LinkedViewPtr first;
    LinkedViewPtr second;
};

TEST_F(LinkReactorTest, CreatingLinksTheViewportToTheView)
{
    const OdDbGsLinkReactorMSPtr pReactor = link(first.get());
    EXPECT_EQ(pReactor->viewportId(), viewportId);
    EXPECT_EQ(pReactor->currentView(), first.get());
    EXPECT_EQ(linkedView(viewportId), first.get());
    ASSERT_EQ(reactorsOnViewport().size(), 1u);
    EXPECT_EQ(reactorsOnViewport()[0].get(), pReactor.get());
    // The viewport's reference and the caller's.
    EXPECT_EQ(pReactor->refCount(), 2);
    // A model reactor is not a paper one, so asking for the derived class gives null.
    EXPECT_EQ(OdDbGsLinkReactor::query(pReactor.get()), OdDbGsLinkReactorPtr());
}

TEST_F(LinkReactorTest, BadArguments)
{
    const OdDbObjectPtr pViewport = viewportId.safeOpenObject();
    EXPECT_EQ(odErrorCodeOf([&] { createLinkReactor(nullptr, pViewport.get(), nullptr); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { createLinkReactor(first.get(), nullptr, nullptr); }), eInvalidInput);
    // This object is valid but has no viewport data, so it passes the null checks and fails only
    // when the data extension is asked for.
    const OdDbObjectPtr pPlain = pDb->addNewObject(newTestObject()).safeOpenObject();
    EXPECT_EQ(odErrorCodeOf([&] { createLinkReactor(first.get(), pPlain.get(), nullptr); }), eNotThatKindOfClass);
}

TEST_F(LinkReactorTest, DetachingTheOnlyReactorLeavesNoView)
{
    const OdDbGsLinkReactorMSPtr pReactor = link(first.get());
    detachLinkReactor(pReactor.get());
    EXPECT_EQ(linkedView(viewportId), nullptr);
    EXPECT_TRUE(reactorsOnViewport().isEmpty());
    // Only the caller's reference is left: the viewport's is gone, and so is the one
    // detachLinkReactor holds during its work.
    EXPECT_EQ(pReactor->refCount(), 1);
}

TEST_F(LinkReactorTest, DetachingOneOfTwoLeavesTheOthersViewLinked)
{
    const OdDbGsLinkReactorMSPtr pFirst = link(first.get());
    const OdDbGsLinkReactorMSPtr pSecond = link(second.get());
    // The later link replaces the earlier one, though both reactors stay on the record.
    EXPECT_EQ(linkedView(viewportId), second.get());
    // The second view is the one shown, so its link is cleared and the remaining reactor puts the
    // first view back.
    detachLinkReactor(pSecond.get());
    EXPECT_EQ(linkedView(viewportId), first.get());

    const OdDbGsLinkReactorMSPtr pThird = link(second.get());
    // Not the view shown: the link stays as it is.
    detachLinkReactor(pFirst.get());
    EXPECT_EQ(linkedView(viewportId), second.get());
    // The first reactor still leaves the list, because removal comes before the check of which
    // view is shown.
    EXPECT_EQ(reactorsOnViewport().size(), 1u);
}

TEST_F(LinkReactorTest, ModelReactorSetsItsViewFromTheChangedRecord)
{
    const OdDbGsLinkReactorMSPtr pReactor = link(first.get());
    const OdDbObjectPtr pRecord = viewportId.safeOpenObject();
    pReactor->modified(pRecord.get());
    ASSERT_EQ(viewPE.copies.size(), 1u);
    EXPECT_EQ(viewPE.copies[0].first, first.get());
    EXPECT_EQ(viewPE.copies[0].second, pRecord.get());
}

TEST_F(LinkReactorTest, ChangingTheRecordReachesTheReactor)
{
    const OdDbGsLinkReactorMSPtr pReactor = link(first.get());
    const OdDbObjectPtr pRecord = viewportId.safeOpenObject(OdDb::kForWrite);
    // Goes through the record's own list of reactors, unlike the test above, which calls the
    // reactor itself.
    pRecord->impl()->fireModified(pRecord.get());
    EXPECT_EQ(viewPE.copies.size(), 1u);
}

TEST_F(LinkReactorTest, ErasedObjectsModifiedDoesNothing)
{
    const OdDbGsLinkReactorMSPtr pReactor = link(first.get());
    eraseKept(viewportId);
    // An erased record opens only with the erased flag; the reactor then sees isErased and copies
    // nothing.
    const OdDbObjectPtr pRecord = viewportId.safeOpenObject(OdDb::kForRead, true);
    pReactor->modified(pRecord.get());
    EXPECT_TRUE(viewPE.copies.empty());
}

TEST_F(LinkReactorTest, GoodbyeForgetsTheViewportAndALaterDetachDoesNothing)
{
    const OdDbGsLinkReactorMSPtr pReactor = link(first.get());
    // The call is made by hand while the record stays in memory, so the detach that follows finds
    // a null id and leaves both the record's link and its reactor untouched.
    pReactor->goodbye(viewportId.safeOpenObject().get());
    EXPECT_TRUE(pReactor->viewportId().isNull());
    detachLinkReactor(pReactor.get());
    EXPECT_EQ(linkedView(viewportId), first.get());
    EXPECT_EQ(reactorsOnViewport().size(), 1u);
}

TEST_F(LinkReactorTest, ViewportsLeavingMemorySayGoodbye)
{
    // The record lives in the second database, so that database can be released without disturbing
    // the fixture's main one.
    OdDbObjectId otherId = addRecord<OdDbViewportTableRecord>(pOtherDb->getViewportTableId(), u"*Active")->objectId();
    const OdDbGsLinkReactorMSPtr pReactor =
        createLinkReactor(first.get(), otherId.safeOpenObject().get(), nullptr);
    pOtherDb.release();
    EXPECT_TRUE(pReactor->viewportId().isNull());
    // The id was cleared when the record went away, so this returns without opening an object of
    // the released database.
    detachLinkReactor(pReactor.get());
}

TEST_F(LinkReactorTest, AskedForItsOwnClassAReactorGivesItself)
{
    const OdDbGsLinkReactorMSPtr pReactor = link(first.get());
    const OdInt32 before = pReactor->refCount();
    const OdRxObjectPtr pSelf = pReactor->queryExtension(OdDbGsLinkReactorMS::desc());
    EXPECT_EQ(pSelf.get(), pReactor.get());
    // The pointer handed back is counted, hence one reference more on the same object.
    EXPECT_EQ(pReactor->refCount(), before + 1);
    EXPECT_EQ(pReactor->rxClass(), OdDbGsLinkReactorMS::desc());
    EXPECT_TRUE(pReactor->queryExtension(OdDbGsLinkReactor::desc()).isNull());
}

}  // namespace
