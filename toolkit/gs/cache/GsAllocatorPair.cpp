/*
 * Serves two function-local heaps over odrxAlloc and odrxFree, with an atomic pointer that can put
 * another allocator in front of the node heap.
 */
#include "gs/cache/GsAllocatorPair.h"

#include "runtime/OdAlloc.h"

#include <atomic>

namespace {

class ToolkitHeapAllocator : public IAllocator {
public:
    void* alloc(OdUInt32 nBytes) override { return odrxAlloc(nBytes); }
    void free(void* pBlock) override { odrxFree(pBlock); }
};

ToolkitHeapAllocator& nodeHeap()
{
    static ToolkitHeapAllocator heap;
    return heap;
}

ToolkitHeapAllocator& metafileHeap()
{
    static ToolkitHeapAllocator heap;
    return heap;
}

std::atomic<IAllocator*>& nodeOverride()
{
    static std::atomic<IAllocator*> pOverride{nullptr};
    return pOverride;
}

}  // namespace

IAllocator* GsAllocatorPair::nodeAllocator()
{
    // Acquire pairs with the release half of the writes below, so a thread that sees the override
    // also sees the allocator behind it set up.
    IAllocator* pOverride = nodeOverride().load(std::memory_order_acquire);
    return pOverride ? pOverride : &nodeHeap();
}

IAllocator* GsAllocatorPair::metafileAllocator()
{
    return &metafileHeap();
}

// Installs the new allocator and fetches the old one in one step. Nested overrides must end in
// reverse order, as each restores what it found.
GsAllocatorPair::NodeAllocatorOverride::NodeAllocatorOverride(IAllocator* pAllocator)
    : m_pPrevious(nodeOverride().exchange(pAllocator, std::memory_order_acq_rel))
{
}

GsAllocatorPair::NodeAllocatorOverride::~NodeAllocatorOverride()
{
    nodeOverride().store(m_pPrevious, std::memory_order_release);
}
