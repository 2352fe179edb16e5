/*
 * Ties each traits class to its interface and sets the environment texture: the held one is
 * dropped first, so a null argument or failed clone leaves none.
 */
#include "gi/traits/OdGiRenderSettingsTraitsImpl.h"

#include "gi/traits/OdGiTraitsClass.h"

OD_GI_TRAITS_CLASS(OdGiRenderEnvironmentTraitsImpl, OdGiRenderEnvironmentTraits)
OD_GI_TRAITS_CLASS(OdGiRenderSettingsTraitsImpl, OdGiRenderSettingsTraits)
OD_GI_TRAITS_CLASS(OdGiMentalRayRenderSettingsTraitsImpl, OdGiMentalRayRenderSettingsTraits)
OD_GI_TRAITS_CLASS(OdGiRapidRTRenderSettingsTraitsImpl, OdGiRapidRTRenderSettingsTraits)

void OdGiRenderEnvironmentTraitsImpl::setEnvironmentTexture(const OdGiTextureSource* pTexture)
{
    traitsData().environmentTexture.release();
    if (!pTexture)
        return;
    OdRxObjectPtr pCopy = pTexture->clone();
    if (pCopy.isNull())
        return;
    OdRxObjectPtr pTextureCopy = pCopy->queryExtension(OdGiTextureSource::desc());
    // detach gives up the reference and kOdRxObjAttach takes it over without adding another, which
    // keeps the count balanced.
    traitsData().environmentTexture =
        OdGiTextureSourcePtr(static_cast<OdGiTextureSource*>(pTextureCopy.detach()), kOdRxObjAttach);
}
