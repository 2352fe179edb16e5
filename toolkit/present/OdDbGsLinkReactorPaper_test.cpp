/*
 * Checks the paper link reactor against a real device list and a helper that only records the
 * calls it gets. Each test erases, restores or modifies the viewport, either through the database
 * or by calling the reactor directly, then compares the device's views and the recorded steps. The
 * order of the steps matters as much as their presence.
 */
#include "present/OdDbGsLinkReactor.h"

#include "present/OdGsLayoutHelperImpl.h"
#include "present/testing/LayoutHelperTestSupport.h"

#include <string>
#include <vector>

namespace {

// A paper helper that records the steps its link reactors ask of it.
class RecordingPaperHelper : public OdGsLayoutHelperImpl<OdGsPaperLayoutHelper> {
public:
    bool setActiveViewportAtPoint(const OdGePoint2d&) override { return false; }
    OdGsViewPtr overallView() const override { return OdGsViewPtr(); }
    void setOverallView(OdGsView*) override {}
    // Records the call without touching the view, so a test sees that a set-up was asked for, not
    // what it would do.
    void setupViewportView(OdGsView* pView, OdDbObject*) override { steps.push_back(pView ? "setup" : "setup null"); }
    OdGsViewPtr addViewportView(OdDbObject*) override { return OdGsViewPtr(); }
    OdGsViewPtr insertViewportView(OdInt32, OdDbObject*) override { return OdGsViewPtr(); }
    bool applyMaxActiveViewports(bool bForce) override
    {
        steps.push_back(bForce ? "limit forced" : "limit");
        return true;
    }
    bool syncWithLayout(OdDbObject*, bool bModified) override
    {
        steps.push_back(bModified ? "sync modified" : "sync");
        return true;
    }
    // The paper helper's own view operations: the device's, without links.
    void addView(OdGsView* pView) override { dev().addView(pView); }
    void insertView(OdInt32 index, OdGsView* pView) override { dev().insertView(index, pView); }
    bool eraseView(OdGsView* pView) override { return dev().eraseView(pView); }

    std::vector<std::string> steps;
};

// The device starts with two views, other at index 0 and the linked view at index 1, so a restored
// index of 1 can be told from a default of 0.
class PaperLinkTest : public LinkTest {
protected:
    PaperLinkTest()
    {
        device = newDevice();
        helper = OdRxObjectImpl<RecordingPaperHelper>::createObject();
        helper->helperInt().attach(device, OdDbObjectId());
        viewportId = pDb->addNewObject(OdDbViewport::createObject());
        OdGsClientViewInfo info;
        info.viewportObjectId = viewportId.stub();
        // This flag makes a changed viewport go on from the set-up to the limit and the layout
        // sync.
        info.viewportFlags = OdGsClientViewInfo::kInsideOverallView;
        other = device->createView(&info, false);
        view = device->createView(&info, false);
        device->addView(other);
        device->addView(view);
        reactor = createLinkReactor(view, viewportId.safeOpenObject().get(), helper.get());
    }
    ~PaperLinkTest() override
    {
        // The reactor holds view and helper by plain pointer, so it is taken off and dropped
        // before either of them is released.
        detachLinkReactor(reactor.get());
        reactor.release();
        view.release();
        other.release();
        helper.release();
        device.release();
    }

    HelperTestDevicePtr device;
    OdSmartPtr<RecordingPaperHelper> helper;
    OdDbObjectId viewportId;
    OdGsViewPtr other;
    OdGsViewPtr view;
    OdDbGsLinkReactorMSPtr reactor;
};

TEST_F(PaperLinkTest, ErasingTakesTheViewOutAndUndoingPutsItBackAtItsIndex)
{
    auto* pPaper = static_cast<OdDbGsLinkReactor*>(reactor.get());
    eraseKept(viewportId);
    EXPECT_EQ(device->numViews(), 1);
    EXPECT_EQ(pPaper->savedIndex(), 1);
    EXPECT_EQ(pPaper->currentView(), view.get());
    // The viewport is erased by now, so it has to be opened with the erased flag before the erase
    // can be undone.
    ASSERT_EQ(OdDbObjectPtr(viewportId.safeOpenObject(OdDb::kForWrite, true))->erase(false), eOk);
    ASSERT_EQ(device->numViews(), 2);
    EXPECT_EQ(device->viewAt(1), view.get());
    // The first two steps come from the erase, the last three from its undoing, where the view is
    // set up before the limit is applied.
    EXPECT_EQ(helper->steps, (std::vector<std::string>{"limit forced", "sync", "setup", "limit forced", "sync"}));
}

TEST_F(PaperLinkTest, AViewNotInTheDeviceIsAppendedWhenBroughtBack)
{
    // Ends with the view out of the device while the reactor, which was not told, still points to
    // it; the index search then gives -1.
    device->eraseView(view.get());
    device->addView(view);
    device->eraseView(view.get());
    const OdDbObjectPtr pViewport = viewportId.safeOpenObject();
    reactor->erased(pViewport.get(), true);
    EXPECT_EQ(static_cast<OdDbGsLinkReactor*>(reactor.get())->savedIndex(), -1);
    reactor->erased(pViewport.get(), false);
    ASSERT_EQ(device->numViews(), 2);
    EXPECT_EQ(device->viewAt(1), view.get());
    EXPECT_EQ(reactor->currentView(), view.get());
}

TEST_F(PaperLinkTest, NothingToBringBackDoesNothing)
{
    // No erase came first, so there is no saved view and the reactor returns before the limit and
    // the sync as well.
    reactor->erased(viewportId.safeOpenObject().get(), false);
    EXPECT_TRUE(helper->steps.empty());
    EXPECT_EQ(device->numViews(), 2);
}

TEST_F(PaperLinkTest, ChangedViewportIsSetUpAgain)
{
    reactor->modified(viewportId.safeOpenObject().get());
    EXPECT_EQ(helper->steps, (std::vector<std::string>{"setup", "limit forced", "sync"}));
}

}  // namespace
