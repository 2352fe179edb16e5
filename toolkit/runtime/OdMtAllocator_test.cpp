/*
 * Checks which heap serves each block as threads are announced and withdrawn, for both allocator
 * kinds, and how allocator sets are built and unwound. Most thread ids are plain numbers with no
 * thread behind them, because startThreads uses them only as map keys; tests that allocate from a
 * thread's own heap pass odOsCurrentThreadId instead. Blocks are traced back to their heaps
 * through heapOf.
 */
#include "runtime/OdMtAllocator.h"
#include "runtime/OdMtAllocatorSet.h"
#include "runtime/OdOs.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Holds no state; it lets each TYPED_TEST run once per allocator kind.
template <class T>
class MtAllocators : public ::testing::Test {};
typedef ::testing::Types<MtAllocator, MtEnhAllocator> AllocatorKinds;
TYPED_TEST_SUITE(MtAllocators, AllocatorKinds);

// Takes the heap type from sharedHeap() inside decltype, which is never evaluated, so tests need
// not name it. The block must still be allocated.
template <class A>
auto* heapOf(void* pBlock)
{
    using Heap = std::remove_pointer_t<decltype(std::declval<A>().sharedHeap())>;
    return Heap::ownerOf(pBlock);
}

// Raises the toolkit's thread count for a scope, as starting toolkit threads does.
class SeveralThreads {
public:
    // The exchange stores the new count and keeps the old one, which the destructor restores for
    // the tests that follow.
    explicit SeveralThreads(OdInt32 count) : m_before(odThreadCountPtr()->threadCount.exchange(count)) {}
    ~SeveralThreads() { odThreadCountPtr()->threadCount.store(m_before); }

private:
    OdInt32 m_before;
};

TYPED_TEST(MtAllocators, OneThreadUsesTheSharedHeap)
{
    TypeParam allocator;
    EXPECT_EQ(allocator.heapCount(), 1u);
    EXPECT_FALSE(allocator.isMultiThreaded());
    void* p = allocator.alloc(10);
    std::memset(p, 1, 10);
    EXPECT_EQ(heapOf<TypeParam>(p), allocator.sharedHeap());
    allocator.free(p);
    allocator.free(nullptr);
    EXPECT_EQ(allocator.heapCount(), 1u);
}

TYPED_TEST(MtAllocators, StartingAndStoppingThreadsReusesHeaps)
{
    TypeParam allocator;
    const OdUInt32 t = 101, u = 102;
    allocator.startThreads(1, &t);
    EXPECT_TRUE(allocator.isMultiThreaded());
    // The shared heap is element 0 and unowned, so the first thread receives it and no heap is
    // added.
    EXPECT_EQ(allocator.threadHeap(t), allocator.sharedHeap());
    EXPECT_EQ(allocator.sharedHeap()->ownerThreadId(), t);

    allocator.stopThreads(1, &t);
    EXPECT_FALSE(allocator.isMultiThreaded());
    EXPECT_EQ(allocator.threadHeap(t), nullptr);
    EXPECT_EQ(allocator.sharedHeap()->ownerThreadId(), 0u);
    EXPECT_EQ(allocator.heapCount(), 1u);

    const OdUInt32 both[] = {t, u};
    allocator.startThreads(2, both);
    EXPECT_EQ(allocator.threadHeap(t), allocator.sharedHeap());
    // Fatal on failure, because heapAt(1) is read next.
    ASSERT_EQ(allocator.heapCount(), 2u);
    EXPECT_EQ(allocator.threadHeap(u), allocator.heapAt(1));
    EXPECT_EQ(allocator.heapAt(1)->ownerThreadId(), u);

    // Stopping one of two keeps the allocator in its multi-threaded state.
    allocator.stopThreads(1, &u);
    EXPECT_TRUE(allocator.isMultiThreaded());
    allocator.stopThreads(1, &t);
    EXPECT_FALSE(allocator.isMultiThreaded());
}

// Gives the calling thread heap 2 of three, takes one block from it and stops all threads.
template <class A>
void* blockInThirdHeap(A& allocator)
{
    // Heaps are given in list order: 7 gets heap 0, 8 gets heap 1 and the calling thread heap 2.
    const OdUInt32 order[] = {7, 8, odOsCurrentThreadId()};
    allocator.startThreads(3, order);
    void* pBlock = allocator.alloc(16);
    EXPECT_EQ(heapOf<A>(pBlock), allocator.heapAt(2));
    // Stopping clears the owners only; the block stays allocated in heap 2.
    allocator.stopThreads(3, order);
    return pBlock;
}

TYPED_TEST(MtAllocators, EmptyUnownedHeapsPastTheLastOneGivenAreDestroyed)
{
    TypeParam allocator;
    void* pKept = blockInThirdHeap(allocator);
    const OdUInt32 t = 1;
    allocator.startThreads(1, &t);
    ASSERT_EQ(allocator.heapCount(), 2u);  // heap 1 goes; heap 2 holds a block and stays
    // Removing heap 1 shifted the kept heap from index 2 down to 1.
    EXPECT_EQ(heapOf<TypeParam>(pKept), allocator.heapAt(1));
    EXPECT_EQ(allocator.threadHeap(t), allocator.sharedHeap());
    allocator.stopThreads(1, &t);
    allocator.free(pKept);
}

// With its only block freed, heap 2 counts as empty like the unused heap 1, so both go and the
// shared heap remains.
TEST(MtAllocator, AHeapWhoseChunksAreAllFreedIsDestroyed)
{
    MtAllocator allocator;
    allocator.free(blockInThirdHeap(allocator));
    const OdUInt32 t = 1;
    allocator.startThreads(1, &t);
    EXPECT_EQ(allocator.heapCount(), 1u);
}

// Unlike a chunk heap, the enhanced heap does not count as empty after its last block is freed.
// Only the unused heap 1 is destroyed, which leaves two.
TEST(MtEnhAllocator, AHeapKeepingAnEmptyPageStays)
{
    MtEnhAllocator allocator;
    allocator.free(blockInThirdHeap(allocator));
    const OdUInt32 t = 1;
    allocator.startThreads(1, &t);
    EXPECT_EQ(allocator.heapCount(), 2u);
}

TYPED_TEST(MtAllocators, AThreadWithAHeapKeepsIt)
{
    TypeParam allocator;
    const OdUInt32 t = 5;
    allocator.startThreads(1, &t);
    // The id is already in the map, so startThreads returns before giving or destroying a heap.
    allocator.startThreads(1, &t);
    EXPECT_EQ(allocator.heapCount(), 1u);
    EXPECT_EQ(allocator.threadHeap(t), allocator.sharedHeap());
    const OdUInt32 none = 0;
    allocator.startThreads(1, &none);  // 0 names no thread
    EXPECT_EQ(allocator.heapCount(), 1u);
}

TYPED_TEST(MtAllocators, AThreadAllocatesFromItsOwnHeap)
{
    TypeParam allocator;
    // Listing 77 first hands it the shared heap, which forces a new heap at index 1 for the
    // calling thread.
    const OdUInt32 ids[] = {77, odOsCurrentThreadId()};
    allocator.startThreads(2, ids);
    void* p = allocator.alloc(32);
    EXPECT_EQ(heapOf<TypeParam>(p), allocator.heapAt(1));
    allocator.stopThreads(2, ids);
    void* q = allocator.alloc(32);  // back on the shared heap
    EXPECT_EQ(heapOf<TypeParam>(q), allocator.sharedHeap());
    // p came from heap 1, which its thread no longer owns; free still finds that heap from the
    // block.
    allocator.free(p);
    allocator.free(q);
}

TYPED_TEST(MtAllocators, AFailedAllocationLeavesAWorkingAllocator)
{
    TypeParam allocator;
    {
        // Created after the allocator, so only allocations made by alloc itself can be refused.
        // The inner scope ends the injection before the retry below.
        AllocFailureInjector failure(0);
        EXPECT_EQ(odErrorCodeOf([&] { allocator.alloc(64); }), eOutOfMemory);
        EXPECT_TRUE(failure.failed());
    }
    void* p = allocator.alloc(64);
    std::memset(p, 2, 64);
    allocator.free(p);
}

// Two workers allocate from their own heaps and then free each other's blocks at the same time.
// They wait twice: until the main thread has announced them, and until both have finished
// allocating.
TYPED_TEST(MtAllocators, ThreadsFreeEachOthersBlocks)
{
    TypeParam allocator;
    // With a count of 2 or more, OdMutexPtr::create makes lazy locks under the global lock.
    SeveralThreads running(3);
    constexpr int kBlocks = 2000;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<OdUInt32> ids(2);
    int arrived = 0;
    bool started = false;
    std::vector<void*> blocks[2];
    const void* heapUsed[2] = {};
    int allocated = 0;

    const auto work = [&](int self) {
        {
            std::unique_lock<std::mutex> guard(lock);
            ids[std::size_t(self)] = odOsCurrentThreadId();
            ++arrived;
            changed.notify_all();
            // The first allocation must come after startThreads, or it would be served by the
            // shared heap. The predicate also covers a notification sent before the wait began.
            changed.wait(guard, [&] { return started; });
        }
        for (int i = 0; i < kBlocks; ++i) {
            // Sizes run from 8 to 127: at i = 17 worker 0 gets 8 + 119 = 127, while worker 1 wraps
            // round to 8.
            const OdUInt32 n = OdUInt32(8 + (i * 7 + self) % 120);
            void* p = allocator.alloc(n);
            std::memset(p, self, n);
            blocks[self].push_back(p);
        }
        // Looked up now, while the block is certainly live; the other worker frees it after the
        // next wait.
        heapUsed[self] = heapOf<TypeParam>(blocks[self].front());
        std::unique_lock<std::mutex> guard(lock);
        ++allocated;
        changed.notify_all();
        // Once both have counted themselves under the lock, neither block list changes again, so
        // each worker can read the other's list unlocked.
        changed.wait(guard, [&] { return allocated == 2; });
        // Released before freeing, since otherwise the workers would take turns and the heaps
        // would see no concurrent frees.
        guard.unlock();
        for (void* p : blocks[1 - self])
            allocator.free(p);
    };
    std::thread first(work, 0);
    std::thread second(work, 1);
    {
        std::unique_lock<std::mutex> guard(lock);
        // Both ids must be filled in before they are announced.
        changed.wait(guard, [&] { return arrived == 2; });
        allocator.startThreads(2, ids.data());
        started = true;
        changed.notify_all();
    }
    first.join();
    second.join();
    EXPECT_NE(allocator.threadHeap(ids[0]), allocator.threadHeap(ids[1]));
    EXPECT_EQ(heapUsed[0], allocator.threadHeap(ids[0]));
    EXPECT_EQ(heapUsed[1], allocator.threadHeap(ids[1]));
    allocator.stopThreads(2, ids.data());
    allocator.free(allocator.alloc(8));
}

// Construction alone registers an allocator, so neither is passed to the announcement.
TEST(OdMtAllocators, ThreadAnnouncementsReachEveryAllocator)
{
    MtAllocator first;
    MtEnhAllocator second;
    const OdUInt32 t = 4242;
    odrxAllocatorsStartThreads(1, &t);
    EXPECT_EQ(first.threadHeap(t), first.sharedHeap());
    EXPECT_EQ(second.threadHeap(t), second.sharedHeap());
    odrxAllocatorsStopThreads(1, &t);
    EXPECT_FALSE(first.isMultiThreaded());
    EXPECT_FALSE(second.isMultiThreaded());
}

TEST(OdMtAllocatorSet, MaskChoosesTheKinds)
{
    const struct {
        OdUInt32 count, mask;
        bool enhanced[3];
    } cases[] = {
        {2, 2, {false, true}},
        {2, 3, {true, true}},
        {1, 1, {true}},
        {3, 0, {false, false, false}},
    };
    // Mask 2 is binary 10, so element 0 is plain and element 1 enhanced. Flags beyond a case's
    // count are not read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        OdMtAllocatorSet set(c.count, c.mask);
        ASSERT_EQ(set.count(), c.count);
        for (OdUInt32 i = 0; i < c.count; ++i) {
            IAllocator* p = set.allocator(i);
            // The two kinds are sibling classes, so exactly one of these casts succeeds for an
            // element.
            EXPECT_EQ(dynamic_cast<MtEnhAllocator*>(p) != nullptr, c.enhanced[i]) << i;
            EXPECT_EQ(dynamic_cast<MtAllocator*>(p) != nullptr, !c.enhanced[i]) << i;
        }
        EXPECT_EQ(odErrorCodeOf([&] { set.allocator(c.count); }), eInvalidIndex);
    }
}

TEST(OdMtAllocatorSet, TooManyOrNoMemoryThrowsOutOfMemory)
{
    // The limit itself is already refused, before anything is allocated.
    EXPECT_EQ(odErrorCodeOf([] { OdMtAllocatorSet set(OdMtAllocatorSet::kMaxCount, 0); }), eOutOfMemory);
    EXPECT_EQ(odErrorCodeOf([] { OdMtAllocatorSet set(0xFFFFFFFF, 0); }), eOutOfMemory);
    // Each round moves the refused allocation one further, until a round completes without
    // reaching it and expects eOk. Mask 5 mixes both kinds, so unwinding meets each of them.
    for (long failing = 0; failing < 12; ++failing) {
        SCOPED_TRACE(failing);
        AllocFailureInjector failure(failing);
        const OdResult code = odErrorCodeOf([] { OdMtAllocatorSet set(3, 5); });
        EXPECT_EQ(code, failure.failed() ? eOutOfMemory : eOk);
    }
    // Nothing half-made stays on the allocator list.
    const OdUInt32 t = 9;
    // The walk visits every linked allocator, so one left behind by a failed constructor would be
    // touched here after its memory was freed.
    odrxAllocatorsStartThreads(1, &t);
    odrxAllocatorsStopThreads(1, &t);
}

// A count of 0 returns before the array is allocated, whatever the mask holds.
TEST(OdMtAllocatorSet, EmptySet)
{
    OdMtAllocatorSet set(0, 0xFF);
    EXPECT_EQ(set.count(), 0u);
}

}  // namespace
