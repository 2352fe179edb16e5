/*
 * Creates locks on demand, using the toolkit's thread count to decide whether the global mutex
 * must be taken first.
 */
#include "runtime/OdMutex.h"

#include "runtime/OdThreadsCounter.h"

#include <new>

OdMutex& odrxGlobalMutex()
{
    static OdMutex mutex;
    return mutex;
}

void OdMutexPtr::create()
{
    if (odThreadCountPtr()->threadCount.load(std::memory_order_acquire) < 2) {
        if (!m_pMutex)
            m_pMutex = new (std::nothrow) OdMutex;
        return;
    }
    OdMutexAutoLock lock(odrxGlobalMutex());
    // Tested inside the lock, as another thread may just have created it.
    if (!m_pMutex)
        m_pMutex = new (std::nothrow) OdMutex;
}

OdMutexPtr::~OdMutexPtr()
{
    delete m_pMutex;
}
