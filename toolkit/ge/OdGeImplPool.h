#ifndef ODGEIMPLPOOL_H
#define ODGEIMPLPOOL_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

// A free list of fixed-size blocks for the objects of one implementation class. A block is a
// header of two links (previous, next) followed by the object; the header links the block
// into exactly one of the pool's two lists, the in-use list or the free list, new blocks at
// the head. Released blocks are reused last-released-first and never go back to the heap
// while the process runs; at exit the pool frees its free blocks (blocks still in use stay).
// Allocation and release hold the pool's own lock, so one class's objects may be created and
// destroyed on several threads.
class OdGeImplPool {
public:
    // Zeroes the lists and counts, readies the lock and enters the pool in the registry.
    void init();
    // A block of n bytes (all blocks of one pool have one size): a free block when there is
    // one, else a new one from the toolkit heap. A zero size with no free block gives null.
    // Out of memory throws OdError 9 with the lists unchanged.
    void* allocate(std::size_t n);
    // Moves the block of an object address from the in-use list to the free list.
    void releaseBlock(void* p);
    // Frees the blocks of the free list; run at exit. The pool stays usable (its lock needs no
    // release), so a late release after it still finds a valid pool.
    void destroy();

    std::int32_t inUseCount() const { return m_inUseCount; }
    std::int32_t freeCount() const { return m_freeCount; }

    // The registry of created pools, in creation order (at most 128 are entered).
    static int registeredCount();
    static OdGeImplPool* registered(int index);

    struct Block {
        Block* previous;
        Block* next;
    };

private:
    Block* m_inUseHead;
    Block* m_freeHead;
    std::int32_t m_inUseCount;
    std::int32_t m_freeCount;
    std::mutex m_lock;
};

// The per-class state behind a pool accessor: the pool's storage (built on first use), the
// published pointer, the created counter (touched only atomically) and the one-time guard.
struct OdGeImplPoolSlot {
    alignas(OdGeImplPool) unsigned char storage[sizeof(OdGeImplPool)];
    OdGeImplPool* pool;
    std::atomic<int> created;
    bool guard;
};

// Returns the slot's pool, creating it on first use under the global pool lock; destroyAtExit
// is registered to run at exit when the pool is created.
OdGeImplPool* odgeAccessImplPool(OdGeImplPoolSlot& slot, void (*destroyAtExit)());

// The pool of implementation class T.
template <class T>
class OdGeImplPoolOf {
public:
    static OdGeImplPool* pool() { return odgeAccessImplPool(s_slot, &destroyAtExit); }
    static void* allocate(std::size_t n) { return pool()->allocate(n); }
    // Gets the pool first (creating it if needed), then ignores null.
    static void release(void* p)
    {
        OdGeImplPool* owner = pool();
        if (p)
            owner->releaseBlock(p);
    }

private:
    static void destroyAtExit() { s_slot.pool->destroy(); }
    static inline OdGeImplPoolSlot s_slot{};
};

// Inside the declaration of a pooled implementation class: its objects come from and go back
// to the class's own pool, so `new` and a virtual `delete` through any base pointer use it. A
// constructor that throws gives its block back. Placement new stays available for objects in
// static storage (see OdGeStaticImpl).
#define ODGE_IMPL_POOL_MEMBERS(ClassName)                                                        \
public:                                                                                          \
    static void* operator new(std::size_t n) { return OdGeImplPoolOf<ClassName>::allocate(n); } \
    static void operator delete(void* p) { OdGeImplPoolOf<ClassName>::release(p); }             \
    static void* operator new(std::size_t, void* where) noexcept { return where; }              \
    static void operator delete(void*, void*) noexcept {}

#endif
