#pragma once
// OdGsThreadContextMap: the per-thread context map of a container update that runs on
// several worker threads, from a thread's id (odOsCurrentThreadId) to that thread's
// OdGsThreadUpdateContext. It does not own the contexts.
//
// Whoever sets the update up makes one entry per worker thread before the workers
// start; each worker's context then stores itself in its own thread's entry and
// clears it as it ends. A lookup takes no lock: the entries do not change while the
// workers run, and each worker reads and writes only its own entry's value.

#include "runtime/OdaCommon.h"

#include <map>

class OdGsThreadUpdateContext;

class OdGsThreadContextMap {
public:
    OdGsThreadContextMap() = default;
    virtual ~OdGsThreadContextMap() = default;
    OdGsThreadContextMap(const OdGsThreadContextMap&) = delete;
    OdGsThreadContextMap& operator=(const OdGsThreadContextMap&) = delete;

    // Makes an empty entry for the thread (nothing when it has one).
    void addThread(OdUInt32 threadId);
    bool hasThread(OdUInt32 threadId) const { return m_contexts.count(threadId) != 0; }
    OdUInt32 numThreads() const { return OdUInt32(m_contexts.size()); }

    // The context stored for the thread; null when the thread has no entry or its
    // entry no context.
    OdGsThreadUpdateContext* context(OdUInt32 threadId) const;
    // The context of the calling thread, as above.
    OdGsThreadUpdateContext* currentContext() const;
    // Stores the context in the calling thread's entry. OdError(eInvalidInput) when
    // the thread has no entry; nothing changes then.
    void setCurrentContext(OdGsThreadUpdateContext* pContext);
    // Empties the calling thread's entry when it holds the context.
    void clearCurrentContext(const OdGsThreadUpdateContext* pContext);

private:
    std::map<OdUInt32, OdGsThreadUpdateContext*> m_contexts;
};
