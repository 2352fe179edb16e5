/*
 * Stores where and how a block is inserted, and turns that into one matrix from block to world
 * coordinates. The setters for position, scale, rotation and normal only store; blockTransform()
 * works the matrix out afresh from the stored values, the datum of the current annotation scale
 * and the block's base point. Changing the block also changes the reference lists of the old and
 * the new block record, so the two sides stay in step only when the id is changed through
 * setBlockTableRecord(). Scale factors are taken unchecked and repaired by auditScaleFactors().
 */
#include "db/objects/OdDbBlockReference.h"

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/objects/OdDbBlockRefScaleData.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbContextDataExt.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdUntrustedFormat.h"

#include <cmath>

OD_RX_DEFINE_CLASS(OdDbBlockReference, OdDbEntity)

namespace {

// Magnitude bounds of a valid scale factor (both exclusive); NaN is not valid.
constexpr double kMinScale = 1e-15;
constexpr double kMaxScale = 1e99;
constexpr OdUInt32 kMessageInvalidScale = 702;
constexpr OdUInt32 kMessageValidScale = 703;

bool isValidScale(double factor)
{
    const double magnitude = std::fabs(factor);
    // Any comparison with NaN is false, so NaN fails here without a test of its own. -3 passes by
    // its magnitude; 0 and 1e99 do not.
    return magnitude > kMinScale && magnitude < kMaxScale;
}

}  // namespace

OdString objectDescription(const OdDbObject* pObject)
{
    if (!pObject)
        return OdString(u"Null");
    const OdRxClass* pClass = pObject->rxClass();
    OdString text = pClass ? pClass->name() : OdString(u"OdDbObject");
    text += u"(";
    text += pObject->impl()->m_id.getHandle().ascii();
    text += u")";
    return text;
}

OdDbBlockReference::OdDbBlockReference() : OdDbEntity(new OdDbBlockReferenceImpl(this)) {}
OdDbBlockReference::OdDbBlockReference(OdDbBlockReferenceImpl* pImpl) : OdDbEntity(pImpl) {}

OdSmartPtr<OdDbBlockReference> OdDbBlockReference::createObject()
{
    return odDbCreateObject<OdDbBlockReference>();
}

OdDbObjectId OdDbBlockReference::blockTableRecord() const
{
    assertReadEnabled();
    return blockRefImpl()->m_blockRecordId;
}

OdDbBlockTableRecordPtr OdDbBlockReference::openBlockTableRecord() const
{
    const OdDbBlockReferenceImpl* pImpl = blockRefImpl();
    if (pImpl->m_pCachedBlockRecord)
        return pImpl->m_pCachedBlockRecord;
    const OdDbObjectPtr pObject = pImpl->m_blockRecordId.openObject();
    return pObject ? OdDbBlockTableRecordPtr(pObject) : OdDbBlockTableRecordPtr();
}

void OdDbBlockReference::setBlockTableRecord(const OdDbObjectId& blockId)
{
    OdDbBlockReferenceImpl* pImpl = blockRefImpl();
    // Tested before the write guard, so setting the same id again needs no write access.
    if (!(blockId != pImpl->m_blockRecordId))
        return;
    assertWriteEnabled();
    const OdDbObjectId ownId = pImpl->m_id;
    // Opened even when erased, so that an erased block also drops its entry.
    if (const OdDbObjectPtr pOld = pImpl->m_blockRecordId.openObject(OdDb::kForWrite, true)) {
        if (OdDbBlockTableRecord::query(pOld))
            OdDbBlockTableRecord::removeReferenceId(pImpl->m_blockRecordId, ownId);
    }
    pImpl->m_blockRecordId = blockId;
    if (const OdDbObjectPtr pNew = blockId.openObject(OdDb::kForWrite)) {
        const OdDbBlockTableRecordPtr pBlock(pNew);
        // Outside a database the reference has no id to note, and only the block id is kept.
        if (!ownId.isNull())
            pImpl->m_nRegistration = OdDbBlockTableRecord::addReferenceId(pBlock, ownId) ? 1 : 0;
    }
}

OdGePoint3d OdDbBlockReference::position() const
{
    assertReadEnabled();
    return blockRefImpl()->m_position;
}

void OdDbBlockReference::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    blockRefImpl()->m_position = position;
}

OdGeScale3d OdDbBlockReference::scaleFactors() const
{
    assertReadEnabled();
    return blockRefImpl()->m_scaleFactors;
}

void OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale)
{
    assertWriteEnabled();
    blockRefImpl()->m_scaleFactors = scale;
}

double OdDbBlockReference::rotation() const
{
    assertReadEnabled();
    return blockRefImpl()->m_dRotation;
}

// In radians, about the normal; not reduced to one turn.
void OdDbBlockReference::setRotation(double rotation)
{
    assertWriteEnabled();
    blockRefImpl()->m_dRotation = rotation;
}

OdGeVector3d OdDbBlockReference::normal() const
{
    assertReadEnabled();
    return blockRefImpl()->m_normal;
}

void OdDbBlockReference::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    blockRefImpl()->m_normal = normal;
}

// The factors act on a point from right to left: base point off, scale, plane, rotation, position.
// With base point (10, 0, 0), scale 2, a quarter turn about the z axis and position (5, 5, 0), the
// point (11, 0, 0) becomes (1, 0, 0), (2, 0, 0), (0, 2, 0) and at last (5, 7, 0).
OdGeMatrix3d OdDbBlockReference::blockTransform() const
{
    assertReadEnabled();
    const OdDbBlockReferenceImpl* pImpl = blockRefImpl();
    OdGeScale3d scale = pImpl->m_scaleFactors;
    OdGePoint3d position = pImpl->m_position;
    double angle = pImpl->m_dRotation;
    if (const OdDbObjectContextDataPtr pCurrent = currentScaleContextData(this)) {
        // The cast throws for a datum of another class, so pData can be used without a null test.
        const OdDbBlockRefScaleDataPtr pData = OdDbBlockRefScaleData::cast(pCurrent.get());
        if (!pData->isDefault()) {
            scale = pData->scaleFactors();
            // The datum's point is given in the normal's plane but m_position in world
            // coordinates, so only the datum's is converted.
            position = OdGeMatrix3d::planeToWorld(pImpl->m_normal) * pData->position();
            angle = pData->rotation();
        }
    }
    const OdGeMatrix3d rotation = OdGeMatrix3d::rotation(angle, pImpl->m_normal);
    OdGeMatrix3d m = rotation * OdGeMatrix3d::planeToWorld(pImpl->m_normal) * OdGeMatrix3d::scaling(scale);
    // The three factors leave the origin in place, so writing the last column equals multiplying a
    // translation on the left.
    m(0, 3) = position.x;
    m(1, 3) = position.y;
    m(2, 3) = position.z;
    if (const OdDbBlockTableRecordPtr pBlock = openBlockTableRecord()) {
        const OdGePoint3d origin = pBlock->origin();
        // Multiplied on the right, so the base point is taken off first, in unscaled block units.
        if (!origin.isEqualTo(OdGePoint3d::kOrigin))
            m = m * OdGeMatrix3d::translation(OdGePoint3d::kOrigin - origin);
    }
    return m;
}

OdDbObjectIteratorPtr OdDbBlockReference::attributeIterator() const
{
    assertReadEnabled();
    return blockRefImpl()->OdEntityContainer::newIterator(true, true);
}

OdDbObjectId OdDbBlockReference::appendAttribute(OdDbEntity* pAttribute)
{
    assertWriteEnabled();
    return blockRefImpl()->append(pAttribute);
}

void OdDbBlockReference::auditScaleFactors(OdDbAuditInfo* pAuditInfo)
{
    // Refers to the stored factors, so the loop at the end repairs the reference itself and the
    // message has to be formatted before it.
    OdGeScale3d& scale = blockRefImpl()->m_scaleFactors;
    if (isValidScale(scale.sx) && isValidScale(scale.sy) && isValidScale(scale.sz))
        return;
    const OdDbObjectPtr pSelf = impl()->m_id.openObject(OdDb::kForRead, true);
    OdDbDatabase* pDb = impl()->m_pDatabase;
    OdDbHostAppServices* pHost = pDb ? pDb->appServices() : nullptr;
    OdString invalid;
    // The pattern is the host's. Without a host the text stays empty, and the repair still takes
    // place.
    if (pHost)
        invalid = odFormatUntrusted(pHost->formatMessage(kMessageInvalidScale), {scale.sx, scale.sy, scale.sz});
    if (pAuditInfo) {
        // One fault is counted for the reference, however many of its factors are invalid.
        pAuditInfo->errorsFound(1);
        pAuditInfo->errorsFixed(1);
        const OdString valid = pHost ? pHost->formatMessage(kMessageValidScale) : OdString();
        pAuditInfo->printError(objectDescription(pSelf), invalid, valid, OdString(u"1.0"));
    } else if (pHost) {
        OdString text = objectDescription(pSelf);
        text += u":\n";
        text += invalid;
        pHost->warning(text);
    }
    // Valid factors keep their value: (1, 1e-16, 2) becomes (1, 1, 2).
    for (double* pFactor : {&scale.sx, &scale.sy, &scale.sz}) {
        if (!isValidScale(*pFactor))
            *pFactor = 1.0;
    }
}

void OdDbBlockReference::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbBlockReference", OdDbEntity::desc(), &odDbNewInstance<OdDbBlockReference>);
}

// After this, createObject() throws until rxInit() runs again.
void OdDbBlockReference::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
