#pragma once
// Worker-thread notifications. A ThreadsCounterReactor hears when worker threads
// start and stop and when a thread begins or ends a piece of work; the base
// ignores all four. Modules that keep per-thread state derive from it and put
// their reactor into the thread callback list, which the toolkit's thread
// machinery tells about starting and stopping threads.

#include "runtime/OdMutex.h"

#include <cstddef>
#include <vector>

class ThreadsCounterReactor {
public:
    virtual ~ThreadsCounterReactor() = default;
    virtual void increase(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes);
    virtual void decrease(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes);
    virtual void startThread(unsigned nThreadAttributes);
    virtual void stopThread(unsigned nThreadAttributes);
};

// The list of thread reactors, under its own lock. The list does not own them.
class OdThreadCallbackList {
public:
    // False when the reactor is listed already.
    bool add(ThreadsCounterReactor* pReactor);
    // False when it was not listed.
    bool remove(ThreadsCounterReactor* pReactor);
    bool contains(const ThreadsCounterReactor* pReactor) const;
    // Tells every listed reactor, in list order and under the lock; a reactor must
    // not add or remove reactors meanwhile.
    void increase(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes);
    void decrease(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes);
    // The calling thread, attached to the toolkit with the attribute word for a piece
    // of work, has finished it: every listed reactor hears stopThread, in list order
    // and under the lock.
    void notify(unsigned nThreadAttributes);

private:
    mutable OdMutex m_lock;
    std::vector<ThreadsCounterReactor*> m_reactors;
};

// The toolkit's one list.
OdThreadCallbackList& odThreadCallbackList();
