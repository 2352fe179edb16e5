#pragma once
// OdDbSortedEntitiesIterator: walks a block's entities in draw order, over the
// sorted cache of the block's draw-order table (which it keeps alive). Seeking
// stands on the first entry whose sort handle is not below the sought entity's
// and always answers true. Starting at either end of a block without entities
// gives a done iterator.

#include "db/iterators/OdDbObjectIterator.h"
#include "db/objects/OdDbSortentsTable.h"

class OdDbBlockTableRecord;

class OdDbSortedEntitiesIterator : public OdDbObjectIterator {
public:
    explicit OdDbSortedEntitiesIterator(OdDbSortentsTable* pTable) : m_pTable(pTable) {}

    void start(bool atBeginning, bool skipErased) override;
    bool done() const override;
    OdDbObjectId objectId() const override;
    // An opened object that is not an entity throws OdError_NotThatKindOfClass.
    OdSmartPtr<OdDbEntity> entity(OdDb::OpenMode mode, bool openErasedEntity) override;
    void step(bool forward, bool skipErased) override;
    bool seek(const OdDbEntity* pEntity) override;
    bool seek(const OdDbObjectId& id) override;
    // Refreshes the table, takes the direction and skip flag, then seeks.
    bool seekFrom(const OdDbObjectId& id, bool forward, bool skipErased);

private:
    const std::vector<OdDbSortentsTableImpl::SortEntry>& cache() const;
    void position(bool forward, bool skipErased);

    OdDbSortentsTablePtr m_pTable;
    OdInt64 m_nCurrent = -1;
    bool m_bForward = true;
    bool m_bSkipErased = true;
};

// A started sorted iterator over pBlock, ordered by pTable (which learns the
// block's id).
OdDbObjectIteratorPtr newSortedEntitiesIterator(OdDbSortentsTable* pTable, const OdDbBlockTableRecord* pBlock,
                                                bool atBeginning, bool skipErased);
