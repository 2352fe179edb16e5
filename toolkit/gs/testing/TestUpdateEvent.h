#pragma once
// Test support: a real event for the update workers' synchronisation, as a thread
// pool would give each job. set wakes the waiter (and stays set until reset); wait
// returns once it is set.

#include "gs/cache/OdGsUpdateWorkerSync.h"

#include <condition_variable>
#include <mutex>

class TestUpdateEvent : public OdGsUpdateEvent {
public:
    void set() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bSet = true;
            ++m_nSets;
        }
        m_wake.notify_all();
    }
    void wait() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_bSet; });
    }
    void reset() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bSet = false;
    }
    int numSets()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_nSets;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bSet = false;
    int m_nSets = 0;
};
