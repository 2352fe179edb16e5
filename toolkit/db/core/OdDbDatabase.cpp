/*
 * Implements the database over one OdDbDatabaseImpl, which holds the header values, ids, classes,
 * reactors and undo filer. Header setters that notify go through setHeaderValue, which stores
 * first and calls the reactors second. Objects enter through addNewObject: it checks the object,
 * picks a handle, registers the class, attaches the object to a stub, and then records undo and
 * tells the reactors. Undo is recorded only while recording is switched on, nothing suspends it
 * and a filer already exists. createObject makes the database and then its tables.
 */
#include "db/core/OdDbDatabase.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbObject.h"
#include "db/core/OdDbTableIdAccessors.h"
#include "db/core/OdDbVariantTypes.h"
#include "db/core/OdDbUndoFiler.h"
#include "db/objects/OdDbProxyEntity.h"
#include "db/objects/OdDbProxyObject.h"
#include "db/objects/OdDbSymbolTable.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbDatabase, OdRxObject)

OdDbDatabaseImpl::OdDbDatabaseImpl(OdDbHostAppServices* pServices) : m_pAppServices(pServices) {}

OdDbDatabaseImpl::~OdDbDatabaseImpl()
{
    // Balances the reference that undoFiler took over with detach.
    if (m_pUndoFiler)
        m_pUndoFiler->release();
}

OdDbUndoFiler* OdDbDatabaseImpl::undoFiler(OdDbDatabase* pDb, bool create)
{
    // Suspension hides a filer that exists as well as preventing a new one.
    if (m_nUndoSuspension > 0)
        return nullptr;
    // detach hands the reference over to the raw member, so it must be released by hand in the
    // destructor.
    if (!m_pUndoFiler && create)
        m_pUndoFiler = OdDbUndoFiler::create(pDb).detach();
    return m_pUndoFiler;
}

OdDbDatabase::OdDbDatabase(OdDbHostAppServices* pServices) : m_pImpl(new OdDbDatabaseImpl(pServices)) {}

OdDbDatabase::~OdDbDatabase()
{
    // Sent while the implementation is still whole, so reactors can read the database a last time.
    m_pImpl->fireReactors([this](OdDbDatabaseReactor* p) { p->databaseToBeDestroyed(this); });
    // The list is copied and emptied before the releases. A reactor that calls removeReactor as it
    // goes then finds nothing and is not released a second time, and the loop does not walk an
    // array that is changing.
    const OdArray<OdDbDatabaseReactor*> reactors = m_pImpl->m_reactors;
    m_pImpl->m_reactors.clear();
    for (OdDbDatabaseReactor* pReactor : reactors)
        pReactor->release();
    // Last, because everything above works through it.
    delete m_pImpl;
}

namespace {

// Stores value into field and tells the reactors through notice.
template <class T>
void setHeaderValue(OdDbDatabase* pDb, T& field, const T& value,
                    void (OdDbDatabaseReactor::*notice)(const OdDbDatabase*))
{
    field = value;
    // The reactors see the new value already in place. There is no comparison with the old one, so
    // setting an equal value notifies again.
    pDb->impl()->fireReactors([&](OdDbDatabaseReactor* p) { (p->*notice)(pDb); });
}

}  // namespace

void OdDbDatabase::setMeasurementSystem(OdInt16 measurement)
{
    setHeaderValue(this, m_pImpl->m_nMeasurement, measurement, &OdDbDatabaseReactor::measurementSystemChanged);
}

void OdDbDatabase::setLineweightDisplay(bool bOn)
{
    setHeaderValue(this, m_pImpl->m_bLineweightDisplay, bOn, &OdDbDatabaseReactor::lineweightDisplayChanged);
}

void OdDbDatabase::setMaxActiveViewports(OdInt16 count)
{
    setHeaderValue(this, m_pImpl->m_nMaxActiveViewports, count, &OdDbDatabaseReactor::maxActiveViewportsChanged);
}

void OdDbDatabase::setModelLimitsMin(const OdGePoint2d& point)
{
    setHeaderValue(this, m_pImpl->m_modelLimitsMin, point, &OdDbDatabaseReactor::modelLimitsMinChanged);
}

void OdDbDatabase::setModelLimitsMax(const OdGePoint2d& point)
{
    setHeaderValue(this, m_pImpl->m_modelLimitsMax, point, &OdDbDatabaseReactor::modelLimitsMaxChanged);
}

void OdDbDatabase::setPaperLimitsMin(const OdGePoint2d& point)
{
    setHeaderValue(this, m_pImpl->m_paperLimitsMin, point, &OdDbDatabaseReactor::paperLimitsMinChanged);
}

void OdDbDatabase::setPaperLimitsMax(const OdGePoint2d& point)
{
    setHeaderValue(this, m_pImpl->m_paperLimitsMax, point, &OdDbDatabaseReactor::paperLimitsMaxChanged);
}

void OdDbDatabase::setModelExtentsMin(const OdGePoint3d& point)
{
    setHeaderValue(this, m_pImpl->m_modelExtentsMin, point, &OdDbDatabaseReactor::modelExtentsMinChanged);
}

void OdDbDatabase::setModelExtentsMax(const OdGePoint3d& point)
{
    setHeaderValue(this, m_pImpl->m_modelExtentsMax, point, &OdDbDatabaseReactor::modelExtentsMaxChanged);
}

void OdDbDatabase::setPaperExtentsMin(const OdGePoint3d& point)
{
    setHeaderValue(this, m_pImpl->m_paperExtentsMin, point, &OdDbDatabaseReactor::paperExtentsMinChanged);
}

void OdDbDatabase::setPaperExtentsMax(const OdGePoint3d& point)
{
    setHeaderValue(this, m_pImpl->m_paperExtentsMax, point, &OdDbDatabaseReactor::paperExtentsMaxChanged);
}

void OdDbDatabase::setModelInsertionBase(const OdGePoint3d& point)
{
    setHeaderValue(this, m_pImpl->m_modelInsertionBase, point, &OdDbDatabaseReactor::modelInsertionBaseChanged);
}

void OdDbDatabase::setPaperInsertionBase(const OdGePoint3d& point)
{
    setHeaderValue(this, m_pImpl->m_paperInsertionBase, point, &OdDbDatabaseReactor::paperInsertionBaseChanged);
}

void OdDbDatabase::setModelLimitsCheck(bool bOn)
{
    setHeaderValue(this, m_pImpl->m_bModelLimitsCheck, bOn, &OdDbDatabaseReactor::modelLimitsCheckChanged);
}

void OdDbDatabase::setPaperLimitsCheck(bool bOn)
{
    setHeaderValue(this, m_pImpl->m_bPaperLimitsCheck, bOn, &OdDbDatabaseReactor::paperLimitsCheckChanged);
}

void OdDbDatabase::setPaperLinetypeScaling(bool bOn)
{
    setHeaderValue(this, m_pImpl->m_bPaperLinetypeScaling, bOn, &OdDbDatabaseReactor::paperLinetypeScalingChanged);
}

OdDbObjectId OdDbDatabase::currentUcsName(bool paperSpace) const
{
    return paperSpace ? m_pImpl->m_paperUcsName : m_pImpl->m_modelUcsName;
}

void OdDbDatabase::currentUcs(bool paperSpace, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
    // Slot 0 is model space and slot 1 paper space, in all three arrays.
    const int space = paperSpace ? 1 : 0;
    origin = m_pImpl->m_ucsOrigins[space];
    xAxis = m_pImpl->m_ucsXAxes[space];
    yAxis = m_pImpl->m_ucsYAxes[space];
}

// Stores the three parts as given, without normalising the axes or checking that they are
// perpendicular, and without telling the reactors.
void OdDbDatabase::setCurrentUcs(bool paperSpace, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                 const OdGeVector3d& yAxis)
{
    const int space = paperSpace ? 1 : 0;
    m_pImpl->m_ucsOrigins[space] = origin;
    m_pImpl->m_ucsXAxes[space] = xAxis;
    m_pImpl->m_ucsYAxes[space] = yAxis;
}

void OdDbDatabase::setPaperUcsName(const OdDbObjectId& id)
{
    setHeaderValue(this, m_pImpl->m_paperUcsName, id, &OdDbDatabaseReactor::paperUcsNameChanged);
}

void OdDbDatabase::setTiledModelMode(bool bOn)
{
    setHeaderValue(this, m_pImpl->m_bTiledModelMode, bOn, &OdDbDatabaseReactor::tiledModelModeChanged);
}

void OdDbDatabase::setStateFlag2000(bool bOn)
{
    // Changes one bit and keeps the others: with flags 0x2001, switching off gives 0x0001 and
    // switching on leaves 0x2001. The whole word is then stored as one header value.
    const OdUInt32 flags = bOn ? m_pImpl->m_nStateFlags | 0x2000u : m_pImpl->m_nStateFlags & ~0x2000u;
    setHeaderValue(this, m_pImpl->m_nStateFlags, flags, &OdDbDatabaseReactor::stateFlag2000Changed);
}

void OdDbDatabase::setAuxCreationOff(bool bOff)
{
    setHeaderValue(this, m_pImpl->m_bAuxCreationOff, bOff, &OdDbDatabaseReactor::auxCreationOffChanged);
}

OdGePoint3d OdDbDatabase::orthoUcsOrigin(OdInt32 kind, bool paperSpace) const
{
    // The kind is used directly as an array index, so this check also keeps the access within
    // slots 1 to 6. Kinds 0 and 7 both throw.
    if (kind < 1 || kind > 6)
        throw OdError(eInvalidInput);
    return m_pImpl->m_orthoUcsOrigins[paperSpace ? 1 : 0][kind];
}

void OdDbDatabase::setOrthoUcsOrigin(OdInt32 kind, bool paperSpace, const OdGePoint3d& origin)
{
    // The same range as in the getter, checked before anything is stored.
    if (kind < 1 || kind > 6)
        throw OdError(eInvalidInput);
    m_pImpl->m_orthoUcsOrigins[paperSpace ? 1 : 0][kind] = origin;
}

OdDbObjectContextManagerPtr OdDbDatabase::objectContextManager() const
{
    // Made on first request and kept, so later calls return the same manager even though the
    // method is const.
    if (!m_pImpl->m_pContextManager)
        m_pImpl->m_pContextManager = OdRxObjectImpl<OdDbObjectContextManager>::createObject();
    return m_pImpl->m_pContextManager;
}

void OdDbDatabase::setCurrentAnnotationScale(OdRxObject* pScale)
{
    m_pImpl->m_pCurrentAnnotationScale = pScale;
    // The scale is held in two places, here and in the collection of annotation scales, and both
    // must change together. Asking for the collection creates the context manager if there is none
    // yet.
    objectContextManager()->contextCollection(kAnnotationScalesCollection)->setCurrentContext(pScale);
}

OdInt32 OdDbDatabase::nestingCounter(int raise)
{
    // Returns the count after the change: from 0, a raise returns 1 and the matching lower returns
    // 0. Nothing stops it from going below zero, so calls must be paired.
    return raise ? ++m_pImpl->m_nNestingCounter : --m_pImpl->m_nNestingCounter;
}

OdSmartPtr<OdDbDatabase> OdDbDatabase::createObject(OdDbHostAppServices* pServices)
{
    OdSmartPtr<OdDbDatabase> pDb = OdRxObjectImpl<OdDbDatabase>::createObject(pServices);
    // The tables need an existing database to belong to, so they cannot be made in the constructor
    // arguments.
    odDbCreateDatabaseTables(pDb);
    return pDb;
}

OdDbObjectId OdDbDatabase::objectIdForHandle(const OdDbHandle& handle, bool create)
{
    // The null handle names no object. Looking it up gives a null id, but asking to create it is
    // an error.
    if (handle.isNull()) {
        if (create)
            throw OdError(eInvalidInput);
        return OdDbObjectId();
    }
    OdDbIdMap& map = m_pImpl->idMap();
    OdDbStub* pStub = map.find(handle);
    // With create, an unknown handle gets a stub that has no object yet; addNewObject can fill it
    // later under the same handle.
    if (!pStub && create)
        pStub = map.add(this, handle);
    // Becomes a null id when the handle is unknown and create is false.
    return pStub;
}

// Adds an object under the given handle, or under the map's seed when the handle is null. The
// tests that can refuse it come before the object is attached. Returns the new id, or a null id
// when the object already has one in this database.
OdDbObjectId OdDbDatabase::addNewObject(OdDbObject* pObject, const OdDbObjectId& ownerId, const OdDbHandle& handle)
{
    if (!pObject)
        throw OdError(eInvalidInput);
    OdDbDatabase* pOwnerDb = pObject->impl()->m_pDatabase;
    // An object without a database is accepted, as is one that names this database but has no id
    // yet.
    if (pOwnerDb && pOwnerDb != this)
        throw OdError(eWrongDatabase);
    if (pOwnerDb == this && !pObject->impl()->m_id.isNull())
        return OdDbObjectId();

    OdDbIdMap& map = m_pImpl->idMap();
    const OdUInt64 nHandle = handle.isNull() ? map.handleSeed() : OdUInt64(handle);
    // A seed that wrapped past 2^64 - 1 would hand out handle 0, the null handle.
    if (nHandle == 0)
        throw OdError(eInvalidInput);
    // Checked before the object is taken, so that a proxy without its class
    // changes nothing.
    registerClass(pObject);
    // The handle may already have a stub, for example one made by objectIdForHandle. Reusing it
    // keeps ids handed out earlier pointing at this object.
    OdDbStub* pStub = map.find(nHandle);
    if (!pStub)
        pStub = map.add(this, nHandle);
    // The stub takes the object (a previous object is released) and gives it its id.
    pStub->attachObject(pObject);
    // Follows attachObject, so the owner recorded is the one given here.
    pStub->setOwner(ownerId);

    // The mark is left out only when the format flag is set and the version is 16 or lower: with
    // the flag set, 16 gives no mark and 17 does.
    if (m_pImpl->m_nFormatFlag == 0 || m_pImpl->m_nFormatVersion > 16)
        pStub->setFlags(OdDbStub::kAddedMark);
    m_pImpl->m_flags |= 0x4;
    pObject->assertWriteEnabled();
    // Null when recording is off, suspended or without a filer; the object is then added with no
    // undo record.
    if (OdDbUndoFiler* pUndo = undoFiler())
        recordUndoCreation(pUndo, true);
    pObject->storeTransientFields();
    // Comes last, so a reactor finds the object with its id, owner and stored fields in place.
    m_pImpl->fireReactors([&](OdDbDatabaseReactor* p) { p->objectAppended(this, pObject); });
    return pStub;
}

namespace {

// The class a proxy stands for, by its recorded name; empty when it records none.
OdString proxyClassName(const OdDbObject* pObject, bool& bProxy)
{
    // bProxy is reported apart from the name, because a proxy that records no name must be told
    // from an object that is no proxy at all.
    bProxy = true;
    if (const OdDbProxyObjectPtr pProxy = OdDbProxyObject::query(pObject))
        return pProxy->originalClassName();
    if (const OdDbProxyEntityPtr pProxy = OdDbProxyEntity::query(pObject))
        return pProxy->originalClassName();
    bProxy = false;
    return OdString();
}

}  // namespace

// Makes sure the database lists the class of the object. An ordinary object is listed under its
// own class, a proxy under the name of the class it stands for. A proxy that records no name
// throws; an object without a class is passed over.
void OdDbDatabase::registerClass(const OdDbObject* pObject)
{
    OdRxClass* pClass = pObject->rxClass();
    if (pClass && hasClass(pClass->name()))
        return;
    bool bProxy = false;
    const OdString recorded = proxyClassName(pObject, bProxy);
    if (!bProxy) {
        if (pClass)
            m_pImpl->m_classes[pClass->name()] = pClass;
        return;
    }
    if (recorded.isEmpty())
        throw OdError(eNoClassRecorded);
    if (hasClass(recorded))
        return;
    OdRxClassPtr pRecorded;
    // The class a proxy stands for may be unknown to the running program, or there may be no
    // dictionary. The pointer then stays null.
    if (const OdRxDictionaryPtr pClasses = odrxClassDictionary())
        pRecorded = OdRxClass::cast(pClasses->getAt(recorded).get());
    // The name is stored even with a null class, so it counts as listed from now on.
    m_pImpl->m_classes[recorded] = pRecorded;
}

bool OdDbDatabase::hasClass(const OdString& className) const
{
    // Looks for the key and not for a class pointer, since the entry of an unknown proxy class
    // holds null.
    return m_pImpl->m_classes.find(className) != m_pImpl->m_classes.end();
}

// Gives the stamp in local time. A stamp that cannot be converted comes back as stored instead of
// failing the caller.
OdDbDate OdDbDatabase::firstTimeStamp() const
{
    OdDbDate date = m_pImpl->m_timeStamps[0];
    try {
        date.universalToLocal();
    } catch (const OdError& e) {
        // Only an invalid date is tolerated; any other error goes on to the caller.
        if (e.code() != eInvalidDate)
            throw;
        // Returns the member and not the local copy, which the failed conversion may have changed.
        return m_pImpl->m_timeStamps[0];
    }
    return date;
}

// Works as firstTimeStamp does, on the second stored stamp.
OdDbDate OdDbDatabase::secondTimeStamp() const
{
    OdDbDate date = m_pImpl->m_timeStamps[1];
    try {
        date.universalToLocal();
    } catch (const OdError& e) {
        if (e.code() != eInvalidDate)
            throw;
        return m_pImpl->m_timeStamps[1];
    }
    return date;
}

OdInt32 OdDbDatabase::fileVersion(OdInt32* pMaintenance) const
{
    // Row 0 of the table is the file version and row 1 the other version; column 0 holds the
    // version and column 1 its maintenance number. A caller that passes null gets the version
    // alone.
    if (pMaintenance)
        *pMaintenance = m_pImpl->m_versions[0][1];
    return m_pImpl->m_versions[0][0];
}

OdInt32 OdDbDatabase::otherVersion(OdInt32* pMaintenance) const
{
    if (pMaintenance)
        *pMaintenance = m_pImpl->m_versions[1][1];
    return m_pImpl->m_versions[1][0];
}

void OdDbDatabase::setFileVersion(OdInt32 version, OdInt32 maintenance)
{
    m_pImpl->m_versions[0][0] = version;
    m_pImpl->m_versions[0][1] = maintenance;
}

void OdDbDatabase::setOtherVersion(OdInt32 version, OdInt32 maintenance)
{
    m_pImpl->m_versions[1][0] = version;
    m_pImpl->m_versions[1][1] = maintenance;
}

bool isKindOf(const OdRxObject* pObject, const OdRxClass* pClass)
{
    // Asks the object for the extension, so an object that answers for a class through an
    // extension counts as well. A null object is of no kind.
    return pObject && pObject->queryExtension(pClass).get() != nullptr;
}

OdDbUndoFiler* OdDbDatabase::undoFiler()
{
    // Bit 0x2 is the recording switch set by setUndoRecording, and the suspension count must be
    // exactly zero.
    if (m_pImpl->m_nUndoSuspension != 0 || !(m_pImpl->m_flags & 0x2))
        return nullptr;
    // Passes false, so asking for the filer here never creates one.
    return m_pImpl->undoFiler(this, false);
}

void OdDbDatabase::setUndoRecording(bool bOn)
{
    // Only the switch changes; a filer made earlier is kept for when recording resumes.
    m_pImpl->m_flags = bOn ? m_pImpl->m_flags | 0x2 : m_pImpl->m_flags & ~0x2u;
}

void OdDbDatabase::addReactor(OdDbDatabaseReactor* pReactor)
{
    if (!pReactor)
        throw OdError(eInvalidInput);
    // Built unlocked and taken only in access mode 1; in other modes the list is changed without
    // the lock. The guard releases whatever it took on every way out.
    std::unique_lock<std::mutex> lock(m_pImpl->m_reactorLock, std::defer_lock);
    if (m_pImpl->accessMode() == 1)
        lock.lock();
    // Duplicates are not looked for: a reactor added twice is listed twice, holds two references
    // and needs two removals.
    m_pImpl->m_reactors.append(pReactor);
    pReactor->addRef();
}

void OdDbDatabase::removeReactor(OdDbDatabaseReactor* pReactor)
{
    {
        std::unique_lock<std::mutex> lock(m_pImpl->m_reactorLock, std::defer_lock);
        if (m_pImpl->accessMode() == 1)
            lock.lock();
        OdArray<OdDbDatabaseReactor*>::size_type at = 0;
        // An unknown reactor returns without a release, since the list holds no reference to give
        // back.
        if (m_pImpl->m_reactors.isEmpty() || !m_pImpl->m_reactors.find(pReactor, at))
            return;
        m_pImpl->m_reactors.removeAt(at);
    }
    // Outside the lock: the release may destroy the reactor.
    pReactor->release();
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
    // Opened for write before the name is looked up, so even a call that finds the name already
    // there needs write access to the table.
    OdDbRegAppTablePtr pTable(getRegAppTableId().safeOpenObject(OdDb::kForWrite));
    if (pTable->has(name))
        return false;
    OdDbRegAppTableRecordPtr pRecord = OdDbRegAppTableRecord::createObject();
    // The name is set first, so the record is never in the table without one.
    pRecord->setName(name);
    pTable->add(pRecord);
    return true;
}

void OdDbDatabase::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbDatabase", OdRxObject::desc());
    // The reactor class and the variant types follow the database class; rxUninit takes the three
    // down in the opposite order.
    OdDbDatabaseReactor::rxInit();
    odDbRegisterVariantTypes();
}

void OdDbDatabase::rxUninit()
{
    odDbUnregisterVariantTypes();
    OdDbDatabaseReactor::rxUninit();
    odDbUnregisterClass(g_pDesc);
}

bool OdDbDatabase::cameraUpdateEnabled() const
{
    OdDbHostAppServices* pHost = appServices();
    // A database without host services counts as enabled, and otherwise the host decides.
    return !pHost || pHost->cameraUpdateEnabled();
}
