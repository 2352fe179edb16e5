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

typedef std::lock_guard<OdMutex> OdMutexAutoLock;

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
