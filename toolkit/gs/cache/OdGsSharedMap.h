#pragma once
// OdGsSharedMap: entity metafiles shared by a 32-bit key (the viewport-dependency
// bits they stand for), so that every node needing, say, the empty metafile of a
// frozen layer holds the same one. The graphics system has one process-wide map,
// made at start-up and destroyed at exit (odgsSharedMap); an owner object may keep a
// map of its own. Each map has its own lock, taken only while two or more toolkit
// threads run.

#include "gs/cache/OdGsEntityNode.h"
#include "runtime/OdMutex.h"

#include <map>

class OdGsSharedMap {
public:
    OdGsSharedMap() = default;
    ~OdGsSharedMap() = default;
    OdGsSharedMap(const OdGsSharedMap&) = delete;
    OdGsSharedMap& operator=(const OdGsSharedMap&) = delete;

    // The metafile under the key; a missing one is made (its dependency bits the key,
    // the layer word of its first entry pOwner) and kept. Null when the metafile heap
    // runs out.
    OdGsEntityNode::MetafilePtr findOrCreate(OdUInt32 key, void* pOwner);
    // The metafile under the key, or null.
    OdGsEntityNode::MetafilePtr find(OdUInt32 key) const;
    OdUInt32 size() const;
    // Drops every metafile (the graphics-system module does so when it stops).
    void clear();

private:
    mutable OdMutex m_lock;
    std::map<OdUInt32, OdGsEntityNode::MetafilePtr> m_entries;
};

// The process-wide map; never null.
OdGsSharedMap* odgsSharedMap();
