/*
 * Checks through reference counts that setting the thread-pool reference takes and gives up
 * ownership correctly. One test moves a single reference from a service to an object that refuses,
 * back to the service and then to null.
 */
#include "db/core/OdRxThreadPoolService.h"

#include "db/core/testing/DbTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class TestThreadPool : public OdRxThreadPoolService {
public:
    int numCPUs() const override { return 4; }
};

class ThreadPoolReference : public DbTest {
protected:
    ThreadPoolReference() { OdRxThreadPoolService::rxInit(); }
    ~ThreadPoolReference() override { OdRxThreadPoolService::rxUninit(); }
};

TEST_F(ThreadPoolReference, TheOldServiceIsReleasedFirstAndARefusalThrows)
{
    OdRxThreadPoolServicePtr pPool = OdRxObjectImpl<TestThreadPool>::createObject();
    OdRxThreadPoolServicePtr reference;
    odSetThreadPoolService(reference, pPool.get());
    EXPECT_EQ(reference.get(), pPool.get());
    // One count is held by pPool and one by the reference.
    EXPECT_EQ(pPool->refCount(), 2);

    TestObjectPtr pRefuses = newTestObject();
    const OdInt32 refusingCount = pRefuses->refCount();
    EXPECT_EQ(odErrorCodeOf([&] { odSetThreadPoolService(reference, pRefuses.get()); }), eNotThatKindOfClass);
    EXPECT_TRUE(reference.isNull());
    EXPECT_EQ(pPool->refCount(), 1);
    // The failed query must not leave a count on the refusing object, which would keep it alive
    // for good.
    EXPECT_EQ(pRefuses->refCount(), refusingCount);

    odSetThreadPoolService(reference, pPool.get());
    odSetThreadPoolService(reference, nullptr);
    EXPECT_TRUE(reference.isNull());
    EXPECT_EQ(pPool->refCount(), 1);
}

}  // namespace
