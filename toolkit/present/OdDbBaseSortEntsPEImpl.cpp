/*
 * Casts the object to a draw-order table and returns its block id.
 */
#include "present/OdDbBaseSortEntsPEImpl.h"

#include "db/objects/OdDbSortentsTable.h"

OdDbStub* OdDbBaseSortEntsPEImpl::blockId(const OdRxObject* pObject) const
{
    return OdDbSortentsTablePtr(const_cast<OdRxObject*>(pObject))->blockId();
}
