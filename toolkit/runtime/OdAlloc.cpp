#include "runtime/OdAlloc.h"

#include <cstdlib>
#include <new>

void* odrxAlloc(std::size_t nBytes)
{
    if (nBytes == 0)
        return nullptr;
    return std::malloc(nBytes);
}

void* odrxRealloc(void* pBlock, std::size_t nNewBytes, std::size_t /*nOldBytes*/)
{
    if (nNewBytes == 0) {
        std::free(pBlock);
        return nullptr;
    }
    return std::realloc(pBlock, nNewBytes);
}

void odrxFree(void* pBlock)
{
    std::free(pBlock);
}

void* throwingNew(std::size_t nBytes)
{
    // A zero-sized object still needs a distinct address.
    void* p = odrxAlloc(nBytes ? nBytes : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}
