/*
 * Takes jobs in the order of posting from one list shared by all the workers. A queue passes each
 * entry to the pool and counts its own unfinished ones under its own mutex, so waiting on one
 * queue does not wait for the jobs of another. Queues and jobs hold raw pointers: the pool must
 * outlive its queues, and a queue must live until its jobs have ended.
 */
#pragma once
// Test support: a "ThreadPool" module whose thread-pool service runs posted jobs
// on four worker threads of its own. Add it to FakeServices (addModule) with
// OdThreadPoolService registered; the module answers the service interface.
// The threads start with the module and are joined when it is destroyed.

#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdThreadPoolService.h"
#include "runtime/testing/FakeSystemServices.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TestThreadPool : public OdThreadPoolService {
public:
    static constexpr unsigned kThreads = 4;

    TestThreadPool()
    {
        // Started in the body, when all members are initialised, because the workers use the
        // mutex, the list and m_stop at once.
        for (unsigned i = 0; i < kThreads; ++i)
            m_threads.emplace_back([this] { work(); });
    }
    ~TestThreadPool() override
    {
        {
            // Set under the mutex, so that a worker about to sleep cannot miss it.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    int numCPUs() const override { return int(kThreads); }
    unsigned numThreads() const override { return kThreads; }
    OdApcQueuePtr newMTQueue(OdUInt32, int, OdUInt32) override
    {
        ++queuesMade;
        OdSmartPtr<Queue> pQueue = OdRxObjectImpl<Queue>::createObject();
        pQueue->pPool = this;
        return OdApcQueuePtr(pQueue.get());
    }

    // Thread ids that ran a job.
    std::vector<std::thread::id> runners()
    {
        // Copied under the lock because workers may still be adding. There is one entry per job,
        // so an id can occur repeatedly.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_runners;
    }
    int queuesMade = 0;

private:
    class Queue : public OdApcQueue {
    public:
        void addEntryPoint(OdApcAtom* pAtom, OdRxObject* pArgument) override
        {
            pAtom->prepare();
            {
                // Counted before posting; otherwise a quick worker could lower the count first,
                // and wait() could return too early.
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_pending;
            }
            // The atom and its argument are captured as raw pointers, so the caller keeps them
            // alive until the job has run.
            pPool->post([this, pAtom, pArgument] {
                pAtom->execute(pArgument);
                std::lock_guard<std::mutex> lock(m_mutex);
                // Notified with the mutex held, so a waiter cannot return, and perhaps release the
                // queue, while m_done is still in use.
                if (--m_pending == 0)
                    m_done.notify_all();
            });
        }
        void wait() override
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_done.wait(lock, [this] { return m_pending == 0; });
        }
        TestThreadPool* pPool = nullptr;

    private:
        std::mutex m_mutex;
        std::condition_variable m_done;
        int m_pending = 0;
    };

    void post(std::function<void()> job)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }
    void work()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
                // An empty list here means the pool is stopping; jobs still listed are run first.
                if (m_jobs.empty())
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
                m_runners.push_back(std::this_thread::get_id());
            }
            // Run without the lock, so other workers can take jobs and this one can post more.
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread::id> m_runners;
    std::vector<std::thread> m_threads;
    bool m_stop = false;
};

class TestThreadPoolModule : public FakeModule {
public:
    TestThreadPoolModule() { m_name = u"ThreadPool"; }
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override
    {
        // Without the null test, a null request would match if desc() were null too.
        if (pProtocolClass && pProtocolClass == OdThreadPoolService::desc())
            return OdRxObjectPtr(m_pPool.get());
        return FakeModule::queryExtension(pProtocolClass);
    }
    TestThreadPool& pool() { return *m_pPool; }

private:
    OdSmartPtr<TestThreadPool> m_pPool = OdRxObjectImpl<TestThreadPool>::createObject();
};
