#pragma once
// OdGsSharedLock: holds a mutex for a scope, but only while two or more toolkit threads
// run; objects of the graphics system are shared between threads only then.

#include "runtime/OdMutex.h"
#include "runtime/OdThreadsCounter.h"

class OdGsSharedLock {
public:
    explicit OdGsSharedLock(OdMutex& mutex)
        : m_pMutex(odThreadCountPtr()->threadCount.load() >= 2 ? &mutex : nullptr)
    {
        if (m_pMutex)
            m_pMutex->lock();
    }
    ~OdGsSharedLock()
    {
        if (m_pMutex)
            m_pMutex->unlock();
    }
    OdGsSharedLock(const OdGsSharedLock&) = delete;
    OdGsSharedLock& operator=(const OdGsSharedLock&) = delete;

private:
    OdMutex* m_pMutex;
};
