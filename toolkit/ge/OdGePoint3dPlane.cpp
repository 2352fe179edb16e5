#include "ge/OdGeLine3d.h"
#include "ge/OdGePlane.h"
#include "ge/OdGePoint3d.h"

// The point operations that take a plane. They live apart from the other point operations
// because they need the plane's and the line's implementations.

OdGePoint3d OdGePoint3d::closestPointOnPlane(const OdGePlane& plane) const
{
    OdGePoint3d result(0.0, 0.0, 0.0);
    plane.closestPointTo(*this, result, OdGeContext::gTol);
    return result;
}

OdGePoint3d OdGePoint3d::projectOnPlane(const OdGePlane& plane, const OdGeVector3d& projectDirection) const
{
    OdGePoint3d result(0.0, 0.0, 0.0);
    const OdGeLine3d line(*this, projectDirection);
    if (!plane.intersectWith(line, result, OdGeContext::gTol))
        OdGeContext::gErrorFunc(eParallelProjection);
    return result;
}
