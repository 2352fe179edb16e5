/*
 * Checks who is told, in which order and how often, when a view goes or its owner announces it.
 * Logging listeners write into one log owned by the fixture, so calls to different listeners can
 * be compared as a single sequence. The tests also change the owner's list during the walk and
 * read reference counts to see when listeners are let go.
 */
#include "gs/view/OdGsViewListener.h"

#include "gs/testing/GsTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Writes "<name>:removed" or "<name>:data" into a shared log, then runs its hook.
class LoggingListener : public OdGsViewListener {
public:
    void onViewDataReleased(OdGsViewImpl* pView) override
    {
        pLog->push_back(name + ":data");
        views.push_back(pView);
    }
    void onViewRemoved(OdGsViewImpl* pView) override
    {
        pLog->push_back(name + ":removed");
        views.push_back(pView);
        if (onRemoved)
            onRemoved();
    }

    std::string name;
    // Not owned. The log must outlive the listener, since a derived class also writes to it from
    // its destructor.
    std::vector<std::string>* pLog = nullptr;
    std::vector<OdGsViewImpl*> views;
    std::function<void()> onRemoved;
};
typedef OdSmartPtr<LoggingListener> LoggingListenerPtr;

// Creates listeners that share one log and can destroy the fixture's view in the middle of a test.
class ViewListenerTest : public GsViewTest {
protected:
    LoggingListenerPtr listener(const char* name)
    {
        LoggingListenerPtr p = OdRxObjectImpl<LoggingListener>::createObject();
        p->name = name;
        p->pLog = &log;
        return p;
    }
    // Drops the fixture's view: the device's reference and ours.
    OdGsViewImpl* destroyView()
    {
        // Kept for its address alone: the view is gone when this is returned, so callers may
        // compare the pointer but not follow it.
        OdGsViewImpl* pGone = view.get();
        device->eraseView(view.get());
        view.release();
        return pGone;
    }

    std::vector<std::string> log;
};

// Adding a twice and adding null leave two listeners, each told once. The owner keeps them after
// the view has gone, as it may have other views.
TEST_F(ViewListenerTest, OwnerTellsItsListenersInOrderWhenTheViewGoes)
{
    OdGsViewOwnerPtr owner = OdRxObjectImpl<OdGsViewOwner>::createObject();
    LoggingListenerPtr a = listener("a");
    LoggingListenerPtr b = listener("b");
    owner->addListener(a.get());
    owner->addListener(b.get());
    owner->addListener(a.get());
    owner->addListener(nullptr);
    EXPECT_EQ(owner->listeners().size(), 2u);
    view->setViewOwner(owner.get());

    OdGsViewImpl* pGone = destroyView();
    EXPECT_EQ(log, (std::vector<std::string>{"a:removed", "b:removed"}));
    EXPECT_EQ(a->views, std::vector<OdGsViewImpl*>{pGone});
    EXPECT_EQ(owner->listeners().size(), 2u);
}

// The walk goes over a snapshot but asks the live list before each call. So b, in the snapshot but
// no longer live, is skipped, and late, live but not in the snapshot, is not told.
TEST_F(ViewListenerTest, ListenerRemovedByAnEarlierOneIsSkippedAndOneAddedIsNotTold)
{
    OdGsViewOwnerPtr owner = OdRxObjectImpl<OdGsViewOwner>::createObject();
    LoggingListenerPtr a = listener("a");
    LoggingListenerPtr b = listener("b");
    LoggingListenerPtr c = listener("c");
    LoggingListenerPtr late = listener("late");
    owner->addListener(a.get());
    owner->addListener(b.get());
    owner->addListener(c.get());
    // a removes itself and b, and adds a newcomer while the walk is under way.
    a->onRemoved = [&] {
        owner->removeListener(a.get());
        owner->removeListener(b.get());
        owner->addListener(late.get());
    };
    OdGsViewImpl* pView = view.get();
    owner->notifyViewRemoved(pView);
    EXPECT_EQ(log, (std::vector<std::string>{"a:removed", "c:removed"}));
    EXPECT_EQ(owner->listeners().size(), 2u);   // c and late
    // One reference is left, the one held by this test.
    EXPECT_EQ(b->refCount(), 1);                 // the walk's snapshot let go of it
}

// Logs its own end into the shared log.
class MortalListener : public LoggingListener {
public:
    ~MortalListener() override { pLog->push_back(name + ":gone"); }
};

// With the live list emptied by a, listeners b and c are not told. The snapshot then drops the
// last references from its end, which gives c, b, a.
TEST_F(ViewListenerTest, SnapshotHoldingTheLastReferencesReleasesThemLastToFirst)
{
    OdGsViewOwnerPtr owner = OdRxObjectImpl<OdGsViewOwner>::createObject();
    for (const char* name : {"a", "b", "c"}) {
        OdSmartPtr<MortalListener> p = OdRxObjectImpl<MortalListener>::createObject();
        p->name = name;
        p->pLog = &log;
        owner->addListener(p.get());
    }
    // The first listener empties the live array: only the walk's snapshot still holds them.
    static_cast<LoggingListener*>(owner->listeners()[0].get())->onRemoved = [&owner] {
        while (!owner->listeners().empty())
            owner->removeListener(owner->listeners().last().get());
    };
    owner->notifyViewRemoved(view.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a:removed", "c:gone", "b:gone", "a:gone"}));
}

// The owner's listeners are told before the view's data listeners. Adding data twice stores it
// once, so its count is 2, one here and one in the view, and falls to 1 when the view has gone.
TEST_F(ViewListenerTest, DataListenersAreToldOnceAfterTheOwnerAndThenReleased)
{
    OdGsViewOwnerPtr owner = OdRxObjectImpl<OdGsViewOwner>::createObject();
    LoggingListenerPtr ownerSide = listener("owner");
    LoggingListenerPtr data = listener("data");
    owner->addListener(ownerSide.get());
    view->setViewOwner(owner.get());
    view->addViewDataListener(data.get());
    view->addViewDataListener(data.get());
    EXPECT_EQ(view->viewDataListeners().size(), 1u);
    EXPECT_EQ(data->refCount(), 2);

    OdGsViewImpl* pGone = destroyView();
    EXPECT_EQ(log, (std::vector<std::string>{"owner:removed", "data:data"}));
    EXPECT_EQ(data->views, std::vector<OdGsViewImpl*>{pGone});
    EXPECT_EQ(data->refCount(), 1);
}

// Without an owner there is nobody to tell of the removal, but data listeners still get their
// call.
TEST_F(ViewListenerTest, ViewWithoutOwnerGoesQuietly)
{
    LoggingListenerPtr data = listener("data");
    view->addViewDataListener(data.get());
    destroyView();
    EXPECT_EQ(log, std::vector<std::string>{"data:data"});
}

}  // namespace
