/*
 * Builds the allocator array with m_count tracking the finished elements, so one cleanup routine
 * serves both a constructor that fails halfway and the destructor.
 */
#include "runtime/OdMtAllocatorSet.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"

OdMtAllocatorSet::OdMtAllocatorSet(OdUInt32 count, OdUInt32 mask)
{
    if (count >= kMaxCount)
        throw OdError(eOutOfMemory);
    if (count == 0)
        return;
    m_pAllocators = static_cast<IAllocator**>(odrxAlloc(std::size_t(count) * sizeof(IAllocator*)));
    if (!m_pAllocators)
        throw OdError(eOutOfMemory);
    try {
        for (; m_count < count; ++m_count) {
            // Shifting a 32-bit mask by 32 or more is undefined, so later elements are plain. Mask
            // 5 makes elements 0 and 2 enhanced.
            const bool enhanced = m_count < 32 && (mask >> m_count & 1u) != 0;
            m_pAllocators[m_count] = enhanced ? static_cast<IAllocator*>(new MtEnhAllocator)
                                              : static_cast<IAllocator*>(new MtAllocator);
        }
    } catch (...) {
        // The destructor does not run for a constructor that throws.
        destroyAll();
        throw;
    }
}

OdMtAllocatorSet::~OdMtAllocatorSet()
{
    destroyAll();
}

void OdMtAllocatorSet::destroyAll()
{
    while (m_count > 0)
        delete m_pAllocators[--m_count];
    odrxFree(m_pAllocators);
    m_pAllocators = nullptr;
}

IAllocator* OdMtAllocatorSet::allocator(OdUInt32 index) const
{
    if (index >= m_count)
        throw OdError_InvalidIndex();
    return m_pAllocators[index];
}
