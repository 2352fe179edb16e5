#pragma once
// OdDbBaseSortEntsPEImpl: the database's answer to OdDbBaseSortEntsPE for
// draw-order tables (OdDbSortentsTable; another class throws
// OdError_NotThatKindOfClass). Stateless; one static instance is attached to
// the table class when the presentation layer registers.

#include "db/core/OdDbBaseSortEntsPE.h"

class OdDbBaseSortEntsPEImpl : public OdDbBaseSortEntsPE {
public:
    // The table's cached block id, else the block record that owns the table's
    // dictionary, which the table then caches; null when there is none.
    OdDbStub* blockId(const OdRxObject* pObject) const override;
};
