#include "db/core/OdDbThreadsCounterReactor.h"

#include "db/core/OdDbHostAppProgressMeter.h"

#include <gtest/gtest.h>

namespace {

TEST(ThreadsCounter, OnlyDatabaseThreadsReachTheDatabaseLayer)
{
    OdDbThreadsCounterReactor reactor;
    const unsigned ids[] = {11, 12};
    const unsigned before = odModelerThreadCount();
    reactor.increase(2, ids, 8);
    EXPECT_EQ(odModelerThreadCount(), before);
    reactor.increase(2, ids, 1);
    EXPECT_EQ(odModelerThreadCount(), before + 2);
    reactor.decrease(2, ids, 8);
    EXPECT_EQ(odModelerThreadCount(), before + 2);
    reactor.decrease(2, ids, 4);
    EXPECT_EQ(odModelerThreadCount(), before);
    reactor.startThread(2);
    reactor.stopThread(2);
}

TEST(ThreadsCounter, TheBaseIgnoresEverything)
{
    ThreadsCounterReactor reactor;
    const unsigned ids[] = {21};
    const unsigned before = odModelerThreadCount();
    reactor.increase(1, ids, 1);
    reactor.startThread(1);
    EXPECT_EQ(odModelerThreadCount(), before);
}

TEST(ThreadsCounter, AMissingIdListIsRefused)
{
    EXPECT_FALSE(odModelerStartThreads(3, nullptr));
    EXPECT_TRUE(odModelerStartThreads(0, nullptr));
}

TEST(ProgressMeter, TheDefaultAcceptsEveryCall)
{
    DefProgressMeter meter;
    OdDbHostAppProgressMeter& m = meter;
    m.setLimit(-5);
    m.start(u"working");
    for (int i = 0; i < 10; ++i)
        m.meterProgress();
    m.stop();
    m.stop();
}

}  // namespace
