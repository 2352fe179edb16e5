#include "runtime/OdMutex.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// True when another thread can take the lock (and gives it back); it waits while
// this thread holds the lock, so it is only asked when the answer is to be yes.
bool anotherThreadTakes(OdMutex& mutex)
{
    bool taken = false;
    std::thread other([&] {
        OdMutexAutoLock lock(mutex);
        taken = true;
    });
    other.join();
    return taken;
}

}  // namespace

TEST(OdMutexAutoLock, UnlockLeavesTheLockOnceAndAnswersIt)
{
    OdMutex mutex;
    OdMutexAutoLock lock(mutex);
    EXPECT_TRUE(lock.holds());
    EXPECT_EQ(lock.unlock(), &mutex);
    EXPECT_FALSE(lock.holds());
    EXPECT_TRUE(anotherThreadTakes(mutex));
    // A second unlock, and the end of the scope, leave nothing more.
    EXPECT_EQ(lock.unlock(), &mutex);
}

TEST(OdMutexAutoLock, WithoutALockThereIsNothingToLeave)
{
    OdMutexAutoLock lock(nullptr);
    EXPECT_FALSE(lock.holds());
    EXPECT_EQ(lock.unlock(), nullptr);
}
