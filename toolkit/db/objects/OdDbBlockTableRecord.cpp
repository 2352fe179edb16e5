#include "db/objects/OdDbBlockTableRecord.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbBlockBegin.h"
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

void OdDbBlockTableRecordImpl::setVersion(OdDbObject* /*pRecord*/, int /*step*/, int version)
{
    m_nVersion = version;
}

namespace {

// The marker of idMember opened in mode, made first when the block has none.
template <class Marker>
OdSmartPtr<Marker> openMarker(OdDbBlockTableRecord* pRecord, OdDbObjectId& idMember, OdDb::OpenMode mode)
{
    pRecord->assertReadEnabled();
    if (!idMember.isNull() && !idMember.isErased())
        return OdSmartPtr<Marker>(idMember.safeOpenObject(mode));
    OdDbDatabase* pDb = pRecord->impl()->m_pDatabase;
    if (!pDb)
        return OdSmartPtr<Marker>();
    pRecord->assertWriteEnabled();
    OdSmartPtr<Marker> pMarker = Marker::createObject();
    idMember = pDb->addNewObject(pMarker, pRecord->objectId());
    return pMarker;
}

}  // namespace

OdSmartPtr<OdDbBlockBegin> OdDbBlockTableRecord::openBlockBegin(OdDb::OpenMode mode)
{
    return openMarker<OdDbBlockBegin>(this, blockImpl()->m_blockBeginId, mode);
}

OdSmartPtr<OdDbBlockEnd> OdDbBlockTableRecord::openBlockEnd(OdDb::OpenMode mode)
{
    return openMarker<OdDbBlockEnd>(this, blockImpl()->m_blockEndId, mode);
}
