/*
 * Keeps a list of reactor pointers and passes thread notices on to them. Each list method holds
 * the list's mutex for its whole run, so changes and notices from different threads never overlap.
 */
#include "runtime/ThreadsCounterReactor.h"

#include <algorithm>

// Empty bodies let a derived reactor override only the notices it needs.
void ThreadsCounterReactor::increase(unsigned, const unsigned*, unsigned) {}
void ThreadsCounterReactor::decrease(unsigned, const unsigned*, unsigned) {}
void ThreadsCounterReactor::startThread(unsigned) {}
void ThreadsCounterReactor::stopThread(unsigned) {}

bool OdThreadCallbackList::add(ThreadsCounterReactor* pReactor)
{
    OdMutexAutoLock lock(m_lock);
    // Search and insertion share one lock, so two threads adding the same reactor cannot both
    // succeed.
    if (std::find(m_reactors.begin(), m_reactors.end(), pReactor) != m_reactors.end())
        return false;
    m_reactors.push_back(pReactor);
    return true;
}

bool OdThreadCallbackList::remove(ThreadsCounterReactor* pReactor)
{
    OdMutexAutoLock lock(m_lock);
    const auto it = std::find(m_reactors.begin(), m_reactors.end(), pReactor);
    if (it == m_reactors.end())
        return false;
    m_reactors.erase(it);
    return true;
}

bool OdThreadCallbackList::contains(const ThreadsCounterReactor* pReactor) const
{
    OdMutexAutoLock lock(m_lock);
    return std::find(m_reactors.begin(), m_reactors.end(), pReactor) != m_reactors.end();
}

void OdThreadCallbackList::increase(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes)
{
    OdMutexAutoLock lock(m_lock);
    // Adding or removing here would invalidate the loop's iterators. Because the lock spans the
    // calls, a remove from another thread returns only after the running round ends.
    for (ThreadsCounterReactor* pReactor : m_reactors)
        pReactor->increase(nThreads, aThreads, nThreadAttributes);
}

void OdThreadCallbackList::decrease(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes)
{
    OdMutexAutoLock lock(m_lock);
    for (ThreadsCounterReactor* pReactor : m_reactors)
        pReactor->decrease(nThreads, aThreads, nThreadAttributes);
}

void OdThreadCallbackList::notify(unsigned nThreadAttributes)
{
    OdMutexAutoLock lock(m_lock);
    for (ThreadsCounterReactor* pReactor : m_reactors)
        pReactor->stopThread(nThreadAttributes);
}

OdThreadCallbackList& odThreadCallbackList()
{
    // Built on the first call; C++ makes that initialisation happen once even when threads race.
    static OdThreadCallbackList list;
    return list;
}
