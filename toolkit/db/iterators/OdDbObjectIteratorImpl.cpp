/*
 * Walks an owner's entities in three storage forms: paged ids, paged entity pointers, and a chain
 * linked through the entities themselves. The list walkers share one position, which start, step
 * and seek move and objectId and entity read. The chain walker must open its current entity to
 * learn the next, so a move is neighbour followed by moveTo. The factories do not call start, so
 * the caller does that, or seeks, before reading.
 */
#include "db/iterators/OdDbObjectIteratorImpl.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbStub.h"
#include "db/objects/OdDbEntity.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbObjectIterator, OdRxObject)

void OdDbObjectIterator::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbObjectIterator", OdRxObject::desc());
}

void OdDbObjectIterator::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

namespace {

OdDbObjectId idOf(const void* pEntry)
{
    return OdDbObjectId(static_cast<OdDbStub*>(const_cast<void*>(pEntry)));
}

// The opened object as an entity: null stays null, another class throws.
OdDbEntityPtr asEntity(const OdDbObjectPtr& pObject)
{
    return pObject ? OdDbEntityPtr(pObject) : OdDbEntityPtr();
}

}  // namespace

// ---- OdDbObjectIteratorImpl ----

OdRxObjectPtr OdDbObjectIteratorImpl::clone() const
{
    // The copy takes the list pointer and the position, so both iterators read one list but move
    // separately.
    return OdRxObjectPtr(new OdRxObjectImpl<OdDbObjectIteratorImpl>(*this), kOdRxObjAttach);
}

void OdDbObjectIteratorImpl::start(bool atBeginning, bool skip)
{
    if (m_pList->isEmpty())
        return;
    if (atBeginning) {
        m_position = m_pList->begin();
        m_position.settle();  // a first page without entries is passed over
    } else {
        // lastEntry already passes over trailing empty pages, so this branch needs no settle.
        m_position = m_pList->lastEntry();
    }
    // Skipping runs away from the end started at: with a, b and b erased, a start at the end
    // settles on a.
    if (skip)
        skipErased(atBeginning);
}

OdDbObjectId OdDbObjectIteratorImpl::objectId() const
{
    return m_position.isValid() ? idOf(m_position.entry()) : OdDbObjectId();
}

OdDbEntityPtr OdDbObjectIteratorImpl::entity(OdDb::OpenMode mode, bool openErasedEntity)
{
    const OdDbObjectId id = objectId();
    return id.isNull() ? OdDbEntityPtr() : asEntity(id.openObject(mode, openErasedEntity));
}

void OdDbObjectIteratorImpl::step(bool forward, bool skip)
{
    // Once off either end, a step in the other direction does not come back; only start or seek
    // does.
    if (!m_position.isValid())
        return;
    if (forward)
        m_position.next();
    else
        m_position.previous();
    if (skip)
        skipErased(forward);
}

bool OdDbObjectIteratorImpl::seek(const OdDbEntity* pEntity)
{
    if (!pEntity)
        throw OdError(eNullObjectPointer);
    return seek(pEntity->objectId());
}

bool OdDbObjectIteratorImpl::seek(const OdDbObjectId& id)
{
    // The loop has no condition because at must be settled before its validity means anything:
    // begin may stand on an empty page, and next may reach one. The first match wins.
    for (OdPagedList::Position at = m_pList->begin(); ; at.next()) {
        at.settle();
        if (!at.isValid())
            break;
        if (!(idOf(at.entry()) != id)) {
            m_position = at;
            return true;
        }
    }
    m_position = m_pList->end();
    return false;
}

bool OdDbObjectIteratorImpl::seekEntry(const void* pEntry)
{
    for (OdPagedList::Position at = m_pList->begin(); ; at.next()) {
        at.settle();
        if (!at.isValid())
            break;
        if (at.entry() == pEntry) {
            m_position = at;
            return true;
        }
    }
    m_position = m_pList->end();
    return false;
}

void OdDbObjectIteratorImpl::skipErased(bool forward)
{
    while (m_position.isValid() && idOf(m_position.entry()).isErased()) {
        if (forward)
            m_position.next();
        else
            m_position.previous();
    }
}

// ---- OdDbNonDBROObjectIteratorImpl ----

OdRxObjectPtr OdDbNonDBROObjectIteratorImpl::clone() const
{
    // The class is named again because the inherited clone would build a base iterator, which
    // reads these entity pointers as id stubs.
    return OdRxObjectPtr(new OdRxObjectImpl<OdDbNonDBROObjectIteratorImpl>(*this), kOdRxObjAttach);
}

OdDbObjectId OdDbNonDBROObjectIteratorImpl::objectId() const
{
    throw OdError(eNotApplicable);
}

OdDbEntityPtr OdDbNonDBROObjectIteratorImpl::entity(OdDb::OpenMode, bool)
{
    if (!m_position.isValid())
        return OdDbEntityPtr();
    return OdDbEntityPtr(static_cast<OdDbEntity*>(m_position.entry()));
}

bool OdDbNonDBROObjectIteratorImpl::seek(const OdDbEntity* pEntity)
{
    if (!pEntity)
        throw OdError(eNullObjectPointer);
    return seekEntry(pEntity);
}

// The inherited start and step call this virtual; the empty body keeps them from treating an
// entity pointer as a stub.
void OdDbNonDBROObjectIteratorImpl::skipErased(bool) {}

// ---- OdDbAc15ListObjectIteratorImpl ----

OdRxObjectPtr OdDbAc15ListObjectIteratorImpl::clone() const
{
    return OdRxObjectPtr(new OdRxObjectImpl<OdDbAc15ListObjectIteratorImpl>(*this), kOdRxObjAttach);
}

void OdDbAc15ListObjectIteratorImpl::start(bool atBeginning, bool skip)
{
    m_current = atBeginning ? m_firstId : m_lastId;
    m_bForward = atBeginning;
    m_passed.clear();
    // The starting entity counts as passed, so a loop that leads back to it ends the walk.
    if (!m_current.isNull())
        m_passed.insert(m_current.stub());
    if (skip)
        chainSkip(atBeginning);
}

OdDbEntityPtr OdDbAc15ListObjectIteratorImpl::entity(OdDb::OpenMode mode, bool openErasedEntity)
{
    return m_current.isNull() ? OdDbEntityPtr() : asEntity(m_current.openObject(mode, openErasedEntity));
}

OdDbObjectId OdDbAc15ListObjectIteratorImpl::neighbour(bool forward, bool mustOpen) const
{
    // Erased entities are opened too, because the walk needs their links to get past them. With
    // mustOpen, as in step, a failed open throws; without it, as in chainSkip and seek, the null
    // id ends the walk.
    const OdDbObjectPtr pObject = mustOpen ? m_current.safeOpenObject(OdDb::kForRead, true)
                                           : m_current.openObject(OdDb::kForRead, true);
    if (!pObject)
        return OdDbObjectId();
    const OdDbEntityPtr pEntity(pObject);
    return forward ? nextChainEntityId(pEntity) : previousChainEntityId(pEntity);
}

void OdDbAc15ListObjectIteratorImpl::moveTo(const OdDbObjectId& id, bool forward)
{
    if (forward != m_bForward) {
        // The walk turned: what lies behind may be passed again.
        m_bForward = forward;
        m_passed.clear();
        // The current entity stays marked. After a to b the set is {a, b}; turning leaves {b}, so
        // a can be entered again, while a loop back to b still ends.
        m_passed.insert(m_current.stub());
    }
    const bool bForeign = !id.isNull() && id.stubDatabase() != m_firstId.stubDatabase();
    // The order matters: insert runs only for a usable id, and its false result means the id was
    // already passed. In a to b to a, the second insert of a fails and the walk is done.
    if (id.isNull() || bForeign || !m_passed.insert(id.stub()).second) {
        m_current.setNull();
        return;
    }
    m_current = id;
}

void OdDbAc15ListObjectIteratorImpl::step(bool forward, bool skip)
{
    if (m_current.isNull())
        return;
    moveTo(neighbour(forward, true), forward);
    if (skip)
        chainSkip(forward);
}

void OdDbAc15ListObjectIteratorImpl::chainSkip(bool forward)
{
    // Each pass moves or ends the walk, and moveTo refuses repeats, so a ring of erased entities
    // also stops.
    while (!m_current.isNull() && m_current.isErased())
        moveTo(neighbour(forward, false), forward);
}

bool OdDbAc15ListObjectIteratorImpl::seek(const OdDbEntity* pEntity)
{
    if (!pEntity)
        throw OdError(eNullObjectPointer);
    return seek(pEntity->objectId());
}

bool OdDbAc15ListObjectIteratorImpl::seek(const OdDbObjectId& id)
{
    // Erased entities at the head are skipped here but not in the loop below. So an erased head is
    // not found, while an erased entity behind a live one is.
    start(true, true);
    while (!m_current.isNull() && m_current != id)
        moveTo(neighbour(true, false), true);
    return !m_current.isNull();
}

// ---- factories ----

OdDbObjectIteratorPtr newObjectIterator(const OdPagedList* pList)
{
    // Refused here because the iterator's methods use the list without testing it.
    if (!pList)
        throw OdError(eNullPtr);
    return OdDbObjectIteratorPtr(new OdRxObjectImpl<OdDbObjectIteratorImpl>(pList), kOdRxObjAttach);
}

OdDbObjectIteratorPtr newNonDBROObjectIterator(const OdPagedList* pList)
{
    if (!pList)
        throw OdError(eNullPtr);
    return OdDbObjectIteratorPtr(new OdRxObjectImpl<OdDbNonDBROObjectIteratorImpl>(pList), kOdRxObjAttach);
}

OdDbObjectIteratorPtr newAc15ListIterator(const OdDbObjectId& firstId, const OdDbObjectId& lastId)
{
    return OdDbObjectIteratorPtr(new OdRxObjectImpl<OdDbAc15ListObjectIteratorImpl>(firstId, lastId),
                                 kOdRxObjAttach);
}
