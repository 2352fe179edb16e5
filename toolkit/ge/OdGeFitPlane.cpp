/*
 * Fits a plane by taking the two extreme points along the widest axis as a baseline and the point
 * farthest from that line to fix the normal. The points are then tested against the result. The
 * array overload and geNormalOfPoints both go through the pointer version, so they share its
 * result codes.
 */
#include "ge/OdGeFitPlane.h"

#include "ge/OdGePlane.h"

#include <cmath>

OdGeFitPlaneResult geFitPlane(const OdGePoint3d* points, int count, OdGePlane& plane, const OdGeTol& tol)
{
    if (count <= 0 || !points)
        return kOdGeFitPlaneDegenerate;

    // The first point of largest and of smallest value in each coordinate.
    int minIndex[3] = {0, 0, 0};
    int maxIndex[3] = {0, 0, 0};
    const auto coord = [points](int i, int axis) {
        return axis == 0 ? points[i].x : (axis == 1 ? points[i].y : points[i].z);
    };
    for (int i = 1; i < count; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            if (coord(i, axis) > coord(maxIndex[axis], axis))
                maxIndex[axis] = i;
            if (coord(i, axis) < coord(minIndex[axis], axis))
                minIndex[axis] = i;
        }
    }
    const double ex = coord(maxIndex[0], 0) - coord(minIndex[0], 0);
    const double ey = coord(maxIndex[1], 1) - coord(minIndex[1], 1);
    const double ez = coord(maxIndex[2], 2) - coord(minIndex[2], 2);
    // Ties go to the later axis: extents 4, 4, 1 choose y, and three equal extents choose z.
    int axis = 2;
    if (ex > ey) {
        if (ex > ez)
            axis = 0;
    } else if (ey > ez) {
        axis = 1;
    }
    const OdGePoint3d& r = points[minIndex[axis]];
    const OdGePoint3d& s = points[maxIndex[axis]];
    // This uses the global tolerance, not tol. A single point ends here too, since r and s are
    // then the same point.
    if (r.isEqualTo(s, OdGeContext::gTol))
        return kOdGeFitPlaneCoincident;

    const OdGeVector3d d = s - r;
    OdGeVector3d largest;
    double largestSqrd = -1.0;
    for (int i = 0; i < count; ++i) {
        // The length of c is the length of d times the point's distance from the line through r
        // and s, so the largest c belongs to the farthest point.
        const OdGeVector3d c = d.crossProduct(points[i] - r);
        const double cSqrd = c.lengthSqrd();
        if (cSqrd > largestSqrd) {
            largestSqrd = cSqrd;
            largest = c;
        }
    }
    // Both sides are squared and scaled by the length of d. With length 10 and equalPoint 0.001, v
    // is 0.0001, so the farthest point must be more than 0.001 off the line.
    const double v = d.lengthSqrd() * tol.equalPoint() * tol.equalPoint();
    if (v >= largestSqrd)
        return kOdGeFitPlaneDegenerate;   // all points on one line
    const double w = std::sqrt(v);
    // The check above ensures that largest is longer than w, the zero tolerance passed for
    // normalising it.
    plane.set(r + d * 0.5, largest.normal(OdGeTol(w, w)));
    for (int i = 0; i < count; ++i) {
        if (!plane.isOn(points[i], tol))
            return kOdGeFitPlanePointOff;
    }
    return kOdGeFitPlaneOk;
}

OdGeFitPlaneResult geFitPlane(const OdArray<OdGePoint3d>& points, OdGePlane& plane, const OdGeTol& tol)
{
    return geFitPlane(points.getPtr(), int(points.length()), plane, tol);
}

OdGeFitPlaneResult geNormalOfPoints(const OdGePoint3d* points, int count, OdGeVector3d* pNormal, const OdGeTol& tol)
{
    OdGePlane plane;
    const OdGeFitPlaneResult result = geFitPlane(points, count, plane, tol);
    if (result == kOdGeFitPlaneOk && pNormal) {
        OdGeVector3d normal = plane.normal();
        // Only the positive direction is snapped; a normal near (0, 0, -1) keeps its computed
        // value.
        if (normal.isEqualTo(OdGeVector3d::kZAxis, tol.equalVector()))
            normal = OdGeVector3d::kZAxis;
        *pNormal = normal;
    }
    return result;
}
