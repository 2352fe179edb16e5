/*
 * Keeps measured text extents so that an equal key can be answered again from memory. The free
 * functions at the end obtain one lazily created cache object and forward to it; the object picks
 * a least-recently-used map for the calling thread, and that map does the lookup or store. One
 * lock guards the thread registrations and spare maps, another the fallback map, and a third the
 * creation and destruction of the object.
 */
#include "gi/context/OdGiTextExtentsCache.h"

#include "runtime/OdMutex.h"
#include "runtime/OdOs.h"
#include "runtime/OdThreadsCounter.h"

#include <atomic>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

bool OdGiTextExtentsLruMap::lookup(const OdGiTextExtentsKey& key, OdGiTextExtents& value)
{
    // The index hashes and compares the keys pointed to, so the address of the caller's key finds
    // an equal stored one.
    const auto found = m_index.find(&key);
    if (found == m_index.end())
        return false;
    // Splicing relinks the node without moving it, so the iterator and key address held by the
    // index stay valid.
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    value = found->second->value;
    return true;
}

void OdGiTextExtentsLruMap::store(const OdGiTextExtentsKey& key, const OdGiTextExtents& value)
{
    const auto found = m_index.find(&key);
    if (found != m_index.end()) {
        found->second->value = value;
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        return;
    }
    m_entries.push_front(Entry{key, value});
    try {
        // The index key points into the list node, so the node must exist first; if this insertion
        // throws, the node is taken out again to keep list and index in step.
        m_index.emplace(&m_entries.front().key, m_entries.begin());
    } catch (...) {
        m_entries.pop_front();
        throw;
    }
    while (m_entries.size() > m_capacity) {
        // The index goes first, because erasing reads the key inside the node about to be
        // destroyed.
        m_index.erase(&m_entries.back().key);
        m_entries.pop_back();
    }
}

namespace {

// Also sizes the shared map, which becomes the first registered thread's map.
constexpr OdUInt32 kThreadMapCapacity = 2000;
constexpr OdUInt32 kFallbackMapCapacity = 1000;

class OdGiTextExtentsCache {
public:
    OdGiTextExtentsCache() : m_sharedMap(kThreadMapCapacity), m_fallbackMap(kFallbackMapCapacity) {}
    ~OdGiTextExtentsCache()
    {
        for (auto& entry : m_threadMaps)
            release(entry.second);
        for (OdGiTextExtentsLruMap* pMap : m_spareMaps)
            release(pMap);
    }
    OdGiTextExtentsCache(const OdGiTextExtentsCache&) = delete;
    OdGiTextExtentsCache& operator=(const OdGiTextExtentsCache&) = delete;

    bool lookup(const OdGiTextExtentsKey& key, OdGiTextExtents& value)
    {
        OdGiTextExtentsLruMap* pMap = callersMap();
        if (pMap != &m_fallbackMap)
            return pMap->lookup(key, value);
        std::lock_guard<OdMutex> guard(m_fallbackLock);
        return m_fallbackMap.lookup(key, value);
    }

    void store(const OdGiTextExtentsKey& key, const OdGiTextExtents& value)
    {
        OdGiTextExtentsKey ownKey(key);
        ownKey.takeOwnCopy();
        OdGiTextExtentsLruMap* pMap = callersMap();
        if (pMap != &m_fallbackMap) {
            pMap->store(ownKey, value);
            return;
        }
        // Another thread may have stored the key since this one looked.
        std::lock_guard<OdMutex> guard(m_fallbackLock);
        OdGiTextExtents existing;
        // The value already stored wins, and this lookup makes it the newest entry.
        if (!m_fallbackMap.lookup(ownKey, existing))
            m_fallbackMap.store(ownKey, value);
    }

    void attach(OdUInt32 count, const OdUInt32* ids)
    {
        std::lock_guard<OdMutex> guard(m_threadLock);
        // Both lists are empty only until the first attach, since detaching moves maps to the
        // spares; the shared map therefore enters once.
        if (m_threadMaps.empty() && m_spareMaps.empty())
            m_spareMaps.push_back(&m_sharedMap);
        for (OdUInt32 i = 0; i < count; ++i) {
            size_t at = 0;
            if (find(ids[i], at))
                continue;
            OdGiTextExtentsLruMap* pMap = nullptr;
            if (!m_spareMaps.empty()) {
                pMap = m_spareMaps.back();
                m_threadMaps.insert(m_threadMaps.begin() + ptrdiff_t(at), {ids[i], pMap});
                // Taken off the spares only after the insertion succeeded, so a throw cannot lose
                // the map.
                m_spareMaps.pop_back();
            } else {
                pMap = new OdGiTextExtentsLruMap(kThreadMapCapacity);
                try {
                    m_threadMaps.insert(m_threadMaps.begin() + ptrdiff_t(at), {ids[i], pMap});
                } catch (...) {
                    delete pMap;
                    throw;
                }
            }
        }
    }

    void detach(OdUInt32 count, const OdUInt32* ids)
    {
        std::lock_guard<OdMutex> guard(m_threadLock);
        for (OdUInt32 i = 0; i < count; ++i) {
            size_t at = 0;
            if (!find(ids[i], at))
                continue;
            m_spareMaps.push_back(m_threadMaps[at].second);
            m_threadMaps.erase(m_threadMaps.begin() + ptrdiff_t(at));
        }
    }

private:
    // Registered threads, largest id first. Walks to the first entry whose id is not above
    // id: at is where id is, or where it would be inserted.
    bool find(OdUInt32 id, size_t& at) const
    {
        // With ids 9, 7, 4 registered, 7 gives at = 1 and true; 5 gives at = 2 and false, and
        // inserting it there keeps the order.
        at = 0;
        while (at < m_threadMaps.size() && m_threadMaps[at].first > id)
            ++at;
        return at < m_threadMaps.size() && m_threadMaps[at].first == id;
    }

    OdGiTextExtentsLruMap* callersMap()
    {
        if (odThreadCountPtr()->threadCount.load(std::memory_order_acquire) < 2)
            return &m_sharedMap;
        // The lock covers only the search; the returned pointer stays valid after it because
        // detaching deletes no map.
        std::lock_guard<OdMutex> guard(m_threadLock);
        size_t at = 0;
        if (find(odOsCurrentThreadId(), at))
            return m_threadMaps[at].second;
        return &m_fallbackMap;
    }

    void release(OdGiTextExtentsLruMap* pMap)
    {
        // The shared map is a member of the cache, though it may sit in either list, so it must
        // not be deleted.
        if (pMap != &m_sharedMap)
            delete pMap;
    }

    std::vector<std::pair<OdUInt32, OdGiTextExtentsLruMap*>> m_threadMaps;
    std::vector<OdGiTextExtentsLruMap*> m_spareMaps;
    OdMutex m_threadLock;
    OdGiTextExtentsLruMap m_sharedMap;
    OdGiTextExtentsLruMap m_fallbackMap;
    OdMutex m_fallbackLock;
};

std::atomic<OdGiTextExtentsCache*> g_pTextExtentsCache{nullptr};

// Guards creating and destroying the cache object, not its use.
OdMutex& textExtentsCacheLifeLock()
{
    static OdMutex lock;
    return lock;
}

// The common path, once the cache exists, takes no lock.
OdGiTextExtentsCache* textExtentsCache()
{
    if (OdGiTextExtentsCache* pCache = g_pTextExtentsCache.load(std::memory_order_acquire))
        return pCache;
    std::lock_guard<OdMutex> guard(textExtentsCacheLifeLock());
    // Another thread may have created the object while this one waited. A failed allocation leaves
    // null, so the next call tries again.
    if (!g_pTextExtentsCache.load(std::memory_order_relaxed))
        g_pTextExtentsCache.store(new (std::nothrow) OdGiTextExtentsCache(), std::memory_order_release);
    return g_pTextExtentsCache.load(std::memory_order_relaxed);
}

}  // namespace

void odgiTextExtentsCacheInit()
{
    textExtentsCache();
}

bool odgiTextExtentsCacheLookup(const OdGiTextExtentsKey& key, OdGiTextExtents& value)
{
    OdGiTextExtentsCache* pCache = textExtentsCache();
    return pCache && pCache->lookup(key, value);
}

void odgiTextExtentsCacheStore(const OdGiTextExtentsKey& key, const OdGiTextExtents& value)
{
    if (OdGiTextExtentsCache* pCache = textExtentsCache())
        pCache->store(key, value);
}

void odgiTextExtentsCacheAttachThreads(OdUInt32 count, const OdUInt32* threadIds)
{
    if (OdGiTextExtentsCache* pCache = textExtentsCache())
        pCache->attach(count, threadIds);
}

void odgiTextExtentsCacheDetachThreads(OdUInt32 count, const OdUInt32* threadIds)
{
    if (OdGiTextExtentsCache* pCache = textExtentsCache())
        pCache->detach(count, threadIds);
}

void odgiTextExtentsCacheUninit()
{
    std::lock_guard<OdMutex> guard(textExtentsCacheLifeLock());
    // Callers use the cache pointer without this lock, so they must have finished first. A later
    // call builds an empty cache, to which threads must be attached again.
    delete g_pTextExtentsCache.exchange(nullptr, std::memory_order_acq_rel);
}
