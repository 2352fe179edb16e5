#include "db/objects/OdDbBlockTableRecord.h"

#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbBlockTableRecord, OdDbSymbolTableRecord)

OdDbBlockTableRecord::OdDbBlockTableRecord() : OdDbSymbolTableRecord(new OdDbBlockTableRecordImpl(this)) {}

OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecord::createObject()
{
    return OdSmartPtr<OdDbBlockTableRecord>(new OdRxObjectImpl<OdDbBlockTableRecord>(), kOdRxObjAttach);
}

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* pEntity)
{
    assertWriteEnabled();
    return blockImpl()->append(pEntity);
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased) const
{
    assertReadEnabled();
    return blockImpl()->OdEntityContainer::newIterator(atBeginning, skipErased);
}

OdGePoint3d OdDbBlockTableRecord::origin() const
{
    assertReadEnabled();
    return blockImpl()->m_origin;
}

void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& origin)
{
    assertWriteEnabled();
    blockImpl()->m_origin = origin;
}

bool OdDbBlockTableRecord::addReference(const OdDbObjectId& referenceId)
{
    assertWriteEnabled();
    OdDbObjectIdArray& refs = blockImpl()->m_references;
    OdDbObjectIdArray::size_type at = 0;
    if (!refs.isEmpty() && refs.find(referenceId, at))
        return false;
    refs.append(referenceId);
    return true;
}

void OdDbBlockTableRecord::removeReference(const OdDbObjectId& referenceId)
{
    assertWriteEnabled();
    OdDbObjectIdArray& refs = blockImpl()->m_references;
    OdDbObjectIdArray::size_type at = 0;
    if (!refs.isEmpty() && refs.find(referenceId, at))
        refs.removeAt(at);
}

OdDbObjectIdArray OdDbBlockTableRecord::references() const
{
    assertReadEnabled();
    return blockImpl()->m_references;
}
