/*
 * Follows worker-thread notifications from the reactor to the modeler's registry, using its
 * pending count as the visible effect, and also calls the default progress meter. No modeler is
 * loaded, so groups that are started stay pending.
 */
#include "db/core/OdDbThreadsCounterReactor.h"

#include "db/core/OdDbHostAppProgressMeter.h"
#include "db/core/OdModelerGeometryHook.h"
#include "runtime/testing/FakeSystemServices.h"

#include <gtest/gtest.h>

namespace {

// Without a modeler the threads wait in the registry, counted as pending.
unsigned odModelerThreadCount()
{
    return unsigned(odModelerThreadRegistry().pending());
}

TEST(ThreadsCounter, OnlyDatabaseThreadsReachTheDatabaseLayer)
{
    FakeSystemServices toolkit;
    OdDbThreadsCounterReactor reactor;
    const unsigned ids[] = {11, 12};
    // Results are compared with this starting count, because the registry is not created here and
    // may already hold threads.
    const unsigned before = odModelerThreadCount();
    reactor.increase(2, ids, 8);
    EXPECT_EQ(odModelerThreadCount(), before);
    reactor.increase(2, ids, 1);
    EXPECT_EQ(odModelerThreadCount(), before + 2);
    reactor.decrease(2, ids, 8);
    EXPECT_EQ(odModelerThreadCount(), before + 2);
    // The attribute differs from the 1 used at the start, but both pass the filter, so the two
    // threads leave the count.
    reactor.decrease(2, ids, 4);
    EXPECT_EQ(odModelerThreadCount(), before);
    // Passes the filter with no modeler to serve it; the calls only have to return.
    reactor.startThread(2);
    reactor.stopThread(2);
}

TEST(ThreadsCounter, TheBaseIgnoresEverything)
{
    FakeSystemServices toolkit;
    ThreadsCounterReactor reactor;
    const unsigned ids[] = {21};
    const unsigned before = odModelerThreadCount();
    reactor.increase(1, ids, 1);
    reactor.startThread(1);
    EXPECT_EQ(odModelerThreadCount(), before);
}

TEST(ThreadsCounter, AMissingIdListIsRefused)
{
    FakeSystemServices toolkit;
    EXPECT_FALSE(odModelerStartThreads(3, nullptr));
    // A null list is refused only when the count says there are ids to read.
    EXPECT_TRUE(odModelerStartThreads(0, nullptr));
}

TEST(ProgressMeter, TheDefaultAcceptsEveryCall)
{
    DefProgressMeter meter;
    // Called through the base class, as a host's meter would be.
    OdDbHostAppProgressMeter& m = meter;
    m.setLimit(-5);
    m.start(u"working");
    for (int i = 0; i < 10; ++i)
        m.meterProgress();
    m.stop();
    // A second stop without a start has to be accepted too, as is the negative limit above.
    m.stop();
}

}  // namespace
