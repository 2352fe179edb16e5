#pragma once
// OdMtAllocatorSet: a fixed number of multi-threaded allocators chosen by a bit mask:
// element i is an MtEnhAllocator when bit i of the mask is set, else an MtAllocator. The
// destructor destroys them from the last to the first.

#include "runtime/OdMtAllocator.h"

class OdMtAllocatorSet {
public:
    // A count of kMaxCount or more, or memory running out, throws OdError eOutOfMemory with
    // nothing left allocated.
    OdMtAllocatorSet(OdUInt32 count, OdUInt32 mask);
    ~OdMtAllocatorSet();
    OdMtAllocatorSet(const OdMtAllocatorSet&) = delete;
    OdMtAllocatorSet& operator=(const OdMtAllocatorSet&) = delete;

    static constexpr OdUInt32 kMaxCount = 1u << 30;

    OdUInt32 count() const { return m_count; }
    // Indexes past the count throw OdError_InvalidIndex.
    IAllocator* allocator(OdUInt32 index) const;

private:
    void destroyAll();

    OdUInt32 m_count = 0;
    IAllocator** m_pAllocators = nullptr;
};
