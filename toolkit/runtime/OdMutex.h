#pragma once
// OdMutex: the toolkit's lock (recursive, as the platform's critical sections are).
// OdMutexPtr: a lock created on first use; while more than one toolkit thread
// runs, creation happens under one global lock so that two threads cannot create
// two locks for one pointer.

#include <mutex>

class OdMutex {
public:
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

// A scoped hold of an OdMutex (or of none, given null). unlock gives the lock up
// early, so that an exceptional path can leave it before the scope ends; the
// destructor then leaves it no second time.
class OdMutexAutoLock {
public:
    explicit OdMutexAutoLock(OdMutex& mutex) : m_pMutex(&mutex)
    {
        mutex.lock();
        m_held = true;
    }
    explicit OdMutexAutoLock(OdMutex* pMutex) : m_pMutex(pMutex)
    {
        if (pMutex) {
            pMutex->lock();
            m_held = true;
        }
    }
    ~OdMutexAutoLock() { unlock(); }
    OdMutexAutoLock(const OdMutexAutoLock&) = delete;
    OdMutexAutoLock& operator=(const OdMutexAutoLock&) = delete;

    // Leaves the lock when this guard holds it; answers the lock (null when there is none).
    OdMutex* unlock()
    {
        if (m_pMutex && m_held) {
            m_held = false;
            m_pMutex->unlock();
        }
        return m_pMutex;
    }
    bool holds() const { return m_held; }

private:
    OdMutex* m_pMutex;
    bool m_held = false;
};

class OdMutexPtr {
public:
    OdMutexPtr() = default;
    ~OdMutexPtr();
    OdMutexPtr(const OdMutexPtr&) = delete;
    OdMutexPtr& operator=(const OdMutexPtr&) = delete;

    // Creates the lock when there is none yet. A failed allocation leaves the
    // pointer null; the user then works without that lock.
    void create();
    OdMutex* get() const { return m_pMutex; }

private:
    OdMutex* m_pMutex = nullptr;
};

// The global lock under which lazy locks are created while several threads run.
OdMutex& odrxGlobalMutex();
