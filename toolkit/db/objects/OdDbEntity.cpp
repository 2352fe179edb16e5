/*
 * Holds the properties common to entities and routes transforms through overrules. Setters that
 * check their value do so before the write guard, so a refused value leaves the entity untouched.
 * The lineweight and the linetype scale also carry a flag saying that the entity has its own,
 * which setDatabaseDefaults respects. Transforms first look for an applicable overrule; the
 * overrule's default passes the call along the list and finally to the entity's subTransformBy or
 * subGetTransformedCopy.
 */
#include "db/objects/OdDbEntity.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbEvalWatcherPE.h"
#include "db/objects/OdDbIndexLookups.h"
#include "db/objects/OdEntityContainer.h"
#include "ge/OdGeMatrix3d.h"
#include "runtime/OdError.h"

#include <cmath>

OD_RX_DEFINE_CLASS(OdDbEntity, OdDbObject)

OdDbEntity::OdDbEntity(OdDbEntityImpl* pImpl) : OdDbObject(pImpl ? pImpl : new OdDbEntityImpl) {}

OdCmColor OdDbEntity::color() const
{
    assertReadEnabled();
    return entityImpl()->m_color;
}

void OdDbEntity::setColor(const OdCmColor& color)
{
    assertWriteEnabled();
    entityImpl()->m_color = color;
}

OdUInt16 OdDbEntity::colorIndex() const
{
    assertReadEnabled();
    return entityImpl()->m_color.colorIndex();
}

void OdDbEntity::setColorIndex(OdUInt16 index)
{
    // The highest accepted index is 257, one above the by-layer index 256; 258 throws.
    if (index > 257)
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    entityImpl()->m_color.setColorIndex(index);
}

OdDbObjectId OdDbEntity::layerId() const
{
    assertReadEnabled();
    return entityImpl()->m_layerId;
}

void OdDbEntity::setLayer(const OdDbObjectId& layerId)
{
    assertWriteEnabled();
    entityImpl()->m_layerId = layerId;
}

OdDbObjectId OdDbEntity::linetypeId() const
{
    assertReadEnabled();
    return entityImpl()->m_linetypeId;
}

void OdDbEntity::setLinetype(const OdDbObjectId& linetypeId)
{
    assertWriteEnabled();
    entityImpl()->m_linetypeId = linetypeId;
}

OdInt16 OdDbEntity::lineWeight() const
{
    assertReadEnabled();
    return entityImpl()->m_lineWeight;
}

void OdDbEntity::setLineWeight(OdInt16 lineWeight)
{
    if (lineweightIndex(lineWeight) == kNoLineweightIndex)
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    OdDbEntityImpl* pImpl = entityImpl();
    pImpl->m_lineWeight = lineWeight;
    // From here on setDatabaseDefaults keeps this lineweight, even when it equals the database's
    // current one.
    pImpl->m_ownProperties |= OdDbEntityImpl::kOwnLineWeight;
}

double OdDbEntity::linetypeScale() const
{
    assertReadEnabled();
    return entityImpl()->m_linetypeScale;
}

void OdDbEntity::setLinetypeScale(double scale)
{
    // The comparison is negated so that NaN is refused too: NaN > 0.0 is false. Infinity passes it
    // and is caught by isfinite.
    if (!(scale > 0.0) || !std::isfinite(scale))
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    OdDbEntityImpl* pImpl = entityImpl();
    pImpl->m_linetypeScale = scale;
    pImpl->m_ownProperties |= OdDbEntityImpl::kOwnLinetypeScale;
}

OdDbEntity* OdDbEntity::appendToCollection(OdDbEntity* pEntity)
{
    assertWriteEnabled();
    // The implementation decides whether the entity can own others; the base one returns null,
    // which ends in eNotApplicable.
    OdEntityContainer* pCollection = entityImpl()->collection();
    if (!pCollection)
        throw OdError(eNotApplicable);
    pCollection->append(pEntity);
    return pEntity;
}

void OdDbEntity::setStoredPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    OdGePoint3d* pStored = entityImpl()->storedPoint();
    if (!pStored)
        throw OdError(eNotApplicable);
    *pStored = point;
}

void OdDbEntity::planePointToWorld(const OdGeVector3d& normal, OdGePoint3d& point)
{
    // For the Z axis the plane's frame is the world's, so the matrix need not be built.
    if (normal == OdGeVector3d::kZAxis)
        return;
    point.transformBy(OdGeMatrix3d::planeToWorld(normal));
}

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* pDb, bool doSubents)
{
    assertWriteEnabled();
    OdDbDatabase* pOwn = impl()->m_pDatabase;
    // Both database checks come before the first assignment, so a failing call changes no
    // property.
    if (!pOwn && !pDb)
        throw OdError(eNoDatabase);
    if (pOwn && pDb && pOwn != pDb)
        throw OdError(eWrongDatabase);
    OdDbDatabase* pUsed = pOwn ? pOwn : pDb;
    OdDbEntityImpl* pImpl = entityImpl();
    pImpl->m_color = pUsed->currentEntityColor();
    pImpl->m_layerId = pUsed->currentLayerId();
    pImpl->m_linetypeId = pUsed->currentLinetypeId();
    // After setLinetypeScale(2.0) the flag is set and 2.0 stays, whatever the database's current
    // scale is. An entity whose scale was not set takes the current one, and its flag stays clear,
    // so a later call can change it again.
    if (!(pImpl->m_ownProperties & OdDbEntityImpl::kOwnLinetypeScale))
        pImpl->m_linetypeScale = pUsed->currentLinetypeScale();
    if (!(pImpl->m_ownProperties & OdDbEntityImpl::kOwnLineWeight))
        pImpl->m_lineWeight = pUsed->currentLineWeight();
    // The derived part gets the database that was settled on, not the argument, which may be null.
    subSetDatabaseDefaults(pUsed, doSubents);
}

void OdDbEntity::subSetDatabaseDefaults(OdDbDatabase*, bool) {}

// Copies the five properties but not the chain link, which records the entity's own neighbours.
void OdDbEntityImpl::copyCommonProperties(const OdDbEntityImpl& source)
{
    m_color = source.m_color;
    m_layerId = source.m_layerId;
    m_linetypeId = source.m_linetypeId;
    m_lineWeight = source.m_lineWeight;
    m_linetypeScale = source.m_linetypeScale;
    // Values taken from another entity are this entity's own: later database
    // defaults leave them alone.
    m_ownProperties |= kOwnLineWeight | kOwnLinetypeScale;
}

void OdDbEntity::setChainLink(const OdDbObjectId& previousId, const OdDbObjectId& nextId)
{
    assertWriteEnabled();
    OdDbEntityImpl* pImpl = entityImpl();
    // The flag, not the ids, marks the record as present: a link with two null ids still counts as
    // one.
    pImpl->m_bHasChainLink = true;
    pImpl->m_previousChainId = previousId;
    pImpl->m_nextChainId = nextId;
}

void OdDbEntity::removeChainLink()
{
    assertWriteEnabled();
    OdDbEntityImpl* pImpl = entityImpl();
    // The ids are cleared along with the flag, so no old neighbours remain in the implementation.
    pImpl->m_bHasChainLink = false;
    pImpl->m_previousChainId.setNull();
    pImpl->m_nextChainId.setNull();
}

void OdDbEntity::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbEntity", OdDbObject::desc());
}

void OdDbEntity::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

namespace {

// Gives the implementation only when it has a link record, so the three functions below share one
// test for a null entity and a missing record.
const OdDbEntityImpl* linkedImpl(const OdDbEntity* pEntity)
{
    if (!pEntity)
        return nullptr;
    const auto* pImpl = static_cast<const OdDbEntityImpl*>(pEntity->impl());
    return pImpl->m_bHasChainLink ? pImpl : nullptr;
}

}  // namespace

OdDbObjectId nextChainEntityId(const OdDbEntity* pEntity)
{
    const OdDbEntityImpl* pImpl = linkedImpl(pEntity);
    return pImpl ? pImpl->m_nextChainId : OdDbObjectId();
}

OdDbObjectId previousChainEntityId(const OdDbEntity* pEntity)
{
    const OdDbEntityImpl* pImpl = linkedImpl(pEntity);
    return pImpl ? pImpl->m_previousChainId : OdDbObjectId();
}

bool hasChainLink(const OdDbEntity* pEntity)
{
    return linkedImpl(pEntity) != nullptr;
}

OdGeVector3d odDbUnitNormal(const OdGeVector3d& normal)
{
    const double length = normal.length();
    // The negated test refuses a NaN length as well as zero, and isfinite refuses an overflowing
    // one. A vector (0, 0, 5) passes and comes back as (0, 0, 1).
    if (!(length > 0.0) || !std::isfinite(length))
        throw OdError(eInvalidInput);
    return normal / length;
}

void OdDbEntity::modified(const OdDbObject* pObject)
{
    odDbNotifyWatcher(this, pObject);
}

OdResult OdDbEntity::transformBy(const OdGeMatrix3d& xform)
{
    // The overrule replaces the entity's own operation entirely; subTransformBy runs only if the
    // overrule calls it, as the default one does at the end of the list.
    if (OdDbTransformOverrule* pOverrule = OdDbTransformOverrule::applicable(this))
        return pOverrule->transformBy(this, xform);
    return subTransformBy(xform);
}

OdResult OdDbEntity::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& pCopy) const
{
    if (OdDbTransformOverrule* pOverrule = OdDbTransformOverrule::applicable(this))
        return pOverrule->getTransformedCopy(this, xform, pCopy);
    return subGetTransformedCopy(xform, pCopy);
}

OdResult OdDbEntity::subTransformBy(const OdGeMatrix3d&)
{
    // The base knows no geometry to transform, so a derived entity has to override this to be
    // transformable.
    return eNotApplicable;
}

OdResult OdDbEntity::subGetTransformedCopy(const OdGeMatrix3d&, OdDbEntityPtr&) const
{
    return eNotApplicable;
}

// ---- OdDbTransformOverrule ----

OdDbTransformOverrule* OdDbTransformOverrule::applicable(const OdDbEntity* pEntity)
{
    // The cast gives null both when nothing applies and when the overrule found is of another
    // kind.
    return dynamic_cast<OdDbTransformOverrule*>(findApplicableOverrule(pEntity, kListIndex));
}

OdDbTransformOverrule* OdDbTransformOverrule::nextApplicable(const OdDbEntity* pSubject) const
{
    // With overruling switched off the rest of the list is passed over, and the caller goes
    // straight to the entity.
    if (!isOverruling())
        return nullptr;
    // The search starts after this overrule's own node; starting at the head could find this one
    // again.
    return dynamic_cast<OdDbTransformOverrule*>(odrxFirstApplicableOverrule(nextNode(), pSubject));
}

OdResult OdDbTransformOverrule::transformBy(OdDbEntity* pSubject, const OdGeMatrix3d& xform)
{
    if (OdDbTransformOverrule* pNext = nextApplicable(pSubject))
        return pNext->transformBy(pSubject, xform);
    // The sub function is called on purpose: the entity's transformBy would look up the overrules
    // again and come back here without end.
    return pSubject->subTransformBy(xform);
}

OdResult OdDbTransformOverrule::getTransformedCopy(const OdDbEntity* pSubject, const OdGeMatrix3d& xform,
                                                   OdDbEntityPtr& pCopy)
{
    if (OdDbTransformOverrule* pNext = nextApplicable(pSubject))
        return pNext->getTransformedCopy(pSubject, xform, pCopy);
    // As above, the sub function ends the chain without a new search for overrules.
    return pSubject->subGetTransformedCopy(xform, pCopy);
}

void OdDbEntity::setPropertiesFrom(const OdDbEntity* pSource)
{
    assertWriteEnabled();
    // The source is only read, but it needs its own guard because its implementation is accessed
    // directly below.
    pSource->assertReadEnabled();
    entityImpl()->copyCommonProperties(*pSource->entityImpl());
}
