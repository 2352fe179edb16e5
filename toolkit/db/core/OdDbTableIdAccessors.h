#pragma once
// Table-driven access to a database's ten symbol-table ids: one accessor per
// table kind giving the address of its id in the database implementation, and
// two lists of them built at start-up: by the older file format's table kinds
// (1 to 10) and in the order block, layer, text style, linetype, view, UCS,
// viewport, registered application, dimension style, VX (entries 1 to 10).

#include "runtime/OdaCommon.h"

class OdDbDatabaseImpl;
class OdDbObjectId;

typedef OdDbObjectId* (*OdDbTableIdMember)(OdDbDatabaseImpl* pImpl);

OdDbObjectId* blockTableIdMember(OdDbDatabaseImpl* pImpl);
OdDbObjectId* dimStyleTableIdMember(OdDbDatabaseImpl* pImpl);
OdDbObjectId* layerTableIdMember(OdDbDatabaseImpl* pImpl);
OdDbObjectId* linetypeTableIdMember(OdDbDatabaseImpl* pImpl);
OdDbObjectId* textStyleTableIdMember(OdDbDatabaseImpl* pImpl);
OdDbObjectId* ucsTableIdMember(OdDbDatabaseImpl* pImpl);
OdDbObjectId* viewTableIdMember(OdDbDatabaseImpl* pImpl);
OdDbObjectId* viewportTableIdMember(OdDbDatabaseImpl* pImpl);
OdDbObjectId* regAppTableIdMember(OdDbDatabaseImpl* pImpl);
OdDbObjectId* vxTableIdMember(OdDbDatabaseImpl* pImpl);

struct OdDbTableDescription {
    const OdChar* recordClassName;
    OdUInt8 constantData[36];  // kept for the users of the list; nothing reads it here
    OdDbTableIdMember idMember;
};
struct OdDbTableIdEntry {
    OdUInt8 otherData[8];  // likewise
    OdDbTableIdMember idMember;
};

// Index 0 is table kind 1 (blocks) ... index 9 kind 10 (VX).
extern const OdDbTableDescription kOdDbTableDescriptions[10];
// Entry 0 is empty.
extern const OdDbTableIdEntry kOdDbTableIdEntries[11];
