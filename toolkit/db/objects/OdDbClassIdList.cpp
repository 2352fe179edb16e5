/*
 * Gathers the ids of entities of a wanted class by walking every block, and searches them with a
 * caller's test. The search first calls rebuild, which returns at once unless the list is marked
 * stale.
 */
#include "db/objects/OdDbClassIdList.h"

#include "db/core/OdDbDatabase.h"
#include "db/iterators/OdDbObjectIterator.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbEntity.h"
#include "db/objects/OdDbSymbolTable.h"
#include "runtime/OdRxClass.h"

void OdDbClassIdList::rebuild(OdDbDatabase* pDb)
{
    if (!m_bStale)
        return;
    m_bStale = false;
    m_ids.clear();
    OdDbSymbolTablePtr pBlocks = OdDbSymbolTable::cast(pDb->getBlockTableId().safeOpenObject());
    for (OdDbSymbolTableIteratorPtr pRecords = pBlocks->newIterator(); !pRecords->done(); pRecords->step()) {
        OdDbBlockTableRecordPtr pBlock(pRecords->getRecord().get());  // another class throws
        for (OdDbObjectIteratorPtr pEntities = pBlock->newIterator(); !pEntities->done(); pEntities->step()) {
            OdDbEntityPtr pEntity = pEntities->entity();
            // Iterator positions that yield no entity are passed over.
            if (pEntity.isNull())
                continue;
            const OdRxClass* pClass = pEntity->rxClass();
            // The class is tested on the opened entity, but only its id is kept, so the list holds
            // no objects open.
            if (pClass && pClass->isDerivedFrom(m_pWantedClass))
                m_ids.append(pEntities->objectId());
        }
    }
}

OdDbObjectId OdDbClassIdList::findFirstMatchingId(OdDbDatabase* pDb,
                                                  const std::function<bool(const OdDbObject&)>& test)
{
    rebuild(pDb);
    // A copy, so that a test that rebuilds the list cannot pull the walk's ids
    // away (the array is shared until one side changes).
    const OdDbObjectIdArray ids = m_ids;
    for (const OdDbObjectId& id : ids) {
        OdDbObjectPtr pObject = id.openObject();
        // The first match ends the walk, so later ids are not opened.
        if (!pObject.isNull() && test(*pObject))
            return id;
    }
    return OdDbObjectId();
}
