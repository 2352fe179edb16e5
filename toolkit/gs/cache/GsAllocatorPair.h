#pragma once
// GsAllocatorPair: the graphics system's two process-wide heaps. The first gives the
// cache nodes their memory (OdGsNodeImpl), the second serves the entity metafiles and
// their arrays. Both exist from first use to the end of the process and are shared by
// every thread. A heap answers null when it runs out; each caller turns that into its
// own failure.
//
// The heaps take their blocks from the toolkit heap (odrxAlloc), so a leak checker sees
// every block and the toolkit's allocation-failure hook reaches them.

#include "runtime/OdMtAllocator.h"

class GsAllocatorPair {
public:
    static IAllocator* nodeAllocator();
    static IAllocator* metafileAllocator();

    // Test support: puts pAllocator in place of the node heap for the life of the
    // object. Every node made meanwhile must be gone before the object is.
    class NodeAllocatorOverride {
    public:
        explicit NodeAllocatorOverride(IAllocator* pAllocator);
        ~NodeAllocatorOverride();
        NodeAllocatorOverride(const NodeAllocatorOverride&) = delete;
        NodeAllocatorOverride& operator=(const NodeAllocatorOverride&) = delete;

    private:
        IAllocator* m_pPrevious;
    };
};
