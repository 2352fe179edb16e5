#include "ge/OdGeImplPool.h"

#include <cstdlib>
#include <new>

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"

namespace {

// Nothing reads the registry; it lets the pools be found (the toolkit creates 32).
const int kMaxRegisteredPools = 128;
OdGeImplPool* g_registry[kMaxRegisteredPools];
int g_registryCount = 0;

// One lock serialises the creation of pools. It is switched on by a static initialiser and
// off at exit; while off, taking it does nothing.
std::mutex g_poolCreationLock;
bool g_poolCreationLockOn = false;

struct PoolCreationLockSwitch {
    PoolCreationLockSwitch() { g_poolCreationLockOn = true; }
    ~PoolCreationLockSwitch() { g_poolCreationLockOn = false; }
};
PoolCreationLockSwitch g_poolCreationLockSwitch;

}  // namespace

void OdGeImplPool::init()
{
    m_inUseHead = nullptr;
    m_freeHead = nullptr;
    m_inUseCount = 0;
    m_freeCount = 0;
    // Called while pool creation is serialised, so the registry needs no lock of its own.
    if (g_registryCount < kMaxRegisteredPools)
        g_registry[g_registryCount++] = this;
}

void* OdGeImplPool::allocate(std::size_t n)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Block* block = m_freeHead;
    if (block) {
        m_freeHead = block->next;
        if (m_freeHead)
            m_freeHead->previous = nullptr;
        --m_freeCount;
    } else {
        if (n == 0)
            return nullptr;
        block = static_cast<Block*>(odrxAlloc(n + sizeof(Block)));
        if (!block)
            throw OdError(eOutOfMemory);
    }
    block->previous = nullptr;
    block->next = m_inUseHead;
    if (m_inUseHead)
        m_inUseHead->previous = block;
    m_inUseHead = block;
    ++m_inUseCount;
    return block + 1;
}

void OdGeImplPool::releaseBlock(void* p)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Block* block = static_cast<Block*>(p) - 1;
    if (block->previous)
        block->previous->next = block->next;
    else
        m_inUseHead = block->next;
    if (block->next)
        block->next->previous = block->previous;
    block->previous = nullptr;
    block->next = m_freeHead;
    if (m_freeHead)
        m_freeHead->previous = block;
    m_freeHead = block;
    --m_inUseCount;
    ++m_freeCount;
}

void OdGeImplPool::destroy()
{
    Block* block = m_freeHead;
    while (block) {
        Block* next = block->next;
        odrxFree(block);
        block = next;
    }
    m_freeHead = nullptr;
    m_freeCount = 0;
}

int OdGeImplPool::registeredCount()
{
    return g_registryCount;
}

OdGeImplPool* OdGeImplPool::registered(int index)
{
    return index >= 0 && index < g_registryCount ? g_registry[index] : nullptr;
}

OdGeImplPool* odgeAccessImplPool(OdGeImplPoolSlot& slot, void (*destroyAtExit)())
{
    // The fast path takes no lock: the counter is published only after the pool is ready.
    if (slot.created.fetch_add(0) != 0)
        return slot.pool;
    const bool locking = g_poolCreationLockOn;
    if (locking)
        g_poolCreationLock.lock();
    if (slot.created.fetch_add(0) == 0) {
        if (!slot.guard) {
            slot.guard = true;
            OdGeImplPool* pool = new (slot.storage) OdGeImplPool;
            pool->init();
            std::atexit(destroyAtExit);
        }
        slot.pool = std::launder(reinterpret_cast<OdGeImplPool*>(slot.storage));
        slot.created.fetch_add(1);
    }
    if (locking)
        g_poolCreationLock.unlock();
    return slot.pool;
}
