// Workers of one update waiting for each other, on the threads of the test thread
// pool: a wait that could never end gives up for everyone instead of hanging.
#include "gs/cache/OdGsUpdateWorkerSync.h"

#include "gs/testing/TestUpdateEvent.h"
#include "runtime/OdError.h"
#include "runtime/OdThreadsCounter.h"
#include "runtime/ThreadsCounterReactor.h"
#include "runtime/testing/TestThreadPoolModule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Runs a function as a job of the pool.
class FunctionAtom : public OdApcAtom {
public:
    void execute(OdRxObject*) override { run(); }
    std::function<void()> run;
};

class WorkerSyncTest : public ::testing::Test {
protected:
    WorkerSyncTest()
        : m_savedThreads(odThreadCountPtr()->threadCount.exchange(OdInt32(TestThreadPool::kThreads) + 1))
    {
        for (int i = 0; i < 3; ++i) {
            jobs[i].pEvent = &events[i];
            records.push_back(&jobs[i]);
        }
        queue = pool->newMTQueue(0, 0, 0);
    }
    ~WorkerSyncTest() override { odThreadCountPtr()->threadCount.store(m_savedThreads); }

    void post(FunctionAtom& atom, std::function<void()> run)
    {
        atom.run = std::move(run);
        queue->addEntryPoint(&atom, nullptr);
    }
    // Polls until the count of waiting jobs is reached: a thread reaches its wait in microseconds,
    // and one that never does fails the test after two seconds or more instead of hanging it.
    bool waitForWaiting(OdUInt32 n)
    {
        for (int i = 0; i < 2000; ++i) {
            if (sync.waiting() == n)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    OdInt32 m_savedThreads;
    OdSmartPtr<TestThreadPool> pool = OdRxObjectImpl<TestThreadPool>::createObject();
    OdApcQueuePtr queue;
    OdGsUpdateJob jobs[3];
    TestUpdateEvent events[3];
    std::vector<OdGsUpdateJob*> records;
    OdGsUpdateWorkerSync sync;
};

TEST_F(WorkerSyncTest, TheWaitThatWouldDeadlockAbortsAndReleasesTheOtherWaiter)
{
    sync.setJobs(records, 2);
    std::atomic<int> firstAnswer{-1};
    std::atomic<int> secondAnswer{-1};
    OdStaticRxObject<FunctionAtom> first, second;
    post(first, [&] { firstAnswer = sync.wait(0) ? 1 : 0; });
    ASSERT_TRUE(waitForWaiting(1));
    post(second, [&] { secondAnswer = sync.wait(1) ? 1 : 0; });
    queue->wait();
    EXPECT_EQ(secondAnswer.load(), 0);
    EXPECT_EQ(firstAnswer.load(), 0);
    EXPECT_TRUE(sync.abortRequested());
    EXPECT_EQ(events[0].numSets(), 1);
    EXPECT_EQ(events[1].numSets(), 0);
    EXPECT_EQ(sync.waiting(), 0u);

    // Once aborted, a job not marked waiting answers its ready word at once.
    jobs[2].ready = 1;
    EXPECT_TRUE(sync.wait(2));
    EXPECT_FALSE(sync.wait(1));
}

TEST_F(WorkerSyncTest, AWaiterComesBackWhenWhatItWaitsForIsReady)
{
    sync.setJobs(records, 3);
    std::atomic<int> answer{-1};
    OdStaticRxObject<FunctionAtom> waiter;
    post(waiter, [&] { answer = sync.wait(0) ? 1 : 0; });
    ASSERT_TRUE(waitForWaiting(1));
    jobs[0].ready = 1;
    events[0].set();
    queue->wait();
    EXPECT_EQ(answer.load(), 1);
    EXPECT_FALSE(sync.abortRequested());
    EXPECT_EQ(sync.waiting(), 0u);

    // Ready and not asked to wait: true without waiting.
    EXPECT_TRUE(sync.wait(0));
    // Asked to wait while another job is about to deliver: it waits for the event.
    jobs[1].bWaitRequest = true;
    jobs[1].ready = 1;
    events[1].set();
    EXPECT_TRUE(sync.wait(1));
    EXPECT_FALSE(jobs[1].bWaitRequest.load());
}

TEST_F(WorkerSyncTest, TheLastFinishedJobSignalsCompletion)
{
    TestUpdateEvent done;
    sync.setCompletionNotifier(&done);
    sync.setJobs(records, 3);
    OdStaticRxObject<FunctionAtom> atoms[3];
    for (OdUInt32 i = 0; i < 3; ++i)
        post(atoms[i], [this, i] { sync.finished(i); });
    queue->wait();
    EXPECT_EQ(sync.pending(), 0u);
    EXPECT_EQ(done.numSets(), 1);
}

// Hears the end of a piece of work of an attached thread: the attribute word and the
// thread it came from.
class WorkEndListener : public ThreadsCounterReactor {
public:
    void stopThread(unsigned nThreadAttributes) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ends.emplace_back(nThreadAttributes, std::this_thread::get_id());
    }
    std::vector<std::pair<unsigned, std::thread::id>> ends;

private:
    std::mutex m_mutex;
};

TEST_F(WorkerSyncTest, AJobOnAnAttachedThreadTellsTheThreadCallbacksWhenItFinishes)
{
    WorkEndListener listener;
    ASSERT_TRUE(odThreadCallbackList().add(&listener));
    jobs[1].bThreadAttached = true;
    jobs[1].threadAttributes = 0x6;
    sync.setJobs(records, 3);
    OdStaticRxObject<FunctionAtom> atoms[3];
    for (OdUInt32 i = 0; i < 3; ++i)
        post(atoms[i], [this, i] { sync.runJob(i, nullptr, [] {}); });
    queue->wait();
    EXPECT_TRUE(odThreadCallbackList().remove(&listener));
    EXPECT_EQ(sync.pending(), 0u);
    ASSERT_EQ(listener.ends.size(), 1u);
    EXPECT_EQ(listener.ends[0].first, 0x6u);
    EXPECT_NE(listener.ends[0].second, std::this_thread::get_id());  // told on the job's own thread
    // An index error tells nobody.
    jobs[2].bThreadAttached = true;
    ASSERT_TRUE(odThreadCallbackList().add(&listener));
    EXPECT_THROW(sync.finished(3), OdError_InvalidIndex);
    EXPECT_TRUE(odThreadCallbackList().remove(&listener));
    EXPECT_EQ(listener.ends.size(), 1u);
}

TEST_F(WorkerSyncTest, AJobIsCountedFinishedOnceWhateverItsWorkDoes)
{
    TestUpdateEvent done;
    sync.setCompletionNotifier(&done);
    sync.setJobs(records, 3);
    int ownRuns = 0;
    EXPECT_TRUE(sync.runJob(0, nullptr, [&] { ++ownRuns; }));
    EXPECT_FALSE(sync.runJob(0, nullptr, [] { throw OdError(eInvalidInput); }));
    EXPECT_EQ(ownRuns, 1);
    EXPECT_EQ(sync.pending(), 1u);

    // The last pending job would wait for nothing: the update is given up.
    EXPECT_FALSE(sync.wait(1));
    EXPECT_TRUE(sync.abortRequested());
    // A job asked to wait in a given-up update stops before its work.
    jobs[2].bWaitRequest = true;
    EXPECT_FALSE(sync.runJob(2, nullptr, [&] { ++ownRuns; }));
    EXPECT_EQ(ownRuns, 1);
    EXPECT_EQ(sync.pending(), 0u);
    EXPECT_EQ(done.numSets(), 1);
}

TEST_F(WorkerSyncTest, AJobPastTheRecordsIsAnIndexError)
{
    sync.setJobs(records, 3);
    EXPECT_THROW(sync.wait(7), OdError_InvalidIndex);
    EXPECT_THROW(sync.finished(7), OdError_InvalidIndex);
    EXPECT_THROW(sync.runJob(3, nullptr, [] {}), OdError_InvalidIndex);
    EXPECT_EQ(sync.pending(), 3u);
    EXPECT_EQ(sync.waiting(), 0u);
}

} // namespace
