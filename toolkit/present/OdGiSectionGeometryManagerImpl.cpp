/*
 * Connects the graphics system's section requests to the drawing database and the section
 * generator. For geometry, it first brings entity and section into one common space, lets a
 * generator cut the entity, then adjusts the pieces and copies them into the caller's record. The
 * methods keep no state in the manager; what lasts between calls lives in the section and its
 * settings. Creating a section and generating from it meet in those settings: two integers written
 * by the one are read back by the other under the same section type.
 */
#include "present/OdGiSectionGeometryManagerImpl.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbEntity.h"
#include "db/objects/OdDbSection.h"
#include "db/objects/OdDbSectionManager.h"
#include "db/objects/OdDbSectionSettings.h"
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "present/OdGiSectionGeometryGenerator.h"
#include "present/OdGiSectionGeometryMapImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxObjectImpl.h"

namespace {

// The settings a new section writes for its section type.
constexpr OdInt32 kNewSectionType = 1;

// Distances up to and including the tolerance count as on the plane, so rounding noise does not
// push a touching point to one side.
int sideOf(double distance)
{
    if (distance < -kOdGeDefaultTol)
        return -1;
    if (distance > kOdGeDefaultTol)
        return 1;
    return 0;
}

}  // namespace

// The database object is tried first and its id returned as it is, which is null while it has
// none. Another drawable's id counts only if the drawable calls itself persistent.
OdDbStub* odgiPersistentSectionId(const OdRxObject* pSection)
{
    if (const OdDbObject* pObject = dynamic_cast<const OdDbObject*>(pSection))
        return pObject->objectId();
    if (const OdGiDrawable* pDrawable = dynamic_cast<const OdGiDrawable*>(pSection))
        return pDrawable->isPersistent() ? pDrawable->id() : nullptr;
    return nullptr;
}

OdGiSectionGeometryManagerImpl& odgiSectionGeometryManager()
{
    // A local static is constructed once even if several threads make the first call together.
    static OdStaticRxObject<OdGiSectionGeometryManagerImpl> s_manager;
    return s_manager;
}

// The output settingsId is written only on success; after a null result it still holds what the
// caller put there.
OdDbStub* OdGiSectionGeometryManagerImpl::designatedSection(OdDbStub* spaceId, OdDbStub*& settingsId) const
{
    if (!spaceId)
        return nullptr;
    OdDbDatabase* pDb = OdDbObjectId(spaceId).database();
    if (!pDb)
        throw OdError_NotThatKindOfClass(nullptr, OdDbDatabase::desc());
    OdDbSectionManagerPtr pManager = OdDbSectionManager::query(pDb->getSectionManagerId().openObject());
    if (pManager.isNull())
        return nullptr;
    const OdDbObjectId sectionId = pManager->currentSectionId();
    if (sectionId.isNull())
        return nullptr;
    OdDbSectionPtr pSection = OdDbSection::query(sectionId.openObject());
    // The current section belongs to one space only, so asking for another space of the same
    // drawing gives null.
    if (pSection.isNull() || pSection->ownerId() != OdDbObjectId(spaceId))
        return nullptr;
    if (pSection->numVertices() < 2 || pSection->verticalDirection().isZeroLength())
        return nullptr;
    settingsId = pSection->getSettingsId();
    return sectionId;
}

OdRxObjectPtr OdGiSectionGeometryManagerImpl::createSection(OdDbDatabase* pDb, const OdArray<OdGePoint3d>& vertices,
                                                            const OdGeVector3d& verticalDirection,
                                                            const double* pTopHeight,
                                                            const double* pBottomHeight) const
{
    // Checked before anything is created, since the test for a closed outline reads the first and
    // last vertex.
    if (vertices.isEmpty())
        throw OdError_InvalidIndex();
    OdDbSectionPtr pSection = createSectionFromPoints(vertices, verticalDirection);
    if (pDb)
        pSection->setDatabaseDefaults(pDb);
    // The section refuses a height not above kOdGeDefaultTol and keeps its own.
    if (pTopHeight)
        pSection->setHeight1(*pTopHeight);
    if (pBottomHeight)
        pSection->setHeight2(*pBottomHeight);
    // A given height wins over a closed outline. Without heights the outline closes only if the
    // first point is repeated at the end, as in (0,0), (4,0), (4,4), (0,4), (0,0); otherwise the
    // state stays as the section was created.
    if (pTopHeight || pBottomHeight)
        pSection->setState(OdDbSection::kVolume);
    else if (vertices[0].isEqualTo(vertices[vertices.size() - 1]))
        pSection->setState(OdDbSection::kBoundary);
    pSection->enableLiveSection(true);
    OdDbSectionSettingsPtr pSettings = OdDbSectionSettings::createObject();
    pSection->setSettings(pSettings);
    pSettings->setSwitch1(kNewSectionType, 8, true);
    pSettings->setSwitch2(kNewSectionType, 2, false);
    // These two integers are what generateSectionGeometry later hands out as the record's values,
    // so a new section yields 0 and 0 there instead of the fallback 50.
    pSettings->setInteger3(kNewSectionType, 8, 0);
    pSettings->setInteger4(kNewSectionType, 8, 0);
    return OdRxObjectPtr(pSection.get());
}

bool OdGiSectionGeometryManagerImpl::isSectionFlagSet(const OdRxObject* pObject) const
{
    OdDbSectionPtr pSection = OdDbSection::query(pObject);
    return !pSection.isNull() && pSection->cachesCuttingBody();
}

// The record is written only after the last step that can fail, so a false result leaves it as it
// was. The unnamed flag has no effect.
bool OdGiSectionGeometryManagerImpl::generateSectionGeometry(const OdRxObject* pSectionObject,
                                                             const OdRxObject* pEntityObject,
                                                             const OdGeMatrix3d& transform,
                                                             OdGiSectionGeometry& record, bool) const
{
    OdDbSectionPtr pSection = OdDbSection::query(pSectionObject);
    OdDbEntityPtr pEntity = OdDbEntity::query(pEntityObject);
    if (pSection.isNull() || pEntity.isNull())
        return false;
    // Keeps hold of the original entity, because pEntity may be replaced by a transformed copy
    // while the pieces take their properties from the original.
    const OdDbEntityPtr pSource = pEntity;
    // Asked of the section as passed in, before a moved clone can take its place.
    const bool bPersistent = odgiPersistentSectionId(pSection.get()) != nullptr;
    bool bTransformBack = false;
    OdGeMatrix3d inverse;
    if (!transform.isEqualTo(OdGeMatrix3d::kIdentity, OdGeContext::gTol)) {
        // A singular transform has no inverse (geometry error 147): the entity then has no section
        // geometry.
        OdDbEntityPtr pCopy;
        const OdResult res = pEntity->getTransformedCopy(transform, pCopy);
        if (res == eOk && !pCopy.isNull()) {
            // The inverse is needed to bring the pieces back, so a transform without one is turned
            // down before any cutting is done.
            if (!transform.inverse(inverse, kOdGeDivisionGuard))
                return false;
            pEntity = pCopy;
            bTransformBack = true;
        } else if (res == eCannotTransform) {
            // The entity cannot follow the transform: the section goes the other way.
            if (!transform.inverse(inverse, kOdGeDivisionGuard))
                return false;
            // Moving the section by the inverse gives the same cut: for a shift of 5 along x, an
            // entity point at 1 would meet a plane at x = 6, and equally meets that plane moved to
            // x = 1. The entity stays in its own space, so its pieces need no transforming back.
            OdDbSectionPtr pMoved = pSection->cloneSection();
            // The settings are handed over explicitly because from here on pSection is the clone,
            // and the values at the end are read through it.
            pMoved->setSettings(pSection->getSettings().get());
            if (pMoved->transformBy(inverse) != eOk)
                return false;
            pSection = pMoved;
        } else {
            return false;
        }
    }
    Group groups[kGroupCount];
    if (generateEntitySection(pSection.get(), pEntity.get(), groups, 1) != eOk)
        return false;
    // For a transient section the first group is dropped, and the entities in the fourth take over
    // the source entity's properties.
    if (!bPersistent) {
        groups[0].clear();
        for (const OdRxObjectPtr& pPiece : groups[3]) {
            if (OdDbEntityPtr pPieceEntity = OdDbEntity::query(pPiece.get()))
                pPieceEntity->setPropertiesFrom(pSource.get());
        }
    }
    if (bTransformBack) {
        for (int i = 0; i < 4; ++i) {
            for (const OdRxObjectPtr& pPiece : groups[i]) {
                if (OdDbEntityPtr pPieceEntity = OdDbEntity::query(pPiece.get()))
                    pPieceEntity->transformBy(inverse);
            }
        }
    }
    for (int i = 0; i < 4; ++i)
        record.groups[i] = groups[i];
    // The fallback 50 stays when the fourth group is empty or the section has no settings.
    record.values[0] = record.values[1] = 50;
    if (!groups[3].isEmpty()) {
        if (OdDbSectionSettingsPtr pSettings = pSection->getSettings()) {
            record.values[0] = pSettings->getInteger3(kNewSectionType, 8);
            record.values[1] = pSettings->getInteger4(kNewSectionType, 8);
        }
    }
    return true;
}

OdResult OdGiSectionGeometryManagerImpl::generateEntitySection(const OdDbSection* pSection, const OdDbEntity* pEntity,
                                                               Group groups[kGroupCount], OdUInt8) const
{
    // A generator made for one call is enough: it holds just a reference to this manager, and a
    // kept cutting body belongs to the section. The flag is not passed on.
    return OdGiSectionGeometryGenerator(*this).generateEntitySection(pSection, pEntity, groups);
}

OdGiSectionGeometryMapPtr OdGiSectionGeometryManagerImpl::createSectionGeometryMap() const
{
    // The map generates through this manager, so the manager has to outlive it.
    return OdGiSectionGeometryMapImpl::createObject(this);
}

// Measures the signed distance of the box's corners to the section plane. Distance changes
// linearly across a box, so its extremes lie at corners and testing the eight of them settles the
// whole box.
int OdGiSectionGeometryManagerImpl::classifyExtents(const OdRxObject* pObject, const OdGeExtents3d& extents) const
{
    OdDbSectionPtr pSection = OdDbSection::query(pObject);
    if (pSection.isNull() || pSection->state() != OdDbSection::kPlane)
        return -2;
    OdGePoint3d origin;
    pSection->getVertex(0, origin);
    OdGeVector3d normal = pSection->normal();
    const double length = normal.length();
    // With a unit normal the dot products are true distances, which the tolerance needs. A zero
    // normal is left alone to avoid dividing by zero; all distances are then 0 and so is the
    // result.
    if (length > 0.0)
        normal /= length;
    const OdGePoint3d& lo = extents.minPoint();
    const OdGePoint3d& hi = extents.maxPoint();
    const OdGePoint3d corners[8] = {lo,
                                    hi,
                                    OdGePoint3d(hi.x, lo.y, lo.z),
                                    OdGePoint3d(lo.x, hi.y, lo.z),
                                    OdGePoint3d(lo.x, lo.y, hi.z),
                                    OdGePoint3d(hi.x, hi.y, lo.z),
                                    OdGePoint3d(hi.x, lo.y, hi.z),
                                    OdGePoint3d(lo.x, hi.y, hi.z)};
    const int first = sideOf(normal.dotProduct(corners[0] - origin));
    // One corner on a different side from the first is enough for 0. With the plane x = 0 and
    // normal (1, 0, 0), a box from x = 0 to 3 has corners on sides 0 and 1, so it counts as
    // touching.
    for (const OdGePoint3d& corner : corners) {
        if (sideOf(normal.dotProduct(corner - origin)) != first)
            return 0;
    }
    // The sign is turned round: a box from x = 1 to 3 before that plane has side 1 throughout and
    // gives -1. A flat box lying in the plane has side 0 throughout and gives 0.
    return -first;
}
