#pragma once
// The 16-byte header that sits directly in front of the elements of every OdArray.
// One block holds the header and then the elements; arrays sharing a block count
// references in it. All arrays without storage share one static empty buffer,
// whose count starts at 10000 and which is never freed.

#include "runtime/OdaCommon.h"

#include <atomic>

// The growth rule of arrays and vectors: the capacity a request for nRequested elements
// gets. nGrowBy > 0 rounds the request up to a whole number of steps; nGrowBy <= 0 grows
// by (-nGrowBy) per cent of nLength, at least to the request.
OdUInt32 odArrayGrownCapacity(OdInt32 nGrowBy, OdUInt32 nLength, OdUInt32 nRequested);

struct alignas(16) OdArrayBuffer {
    std::atomic<OdInt32> m_nRefCounter;  // changed only atomically
    OdInt32 m_nGrowBy;      // > 0: step in elements; <= 0: percentage of the length
    OdInt32 m_nAllocated;   // physical length (capacity) in elements
    OdInt32 m_nLength;      // logical length in elements

    static OdArrayBuffer g_empty_array_buffer;

    // First element of this block (elements follow the header directly).
    void* data() { return reinterpret_cast<char*>(this) + sizeof(OdArrayBuffer); }
    static OdArrayBuffer* fromData(const void* pData)
    {
        return reinterpret_cast<OdArrayBuffer*>(const_cast<char*>(static_cast<const char*>(pData)) -
                                                sizeof(OdArrayBuffer));
    }

    // The element address of the shared empty buffer (never dereferenced). Kept out
    // of line so that the compiler does not take copies of zero elements from it
    // for reads past the header.
    static void* emptyBufferData();

    bool isEmptyBuffer() const { return this == &g_empty_array_buffer; }
    OdInt32 refCount() const { return m_nRefCounter.load(std::memory_order_acquire); }
    void addref() { m_nRefCounter.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; true when the block must now be destroyed and freed
    // (the count reached 0 and this is not the shared empty buffer).
    bool releaseRef()
    {
        return m_nRefCounter.fetch_sub(1, std::memory_order_acq_rel) == 1 && !isEmptyBuffer();
    }

    // A new block for nCapacity elements of nElementSize bytes: count 1, the given
    // grow-by, physical length nCapacity, logical length 0. A byte size that does
    // not fit in 32 bits, or a failed allocation, throws OdError(eOutOfMemory).
    static OdArrayBuffer* allocate(std::size_t nElementSize, OdUInt32 nCapacity, OdInt32 nGrowBy);
    // Resizes the whole block for nCapacity elements (header kept, the block may
    // move); failure throws OdError(eOutOfMemory) and leaves the old block intact.
    static OdArrayBuffer* reallocate(OdArrayBuffer* pBuffer, std::size_t nElementSize, OdUInt32 nCapacity);
    static void free(OdArrayBuffer* pBuffer);

    // The growth rule: the capacity a copy asked for nRequested elements gets.
    OdUInt32 grownCapacity(OdUInt32 nRequested) const
    {
        return odArrayGrownCapacity(m_nGrowBy, OdUInt32(m_nLength), nRequested);
    }
};

static_assert(sizeof(OdArrayBuffer) == 16, "the array header is 16 bytes");
