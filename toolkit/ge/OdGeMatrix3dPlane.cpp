/*
 * Builds the transformations tied to a plane: its frame, the inverse of that frame, the reflection
 * in it and a projection onto it. The general reflection combines both frame matrices, while the
 * projection works straight from the coefficients of the plane equation.
 */
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePlane.h"

// The matrices built from a plane. They live apart from the other matrix builders because
// they need the plane's implementation.

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGePlane& plane)
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    return setCoordSystem(origin, xAxis, yAxis, plane.normal());
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGePlane& plane)
{
    OdGeMatrix3d r;
    return r.setToPlaneToWorld(plane);
}

// If the error handler throws for a singular frame, the assignment is not reached and this matrix
// keeps its old entries.
OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGePlane& plane)
{
    *this = planeToWorld(plane).inverse();
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGePlane& plane)
{
    OdGeMatrix3d r;
    return r.setToWorldToPlane(plane);
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePlane& plane)
{
    *this = mirroring(plane);
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlane& plane)
{
    OdGeMatrix3d r;
    if (&plane == &OdGePlane::yzPlane) {
        r.entry[0][0] = -1.0;
        return r;
    }
    if (&plane == &OdGePlane::zxPlane) {
        r.entry[1][1] = -1.0;
        return r;
    }
    r.entry[2][2] = -1.0;
    if (&plane == &OdGePlane::xyPlane)
        return r;
    // Flip z in the plane's own frame.
    r.leftMultiplyBy(planeToWorld(plane));
    // The rightmost factor acts first: for the plane z = 5, a point at height 7 becomes 2 in the
    // frame, flips to -2 and returns to height 3.
    r.rightMultiplyBy(worldToPlane(plane));
    return r;
}

OdGeMatrix3d& OdGeMatrix3d::setToProjection(const OdGePlane& plane, const OdGeVector3d& projectDir)
{
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
    plane.getCoefficients(a, b, c, d);
    const double dx = projectDir.x;
    const double dy = projectDir.y;
    const double dz = projectDir.z;
    // With n = (a, b, c), a point p moves to p - ((n.p + d) / e) * projectDir; entry[0][0] is
    // therefore 1 - a * dx / e, written over the common denominator.
    const double e = a * dx + b * dy + c * dz;
    entry[0][0] = (b * dy + c * dz) / e;
    entry[0][1] = -b * dx / e;
    entry[0][2] = -c * dx / e;
    entry[0][3] = -d * dx / e;
    entry[1][0] = -a * dy / e;
    entry[1][1] = (a * dx + c * dz) / e;
    entry[1][2] = -c * dy / e;
    entry[1][3] = -d * dy / e;
    entry[2][0] = -a * dz / e;
    entry[2][1] = -b * dz / e;
    entry[2][2] = (a * dx + b * dy) / e;
    entry[2][3] = -d * dz / e;
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::projection(const OdGePlane& plane, const OdGeVector3d& projectDir)
{
    // The identity supplies row 3, which setToProjection leaves as it finds it.
    OdGeMatrix3d r;
    return r.setToProjection(plane, projectDir);
}
