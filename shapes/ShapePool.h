// CShapePool: the memory of shape objects, as blocks of a few sizes carved from large chunks
// that stay with the program once taken. A shape deleted gives its block back to the free list
// of its size and the next shape of that size takes it, so a drawing emptied and read back (an
// undo step, a revert, a layer snapshot) reuses memory already touched instead of asking the
// system for fresh pages and freeing them again. Objects larger than the largest class come
// from the ordinary heap.
//
// Blocks are 16-byte aligned and sized in steps of 16 bytes. A lock guards the free lists (shapes
// are made and deleted on the user-interface thread; the lock costs little while nobody waits).
#pragma once

#include <cstddef>

class CShapePool {
public:
    // The largest object kept in the pool, in bytes.
    static constexpr size_t kLargestBlock = 1024;

    // A block of at least size bytes; throws std::bad_alloc when memory runs out.
    static void* Allocate(size_t size);
    // Gives back a block that Allocate returned for the same size.
    static void Free(void* block, size_t size) noexcept;
    // Blocks handed out and not given back (for checks of what a load keeps).
    static size_t LiveBlocks();
};
