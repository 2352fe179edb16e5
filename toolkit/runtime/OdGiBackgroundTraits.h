#pragma once
// The traits of viewport backgrounds (see OdGiInterfaceClass.h for the
// accessors).

#include "runtime/OdGiDrawableTraits.h"

class OdGiSolidBackgroundTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiSolidBackgroundTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiGradientBackgroundTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiGradientBackgroundTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiImageBackgroundTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiImageBackgroundTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiGroundPlaneBackgroundTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiGroundPlaneBackgroundTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiSkyBackgroundTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiSkyBackgroundTraits)
    OD_GI_DECLARE_RXCLASS()
};

class OdGiIBLBackgroundTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiIBLBackgroundTraits)
    OD_GI_DECLARE_RXCLASS()
};
