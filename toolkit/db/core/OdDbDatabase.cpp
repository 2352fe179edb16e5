#include "db/core/OdDbDatabase.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbObject.h"
#include "db/core/OdDbTableIdAccessors.h"
#include "db/core/OdDbVariantTypes.h"
#include "db/core/OdDbUndoFiler.h"
#include "db/objects/OdDbSymbolTable.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbDatabase, OdRxObject)

OdDbDatabaseImpl::OdDbDatabaseImpl(OdDbHostAppServices* pServices) : m_pAppServices(pServices) {}

OdDbDatabaseImpl::~OdDbDatabaseImpl()
{
    if (m_pUndoFiler)
        m_pUndoFiler->release();
}

OdDbUndoFiler* OdDbDatabaseImpl::undoFiler(OdDbDatabase* pDb, bool create)
{
    if (m_nUndoSuspension > 0)
        return nullptr;
    if (!m_pUndoFiler && create)
        m_pUndoFiler = OdDbUndoFiler::create(pDb).detach();
    return m_pUndoFiler;
}

void OdDbDatabaseReactor::objectModified(const OdDbDatabase*, const OdDbObject*) {}

void OdDbDatabaseImpl::fireObjectModified(OdDbDatabase* pDb, OdDbObject* pObject)
{
    const OdArray<OdDbDatabaseReactor*> snapshot = m_reactors;
    for (OdDbDatabaseReactor* pReactor : snapshot) {
        if (m_reactors.contains(pReactor))
            pReactor->objectModified(pDb, pObject);
    }
}

OdDbDatabase::OdDbDatabase(OdDbHostAppServices* pServices) : m_pImpl(new OdDbDatabaseImpl(pServices)) {}

OdDbDatabase::~OdDbDatabase()
{
    delete m_pImpl;
}

OdGePoint3d OdDbDatabase::orthoUcsOrigin(OdInt32 kind, bool paperSpace) const
{
    if (kind < 1 || kind > 6)
        throw OdError(eInvalidInput);
    return m_pImpl->m_orthoUcsOrigins[paperSpace ? 1 : 0][kind];
}

void OdDbDatabase::setOrthoUcsOrigin(OdInt32 kind, bool paperSpace, const OdGePoint3d& origin)
{
    if (kind < 1 || kind > 6)
        throw OdError(eInvalidInput);
    m_pImpl->m_orthoUcsOrigins[paperSpace ? 1 : 0][kind] = origin;
}

OdDbObjectContextManagerPtr OdDbDatabase::objectContextManager() const
{
    if (!m_pImpl->m_pContextManager)
        m_pImpl->m_pContextManager = OdRxObjectImpl<OdDbObjectContextManager>::createObject();
    return m_pImpl->m_pContextManager;
}

void OdDbDatabase::setCurrentAnnotationScale(OdRxObject* pScale)
{
    m_pImpl->m_pCurrentAnnotationScale = pScale;
    objectContextManager()->contextCollection(kAnnotationScalesCollection)->setCurrentContext(pScale);
}

OdInt32 OdDbDatabase::nestingCounter(int raise)
{
    return raise ? ++m_pImpl->m_nNestingCounter : --m_pImpl->m_nNestingCounter;
}

OdSmartPtr<OdDbDatabase> OdDbDatabase::createObject(OdDbHostAppServices* pServices)
{
    OdSmartPtr<OdDbDatabase> pDb = OdRxObjectImpl<OdDbDatabase>::createObject(pServices);
    odDbCreateDatabaseTables(pDb);
    return pDb;
}

OdDbObjectId OdDbDatabase::objectIdForHandle(const OdDbHandle& handle, bool create)
{
    if (handle.isNull()) {
        if (create)
            throw OdError(eInvalidInput);
        return OdDbObjectId();
    }
    OdDbIdMap& map = m_pImpl->idMap();
    OdDbStub* pStub = map.find(handle);
    if (!pStub && create)
        pStub = map.add(this, handle);
    return pStub;
}

OdDbObjectId OdDbDatabase::addNewObject(OdDbObject* pObject, const OdDbObjectId& ownerId, const OdDbHandle& handle)
{
    if (!pObject)
        throw OdError(eInvalidInput);
    OdDbDatabase* pOwnerDb = pObject->impl()->m_pDatabase;
    if (pOwnerDb && pOwnerDb != this)
        throw OdError(eWrongDatabase);
    if (pOwnerDb == this && !pObject->impl()->m_id.isNull())
        return OdDbObjectId();

    OdDbIdMap& map = m_pImpl->idMap();
    const OdUInt64 nHandle = handle.isNull() ? map.handleSeed() : OdUInt64(handle);
    OdDbStub* pStub = map.find(nHandle);
    if (!pStub)
        pStub = map.add(this, nHandle);
    // The stub takes the object (a previous object is released) and gives it its id.
    pStub->attachObject(pObject);
    pStub->setOwner(ownerId);

    if (OdRxClass* pClass = pObject->rxClass()) {
        const OdString name = pClass->name();
        if (m_pImpl->m_classes.find(name) == m_pImpl->m_classes.end())
            m_pImpl->m_classes[name] = pClass;
    }
    if (m_pImpl->m_nFormatFlag == 0 || m_pImpl->m_nFormatVersion > 16)
        pStub->setFlags(OdDbStub::kAddedMark);
    m_pImpl->m_flags |= 0x4;
    pObject->assertWriteEnabled();
    pObject->storeTransientFields();
    return pStub;
}

OdDbUndoFiler* OdDbDatabase::undoFiler()
{
    if (m_pImpl->m_nUndoSuspension != 0 || !(m_pImpl->m_flags & 0x2))
        return nullptr;
    return m_pImpl->undoFiler(this, false);
}

void OdDbDatabase::setUndoRecording(bool bOn)
{
    m_pImpl->m_flags = bOn ? m_pImpl->m_flags | 0x2 : m_pImpl->m_flags & ~0x2u;
}

void OdDbDatabase::addReactor(OdDbDatabaseReactor* pReactor)
{
    if (!m_pImpl->m_reactors.contains(pReactor))
        m_pImpl->m_reactors.append(pReactor);
}

void OdDbDatabase::removeReactor(OdDbDatabaseReactor* pReactor)
{
    OdArray<OdDbDatabaseReactor*>::size_type at = 0;
    if (!m_pImpl->m_reactors.isEmpty() && m_pImpl->m_reactors.find(pReactor, at))
        m_pImpl->m_reactors.removeAt(at);
}

OdDbObjectId OdDbDatabase::getBlockTableId() const { return m_pImpl->m_blockTableId; }
OdDbObjectId OdDbDatabase::getLayerTableId() const { return *layerTableIdMember(m_pImpl); }
OdDbObjectId OdDbDatabase::getTextStyleTableId() const { return m_pImpl->m_textStyleTableId; }
OdDbObjectId OdDbDatabase::getLinetypeTableId() const { return m_pImpl->m_linetypeTableId; }
OdDbObjectId OdDbDatabase::getViewTableId() const { return m_pImpl->m_viewTableId; }
OdDbObjectId OdDbDatabase::getUCSTableId() const { return m_pImpl->m_ucsTableId; }
OdDbObjectId OdDbDatabase::getViewportTableId() const { return m_pImpl->m_viewportTableId; }
OdDbObjectId OdDbDatabase::getRegAppTableId() const { return m_pImpl->m_regAppTableId; }
OdDbObjectId OdDbDatabase::getDimStyleTableId() const { return m_pImpl->m_dimStyleTableId; }
OdDbObjectId OdDbDatabase::getNamedObjectsDictionaryId() const { return m_pImpl->m_namedObjectsDictionaryId; }

bool OdDbDatabase::newRegApp(const OdString& name)
{
    OdDbRegAppTablePtr pTable(getRegAppTableId().safeOpenObject(OdDb::kForWrite));
    if (pTable->has(name))
        return false;
    OdDbRegAppTableRecordPtr pRecord = OdDbRegAppTableRecord::createObject();
    pRecord->setName(name);
    pTable->add(pRecord);
    return true;
}

void OdDbDatabase::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbDatabase", OdRxObject::desc());
    odDbRegisterVariantTypes();
}

void OdDbDatabase::rxUninit()
{
    odDbUnregisterVariantTypes();
    odDbUnregisterClass(g_pDesc);
}
