/*
 * Counts the pending and waiting jobs of one update and decides which may block. runJob takes a
 * job through an optional wait, its work and then finished(), which lowers the pending count and
 * signals completion at zero. wait() compares the two counts under m_lock, then blocks on the
 * job's own event or aborts the update. setJobs has to come before the rest, because it fills the
 * records and clears the abort flag.
 */
#include "gs/cache/OdGsUpdateWorkerSync.h"

#include "gs/view/OdGsBaseVectorizer.h"
#include "runtime/OdError.h"
#include "runtime/ThreadsCounterReactor.h"

void OdGsUpdateWorkerSync::setJobs(std::vector<OdGsUpdateJob*> jobs, OdUInt32 nPending)
{
    OdMutexAutoLock lock(m_lock);
    m_jobs = std::move(jobs);
    m_nPending = nPending;
    m_nWaiting = 0;
    m_abort.store(0);
}

OdUInt32 OdGsUpdateWorkerSync::pending() const
{
    OdMutexAutoLock lock(m_lock);
    return m_nPending;
}

OdUInt32 OdGsUpdateWorkerSync::waiting() const
{
    OdMutexAutoLock lock(m_lock);
    return m_nWaiting;
}

OdGsUpdateJob& OdGsUpdateWorkerSync::job(OdUInt32 i) const
{
    // A null record raises the same error as an index past the end.
    if (i >= m_jobs.size() || !m_jobs[i])
        throw OdError_InvalidIndex();
    return *m_jobs[i];
}

void OdGsUpdateWorkerSync::finished(OdUInt32 i)
{
    OdGsUpdateJob& done = job(i);
    // The callbacks run before the pending count drops and outside m_lock.
    if (done.bThreadAttached)
        odThreadCallbackList().notify(done.threadAttributes);
    bool bAllDone = false;
    {
        OdMutexAutoLock lock(m_lock);
        // The guard keeps the unsigned count from wrapping below zero.
        if (m_nPending > 0)
            --m_nPending;
        if (done.bWaiting && m_nWaiting > 0)
            --m_nWaiting;
        done.bWaiting = false;
        done.bStarted = false;
        bAllDone = m_nPending == 0;
    }
    // Signalled after the lock is released, so a woken thread can call pending() without blocking
    // on it.
    if (bAllDone && m_pCompletion)
        m_pCompletion->set();
}

bool OdGsUpdateWorkerSync::wait(OdUInt32 i)
{
    OdGsUpdateJob& self = job(i);
    // The exchange consumes the request, so it affects one call only.
    const bool bRequested = self.bWaitRequest.exchange(false);
    {
        OdMutexAutoLock lock(m_lock);
        if (m_abort.load() != 0 && !self.bWaiting)
            return self.ready.load() != 0;

        // Would every pending job be waiting, with none that something is coming for?
        if (m_nWaiting + (bRequested ? 0u : 1u) == m_nPending) {
            bool bSomeoneWakes = false;
            for (OdGsUpdateJob* pJob : m_jobs) {
                if (pJob && pJob->bWaiting && (pJob->bWaitRequest.load() || pJob->ready.load() != 0)) {
                    bSomeoneWakes = true;
                    break;
                }
            }
            if (!bSomeoneWakes) {
                // With two jobs pending and job 0 waiting unready, job 1 arrives: 1 + 1 == 2 and
                // nobody wakes, so job 0's event is set and both answer false.
                m_abort.exchange(1);
                for (OdGsUpdateJob* pJob : m_jobs) {
                    if (pJob && pJob != &self && pJob->bWaiting && pJob->pEvent)
                        pJob->pEvent->set();
                }
                return false;
            }
        }
        const bool bReady = self.ready.load() != 0;
        if (bReady && !bRequested)
            return true;
        if (!bReady && m_abort.load() != 0)
            return false;
        if (!self.bWaiting) {
            self.bWaiting = true;
            ++m_nWaiting;
        }
    }
    // Blocks without m_lock, which other jobs need to finish or to abort this wait.
    if (self.ready.load() == 0 && self.pEvent) {
        // Cleared after waking, not before: a set made while this job was on its
        // way to the wait must not be lost.
        self.pEvent->wait();
        self.pEvent->reset();
    }
    OdMutexAutoLock lock(m_lock);
    if (self.bWaiting && m_nWaiting > 0)
        --m_nWaiting;
    self.bWaiting = false;
    return self.ready.load() != 0 || m_abort.load() == 0;
}

bool OdGsUpdateWorkerSync::runJob(OdUInt32 i, OdGsNode* pNode, const std::function<void()>& ownWork)
{
    // An index error leaves here before the try block, so no job is counted as finished.
    OdGsUpdateJob& current = job(i);
    bool bDone = true;
    try {
        if (i == 0) {
            ownWork();
        } else if (current.bWaitRequest.load() && !wait(i)) {
            bDone = false;
        } else if (current.pVectorizer && pNode) {
            current.pVectorizer->vectorizeNode(*pNode);
        }
    } catch (...) {
        // A failed job gives up its part; the others must still see it finished.
        bDone = false;
    }
    finished(i);
    return bDone;
}
