/*
 * Lets code pick a symbol table's id by number instead of by member name. Both lists point at the
 * same ten accessor functions but in different orders, so an index for one does not fit the other:
 * layers are at 2 in both, while linetypes are at 1 in the first and at 4 in the second.
 */
#include "db/core/OdDbTableIdAccessors.h"

#include "db/core/OdDbDatabase.h"

// Each accessor gives the member's address, not a copy, so writing through it changes the
// database, and the pointer lasts only as long as the implementation object.
OdDbObjectId* blockTableIdMember(OdDbDatabaseImpl* pImpl) { return &pImpl->m_blockTableId; }
OdDbObjectId* dimStyleTableIdMember(OdDbDatabaseImpl* pImpl) { return &pImpl->m_dimStyleTableId; }
OdDbObjectId* layerTableIdMember(OdDbDatabaseImpl* pImpl) { return &pImpl->m_layerTableId; }
OdDbObjectId* linetypeTableIdMember(OdDbDatabaseImpl* pImpl) { return &pImpl->m_linetypeTableId; }
OdDbObjectId* textStyleTableIdMember(OdDbDatabaseImpl* pImpl) { return &pImpl->m_textStyleTableId; }
OdDbObjectId* ucsTableIdMember(OdDbDatabaseImpl* pImpl) { return &pImpl->m_ucsTableId; }
OdDbObjectId* viewTableIdMember(OdDbDatabaseImpl* pImpl) { return &pImpl->m_viewTableId; }
OdDbObjectId* viewportTableIdMember(OdDbDatabaseImpl* pImpl) { return &pImpl->m_viewportTableId; }
OdDbObjectId* regAppTableIdMember(OdDbDatabaseImpl* pImpl) { return &pImpl->m_regAppTableId; }
OdDbObjectId* vxTableIdMember(OdDbDatabaseImpl* pImpl) { return &pImpl->m_vxTableId; }

// The position carries the meaning: it is the table kind less one, so kind 3, layers, is at index
// 2. The empty braces fill constantData with zeros.
const OdDbTableDescription kOdDbTableDescriptions[10] = {
    {u"AcDbBlockTableRecord", {}, &blockTableIdMember},
    {u"AcDbLinetypeTableRecord", {}, &linetypeTableIdMember},
    {u"AcDbLayerTableRecord", {}, &layerTableIdMember},
    {u"AcDbTextStyleTableRecord", {}, &textStyleTableIdMember},
    {u"AcDbViewTableRecord", {}, &viewTableIdMember},
    {u"AcDbUCSTableRecord", {}, &ucsTableIdMember},
    {u"AcDbViewportTableRecord", {}, &viewportTableIdMember},
    {u"AcDbRegAppTableRecord", {}, &regAppTableIdMember},
    {u"AcDbDimStyleTableRecord", {}, &dimStyleTableIdMember},
    {u"AcDbVXTableRecord", {}, &vxTableIdMember},
};

// Here the position is the number itself, which puts dimension styles at 9 instead of 8. Entry 0
// has a null accessor, so an index of 0 must be caught before the call.
const OdDbTableIdEntry kOdDbTableIdEntries[11] = {
    {{}, nullptr},
    {{}, &blockTableIdMember},
    {{}, &layerTableIdMember},
    {{}, &textStyleTableIdMember},
    {{}, &linetypeTableIdMember},
    {{}, &viewTableIdMember},
    {{}, &ucsTableIdMember},
    {{}, &viewportTableIdMember},
    {{}, &regAppTableIdMember},
    {{}, &dimStyleTableIdMember},
    {{}, &vxTableIdMember},
};
