#pragma once
// OdDbTable: a table entity; here only what its watcher needs of it.

#include "db/objects/OdDbEntity.h"

class OdDbTable : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbTable)

    // A new table; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbTable> createObject();
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbTable> OdDbTablePtr;
