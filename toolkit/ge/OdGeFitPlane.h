#ifndef ODGEFITPLANE_H
#define ODGEFITPLANE_H

#include "ge/OdGeContext.h"
#include "ge/OdGePoint3d.h"
#include "runtime/OdArray.h"

class OdGePlane;

// Results of fitting a plane to points. Nothing is raised and the error handler is not called.
enum OdGeFitPlaneResult {
    kOdGeFitPlaneOk = 0,
    kOdGeFitPlanePointOff = 12,       // the plane was set, but some point is not on it
    kOdGeFitPlaneDegenerate = 13,     // no points, or all on one line (plane unchanged)
    kOdGeFitPlaneCoincident = 14      // the extreme points coincide (plane unchanged)
};

// Sets the plane through the points: its origin is the midpoint of the two extreme points
// along the coordinate of largest extent, its normal the largest cross product of that
// diagonal with the points. Each point is then tested against the plane with tol.
OdGeFitPlaneResult geFitPlane(const OdGePoint3d* points, int count, OdGePlane& plane,
                              const OdGeTol& tol = OdGeContext::gTol);
OdGeFitPlaneResult geFitPlane(const OdArray<OdGePoint3d>& points, OdGePlane& plane,
                              const OdGeTol& tol = OdGeContext::gTol);
// The unit normal of the fitted plane goes to pNormal (when given) on success; a normal within
// equalVector of (0, 0, 1) is given as exactly (0, 0, 1).
OdGeFitPlaneResult geNormalOfPoints(const OdGePoint3d* points, int count, OdGeVector3d* pNormal,
                                    const OdGeTol& tol = OdGeContext::gTol);

#endif
