// Opening an object through its id: the ordinary stub open, the multi-threaded
// open with per-stub locks and shared read marks, and shared read-only access.

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbObject.h"
#include "db/core/OdDbObjectId.h"
#include "db/core/OdDbStub.h"
#include "db/core/OdDbStubLockTable.h"
#include "runtime/OdError.h"

namespace {

constexpr int kMaxRedirections = 64;

// Opens the stub's object in mode; the open mode the object had before goes to
// pPreviousMode when given.
OdResult openStub(OdDbStub* pStub, OdDbObjectPtr& pObject, OdDb::OpenMode mode,
                  OdDb::OpenMode* pPreviousMode = nullptr)
{
    OdRxObject* pHeld = pStub->object();
    if (pStub->flagsSet(OdDbStub::kPlaceholders))
        pObject = OdDbObject::cast(pHeld);  // a placeholder answers for the object
    else
        pObject = dynamic_cast<OdDbObject*>(pHeld);
    if (!pObject) {
        pStub->setFlags(OdDbStub::kMissing);
        return eObjectMissing;
    }
    OdDbObjectImpl* pImpl = pObject->impl();
    const OdDb::OpenMode previous = pImpl->openMode();
    if (pPreviousMode)
        *pPreviousMode = previous;
    if (previous == OdDb::kNotOpen) {
        const OdDbDatabase* pDb = pStub->database();
        const bool bCannotLoad = !pDb || !pDb->impl()->loadOnDemand() || !pStub->flagsSet(OdDbStub::kLoadable);
        const bool bErased = (!pStub->object() && bCannotLoad) ||
                             pStub->flagsSet(OdDbStub::kErased | OdDbStub::kMissing);
        pImpl->setFlags(OdDbObjectImpl::kErasedState, bErased);
    } else if (mode > OdDb::kForRead) {
        if (pImpl->flagsSet(OdDbObjectImpl::kNoWriteNotifying)) {
            pObject.release();
            return eWriteRefusedBusy;
        }
        if (pImpl->flagsSet(OdDbObjectImpl::kNoWriteLocked) && !pImpl->flagsSet(OdDbObjectImpl::kModifiedInPass)) {
            pObject.release();
            return eWriteRefusedLocked;
        }
    }
    pImpl->setOpenMode(mode);
    OdResult res;
    if (OdDbObjectOverrule* pOverrule = OdDbObjectOverrule::applicable(pObject))
        res = pOverrule->open(pObject, mode);
    else
        res = pObject->subOpen(mode);
    if (res != eOk) {
        pObject.release();
        return res;
    }
    if (pStub->object() != pObject.get())
        pStub->setObject(pObject.get());
    return eOk;
}

OdResult openShared(OdDbDatabase* pDb, OdDbStub* pStub, OdDbObjectPtr& pObject, OdDb::OpenMode mode)
{
    // Objects already held for shared reading are given out without a lock.
    if (pStub->flagsSet(OdDbStub::kSharedRead) && mode == OdDb::kForRead) {
        pObject = dynamic_cast<OdDbObject*>(pStub->object());
        return eOk;
    }
    OdResult res;
    {
        StubLockGuard lock(pStub, pDb, true);
        OdDb::OpenMode previous = OdDb::kNotOpen;
        res = openStub(pStub, pObject, mode, &previous);
        if (res == eOk) {
            if (mode == OdDb::kForRead && previous < OdDb::kForRead && !pStub->flagsSet(OdDbStub::kSharedRead)) {
                pObject->addRef();
                pStub->setFlags(OdDbStub::kSharedRead);
            } else if (mode >= OdDb::kForWrite && pStub->flagsSet(OdDbStub::kSharedRead)) {
                pStub->clearFlags(OdDbStub::kSharedRead);
                pObject->release();
            }
        }
    }
    return res;
}

}  // namespace

OdResult OdDbObjectId::openObjectImpl(OdDbObjectPtr& pObject, OdDb::OpenMode mode, bool openErased) const
{
    pObject.release();
    OdDbStub* pStub = m_pStub;
    // A redirected id opens its target; a missing target is the null id, and so is
    // a chain of redirections that does not end (a damaged database).
    for (int nHops = 0; pStub && pStub->flagsSet(OdDbStub::kRedirected); ++nHops) {
        OdDbStub* pTarget = pStub->redirectionTarget();
        if (pTarget == pStub)
            break;
        pStub = nHops < kMaxRedirections ? pTarget : nullptr;
    }
    if (!pStub)
        return eNullObjectId;
    const OdDbObjectId id(pStub);
    if (id.isErased() && !openErased)
        return eWasErased;
    OdDbDatabase* pDb = pStub->database();
    const int accessMode = pDb ? pDb->impl()->accessMode() : 0;
    if (accessMode == 1)
        return openShared(pDb, pStub, pObject, mode);
    if (accessMode == 2 && pDb->impl()->loadOnDemand()) {
        if (!pStub->flagsSet(OdDbStub::kSharedRead))
            throw OdError(eNotLoadedInSharedRead);
        pObject = dynamic_cast<OdDbObject*>(pStub->object());
        return eOk;
    }
    return openStub(pStub, pObject, mode);
}
