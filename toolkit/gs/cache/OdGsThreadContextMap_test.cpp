/*
 * Checks the map with real threads and then on one thread alone. The workers publish their ids,
 * the main thread makes the entries, and latches hold each phase back until the one before it is
 * complete. The results go into arrays with one slot per worker and are compared after the joins.
 */
#include "gs/cache/OdGsThreadContextMap.h"

#include "runtime/OdError.h"
#include "runtime/OdOs.h"
#include "runtime/OdThreadsCounter.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

namespace thread_context_map_test {

// Stand-ins for the workers' contexts: the map only keeps their addresses.
struct alignas(16) ContextSlot {
    // The bytes are not read; the slot's address alone serves as a context.
    unsigned char bytes[16];
};

OdGsThreadUpdateContext* asContext(ContextSlot& slot)
{
    return reinterpret_cast<OdGsThreadUpdateContext*>(&slot);
}

// Raises the toolkit's thread count to the threads the test runs, for its duration.
class ThreadCount {
public:
    // exchange sets the new count and returns the old one in one step, for the destructor to put
    // back.
    explicit ThreadCount(OdInt32 n) : m_before(odThreadCountPtr()->threadCount.exchange(n)) {}
    ~ThreadCount() { odThreadCountPtr()->threadCount.store(m_before); }
    ThreadCount(const ThreadCount&) = delete;
    ThreadCount& operator=(const ThreadCount&) = delete;

private:
    OdInt32 m_before;
};

TEST(ThreadContextMap, EachWorkerFindsItsOwnContextAndAStrangerNone)
{
    constexpr int kWorkers = 3;
    // Three workers, the stranger and the main thread make 3 + 2 = 5.
    ThreadCount count(kWorkers + 2);
    OdGsThreadContextMap map;
    ContextSlot slots[kWorkers];
    OdUInt32 ids[kWorkers] = {};
    OdGsThreadUpdateContext* seen[kWorkers] = {};
    OdGsThreadUpdateContext* seenAfterClear[kWorkers] = {};
    std::latch started(kWorkers);
    std::latch mapReady(1);
    std::latch stored(kWorkers);
    std::latch checked(1);

    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i) {
        workers.emplace_back([&, i] {
            ids[i] = odOsCurrentThreadId();
            started.count_down();
            mapReady.wait();
            map.setCurrentContext(asContext(slots[i]));
            stored.count_down();
            // Every worker has stored its context before any looks its own up.
            stored.wait();
            seen[i] = map.currentContext();
            // Entries stay filled until the stranger has finished, so its null cannot come from a
            // cleared entry.
            checked.wait();
            // The neighbour's address does not match, so this call leaves the entry; the next one
            // empties it. Worker 2 uses slot (2 + 1) % 3 = 0.
            map.clearCurrentContext(asContext(slots[(i + 1) % kWorkers]));
            map.clearCurrentContext(asContext(slots[i]));
            seenAfterClear[i] = map.currentContext();
        });
    }
    // The entries are made, as a pool would make them, before the workers go on.
    started.wait();
    for (OdUInt32 id : ids)
        map.addThread(id);
    mapReady.count_down();

    OdResult strangerError = eOk;
    // Starts non-null, so a null afterwards shows that the lookup ran.
    OdGsThreadUpdateContext* strangerSees = asContext(slots[0]);
    std::thread stranger([&] {
        strangerSees = map.currentContext();
        ContextSlot own;
        try {
            map.setCurrentContext(asContext(own));
        } catch (const OdError& e) {
            strangerError = e.code();
        }
    });
    stranger.join();
    checked.count_down();
    for (std::thread& t : workers)
        t.join();

    for (int i = 0; i < kWorkers; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i], asContext(slots[i]));
        EXPECT_EQ(seenAfterClear[i], nullptr);
    }
    EXPECT_EQ(strangerSees, nullptr);
    EXPECT_EQ(strangerError, eInvalidInput);
    EXPECT_EQ(map.numThreads(), OdUInt32(kWorkers));
}

TEST(ThreadContextMap, EntryWithoutContextAndUnknownThreadAnswerNone)
{
    OdGsThreadContextMap map;
    EXPECT_EQ(map.currentContext(), nullptr);
    map.addThread(odOsCurrentThreadId());
    EXPECT_TRUE(map.hasThread(odOsCurrentThreadId()));
    EXPECT_EQ(map.currentContext(), nullptr);
    ContextSlot slot;
    map.setCurrentContext(asContext(slot));
    // A second addThread must neither empty the entry nor add another.
    map.addThread(odOsCurrentThreadId());
    EXPECT_EQ(map.currentContext(), asContext(slot));
    EXPECT_EQ(map.context(odOsCurrentThreadId() + 1), nullptr);
    EXPECT_EQ(map.numThreads(), 1u);
}

}  // namespace thread_context_map_test
