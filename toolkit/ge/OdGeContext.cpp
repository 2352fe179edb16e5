#include "ge/OdGeContext.h"

#include <cmath>

#include "ge/OdGeVector3d.h"
#include "runtime/OdError.h"

namespace {

void throwGeError(int code)
{
    throwOdError(static_cast<OdResult>(code));
}

}  // namespace

OdGeTol OdGeContext::gTol(kOdGeDefaultTol, kOdGeDefaultTol);
const OdGeTol OdGeContext::gZeroTolerance(0.0, 0.0);
OdGeContext::ErrorFunc OdGeContext::gErrorFunc = &throwGeError;
OdGeContext::OrthoVectorFunc OdGeContext::gOrthoVector = &orthoVectorDefault;

void orthoVectorDefault(const OdGeVector3d& v, OdGeVector3d& out)
{
    const OdGeVector3d n = v.normal();
    // Near the z axis the x axis is the better reference, elsewhere the z axis.
    if (std::fabs(n.x) < kOdGeArbitraryAxisBound && std::fabs(n.y) < kOdGeArbitraryAxisBound)
        out.set(n.z, 0.0, -n.x);
    else
        out.set(-n.y, n.x, 0.0);
    out.normalize();
}
