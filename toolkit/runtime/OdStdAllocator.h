#pragma once
// OdStdAllocator: a standard-library allocator over the toolkit's heap, for
// containers whose nodes should fail the way toolkit objects do (std::bad_alloc
// from throwingNew) and be seen by the heap's failure hook in tests.

#include "runtime/OdAlloc.h"

#include <cstddef>
#include <new>

template <class T>
class OdStdAllocator {
public:
    typedef T value_type;

    OdStdAllocator() = default;
    template <class U>
    OdStdAllocator(const OdStdAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(throwingNew(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { odrxFree(p); }

    template <class U>
    bool operator==(const OdStdAllocator<U>&) const noexcept
    {
        return true;
    }
};
