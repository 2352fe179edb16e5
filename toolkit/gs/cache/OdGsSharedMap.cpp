#include "gs/cache/OdGsSharedMap.h"

#include "gs/cache/GsAllocatorPair.h"
#include "gs/cache/OdGsSharedLock.h"

namespace {

// The metafile heap is made first so that it outlives the metafiles the map still
// holds at exit.
struct ProcessSharedMap {
    ProcessSharedMap() : pHeap(GsAllocatorPair::metafileAllocator()) {}
    IAllocator* pHeap;
    OdGsSharedMap map;
};

ProcessSharedMap g_sharedMap;

}  // namespace

OdGsEntityNode::MetafilePtr OdGsSharedMap::findOrCreate(OdUInt32 key, void* pOwner)
{
    OdGsSharedLock hold(m_lock);
    auto it = m_entries.find(key);
    if (it != m_entries.end())
        return it->second;
    OdGsEntityNode::MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
    if (pMetafile.isNull())
        return pMetafile;
    pMetafile->awareFlags = key;
    // The owner stands in the first entry's layer word: a shared metafile has no
    // layer of its own.
    pMetafile->firstEntry.pLayerNode = static_cast<OdGsLayerNode*>(pOwner);
    m_entries.emplace(key, pMetafile);
    return pMetafile;
}

OdGsEntityNode::MetafilePtr OdGsSharedMap::find(OdUInt32 key) const
{
    OdGsSharedLock hold(m_lock);
    auto it = m_entries.find(key);
    return it == m_entries.end() ? OdGsEntityNode::MetafilePtr() : it->second;
}

OdUInt32 OdGsSharedMap::size() const
{
    OdGsSharedLock hold(m_lock);
    return OdUInt32(m_entries.size());
}

void OdGsSharedMap::clear()
{
    std::map<OdUInt32, OdGsEntityNode::MetafilePtr> dropped;
    {
        OdGsSharedLock hold(m_lock);
        dropped.swap(m_entries);
    }
}

OdGsSharedMap* odgsSharedMap()
{
    return &g_sharedMap.map;
}
