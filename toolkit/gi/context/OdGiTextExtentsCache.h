#pragma once
// The process-wide cache of measured text extents: bounded least-recently-used maps keyed by
// OdGiTextExtentsKey, one per registered worker thread while the toolkit runs several
// threads.
//
// While the toolkit counts fewer than two threads (read at every call) everything goes
// through one shared map of 2000 entries, without a lock. Registered threads each own a map
// (the first one registered inherits the shared map and its entries; a thread registered
// after another ended takes the ended thread's map with its entries), used without a lock by
// its thread alone. Threads without a map of their own share a fallback map of 1000 entries
// under its own lock. A stored key never refers to the caller's text.
//
// The cache object is created by odgiTextExtentsCacheInit or by the first call that needs
// it, and destroyed by odgiTextExtentsCacheUninit (which does nothing when there is none).

#include "gi/context/OdGiTextExtentsKey.h"

#include <list>
#include <unordered_map>

class OdGiTextExtentsLruMap {
public:
    explicit OdGiTextExtentsLruMap(OdUInt32 capacity) : m_capacity(capacity) {}
    OdGiTextExtentsLruMap(const OdGiTextExtentsLruMap&) = delete;
    OdGiTextExtentsLruMap& operator=(const OdGiTextExtentsLruMap&) = delete;

    // On a hit the entry becomes the newest and its value is copied out.
    bool lookup(const OdGiTextExtentsKey& key, OdGiTextExtents& value);
    // Stores a copy of the key (which must own its text) as the newest entry, replacing the
    // value of an equal key; the oldest entries go while there are more than the capacity.
    void store(const OdGiTextExtentsKey& key, const OdGiTextExtents& value);

    OdUInt32 capacity() const { return m_capacity; }
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        OdGiTextExtentsKey key;
        OdGiTextExtents value;
    };
    typedef std::list<Entry> EntryList;  // newest first
    struct KeyHash {
        size_t operator()(const OdGiTextExtentsKey* p) const { return p->hash(); }
    };
    struct KeyEqual {
        bool operator()(const OdGiTextExtentsKey* a, const OdGiTextExtentsKey* b) const { return *a == *b; }
    };

    OdUInt32 m_capacity;
    EntryList m_entries;
    std::unordered_map<const OdGiTextExtentsKey*, EntryList::iterator, KeyHash, KeyEqual> m_index;
};

// Creates the cache unless it exists (a failed allocation leaves it absent).
void odgiTextExtentsCacheInit();
// True with the value on a hit.
bool odgiTextExtentsCacheLookup(const OdGiTextExtentsKey& key, OdGiTextExtents& value);
void odgiTextExtentsCacheStore(const OdGiTextExtentsKey& key, const OdGiTextExtents& value);
// Registers and unregisters worker threads by id; unknown or repeated ids are ignored.
void odgiTextExtentsCacheAttachThreads(OdUInt32 count, const OdUInt32* threadIds);
void odgiTextExtentsCacheDetachThreads(OdUInt32 count, const OdUInt32* threadIds);
void odgiTextExtentsCacheUninit();
