/*
 * Walks a layout's viewport ids with one signed position, which may leave the list at either end
 * and then means the walk is done. The list is borrowed and its size is read afresh at each test,
 * so a change to it during a walk takes effect at once. An empty list is done from the start.
 */
#include "db/objects/LayoutVpIter.h"

#include "db/objects/OdDbEntity.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

OdDbObjectIteratorPtr LayoutVpIter::createAt(const OdDbLayout* pLayout, const OdDbObjectIdArray* pIds,
                                             bool atBeginning, bool skipErased)
{
    OdSmartPtr<LayoutVpIter> pIter = OdRxObjectImpl<LayoutVpIter>::createObject(pLayout, pIds);
    if (!pIds->isEmpty()) {
        pIter->m_index = atBeginning ? 0 : OdInt32(pIds->size() - 1);
        if (skipErased && (*pIds)[pIter->m_index].isErased())
            pIter->step(atBeginning, true);
    }
    return OdDbObjectIteratorPtr(pIter.get());
}

void LayoutVpIter::start(bool atBeginning, bool skipErased)
{
    m_index = 0;
    if (skipErased && inRange() && (*m_pIds)[m_index].isErased())
        step(atBeginning, true);
}

bool LayoutVpIter::done() const
{
    // A position below 0 is the end of a backward walk.
    return !inRange();
}

OdDbObjectId LayoutVpIter::objectId() const
{
    if (!inRange())
        throw OdError_InvalidIndex();
    return (*m_pIds)[m_index];
}

OdSmartPtr<OdDbEntity> LayoutVpIter::entity(OdDb::OpenMode mode, bool openErasedEntity)
{
    const OdDbObjectPtr pObject = objectId().openObject(mode, openErasedEntity);
    return pObject ? OdDbEntityPtr(pObject) : OdDbEntityPtr();
}

// Moves at least once, then on while it meets erased ids. With the middle one of three ids erased,
// a step from 0 passes 1 and stops at 2. The range test comes first, as it guards the array
// access.
void LayoutVpIter::step(bool forward, bool skipErased)
{
    do {
        m_index += forward ? 1 : -1;
    } while (skipErased && inRange() && (*m_pIds)[m_index].isErased());
}

bool LayoutVpIter::seek(const OdDbEntity* pEntity)
{
    if (!pEntity)
        throw OdError(eNullObjectPointer);
    return seek(pEntity->objectId());
}

// Erased ids are found too, and a failed search leaves the position as it was.
bool LayoutVpIter::seek(const OdDbObjectId& id)
{
    for (OdUInt32 i = 0; i < m_pIds->size(); ++i) {
        if ((*m_pIds)[i] == id) {
            m_index = OdInt32(i);
            return true;
        }
    }
    return false;
}
