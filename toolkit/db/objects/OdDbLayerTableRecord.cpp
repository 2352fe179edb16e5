#include "db/objects/OdDbLayerTableRecord.h"

#include "runtime/OdRxObjectImpl.h"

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
    return negate && layerImpl()->m_bOff ? OdInt16(-index) : index;
}
