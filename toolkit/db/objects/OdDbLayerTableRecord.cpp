/*
 * Keeps a layer's state in its Impl and checks colour indices that come from files. Frozen and
 * locked are bits in the flag byte inherited from the symbol table record, whereas off is a
 * separate byte, so freezing or thawing never turns a layer on or off. validateLayerColor stands
 * apart from the class: it returns the value to use and leaves the layer untouched.
 */
#include "db/objects/OdDbLayerTableRecord.h"

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/objects/OdDbBlockReference.h"

#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdUntrustedFormat.h"

OD_RX_DEFINE_CLASS(OdDbLayerTableRecord, OdDbSymbolTableRecord)

OdDbLayerTableRecord::OdDbLayerTableRecord() : OdDbSymbolTableRecord(new OdDbLayerTableRecordImpl) {}

OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecord::createObject()
{
    return OdSmartPtr<OdDbLayerTableRecord>(new OdRxObjectImpl<OdDbLayerTableRecord>(), kOdRxObjAttach);
}

bool OdDbLayerTableRecord::isFrozen() const
{
    assertReadEnabled();
    return (layerImpl()->m_flags & OdDbLayerTableRecordImpl::kFrozen) != 0;
}

void OdDbLayerTableRecord::setIsFrozen(bool bFrozen)
{
    assertWriteEnabled();
    OdUInt8& flags = layerImpl()->m_flags;
    // Only bit 0x01 changes: 0x05 becomes 0x04 on thawing, so a locked layer stays locked. The
    // casts narrow the int that the bit operators yield.
    flags = bFrozen ? OdUInt8(flags | OdDbLayerTableRecordImpl::kFrozen)
                    : OdUInt8(flags & ~OdDbLayerTableRecordImpl::kFrozen);
}

bool OdDbLayerTableRecord::isLocked() const
{
    assertReadEnabled();
    return (layerImpl()->m_flags & OdDbLayerTableRecordImpl::kLocked) != 0;
}

bool OdDbLayerTableRecord::isOff() const
{
    assertReadEnabled();
    return layerImpl()->m_bOff != 0;
}

void OdDbLayerTableRecord::setIsOff(bool bOff)
{
    assertWriteEnabled();
    layerImpl()->m_bOff = bOff ? 1 : 0;
}

OdCmColor OdDbLayerTableRecord::color() const
{
    assertReadEnabled();
    return layerImpl()->m_color;
}

void OdDbLayerTableRecord::setColor(const OdCmColor& color)
{
    assertWriteEnabled();
    layerImpl()->m_color = color;
}

OdInt16 OdDbLayerTableRecord::colorIndexForFile(bool negate) const
{
    assertReadEnabled();
    const OdInt16 index = OdInt16(layerImpl()->m_color.colorIndex());
    // The sign is put on the returned value alone; m_color keeps the plain index.
    return negate && layerImpl()->m_bOff ? OdInt16(-index) : index;
}

OdDbObjectId OdDbLayerTableRecord::linetypeObjectId() const
{
    assertReadEnabled();
    return layerImpl()->m_linetypeId;
}

void OdDbLayerTableRecord::setLinetypeObjectId(const OdDbObjectId& linetypeId)
{
    assertWriteEnabled();
    layerImpl()->m_linetypeId = linetypeId;
}

namespace {

constexpr OdUInt32 kMessageLayerColorDefault = 509;
constexpr OdUInt32 kMessageLayerColorValid = 527;
constexpr OdUInt32 kMessageLayerColorInvalid = 524;
constexpr OdInt16 kLayerColorDefault = 7;

}  // namespace

OdInt16 validateLayerColor(const OdDbLayerTableRecord* pLayer, int colorIndex, OdDbAuditInfo* pAuditInfo,
                           OdDbDatabase* pDb)
{
    // 0, 256 and -5 all fail here and end as 7, so a caller holding the negative index of an off
    // layer has to drop the sign first if the colour is to survive.
    if (colorIndex >= 1 && colorIndex <= 255)
        return OdInt16(colorIndex);
    // The layer's own database wins over pDb, which serves only a null layer or one in no
    // database.
    if (pLayer && pLayer->impl()->m_pDatabase)
        pDb = pLayer->impl()->m_pDatabase;
    OdDbHostAppServices* pHost = pDb ? pDb->appServices() : nullptr;
    OdString invalid;
    if (pHost)
        invalid = odFormatUntrusted(pHost->formatMessage(kMessageLayerColorInvalid), {colorIndex});
    if (pAuditInfo) {
        // Counted as found and fixed at once, since the returned 7 is the repair; the caller has
        // to store it.
        pAuditInfo->errorsFound(1);
        pAuditInfo->errorsFixed(1);
        OdString repaired;
        if (pHost)
            repaired = odFormatUntrusted(pHost->formatMessage(kMessageLayerColorDefault), {int(kLayerColorDefault)});
        const OdString valid = pHost ? pHost->formatMessage(kMessageLayerColorValid) : OdString();
        pAuditInfo->printError(objectDescription(pLayer), invalid, valid, repaired);
    } else if (pHost) {
        pHost->warning(objectDescription(pLayer) + u": " + invalid);
    }
    return kLayerColorDefault;
}
