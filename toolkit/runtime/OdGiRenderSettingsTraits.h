#pragma once
// The traits of render settings and of the render environment (see
// OdGiInterfaceClass.h for the accessors).

#include "runtime/OdGiDrawableTraits.h"

class OdGiRenderSettingsTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiRenderSettingsTraits)
    OD_GI_DECLARE_DESC()
};

class OdGiMentalRayRenderSettingsTraits : public OdGiRenderSettingsTraits {
    OD_GI_DECLARE_SLOT(OdGiMentalRayRenderSettingsTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiRapidRTRenderSettingsTraits : public OdGiRenderSettingsTraits {
    OD_GI_DECLARE_SLOT(OdGiRapidRTRenderSettingsTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiRenderEnvironmentTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiRenderEnvironmentTraits)
    OD_GI_DECLARE_DESC()
};
