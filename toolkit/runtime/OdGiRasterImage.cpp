/*
 * Supplies the default answers of the raster image classes and the views made by crop and
 * withSource. Casting to the parameter class depends on a static slot that starts null:
 * odCastToRasterParam picks its way by whether that slot is filled, and withSource relies on the
 * result to choose between changing the image and wrapping it.
 */
#include "runtime/OdGiRasterImage.h"

#include "runtime/OdGiRasterImageWrapper.h"

OD_GI_DEFINE_SLOT(OdGiRasterImage, OdRxObject)
OdRxClass* OdGiRasterImageParam::g_pDesc = nullptr;
OD_GI_DEFINE_SLOT(OdRxRasterServices, OdRxObject)

OdRxClass* g_pOdMetafileObjectDesc = nullptr;

// The raster classes answer their own class and hand every other request to the
// image interface, so that an unregistered parameter class does not hide a
// registered image class.
OdRxObjectPtr OdGiRasterImageParam::queryExtension(const OdRxClass* pProtocolClass) const
{
    // Without the null test a null request would match the slot while the class is unregistered.
    if (pProtocolClass && pProtocolClass == g_pDesc)
        return OdRxObjectPtr(const_cast<OdGiRasterImageParam*>(this));
    return OdGiRasterImage::queryExtension(pProtocolClass);
}

OdRxClass* odMetafileObjectDesc()
{
    return g_pOdMetafileObjectDesc;
}

OdUInt32 odDefaultResolution(double& xPerUnit, double& yPerUnit)
{
    xPerUnit = 0.0;
    yPerUnit = 0.0;
    return 0;
}

OdUInt32 OdGiRasterImage::resolution(double& xPerUnit, double& yPerUnit) const
{
    return odDefaultResolution(xPerUnit, yPerUnit);
}

OdInt32 OdGiRasterImage::reservedValue() const
{
    return -1;
}

OdUInt32 OdGiRasterImage::reservedFlag() const
{
    return 0;
}

OdGiRasterImagePtr OdGiRasterImage::crop(OdUInt32 x, OdUInt32 y, OdUInt32 width, OdUInt32 height) const
{
    return OdGiRasterImageCropWrapper::createObject(this, x, y, width, height);
}

OdGiRasterImagePtr OdGiRasterImage::withSource(OdInt32 value) const
{
    OdGiRasterImage* pThis = const_cast<OdGiRasterImage*>(this);
    if (sourceCode() == value)
        return OdGiRasterImagePtr(pThis);
    OdGiRasterImageParamPtr pParam = odCastToRasterParam(this);
    // The image itself is changed here although the method is const, so every holder of it sees
    // the new code; without the bit the image is wrapped instead.
    if (pParam && (pParam->supportedParams() & OdGiRasterImageParam::kSourceCode)) {
        pParam->setSourceCode(value);
        return OdGiRasterImagePtr(pThis);
    }
    return OdGiRasterImageSourceWrapper::createObject(this, value);
}

OdGiRasterImageParamPtr odCastToRasterParam(const OdRxObject* pObject)
{
    if (!pObject)
        return OdGiRasterImageParamPtr();
    if (!OdGiRasterImageParam::desc()) {
        return OdGiRasterImageParamPtr(
            dynamic_cast<OdGiRasterImageParam*>(const_cast<OdRxObject*>(pObject)));
    }
    OdRxObjectPtr pResult = pObject->queryExtension(OdGiRasterImageParam::desc());
    // detach gives up the reference that the query counted and kOdRxObjAttach takes it over
    // uncounted; counting again would leak the object.
    return OdGiRasterImageParamPtr(static_cast<OdGiRasterImageParam*>(pResult.detach()), kOdRxObjAttach);
}
