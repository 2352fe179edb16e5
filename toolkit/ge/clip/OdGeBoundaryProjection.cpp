/*
 * Drops a flat boundary along z onto a plane, carries it by a matrix and trims it by front and
 * back depth limits. On a plane that does not face +z, a depth limit meets the plane in a line, so
 * the depth cut becomes a half-plane clip of the projected loop in XY. Results are appended to
 * out, so points already there stay.
 */
#include "ge/clip/OdGeLoopAdapters.h"

#include "ge/OdGeLine3d.h"
#include "ge/OdGePlane.h"
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/surfaces/OdGePlanarEntImpl.h"

namespace {

// The drop leaves x and y as they are, so the z found here matters only where xfm mixes z into x
// or y. On the plane z = x, (2, 1) becomes (2, 1, 2) before xfm.
OdGePoint2d projected(const OdGePoint2d& point, const OdGePlanarEntImpl& plane, const OdGeMatrix3d& xfm)
{
    OdGePoint3d lifted(point.x, point.y, 0.0);
    OdGePoint3d onPlane;
    if (plane.intersectWith(OdGeLine3dImpl(lifted, OdGeVector3d::kZAxis), onPlane))
        lifted = onPlane;
    lifted.transformBy(xfm);
    return OdGePoint2d(lifted.x, lifted.y);
}

// Where the plane z = limitZ meets the boundary's plane, carried by xfm; the origin when they
// are parallel.
OdGePoint2d limitLinePoint(const OdGePlane& plane, const OdGeMatrix3d& xfm, double limitZ, const OdGeTol& tol)
{
    const OdGePlane limit(OdGePoint3d(0.0, 0.0, limitZ), OdGeVector3d::kZAxis);
    OdGeLine3d line;
    OdGePoint3d point;
    if (limit.intersectWith(plane, line, tol))
        point = line.pointOnLine().transformBy(xfm);
    return OdGePoint2d(point.x, point.y);
}

}  // namespace

void projectBoundaryToPlane(const OdGePoint2d* points, int count, OdGeLoop2d& out, const OdGePlane& plane,
                            const OdGeMatrix3d& xfm)
{
    if (!points || count <= 0)
        return;
    const auto& planeImpl = *static_cast<const OdGePlanarEntImpl*>(plane.impl());
    if (count == 2) {
        // Corners (0, 0) and (4, 2) come out as (0, 0), (0, 2), (4, 2), (4, 0).
        const OdGePoint2d& lo = points[0];
        const OdGePoint2d& hi = points[1];
        for (const OdGePoint2d& corner : {lo, OdGePoint2d(lo.x, hi.y), hi, OdGePoint2d(hi.x, lo.y)})
            out.append(projected(corner, planeImpl, xfm));
        return;
    }
    for (int i = 0; i < count; ++i)
        out.append(projected(points[i], planeImpl, xfm));
}

void clipBoundaryFrontBack(const OdGePoint2d* points, int count, OdGeLoop2d& out, const OdGePlane& plane,
                           const OdGeMatrix3d& xfm, bool frontOn, double frontZ, bool backOn, double backZ,
                           const OdGeTol& tol)
{
    if (!frontOn && !backOn) {
        projectBoundaryToPlane(points, count, out, plane, xfm);
        return;
    }
    if (plane.normal().isCodirectionalTo(OdGeVector3d::kZAxis)) {
        // A plane facing the viewer lies wholly in front of, behind or between the limits.
        const double planeZ = plane.pointOnPlane().z;
        // Both tests are strict, so a plane exactly at a limit is kept.
        if ((frontOn && frontZ > planeZ) || (backOn && planeZ > backZ))
            return;
        projectBoundaryToPlane(points, count, out, plane, xfm);
        return;
    }
    OdGeLoop2d boundary;
    projectBoundaryToPlane(points, count, boundary, plane, xfm);
    // The image of +z, flattened to XY, points towards growing depth: it is the inward normal for
    // the front limit and, negated, for the back one.
    OdGeVector3d view = OdGeVector3d::kZAxis;
    view.transformBy(xfm);
    const OdGeVector2d towardsBack(view.x, view.y);
    if (frontOn) {
        // The clipper expects an empty output, so each cut gets a fresh loop.
        OdGeLoop2d clipped;
        clipLoopByHalfPlane2d(boundary.getPtr(), int(boundary.length()), clipped,
                              limitLinePoint(plane, xfm, frontZ, tol), towardsBack, tol);
        boundary = clipped;
    }
    if (backOn) {
        OdGeLoop2d clipped;
        clipLoopByHalfPlane2d(boundary.getPtr(), int(boundary.length()), clipped,
                              limitLinePoint(plane, xfm, backZ, tol), -towardsBack, tol);
        boundary = clipped;
    }
    out.append(boundary);
}
