#pragma once
// OdGiTraitsCache: a traits taker that remembers the records it has read, by
// object id, while it is enabled. The taker's current record is what the object
// last read wrote; kUncachedFlags are the attribute flags of objects whose records
// are not kept. Disabling empties the cache.

#include "gi/vectorizer/OdGiMaterialTraitsTaker.h"

#include <map>

class OdDbStub;

template <class TData, class TTaker, OdUInt32 kUncachedFlags>
class OdGiTraitsCache : public TTaker {
public:
    static constexpr OdUInt32 uncachedFlags = kUncachedFlags;

    bool isEnabled() const { return m_bEnabled; }
    void setEnabled(bool bEnabled)
    {
        m_bEnabled = bEnabled;
        if (!bEnabled)
            m_records.clear();
    }
    // The record kept for the id, or null.
    const TData* find(OdDbStub* id) const
    {
        auto found = m_records.find(id);
        return found == m_records.end() ? nullptr : &found->second;
    }
    // Keeps a copy of the record for the id while the cache is enabled.
    void store(OdDbStub* id, const TData& record)
    {
        if (m_bEnabled)
            m_records[id] = record;
    }
    std::size_t size() const { return m_records.size(); }

private:
    std::map<OdDbStub*, TData> m_records;
    bool m_bEnabled = true;
};

// The vectorizer's material cache; materials answering by block or by layer
// (0x8000, 0x10000) are not kept.
using OdGiMaterialTraitsCache = OdGiTraitsCache<OdGiMaterialTraitsData, OdGiMaterialTraitsTaker, 0x18000>;
