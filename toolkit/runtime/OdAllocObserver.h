#pragma once
// Test support for tracing the blocks of the toolkit's allocation entry (OdAlloc.h): when
// an observer is set, it is told of every block odrxAlloc and odrxRealloc hand out
// (bAllocated true, with its size) and of every block odrxFree and odrxRealloc take back
// (bAllocated false, size 0). Null removes it.

#include <cstddef>

typedef void (*OdAllocObserver)(void* pBlock, std::size_t nBytes, bool bAllocated);
void odrxSetAllocObserver(OdAllocObserver observer);
