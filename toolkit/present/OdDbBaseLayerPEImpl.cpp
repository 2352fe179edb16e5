/*
 * Reads and changes layer records for callers that know them only as OdRxObject. Each method
 * handles null first and then converts to a layer pointer, which checks the class.
 */
#include "present/OdDbBaseLayerPEImpl.h"

#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbLinetypeTableRecord.h"
#include "present/OdDbLinetypeDescription.h"

OdString OdDbBaseLayerPEImpl::name(const OdRxObject* pObject) const
{
    if (!pObject)
        return OdString();
    return OdDbLayerTableRecordPtr(const_cast<OdRxObject*>(pObject))->getName();
}

bool OdDbBaseLayerPEImpl::isOff(const OdRxObject* pObject) const
{
    return pObject && OdDbLayerTableRecordPtr(const_cast<OdRxObject*>(pObject))->isOff();
}

bool OdDbBaseLayerPEImpl::isFrozen(const OdRxObject* pObject) const
{
    return pObject && OdDbLayerTableRecordPtr(const_cast<OdRxObject*>(pObject))->isFrozen();
}

void OdDbBaseLayerPEImpl::setIsOff(OdRxObject* pObject, bool bOff) const
{
    if (!pObject)
        return;
    const OdDbLayerTableRecordPtr pLayer(pObject);
    // Declared after pLayer, so it is destroyed first and can put the open mode back while the
    // record is still held, even if the setter throws.
    OdDbUpgradeOpenGuard access(pLayer.get());
    pLayer->setIsOff(bOff);
}

void OdDbBaseLayerPEImpl::setIsFrozen(OdRxObject* pObject, bool bFrozen) const
{
    if (!pObject)
        return;
    const OdDbLayerTableRecordPtr pLayer(pObject);
    OdDbUpgradeOpenGuard access(pLayer.get());
    pLayer->setIsFrozen(bFrozen);
}

bool OdDbBaseLayerPEImpl::layerLinetypeDescription(const OdRxObject* pObject, OdGiLinetype& description) const
{
    if (!pObject)
        return false;
    const OdDbLayerTableRecordPtr pLayer(const_cast<OdRxObject*>(pObject));
    const OdDbLinetypeTableRecordPtr pRecord(pLayer->linetypeObjectId().openObject());
    // Runs before the null test on purpose: a linetype that did not open must still empty the
    // description, so that no old dashes remain.
    odDbFillLinetypeDashes(pRecord, 1.0, description);
    return !pRecord.isNull();
}
