#pragma once
// OdDbSortentsTable: the draw order of one block's entities, kept under
// "ACAD_SORTENTS" in the block's extension dictionary. By default entities are
// drawn in the order of their handles; the table may give an entity the sort
// handle of another place. Draw order is ascending sort handle; among equal sort
// handles the entity whose own handle it is comes first, then the entities given
// that sort handle, in the order they were given it.
//
// The sorted cache (the block's entities in draw order, erased ones included) is
// built on first use and kept while it is not empty.

#include "db/core/OdDbObject.h"

#include <list>
#include <map>
#include <vector>

class OdDbSortentsTableImpl : public OdDbObjectImpl {
public:
    struct SortEntry {
        OdUInt64 sortHandle;
        OdDbObjectId entityId;
    };
    struct Explicit {
        OdDbObjectId entityId;
        OdUInt64 sortHandle;
    };

    // Gives the entity the sort handle: it leaves the list of its old sort handle
    // and goes to the end of the new one's.
    void setSortHandle(const OdDbObjectId& entityId, OdUInt64 sortHandle);
    // The cached block id, else the owner of the dictionary that owns the table
    // when that is a block (OdError_NotThatKindOfClass for an owner that is not a
    // dictionary); may stay null.
    OdDbObjectId blockId();
    // Builds the sorted cache when it is empty (under the table's stub lock).
    void refresh();
    // Records the explicit sort handles found in the cache, once.
    void indexSortHandles();
    // The position of the first cache entry whose sort handle is not below the
    // id's (its explicit one, else its own handle).
    std::size_t lowerBound(const OdDbObjectId& id) const;

    // Explicit sort handles by the entity's own handle.
    std::map<OdUInt64, Explicit> m_sortHandleOf;
    // The entities given each explicit sort handle, in the order given.
    std::map<OdUInt64, std::list<OdDbObjectId>> m_entitiesAt;
    bool m_bHandlesIndexed = false;
    std::vector<SortEntry> m_sortedCache;
    OdDbObjectId m_blockId;

private:
    void dropFromList(const OdDbObjectId& entityId, OdUInt64 sortHandle);
};

class OdDbSortentsTable : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbSortentsTable)

    static OdSmartPtr<OdDbSortentsTable> createObject();

    // The block the table orders (read guard).
    OdDbObjectId blockId() const;
    OdDbSortentsTableImpl* sortentsImpl() const { return static_cast<OdDbSortentsTableImpl*>(impl()); }

    static void rxInit();
    static void rxUninit();

protected:
    OdDbSortentsTable();
};
typedef OdSmartPtr<OdDbSortentsTable> OdDbSortentsTablePtr;
