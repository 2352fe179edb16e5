/*
 * Ties each light implementation to its interface through OD_GI_TRAITS_CLASS and holds the range
 * check for spot light cones.
 */
#include "gi/traits/OdGiLightTraitsImpl.h"

#include "gi/traits/OdGiTraitsClass.h"

#include <numbers>

OD_GI_TRAITS_CLASS(OdGiPointLightTraitsImpl, OdGiPointLightTraits)
OD_GI_TRAITS_CLASS(OdGiSpotLightTraitsImpl, OdGiSpotLightTraits)
OD_GI_TRAITS_CLASS(OdGiDistantLightTraitsImpl, OdGiDistantLightTraits)
OD_GI_TRAITS_CLASS(OdGiWebLightTraitsImpl, OdGiWebLightTraits)

bool odGiSpotLightConeAnglesValid(double innerConeAngle, double outerConeAngle)
{
    if (innerConeAngle > outerConeAngle || innerConeAngle < 0.0 || outerConeAngle < 0.0)
        return false;
    // For example, 2.81 radians is about 161 degrees and is refused, while 2.79 is just under 160
    // and passes.
    const double innerDegrees = innerConeAngle / std::numbers::pi * 180.0;
    const double outerDegrees = outerConeAngle / std::numbers::pi * 180.0;
    return !(innerDegrees > kOdGiSpotLightMaxConeDegrees || outerDegrees > kOdGiSpotLightMaxConeDegrees);
}
