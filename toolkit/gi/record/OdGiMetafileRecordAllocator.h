#pragma once
// OdGiMetafileRecordAllocator: the holder of the metafile record allocator set, one
// static of the graphics interface. It keeps the set while it is built, then the built
// flag, then the count and mask the set is built from (kept so that the module's
// start-up can build it again after a shut-down).
//
// The set is destroyed once: by destroy (the module's shut-down) or by the holder's
// own destruction at exit, whichever comes first. Building a built holder and
// destroying one that is not built do nothing.
//
// A build that cannot get its memory throws (OdError eOutOfMemory from the toolkit
// heap, the standard allocation failure for an allocator object) and leaves the holder
// not built, with nothing of the failed set left over; the next build tries again.

#include "runtime/OdMtAllocatorSet.h"

#include <optional>

class OdGiMetafileRecordAllocator {
public:
    // Builds the set at once.
    OdGiMetafileRecordAllocator(OdUInt32 count, OdUInt32 mask);
    ~OdGiMetafileRecordAllocator();
    OdGiMetafileRecordAllocator(const OdGiMetafileRecordAllocator&) = delete;
    OdGiMetafileRecordAllocator& operator=(const OdGiMetafileRecordAllocator&) = delete;

    void build();
    void destroy();

    bool isBuilt() const { return m_set.has_value(); }
    // The set, or null while it is not built.
    OdMtAllocatorSet* set() { return m_set ? &*m_set : nullptr; }
    OdUInt32 count() const { return m_count; }
    OdUInt32 mask() const { return m_mask; }

private:
    std::optional<OdMtAllocatorSet> m_set;
    OdUInt32 m_count;
    OdUInt32 m_mask;
};

// The program's one holder (count 2, mask 2: a chunk allocator for the records, an
// enhanced allocator for the metafile objects), built with the graphics interface's
// statics.
OdGiMetafileRecordAllocator& odgiMetafileRecordAllocatorHolder();
