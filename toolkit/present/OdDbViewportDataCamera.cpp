/*
 * Small stateless conversions between stored view values and camera vectors, built on one shared
 * tolerance so that tiny values are treated alike.
 */
#include "present/OdDbViewportDataCamera.h"

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"

#include <cmath>

bool odDbIsZeroLength(double value)
{
    return std::fabs(value) <= kOdGeDefaultTol;
}

bool odDbIsViewOffset(const OdGePoint2d& offset)
{
    return std::fabs(offset.x) > kOdGeDefaultTol || std::fabs(offset.y) > kOdGeDefaultTol;
}

OdGePoint3d odDbOffsetTarget(const OdGePoint3d& target, const OdGePoint2d& offset, const OdGeVector3d& upVector,
                             const OdGeVector3d& direction)
{
    if (!odDbIsViewOffset(offset))
        return target;
    // For up (0,1,0) and direction (0,0,1) this gives x (1,0,0), so an offset of (2,3) moves a
    // target at the origin to (2,3,0).
    OdGeVector3d x = upVector.crossProduct(direction);
    x.normalize();
    return target + x * offset.x + upVector * offset.y;
}

OdGeVector3d odDbReadDirection(const OdGeVector3d& stored)
{
    return stored.isZeroLength() ? OdGeVector3d::kZAxis : stored;
}

OdGeVector3d odDbUpVector(const OdGeVector3d& direction, double twist)
{
    OdGePoint3d origin;
    OdGeVector3d x, y, z;
    OdGeMatrix3d::planeToWorld(direction).getCoordSystem(origin, x, y, z);
    // For direction +Z and a twist of 90 degrees, y (0,1,0) turns into (1,0,0).
    return y.rotateBy(-twist, direction);
}

double odDbTwistOf(const OdGeVector3d& xAxis, const OdGeVector3d& direction)
{
    return xAxis.angleTo(direction.perpVector(), direction);
}

OdUInt8 odDbStoredRenderMode(OdInt32 mode)
{
    return mode >= 0 && mode <= 6 ? OdUInt8(mode) : OdUInt8(0);
}
