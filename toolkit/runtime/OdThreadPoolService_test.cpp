/*
 * Checks through reference counts that pointing a service reference elsewhere lets go of the old
 * service, and that registering the class again changes nothing. The fixture registers the class
 * before each test and unregisters it afterwards.
 */
#include "runtime/OdThreadPoolService.h"

#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class FourCpuPool : public OdThreadPoolService {
public:
    int numCPUs() const override { return 4; }
};

class NotAPool : public OdRxObject {};

class ThreadPoolReference : public ::testing::Test {
protected:
    // The member m_toolkit is built before this body runs and destroyed after the destructor's
    // body, so it outlasts the registration.
    ThreadPoolReference() { OdThreadPoolService::rxInit(); }
    ~ThreadPoolReference() override { OdThreadPoolService::rxUninit(); }

    FakeSystemServices m_toolkit;
};

TEST_F(ThreadPoolReference, TheOldServiceIsReleasedFirstAndARefusalThrows)
{
    OdThreadPoolServicePtr pPool = OdRxObjectImpl<FourCpuPool>::createObject();
    OdThreadPoolServicePtr reference;
    odSetThreadPoolService(reference, pPool.get());
    EXPECT_EQ(reference.get(), pPool.get());
    // The two holders are pPool and reference.
    EXPECT_EQ(pPool->refCount(), 2);

    OdRxObjectPtr pRefuses = OdRxObjectImpl<NotAPool>::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { odSetThreadPoolService(reference, pRefuses.get()); }), eNotThatKindOfClass);
    EXPECT_TRUE(reference.isNull());
    // Back to 1, because the refused call had dropped the pool before it threw.
    EXPECT_EQ(pPool->refCount(), 1);
    EXPECT_EQ(pRefuses->refCount(), 1);

    odSetThreadPoolService(reference, pPool.get());
    odSetThreadPoolService(reference, nullptr);
    EXPECT_TRUE(reference.isNull());
    EXPECT_EQ(pPool->refCount(), 1);
}

TEST_F(ThreadPoolReference, RegisteringTwiceKeepsOneDescription)
{
    OdRxClass* pDesc = OdThreadPoolService::desc();
    ASSERT_NE(pDesc, nullptr);
    OdThreadPoolService::rxInit();
    EXPECT_EQ(OdThreadPoolService::desc(), pDesc);
    OdRxObjectPtr pPool = OdRxObjectImpl<FourCpuPool>::createObject();
    EXPECT_EQ(pPool->rxClass(), pDesc);
    // FourCpuPool does not override numThreads, so the default derives 4 from numCPUs.
    EXPECT_EQ(static_cast<OdThreadPoolService*>(pPool.get())->numThreads(), 4u);
}

}  // namespace
