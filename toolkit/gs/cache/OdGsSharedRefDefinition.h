#pragma once
// OdGsSharedRefDefinition: a record that a block node keeps for geometry shared by the
// block's references that draw it alike (one layer state, one container). It keeps
// the per-viewport flag words of that geometry.
//
// Counted by its own atomic count, 1 for its creator; the last release disposes of
// it. A saved cache rewires pointers to records through substitutionActuator, which
// moves the references with them.

#include "gs/cache/OdGsViewportFlagArray.h"
#include "gs/filer/OdGsFiler.h"

#include <atomic>

class OdGsNode;
class OdGsViewImpl;

class OdGsSharedRefDefinition {
public:
    OdGsSharedRefDefinition() = default;
    OdGsSharedRefDefinition(const OdGsSharedRefDefinition&) = delete;
    OdGsSharedRefDefinition& operator=(const OdGsSharedRefDefinition&) = delete;

    void addRef() { m_nRefs.fetch_add(1, std::memory_order_relaxed); }
    void release()
    {
        if (m_nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            dispose();
    }
    OdUInt32 refCount() const { return m_nRefs.load(std::memory_order_acquire); }

    // The geometry depends on what the mask names in the view (null parent: called
    // for the block node's own invalidation). The base keeps nothing to invalidate;
    // records that cache geometry refine it.
    virtual void invalidate(OdGsNode* pParent, OdGsViewImpl* pView, OdUInt32 mask);

    OdGsViewportFlagArray& viewportFlags() { return m_viewportFlags; }
    const OdGsViewportFlagArray& viewportFlags() const { return m_viewportFlags; }

    // For a location that holds a counted pointer to a record: a null new value
    // changes nothing, else the new record gains a reference and the old one loses one.
    static const OdGsFiler::SubstitutionActuator& substitutionActuator();

protected:
    virtual ~OdGsSharedRefDefinition() = default;
    // The last reference went.
    virtual void dispose() { delete this; }

private:
    std::atomic<OdUInt32> m_nRefs{1};
    OdGsViewportFlagArray m_viewportFlags;
};

// Drops one reference (for holders such as std::unique_ptr).
struct OdGsSharedRefRelease {
    void operator()(OdGsSharedRefDefinition* pRecord) const { pRecord->release(); }
};
