/*
 * Creates, resizes and frees the blocks behind the arrays and computes how far they grow. A
 * request goes through odArrayGrownCapacity first and then to allocate or reallocate, where
 * blockSize refuses what the header cannot describe. The growth rule itself reports no error.
 */
#include "runtime/OdArrayBuffer.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"

#include <cstdint>
#include <new>

// Constant initialization makes the buffer usable by static objects that are constructed before
// main.
constinit OdArrayBuffer OdArrayBuffer::g_empty_array_buffer = {10000, -200, 0, 0};

namespace {

// The block size in bytes, or 0 when it would not fit the header's 32-bit fields.
std::size_t blockSize(std::size_t nElementSize, OdUInt32 nCapacity)
{
    // m_nAllocated is a signed 32-bit field, so a larger capacity would be stored as negative.
    if (nCapacity > static_cast<OdUInt32>(INT32_MAX))
        return 0;
    // 64-bit arithmetic keeps the product from wrapping: 0x40000000 elements of 4 bytes need 2^32
    // + 16 bytes and are refused.
    const std::uint64_t n = sizeof(OdArrayBuffer) + std::uint64_t(nCapacity) * nElementSize;
    if (n > 0xFFFFFFFFull)
        return 0;
    return static_cast<std::size_t>(n);
}

}  // namespace

void* OdArrayBuffer::emptyBufferData()
{
    return g_empty_array_buffer.data();
}

OdArrayBuffer* OdArrayBuffer::allocate(std::size_t nElementSize, OdUInt32 nCapacity, OdInt32 nGrowBy)
{
    const std::size_t n = blockSize(nElementSize, nCapacity);
    if (n == 0)
        throw OdError(eOutOfMemory);
    void* p = odrxAlloc(n);
    if (!p)
        throw OdError(eOutOfMemory);
    OdArrayBuffer* b = static_cast<OdArrayBuffer*>(p);
    // The raw memory holds no atomic object yet, so the counter is constructed in place.
    new (&b->m_nRefCounter) std::atomic<OdInt32>(1);
    b->m_nGrowBy = nGrowBy;
    b->m_nAllocated = static_cast<OdInt32>(nCapacity);
    b->m_nLength = 0;
    return b;
}

OdArrayBuffer* OdArrayBuffer::reallocate(OdArrayBuffer* pBuffer, std::size_t nElementSize, OdUInt32 nCapacity)
{
    const std::size_t n = blockSize(nElementSize, nCapacity);
    if (n == 0)
        throw OdError(eOutOfMemory);
    const std::size_t nOld = sizeof(OdArrayBuffer) + std::size_t(pBuffer->m_nAllocated) * nElementSize;
    void* p = odrxRealloc(pBuffer, n, nOld);
    if (!p)
        throw OdError(eOutOfMemory);
    OdArrayBuffer* b = static_cast<OdArrayBuffer*>(p);
    // Count, grow-by and length came along with the old bytes; only the capacity changes.
    b->m_nAllocated = static_cast<OdInt32>(nCapacity);
    return b;
}

void OdArrayBuffer::free(OdArrayBuffer* pBuffer)
{
    if (pBuffer && !pBuffer->isEmptyBuffer())
        odrxFree(pBuffer);
}

OdUInt32 odArrayGrownCapacity(OdInt32 nGrowBy, OdUInt32 nLength, OdUInt32 nRequested)
{
    std::uint64_t m;
    if (nGrowBy > 0) {
        const std::uint64_t g = OdUInt32(nGrowBy);
        // Step 8, request 13: 8 * ((13 + 7) / 8) = 16.
        m = g * ((std::uint64_t(nRequested) + g - 1) / g);
    } else {
        const std::uint64_t len = nLength;
        // Length 10 at -200 gives 10 + 10 * 200 / 100 = 30. Length 0 gives 0, so the request
        // decides. The grow-by is widened before negation because the lowest 32-bit value has no
        // positive counterpart.
        m = len + (len * std::uint64_t(-std::int64_t(nGrowBy))) / 100;
        if (m < nRequested)
            m = nRequested;
    }
    // Growth beyond what a header can describe falls back to the request itself,
    // which is then checked by allocation.
    if (m > static_cast<std::uint64_t>(INT32_MAX))
        m = nRequested;
    return static_cast<OdUInt32>(m);
}
