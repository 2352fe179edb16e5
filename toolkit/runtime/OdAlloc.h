#pragma once
// The toolkit's memory entry points. Every heap block of the toolkit comes from
// here (the general-purpose C heap), so that blocks allocated by one part of the
// toolkit may be freed by another.

#include <cstddef>

// A block of nBytes; 0 gives null without allocating. Failure gives null.
void* odrxAlloc(std::size_t nBytes);
// Resizes pBlock to nNewBytes (a null block is allocated); 0 frees it and gives null.
// The old size is accepted for callers that know it and is not needed.
void* odrxRealloc(void* pBlock, std::size_t nNewBytes, std::size_t nOldBytes);
// Returns a block to the heap; null is ignored.
void odrxFree(void* pBlock);

// Test support for failure paths: when a hook is set, odrxAlloc and odrxRealloc ask it
// before every request of a nonzero size, and a true answer fails that request as an
// exhausted heap would (null, the block unchanged). Null removes the hook.
typedef bool (*OdAllocFailureHook)(std::size_t nBytes);
void odrxSetAllocFailureHook(OdAllocFailureHook hook);

// odrxAlloc for heap objects: failure throws std::bad_alloc instead of giving null.
void* throwingNew(std::size_t nBytes);
