#pragma once
// The traits of lights: standard lights and the distant, point, spot and
// web lights built on them (see OdGiInterfaceClass.h for the accessors).

#include "runtime/OdGiDrawableTraits.h"

class OdGiLightTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiLightTraits)
};

class OdGiStandardLightTraits : public OdGiLightTraits {
    OD_GI_DECLARE_SLOT(OdGiStandardLightTraits)
};

class OdGiPointLightTraits : public OdGiStandardLightTraits {
    OD_GI_DECLARE_SLOT(OdGiPointLightTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiSpotLightTraits : public OdGiStandardLightTraits {
    OD_GI_DECLARE_SLOT(OdGiSpotLightTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiDistantLightTraits : public OdGiStandardLightTraits {
    OD_GI_DECLARE_SLOT(OdGiDistantLightTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiWebLightTraits : public OdGiPointLightTraits {
    OD_GI_DECLARE_SLOT(OdGiWebLightTraits)
    OD_GI_DECLARE_RXCLASS()
};
