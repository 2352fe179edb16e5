/*
 * Checks how a layout and its viewports answer for each other: which viewport is first or active,
 * what number and on state a viewport has, how it drives an attached graphics view, and when the
 * plan view is copied to another view. The fixture links a paper sheet block with a layout, and
 * its helper appends viewports to the block, listing them on request. The first viewport listed is
 * the overall one, so the order of the helper's calls decides the roles. Camera changes are caught
 * by a recording extension whose calls the test reads.
 */
#include "db/objects/OdDbLayout.h"

#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbViewport.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "db/objects/testing/RecordingViewPE.h"
#include "gi/testing/TestViewport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class Layouts : public EntityTest {
protected:
    // The sheet and the layout get their ids before they are linked, since the links are ids.
    Layouts()
    {
        OdDbBlockTablePtr pBlocks(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
        pSheet->setName(u"*Paper_Space0");
        pBlocks->add(pSheet);
        pDb->addNewObject(pLayout);
        pLayout->setBlockTableRecordId(pSheet->objectId());
        pSheet->setLayoutId(pLayout->objectId());
    }
    // A viewport in the sheet's block, listed in the layout when bListed.
    OdDbViewportPtr addViewport(bool bListed)
    {
        // Without the listing the viewport stands in the block but not in the layout's lists, the
        // state that the test of a waiting switch starts from.
        OdDbViewportPtr pViewport = OdDbViewport::createObject();
        pSheet->appendOdDbEntity(pViewport);
        if (bListed)
            pLayout->addViewport(pViewport->objectId());
        return pViewport;
    }

    OdDbBlockTableRecordPtr pSheet = OdDbBlockTableRecord::createObject();
    OdDbLayoutPtr pLayout = OdDbLayout::createObject();
};

// The order of listing gives the roles. The detail viewport finds its layout through the block
// that owns it, whose layout id the fixture has set.
TEST_F(Layouts, APaperLayoutsFirstViewportIsTheFirstListed)
{
    EXPECT_TRUE(pLayout->firstViewportId().isNull());
    const OdDbViewportPtr pOverall = addViewport(true);
    const OdDbViewportPtr pDetail = addViewport(true);
    EXPECT_EQ(pLayout->firstViewportId(), pOverall->objectId());
    EXPECT_TRUE(pOverall->isOverallViewport());
    EXPECT_FALSE(pDetail->isOverallViewport());
    EXPECT_EQ(pDetail->layoutId(), pLayout->objectId());
}

// For model space the answer comes from the viewport table and not from viewport entities; none is
// added here.
TEST_F(Layouts, TheModelLayoutsFirstViewportIsTheActiveRecord)
{
    OdDbViewportTablePtr pTable(pDb->getViewportTableId().safeOpenObject(OdDb::kForWrite));
    OdDbViewportTableRecordPtr pActive = OdDbViewportTableRecord::createObject();
    pActive->setName(u"*Active");
    const OdDbObjectId activeId = pTable->add(pActive);
    OdDbLayoutPtr pModel = OdDbLayout::createObject();
    pDb->addNewObject(pModel);
    // Naming the model-space block is what makes this the model layout.
    pModel->setBlockTableRecordId(pDb->getModelSpaceId());
    EXPECT_EQ(pModel->firstViewportId(), activeId);
}

// The answer is the viewport that was set while it lives, else the overall one, and null when the
// sheet has none.
TEST_F(Layouts, ASheetsActiveViewportIsTheOneSetWhileItLives)
{
    EXPECT_TRUE(pLayout->activeViewportId().isNull());
    const OdDbViewportPtr pOverall = addViewport(true);
    const OdDbViewportPtr pDetail = addViewport(true);
    EXPECT_EQ(pLayout->activeViewportId(), pOverall->objectId());
    pLayout->setActiveViewportId(pDetail->objectId());
    EXPECT_EQ(pLayout->activeViewportId(), pDetail->objectId());
    pDb->impl()->undoFiler(pDb, true);  // erased viewports stay in memory
    ASSERT_EQ(pDetail->erase(), eOk);
    // The viewport that was set is now erased, so the answer falls back to the overall one.
    EXPECT_EQ(pLayout->activeViewportId(), pOverall->objectId());
}

// The id and the switch are set by separate calls, and the id is kept as given, here that of a
// block.
TEST_F(Layouts, AViewportKeepsItsClipEntity)
{
    const OdDbViewportPtr pViewport = addViewport(true);
    EXPECT_FALSE(pViewport->isNonRectClipOn());
    EXPECT_TRUE(pViewport->nonRectClipEntityId().isNull());
    pViewport->setNonRectClipEntityId(pSheet->objectId());
    pViewport->setNonRectClipOn();
    EXPECT_TRUE(pViewport->isNonRectClipOn());
    EXPECT_EQ(pViewport->nonRectClipEntityId(), pSheet->objectId());
    pViewport->setNonRectClipOff();
    EXPECT_FALSE(pViewport->isNonRectClipOn());
}

// With false the erased second viewport is counted and the third is at 3; with true it is passed
// over and the third is at 2. An erased viewport and an id that is no viewport both give -1.
TEST_F(Layouts, PositionsCountErasedViewportsOnlyWhenAsked)
{
    const OdDbViewportPtr a = addViewport(true);
    const OdDbViewportPtr b = addViewport(true);
    const OdDbViewportPtr c = addViewport(true);
    pDb->impl()->undoFiler(pDb, true);  // erased viewports stay in memory
    ASSERT_EQ(b->erase(), eOk);
    EXPECT_EQ(pLayout->layoutPosition(c->objectId(), false), 3);
    EXPECT_EQ(pLayout->layoutPosition(c->objectId(), true), 2);
    EXPECT_EQ(pLayout->layoutPosition(b->objectId(), false), -1);
    EXPECT_EQ(pLayout->layoutPosition(b->objectId(), true), -1);
    EXPECT_EQ(pLayout->layoutPosition(pDb->getLayerZeroId(), true), -1);
    // A viewport's own number counts the erased ones before it.
    EXPECT_EQ(c->number(), 3);
}

// A viewport must be listed to be on. Switching it on earlier is remembered as pending, and
// listing it completes the switch without a second setOn.
TEST_F(Layouts, SwitchingOnAnUnlistedViewportWaits)
{
    const OdDbViewportPtr pViewport = addViewport(false);
    pViewport->setOff();
    EXPECT_FALSE(pViewport->isOn());
    pViewport->setOn();
    EXPECT_TRUE(pViewport->isOnPending());
    EXPECT_FALSE(pViewport->isOn());
    EXPECT_EQ(pViewport->number(), -1);
    pLayout->addViewport(pViewport->objectId());
    EXPECT_TRUE(pViewport->isOn());
    EXPECT_EQ(pViewport->number(), 1);
    pViewport->setOff();
    // Being off is enough to lose the number, though the viewport is still listed.
    EXPECT_EQ(pViewport->number(), -1);
}

// The kind tells how the overall viewport differs from a plain plan view: 0 for not at all, 1 for
// another view direction, 6 for rendering together with perspective. A detail viewport gives 0
// even with a render mode set.
TEST_F(Layouts, OnlyTheOverallViewportHasAPaperViewKind)
{
    const OdDbViewportPtr pOverall = addViewport(true);
    const OdDbViewportPtr pDetail = addViewport(true);
    // A twist this small counts as none.
    pOverall->setTwistAngle(5e-11);
    EXPECT_EQ(pOverall->paperViewKind(), 0);
    pOverall->setViewDirection(OdGeVector3d(1, 0, 0));
    EXPECT_EQ(pOverall->paperViewKind(), 1);
    pOverall->setViewDirection(OdGeVector3d(0, 0, -1));  // seen from below: not the plan view
    EXPECT_EQ(pOverall->paperViewKind(), 1);
    // Looking along z again takes the 1 away, so the 6 comes from the next two settings alone.
    pOverall->setViewDirection(OdGeVector3d(0, 0, 1));
    pOverall->setRenderMode(2);
    pOverall->setPerspectiveOn();
    EXPECT_EQ(pOverall->paperViewKind(), 6);
    pDetail->setRenderMode(2);
    EXPECT_EQ(pDetail->paperViewKind(), 0);
}

TEST_F(Layouts, AnAttachedGraphicsViewFollowsTheSwitch)
{
    const OdDbViewportPtr pViewport = addViewport(true);
    pViewport->setOff();  // nothing attached yet
    pViewport->setOn();
    // The view lives on the stack and ends with the test, while the viewport stays in the
    // database. It must therefore be detached before then.
    OdStaticRxObject<TestGsView> view;
    pViewport->setGsView(&view);
    EXPECT_EQ(pViewport->gsView(), &view);
    pViewport->setOff();
    EXPECT_FALSE(view.bVisible);
    pViewport->setOn();
    EXPECT_TRUE(view.bVisible);
    // Set by hand so that a needless write by setOn would show as true.
    view.bVisible = false;
    pViewport->setOn();  // already on: the view is left as it is
    EXPECT_FALSE(view.bVisible);
    pViewport->setGsView(nullptr);
    pViewport->setOff();
    EXPECT_FALSE(pViewport->isOn());
}

// Two independent effects are checked: a view direction off the plan moves the target's camera,
// and a render mode switches the target's rendering off.
TEST_F(Layouts, ThePlanViewIsCopiedOnlyWhereTheOverallViewportDiffersFromIt)
{
    const OdDbViewportPtr pOverall = addViewport(true);
    const OdDbViewportPtr pTarget = addViewport(true);
    RecordingViewPERegistration registration;
    RecordingViewPE& pe = registration.m_pe;
    // The extension reports this size and offset, and the recorded call must carry them over to
    // the target.
    pe.m_fieldWidth = 40;
    pe.m_fieldHeight = 30;
    pe.m_viewOffset = OdGePoint2d(2, 3);
    pOverall->setViewTarget(OdGePoint3d(10, 20, 5));
    pOverall->setViewCenter(OdGePoint2d(1, 2));

    pOverall->copyPlanViewTo(pTarget.get());  // already the plan view
    pOverall->setViewDirection(OdGeVector3d(1, 0, 0));
    pOverall->copyPlanViewTo(nullptr);
    pTarget->copyPlanViewTo(pOverall.get());  // not the overall viewport
    // None of the three calls may reach the setters: the first source was in plan view, the second
    // target was null, and the third source was not the overall viewport.
    EXPECT_TRUE(pe.m_setViewCalls.empty());
    EXPECT_TRUE(pe.m_renderModeCalls.empty());

    pOverall->copyPlanViewTo(pTarget.get());
    ASSERT_EQ(pe.m_setViewCalls.size(), 1u);
    const RecordingViewPE::SetViewCall& call = pe.m_setViewCalls[0];
    EXPECT_EQ(call.pView, pTarget.get());
    // The view centre is added to the target, 10 + 1 and 20 + 2, and the height 5 is kept.
    EXPECT_EQ(call.target, OdGePoint3d(11, 22, 5));
    EXPECT_EQ(call.direction, OdGeVector3d::kZAxis);
    EXPECT_EQ(call.upVector, OdGeVector3d::kYAxis);
    EXPECT_EQ(call.fieldWidth, 40);
    EXPECT_EQ(call.fieldHeight, 30);
    EXPECT_FALSE(call.bPerspective);
    EXPECT_EQ(call.viewOffset, OdGePoint2d(2, 3));
    EXPECT_TRUE(pe.m_renderModeCalls.empty());

    // Rendering alone turns the target's rendering off without moving its camera.
    pOverall->setViewDirection(OdGeVector3d::kZAxis);
    pOverall->setRenderMode(3);
    pOverall->copyPlanViewTo(pTarget.get());
    // Still the one call from before, so the camera was not set again.
    EXPECT_EQ(pe.m_setViewCalls.size(), 1u);
    ASSERT_EQ(pe.m_renderModeCalls.size(), 1u);
    EXPECT_EQ(pe.m_renderModeCalls[0].second, 0);

    // A view object without the extension is refused.
    EXPECT_EQ(odErrorCodeOf([&] { pOverall->copyPlanViewTo(pLayout.get()); }), eNotThatKindOfClass);
}

// A viewport reads its layout through its owner. An owner of another kind is an error, while a
// viewport outside a database gives a null id.
TEST_F(Layouts, AViewportOwnedByAnotherKindOfObjectIsRefused)
{
    OdDbViewportPtr pViewport = OdDbViewport::createObject();
    // The second argument makes the layer the owner.
    pDb->addNewObject(pViewport, pDb->getLayerZeroId());
    EXPECT_EQ(odErrorCodeOf([&] { pViewport->layoutId(); }), eNotThatKindOfClass);
    OdDbViewportPtr pLoose = OdDbViewport::createObject();
    EXPECT_TRUE(pLoose->layoutId().isNull());
    EXPECT_FALSE(pLoose->isOverallViewport());
}

}  // namespace
