#pragma once
// OdGsUpdateWorkerSync: lets the workers that update one object (one job each) wait
// for each other without dead-locking. The thread pool that runs the jobs sets up the
// job records, their events and ready words and the completion notifier; this class
// only keeps the counts and decides who waits and who gives up.
//
// A wait that could never end (every pending job waiting or about to, none with
// something to wait for) sets the abort flag, wakes every other waiting job and
// answers false; the jobs it woke answer false too unless their ready word was set.
// The lock of the synchronisation is taken whatever the number of toolkit threads.

#include "runtime/OdMutex.h"
#include "runtime/OdaCommon.h"

#include <atomic>
#include <functional>
#include <vector>

class OdGsBaseVectorizer;
class OdGsNode;

// An event of the thread pool: set wakes a waiter, reset clears it, wait returns once
// it has been set.
class OdGsUpdateEvent {
public:
    virtual ~OdGsUpdateEvent() = default;
    virtual void set() = 0;
    virtual void wait() = 0;
    virtual void reset() = 0;
};

// One job of the object.
struct OdGsUpdateJob {
    OdGsBaseVectorizer* pVectorizer = nullptr;
    // Non-zero when what the job waits for is available (set by the pool's side).
    std::atomic<OdUInt32> ready{0};
    bool bWaiting = false;
    bool bStarted = false;
    // The pool attached the job's thread to the toolkit with the attribute word; the
    // thread callbacks hear when the job finishes.
    bool bThreadAttached = false;
    OdUInt32 threadAttributes = 0;
    std::atomic<bool> bWaitRequest{false};
    OdGsUpdateEvent* pEvent = nullptr;
};

class OdGsUpdateWorkerSync {
public:
    OdGsUpdateWorkerSync() = default;
    OdGsUpdateWorkerSync(const OdGsUpdateWorkerSync&) = delete;
    OdGsUpdateWorkerSync& operator=(const OdGsUpdateWorkerSync&) = delete;

    // The jobs (not owned) and how many of them are still pending.
    void setJobs(std::vector<OdGsUpdateJob*> jobs, OdUInt32 nPending);
    OdUInt32 numJobs() const { return OdUInt32(m_jobs.size()); }
    OdUInt32 pending() const;
    OdUInt32 waiting() const;
    bool abortRequested() const { return m_abort.load() != 0; }
    // Signalled when the last pending job finishes (not owned; may be null).
    void setCompletionNotifier(OdGsUpdateEvent* pNotifier) { m_pCompletion = pNotifier; }

    // Job i is done: a job whose thread was attached tells the toolkit's thread
    // callbacks first. OdError_InvalidIndex past the job records.
    void finished(OdUInt32 i);
    // Waits until what job i waits for is available; false when the update gives up.
    // OdError_InvalidIndex past the job records.
    bool wait(OdUInt32 i);

    // Runs job i of an object: job 0 is the object's own work on the calling thread;
    // any other job waits first when asked to (and stops when the wait gives up), then
    // its vectorizer vectorizes the node on its own (nothing without either). The job is marked finished once,
    // whatever its work throws; the answer is false when it threw or gave up waiting.
    bool runJob(OdUInt32 i, OdGsNode* pNode, const std::function<void()>& ownWork);

private:
    OdGsUpdateJob& job(OdUInt32 i) const;

    OdUInt32 m_nPending = 0;
    std::vector<OdGsUpdateJob*> m_jobs;
    mutable OdMutex m_lock;
    OdUInt32 m_nWaiting = 0;
    std::atomic<OdUInt32> m_abort{0};
    OdGsUpdateEvent* m_pCompletion = nullptr;
};
