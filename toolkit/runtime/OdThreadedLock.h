#pragma once
// OdThreadedLock: a scoped lock on a lazily created lock, taken only while two
// or more toolkit threads run at the moment of the request (the lock is then
// created on first use). With one thread nothing is created or locked.

#include "runtime/OdMutex.h"
#include "runtime/OdThreadsCounter.h"

class OdThreadedLock {
public:
    explicit OdThreadedLock(OdMutexPtr& lock)
    {
        if (odThreadCountPtr()->threadCount.load(std::memory_order_acquire) < 2)
            return;
        lock.create();
        m_pMutex = lock.get();
        if (m_pMutex)
            m_pMutex->lock();
    }
    ~OdThreadedLock() { unlock(); }
    OdThreadedLock(const OdThreadedLock&) = delete;
    OdThreadedLock& operator=(const OdThreadedLock&) = delete;

    // Leaves the lock early; nothing when it is not held.
    void unlock()
    {
        if (m_pMutex)
            m_pMutex->unlock();
        m_pMutex = nullptr;
    }

private:
    OdMutex* m_pMutex = nullptr;
};
