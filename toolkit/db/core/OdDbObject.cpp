/*
 * Implements the open state, change notification, undo recording and erasing of database objects.
 * A change goes through assertWriteEnabled, which checks write access, notifies reactors once per
 * opening and decides whether undo is due. With autoUndo false it leaves kPartialRecord set in the
 * database's shared undo state, and the caller then fetches undoFiler() to append its own entry,
 * as erase does. Pass numbers kept in the object and compared with the database's current pass
 * prevent repeated records. Closing and erasing consult the overrule chain first, which ends in
 * the object's own virtual step.
 */
#include "db/core/OdDbObject.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbStub.h"
#include "db/core/OdDbUndoFiler.h"
#include "db/core/OdErrorContextWithId.h"
#include "runtime/OdRxClass.h"

#include <cstdint>

OD_RX_DEFINE_CLASS(OdDbObject, OdRxObject)

OdDb::OpenMode OdDbObjectImpl::openMode() const
{
    // The strongest access is tested first because the bits add up: write mode also sets the read
    // bit, and an object opened by setOpenMode(kForNotify) has all three bits and so answers
    // kForWrite.
    if (flagsSet(kOpenForWrite))
        return OdDb::kForWrite;
    if (flagsSet(kOpenForRead))
        return OdDb::kForRead;
    if (flagsSet(kOpenForNotify))
        return OdDb::kForNotify;
    return OdDb::kNotOpen;
}

int OdDbObjectImpl::setOpenMode(int mode)
{
    switch (mode) {
    case OdDb::kForRead:
        // Bits are only added: asking for read on an object open for write leaves it writable.
        // downgradeOpen is the way to give up write access.
        m_flags |= kOpenForRead;
        break;
    case OdDb::kForWrite:
        m_flags |= kOpenForWrite | kOpenForRead;
        break;
    case OdDb::kForNotify:
        m_flags |= kOpenForNotify | kOpenForWrite | kOpenForRead;
        break;
    case OdDb::kNotOpen:
        // The next guarded change after opening again records undo again.
        m_flags &= ~OdUInt32(kClearedOnClose);
        m_nUndoPass = -1;
        m_nModifiedPass = -1;
        m_nUndoSuspension.exchange(0);
        break;
    default:
        // Not a mode: nothing changes.
        break;
    }
    // Closing gives 0, read 1, write 2 and notify 3. An unknown value also gives itself plus 1, so
    // the result does not tell whether the mode was accepted.
    return int(mode) + 1;
}

OdDbObjectId OdDbObjectImpl::ownerId() const
{
    const OdDbStub* pStub = m_id.stub();
    return pStub ? pStub->owner() : OdDbObjectId();
}

namespace {

// Clears a flag of an implementation on every way out of a scope.
class FlagScope {
public:
    FlagScope(OdDbObjectImpl* pImpl, OdUInt32 flag) : m_pImpl(pImpl), m_flag(flag) { pImpl->setFlags(flag); }
    ~FlagScope() { m_pImpl->setFlags(m_flag, false); }
    // A copy would clear the flag when it died, while the first scope was still running.
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    OdDbObjectImpl* m_pImpl;
    OdUInt32 m_flag;
};

template <class T>
bool holds(const OdArray<T>& list, const T& item)
{
    for (const T& entry : list) {
        if (entry == item)
            return true;
    }
    return false;
}

bool holdsReactor(const OdArray<OdDbObjectReactorPtr>& list, const OdDbObjectReactor* pReactor)
{
    for (const OdDbObjectReactorPtr& entry : list) {
        if (entry.get() == pReactor)
            return true;
    }
    return false;
}

}  // namespace

void OdDbObjectImpl::fireModified(OdDbObject* pObject)
{
    FlagScope notifying(this, kNoWriteNotifying);
    // Walk snapshots: reactors may add or remove reactors while notified.
    const OdArray<OdDbObjectReactorPtr> transient = m_transientReactors;
    for (const OdDbObjectReactorPtr& pReactor : transient) {
        // A reactor removed by an earlier one in this walk is skipped. One added during the walk
        // hears only of later modifications.
        if (holdsReactor(m_transientReactors, pReactor.get()))
            pReactor->modified(pObject);
    }
    const OdDbObjectIdArray persistent = m_persistentReactors;
    for (const OdDbObjectId& id : persistent) {
        // An object that lists itself is not reopened to hear of its own change.
        if (id == m_id)
            continue;
        OdDbObjectPtr pReactor;
        // A reactor that cannot be opened is passed over and the others are still told.
        if (id.openObjectImpl(pReactor, OdDb::kForNotify, true) != eOk || pReactor.isNull())
            continue;
        pReactor->modified(pObject);
        pReactor->impl()->setFlags(kOpenForNotify, false);
    }
}

void OdDbObjectReactor::erased(const OdDbObject*, bool) {}

void OdDbObjectReactor::goodbye(const OdDbObject*) {}

void OdDbObjectReactor::modified(const OdDbObject*) {}

OdDbObject::OdDbObject(OdDbObjectImpl* pImpl) : m_pImpl(pImpl ? pImpl : new OdDbObjectImpl) {}

OdDbObject::~OdDbObject()
{
    // Reactors that keep the object's id forget it here; the list is taken
    // first so that a reactor removing itself cannot disturb the walk.
    const OdArray<OdDbObjectReactorPtr> transient = m_pImpl->m_transientReactors;
    m_pImpl->m_transientReactors.clear();
    for (const OdDbObjectReactorPtr& pReactor : transient) {
        try {
            pReactor->goodbye(this);
        } catch (...) {
            // A destructor must not throw; the remaining reactors still hear it.
        }
    }
    delete m_pImpl;
}

// ---- Read side

void OdDbObject::assertReadEnabled() const
{
    // Read, write and notify opening all set this bit, so the read guard passes in each of them.
    if (!m_pImpl->flagsSet(OdDbObjectImpl::kOpenForRead))
        throw OdError(eNotOpenForRead);
}

OdDbObjectId OdDbObject::objectId() const
{
    assertReadEnabled();
    return m_pImpl->m_id;
}

OdDbObjectId OdDbObject::ownerId() const
{
    assertReadEnabled();
    return m_pImpl->ownerId();
}

OdDbDatabase* OdDbObject::database() const
{
    assertReadEnabled();
    return m_pImpl->m_pDatabase;
}

bool OdDbObject::isDatabaseResident() const
{
    assertReadEnabled();
    // Residence is judged by the id, not by the database pointer.
    return !m_pImpl->m_id.isNull();
}

bool OdDbObject::isErased() const
{
    assertReadEnabled();
    // Reads the stub's erased bit, which erase() sets together with the object's own kErasedState
    // flag.
    return !m_pImpl->m_id.isNull() && m_pImpl->m_id.isErased();
}

// ---- Write side

void OdDbObject::assertWriteEnabled(bool autoUndo, bool recordModified)
{
    if (!isWriteEnabled()) {
        const OdRxClass* pClass = rxClass();
        throw OdError_WithId(eNotOpenForWrite, m_pImpl->m_id, pClass ? pClass->name() : OdString());
    }
    OdDbDatabase* pDb = m_pImpl->m_pDatabase;
    // An object outside a database passes once it is writable: no mark, notice or undo record is
    // made for it.
    if (m_pImpl->m_id.isNull() || !pDb)
        return;
    OdDbDatabaseImpl* pDbImpl = pDb->impl();
    const OdInt32 nPass = pDbImpl->m_nPass;

    if (recordModified) {
        const bool bWasMarked = m_pImpl->flagsSet(OdDbObjectImpl::kModifiedSinceOpen);
        // The mark is set before anyone is notified, so a reactor that brings the same object
        // through this guard again starts no second round. It lasts until setOpenMode(kNotOpen)
        // clears it. Database reactors hear first, then the object's own.
        m_pImpl->markModified();
        if (!bWasMarked) {
            pDbImpl->fireObjectModified(pDb, this);
            m_pImpl->fireModified(this);
        }
    }
    OdDbUndoFiler* pUndo = pDbImpl->m_nUndoSuspension.load() == 0 ? pDbImpl->existingUndoFiler() : nullptr;
    // With difference undo on, an existing filer still hears of the write when normal recording is
    // held back by the database's suspension count or the object's. Objects flagged kNoWriteLocked
    // are left out.
    if (odDbIsDiffUndoEnabled && (!pUndo || m_pImpl->m_nUndoSuspension.load() > 0)) {
        OdDbUndoFiler* pDbFiler = pDbImpl->existingUndoFiler();
        if (pDbFiler && !m_pImpl->flagsSet(OdDbObjectImpl::kNoWriteLocked))
            pDbFiler->recordBeforeWrite(nPass, this);
    }
    // Outside a pass an undo filer without records has nothing to undo yet.
    if (nPass == 0 && pUndo && pUndo->lastRecordPosition() < 0)
        pUndo = nullptr;

    // Joins the modified list once per pass: in pass 3 an object with m_nModifiedPass -1 joins and
    // gets 3, and its next change finds 3 < 3 false.
    if (recordModified && nPass != 0 && m_pImpl->m_nModifiedPass < nPass) {
        m_pImpl->setFlags(OdDbObjectImpl::kModifiedInPass);
        pDbImpl->m_modifiedObjects.push_front(OdDbObjectPtr(this));
        // Must come before the assignment below: the record stores the old pass numbers, -1 in the
        // example of pass 3, and would otherwise store the new one.
        writePassMarks();
        m_pImpl->m_nModifiedPass = nPass;
        // The pass marks may have made the database's first undo filer: this change
        // is recorded with them, or a later change would record the changed state.
        if (!pUndo && pDbImpl->m_nUndoSuspension.load() == 0)
            pUndo = pDbImpl->existingUndoFiler();
    }

    OdUInt32& state = pDbImpl->m_undoState;
    // A record is due for the first whole recording of a pass, or at any time when kForceRecord
    // asks for one more.
    const bool bDue = (state & OdDbDatabaseImpl::kForceRecord) || m_pImpl->m_nUndoPass < nPass;
    if (pUndo && m_pImpl->m_nUndoSuspension.load() == 0 && bDue) {
        // Nothing is written in this case. The flag only lets undoFiler() hand out the filer for
        // the caller's own entries.
        if (!recordModified) {
            state |= OdDbDatabaseImpl::kPartialRecord;
            return;
        }
        // A whole record leaves no room for partial entries, so undoFiler() answers null after it.
        // A record head alone needs them.
        if (autoUndo)
            state &= ~OdUInt32(OdDbDatabaseImpl::kPartialRecord);
        else
            state |= OdDbDatabaseImpl::kPartialRecord;
        if (autoUndo && odDbIsDiffUndoEnabled)
            m_pImpl->m_nUndoPass = nPass;  // the snapshot is kept under this pass
        pUndo->writeObjectUndo(this, autoUndo);
        // Set only after the write, so a throwing write leaves the object still due in this pass.
        // With autoUndo false the number is not advanced at all, and each further partial change
        // of the pass gets its own record.
        if (autoUndo && !odDbIsDiffUndoEnabled)
            m_pImpl->m_nUndoPass = nPass;
        state &= ~OdUInt32(OdDbDatabaseImpl::kForceRecord);
        return;
    }
    // Nothing was recorded, so both requests are dropped: undoFiler() gives null and a forced
    // record does not leak into the next object's change.
    state &= ~OdUInt32(OdDbDatabaseImpl::kPartialRecord | OdDbDatabaseImpl::kForceRecord);
}

void OdDbObject::writePassMarks()
{
    OdDbDatabase* pDb = m_pImpl->m_pDatabase;
    // May make the database's first undo filer, which is why the caller looks for a filer again
    // afterwards.
    OdDbUndoFiler* pUndo = pDb->impl()->undoFiler(pDb, true);
    if (!pUndo)
        return;
    pUndo->writeObjectUndo(this, false);
    // The entry starts like the one erase() writes: the class reference, then a 16-bit number, 9
    // here against 0 to 3 there. The two pass numbers follow, and a reader must take them in this
    // order.
    pUndo->writeIntPtr(reinterpret_cast<std::uintptr_t>(OdDbObject::desc()));
    pUndo->writeInt16(9);
    pUndo->writeInt32(m_pImpl->m_nModifiedPass);
    pUndo->writeInt32(m_pImpl->m_nUndoPass);
}

OdDbUndoFiler* OdDbObject::undoFiler()
{
    assertReadEnabled();
    if (!isWriteEnabled())
        throw OdError(eNotOpenForWrite);
    OdDbDatabase* pDb = m_pImpl->m_pDatabase;
    if (!pDb || m_pImpl->m_nUndoSuspension.load() > 0)
        return nullptr;
    OdDbDatabaseImpl* pDbImpl = pDb->impl();
    // kPartialRecord belongs to the database, not to the object, and reflects the latest guard
    // call. Fetch the filer right after assertWriteEnabled(false), before another object's guard
    // can change it.
    if (pDbImpl->m_nUndoSuspension.load() != 0 || !(pDbImpl->m_undoState & OdDbDatabaseImpl::kPartialRecord))
        return nullptr;
    return pDbImpl->existingUndoFiler();
}

void OdDbObject::disableUndoRecording(bool bDisable)
{
    std::atomic<OdInt32>& count = m_pImpl->m_nUndoSuspension;
    if (bDisable) {
        ++count;
        return;
    }
    OdInt32 n = count.load();
    // A failed exchange reloads n. With a count of 1 and two threads lowering it, one reaches 0
    // and the other then reads 0 and stops, so the count cannot go negative.
    while (n > 0 && !count.compare_exchange_weak(n, n - 1)) {
    }
}

void OdDbObject::upgradeOpenSelf()
{
    assertReadEnabled();
    if (!isWriteEnabled())
        m_pImpl->m_id.safeOpenObject(OdDb::kForWrite, true);
}

OdResult OdDbObject::closeStep()
{
    if (OdDbObjectOverrule* pOverrule = OdDbObjectOverrule::applicable(this))
        return pOverrule->close(this);
    return subClose();
}

void OdDbObject::downgradeOpen()
{
    assertReadEnabled();
    OdDbDatabase* pDb = m_pImpl->m_pDatabase;
    if (m_pImpl->m_id.isNull() || !pDb)
        return;
    // The result is not looked at: a refusal does not keep write access. The step also runs for an
    // object that is only open for read, which then leaves at the next test.
    closeStep();
    if (!isWriteEnabled())
        return;
    // Runs while the write bit is still set, so an override can still pass the write guard. The
    // difference recorder below is told only after the bit is gone.
    subWriteClosed();
    m_pImpl->setFlags(OdDbObjectImpl::kOpenForWrite, false);
    if (odDbIsDiffUndoEnabled) {
        if (OdDbUndoFiler* pUndo = pDb->impl()->existingUndoFiler())
            pUndo->recordOnDowngrade(this);
    }
}

OdDbUpgradeOpenGuard::OdDbUpgradeOpenGuard(OdDbObject* pObject) : m_pObject(pObject)
{
    if (!pObject->isWriteEnabled()) {
        pObject->upgradeOpenSelf();
        // Reached only when the upgrade did not throw, so the destructor takes back just the
        // access this guard gained.
        m_bUpgraded = true;
    }
}

OdDbUpgradeOpenGuard::~OdDbUpgradeOpenGuard()
{
    if (!m_bUpgraded)
        return;
    try {
        // An override must bear running twice, as downgradeOpen calls it again while a resident
        // object is still writable.
        m_pObject->subWriteClosed();
        m_pObject->downgradeOpen();
    } catch (...) {
        // A destructor must not throw; the object stays open for write.
    }
}

// ---- Reactors, owner, erasing

void OdDbObject::addReactor(OdDbObjectReactor* pReactor)
{
    assertReadEnabled();
    // Adding a reactor twice keeps one entry, so one removal is enough. Only the read guard
    // applies: changing the list records no undo.
    if (!holdsReactor(m_pImpl->m_transientReactors, pReactor))
        m_pImpl->m_transientReactors.append(OdDbObjectReactorPtr(pReactor));
}

void OdDbObject::removeReactor(OdDbObjectReactor* pReactor)
{
    assertReadEnabled();
    OdArray<OdDbObjectReactorPtr>& list = m_pImpl->m_transientReactors;
    for (OdUInt32 i = 0; i < list.size(); ++i) {
        if (list[i].get() == pReactor) {
            list.removeAt(i);
            // The list holds no duplicates, so the first match is the only one. An unknown reactor
            // changes nothing.
            return;
        }
    }
}

OdArray<OdDbObjectReactorPtr> OdDbObject::transientReactors() const
{
    assertReadEnabled();
    return m_pImpl->m_transientReactors;
}

void OdDbObject::addPersistentReactor(const OdDbObjectId& id)
{
    assertReadEnabled();
    if (!holds<OdDbObjectId>(m_pImpl->m_persistentReactors, id))
        m_pImpl->m_persistentReactors.append(id);
}

void OdDbObject::removePersistentReactor(const OdDbObjectId& id)
{
    assertReadEnabled();
    OdDbObjectIdArray& list = m_pImpl->m_persistentReactors;
    OdDbObjectIdArray::size_type at = 0;
    if (!list.isEmpty() && list.find(id, at))
        list.removeAt(at);
}

OdDbObjectIdArray OdDbObject::persistentReactors() const
{
    assertReadEnabled();
    return m_pImpl->m_persistentReactors;
}

void OdDbObject::setOwnerId(const OdDbObjectId& owner)
{
    // No guard runs here: the owner is kept in the stub, so the object itself need not be open.
    OdDbStub* pStub = m_pImpl->m_id.stub();
    if (!pStub)
        throw OdError(eNoObjectStub);
    pStub->setOwner(owner);
}

OdResult OdDbObject::erase(bool erasing)
{
    OdDbObjectImpl* pImpl = m_pImpl;
    OdDbDatabase* pDb = pImpl->m_pDatabase;
    if (pImpl->m_id.isNull() || !pDb)
        return eNoDatabase;
    // Repeating the current state succeeds without notices or an undo record.
    if (pImpl->flagsSet(OdDbObjectImpl::kErasedState) == erasing)
        return eOk;
    OdDbObjectOverrule* pOverrule = OdDbObjectOverrule::applicable(this);
    // The veto comes before the erased state changes: any result other than eOk goes straight back
    // to the caller.
    const OdResult res = pOverrule ? pOverrule->erase(this, erasing) : subErase(erasing);
    if (res != eOk)
        return res;
    OdDbDatabaseImpl* pDbImpl = pDb->impl();
    // Makes the guard below record even when the object already recorded undo in this pass.
    if (pDbImpl->m_undoState & OdDbDatabaseImpl::kEraseForcesRecord)
        pDbImpl->m_undoState |= OdDbDatabaseImpl::kForceRecord;
    // Writes only the record head, as autoUndo is false. The entry that says which way the state
    // went is appended further down.
    assertWriteEnabled(false, true);
    pImpl->setFlags(OdDbObjectImpl::kErasedState, erasing);
    OdDbStub* pStub = pImpl->m_id.stub();
    pStub->setErasedBit(erasing);
    // Database reactors hear first, then the object's transient reactors. Both already see the new
    // state. Persistent reactors get no erased notice here.
    pDbImpl->fireReactors([&](OdDbDatabaseReactor* p) { p->objectErased(pDb, this, erasing); });
    {
        const OdArray<OdDbObjectReactorPtr> transient = pImpl->m_transientReactors;
        for (const OdDbObjectReactorPtr& pReactor : transient) {
            if (holdsReactor(pImpl->m_transientReactors, pReactor.get()))
                pReactor->erased(this, erasing);
        }
    }

    if (OdDbUndoFiler* pUndo = undoFiler()) {
        const bool bSecond = pImpl->flagsSet(OdDbObjectImpl::kErasedAsCode3);
        pUndo->writeIntPtr(reinterpret_cast<std::uintptr_t>(OdDbObject::desc()));
        // Erasing writes 0 and bringing back writes 1. With kErasedAsCode3 set these become 3 and
        // 2.
        pUndo->writeInt16(bSecond ? (erasing ? 3 : 2) : (erasing ? 0 : 1));
    } else if (erasing && !pDbImpl->existingUndoFiler() && !pImpl->flagsSet(OdDbObjectImpl::kModifiedInPass) &&
               pImpl->mayLeaveMemory()) {
        // Nothing can bring the object back: it leaves memory, its stub stays missing.
        downgradeOpen();
        // Only now may the id go: downgradeOpen returns early for an object without one, and would
        // have left the close steps undone.
        pImpl->m_id = OdDbObjectId();
        pImpl->m_nUndoPass = -1;
        pImpl->m_nModifiedPass = -1;
        pImpl->m_nUndoSuspension = 0;
        // The two masks share no bit and together cover bits 0 to 18, so all of these are set
        // afresh: the object ends open for read and write, like a new one, with kErasedState off.
        pImpl->m_flags = (pImpl->m_flags & ~OdUInt32(OdDbObjectImpl::kDetachedCleared)) | OdDbObjectImpl::kDetachedSet;
        // Uses the stub pointer fetched earlier, since the cleared id no longer leads to it.
        pStub->markMissing();
        pStub->clearFlags(0x40000000);
    }
    return eOk;
}

OdResult OdDbObject::subOpen(OdDb::OpenMode)
{
    return eOk;
}

OdResult OdDbObject::subClose()
{
    return eOk;
}

OdResult OdDbObject::subErase(bool)
{
    return eOk;
}

void OdDbObject::subWriteClosed() {}

void OdDbObject::modified(const OdDbObject*) {}

void OdDbObject::dwgOutFields(OdDbDwgFiler*) const {}

OdResult OdDbObject::dwgInFields(OdDbDwgFiler*)
{
    return eOk;
}

void OdDbObject::applyPartialUndo(OdDbDwgFiler*, const OdRxClass*)
{
    throw OdError(eInvalidInput);
}

void OdDbObject::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbObject", OdRxObject::desc());
}

void OdDbObject::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

// ---- OdDbObjectOverrule ----

OdDbObjectOverrule* OdDbObjectOverrule::applicable(const OdDbObject* pObject)
{
    // An overrule in this list that is of another kind fails the cast and counts as none.
    return dynamic_cast<OdDbObjectOverrule*>(findApplicableOverrule(pObject, kListIndex));
}

OdDbObjectOverrule* OdDbObjectOverrule::nextApplicable(const OdDbObject* pSubject) const
{
    // Ends the chain, so the callers below go on to the object's own step.
    if (!isOverruling())
        return nullptr;
    // The search starts behind this overrule, so a call moves only forward through the list and
    // cannot come back to the same one.
    return dynamic_cast<OdDbObjectOverrule*>(odrxFirstApplicableOverrule(nextNode(), pSubject));
}

OdResult OdDbObjectOverrule::open(OdDbObject* pSubject, OdDb::OpenMode mode)
{
    // With two accepting overrules the call runs from the first to the second and then to subOpen.
    // An override that does not call this base version ends the chain and replaces the rest.
    if (OdDbObjectOverrule* pNext = nextApplicable(pSubject))
        return pNext->open(pSubject, mode);
    return pSubject->subOpen(mode);
}

OdResult OdDbObjectOverrule::close(OdDbObject* pSubject)
{
    if (OdDbObjectOverrule* pNext = nextApplicable(pSubject))
        return pNext->close(pSubject);
    return pSubject->subClose();
}

OdResult OdDbObjectOverrule::erase(OdDbObject* pSubject, bool erasing)
{
    // The result travels back through the chain to OdDbObject::erase, so any link can refuse the
    // erasing.
    if (OdDbObjectOverrule* pNext = nextApplicable(pSubject))
        return pNext->erase(pSubject, erasing);
    return pSubject->subErase(erasing);
}
