/*
 * Answers from the id stored in the object's implementation, or asks the owner and stores what it
 * may. Both roles are optional and found by dynamic_cast, so an object or owner without them gives
 * the null id instead of an error.
 */
#include "db/objects/OdDbRelatedIdCache.h"

#include "db/core/OdDbObject.h"

OdDbObjectId cachedRelatedId(const OdDbObject* pObject)
{
    pObject->assertReadEnabled();
    OdDbRelatedIdCache* pCache = dynamic_cast<OdDbRelatedIdCache*>(pObject->impl());
    if (!pCache)
        return OdDbObjectId();
    if (!pCache->m_cachedRelatedId.isNull())
        return pCache->m_cachedRelatedId;
    OdDbObjectPtr pOwner = pObject->ownerId().openObject();
    const OdDbRelatedIdSource* pSource = dynamic_cast<const OdDbRelatedIdSource*>(pOwner.get());
    if (!pSource)
        return OdDbObjectId();
    const OdDbObjectId id = pSource->relatedId();
    // A null answer is not stored, so the owner is asked again next time.
    if (!id.isNull() && id.database() == pObject->database())
        pCache->m_cachedRelatedId = id;
    return id;
}
