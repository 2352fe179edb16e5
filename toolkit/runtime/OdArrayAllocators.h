#pragma once
// Element policies of OdArray.
// OdMemoryAllocator: plain values (numbers, ids, points) moved and copied as raw
// memory; new slots are zeroed; the block may be grown in place by reallocation.
// OdObjectsAllocator: elements that own something (strings, smart pointers):
// copy-constructed into new storage, assigned when moved within a block,
// default-constructed in new slots and destroyed from the last to the first.

#include <cstring>
#include <new>
#include <type_traits>

template <class T>
class OdMemoryAllocator {
public:
    static constexpr bool useRealloc = true;

    static void constructDefault(T* p, unsigned n) { std::memset(static_cast<void*>(p), 0, n * sizeof(T)); }
    static void constructFill(T* p, unsigned n, const T& value)
    {
        while (n--)
            std::memcpy(static_cast<void*>(p + n), static_cast<const void*>(&value), sizeof(T));
    }
    static void copyConstruct(T* pDst, const T* pSrc, unsigned n)
    {
        if (n)
            std::memcpy(static_cast<void*>(pDst), static_cast<const void*>(pSrc), n * sizeof(T));
    }
    static void assign(T& dst, const T& src)
    {
        std::memcpy(static_cast<void*>(&dst), static_cast<const void*>(&src), sizeof(T));
    }
    // Overlapping ranges are allowed.
    static void move(T* pDst, const T* pSrc, unsigned n)
    {
        if (n)
            std::memmove(static_cast<void*>(pDst), static_cast<const void*>(pSrc), n * sizeof(T));
    }
    static void destroy(T*, unsigned) {}
};

template <class T>
class OdObjectsAllocator {
public:
    static constexpr bool useRealloc = false;

    static void constructDefault(T* p, unsigned n)
    {
        unsigned done = 0;
        try {
            for (; done < n; ++done)
                ::new (static_cast<void*>(p + n - 1 - done)) T();
        } catch (...) {
            destroy(p + n - done, done);
            throw;
        }
    }
    static void constructFill(T* p, unsigned n, const T& value)
    {
        unsigned done = 0;
        try {
            for (; done < n; ++done)
                ::new (static_cast<void*>(p + n - 1 - done)) T(value);
        } catch (...) {
            destroy(p + n - done, done);
            throw;
        }
    }
    static void copyConstruct(T* pDst, const T* pSrc, unsigned n)
    {
        unsigned done = 0;
        try {
            for (; done < n; ++done)
                ::new (static_cast<void*>(pDst + done)) T(pSrc[done]);
        } catch (...) {
            destroy(pDst, done);
            throw;
        }
    }
    static void assign(T& dst, const T& src) { dst = src; }
    // Assignment within one block; overlapping ranges are handled by direction.
    static void move(T* pDst, const T* pSrc, unsigned n)
    {
        if (pDst > pSrc && pDst < pSrc + n) {
            while (n--)
                pDst[n] = pSrc[n];
        } else {
            for (unsigned i = 0; i < n; ++i)
                pDst[i] = pSrc[i];
        }
    }
    static void destroy(T* p, unsigned n)
    {
        while (n--)
            p[n].~T();
    }
};
