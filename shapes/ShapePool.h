// CShapePool: the memory of shape objects, as blocks of a few sizes carved from large chunks
// that stay with the program once taken. A shape deleted gives its block back to the free list
// of its size and the next shape of that size takes it, so a drawing emptied and read back (an
// undo step, a revert, a layer snapshot) reuses memory already touched instead of asking the
// system for fresh pages and freeing them again. Objects larger than the largest class come
// from the ordinary heap.
//
// Blocks are 16-byte aligned and sized in steps of 16 bytes. Shapes are made and deleted on the
// user-interface thread: the first thread that uses the pool keeps free lists of its own, used
// without a lock; any other thread shares a second set under a lock. A block may be given back on
// another thread than the one it came from: it then joins that thread's lists.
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
    // The bytes of those blocks, and of the chunks taken from the heap for blocks so far: what a
    // set of shapes holds is the heap's growth with the first figure's growth in place of the
    // second's, whether its blocks came from fresh chunks or from blocks given back before.
    static size_t LiveBytes();
    static size_t ChunkBytes();
};
