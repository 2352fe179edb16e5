/*
 * Builds the operations common to all kinds of view, such as the eye matrices, copying between
 * views and zooming to extents, on top of virtual accessors that each kind supplies. An accessor
 * left at its throwing default makes the shared operations that call it throw as well. Both
 * zoomExtents and copyView gather or compute the geometry first and pass it on through a single
 * setView call.
 */
#include "db/objects/OdAbstractViewPE.h"

#include "db/core/OdDbClassRegistration.h"
#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>

OD_RX_DEFINE_CLASS(OdAbstractViewPE, OdRxObject)

void OdAbstractViewPE::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdAbstractViewPE", OdRxObject::desc());
}

void OdAbstractViewPE::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

// The operations of each kind of view object throw OdError code 3 until its
// implementation gives them a body.

OdGePoint3d OdAbstractViewPE::target(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdGeVector3d OdAbstractViewPE::upVector(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

bool OdAbstractViewPE::isPerspective(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// copyView asks this of both views to decide whether a target has to be re-expressed as an offset.
bool OdAbstractViewPE::supportsViewOffset(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

double OdAbstractViewPE::lensLength(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdAbstractViewPE::setLensLength(OdRxObject*, double) const
{
    throwOdError(eNotImplementedYet);
}

// zoomExtents takes a false answer as nothing to fit, and reads the block in eye coordinates,
// those of eyeToWorld.
bool OdAbstractViewPE::viewExtents(const OdRxObject*, OdGeBoundBlock3d&) const
{
    throwOdError(eNotImplementedYet);
}

OdInt32 OdAbstractViewPE::renderMode(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdDbStub* OdAbstractViewPE::visualStyle(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdAbstractViewPE::setVisualStyle(OdRxObject*, OdDbStub*) const
{
    throwOdError(eNotImplementedYet);
}

// A true answer makes copyView leave the render mode and visual style alone.
bool OdAbstractViewPE::sharesRenderSettings(const OdRxObject*, const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

// Unlike its neighbours this has a working default, so a kind of view without the feature need not
// override it.
bool OdAbstractViewPE::takesPlotRenderMode(const OdRxObject*) const
{
    return false;
}

// copyView asks this before it reads either corner.
bool OdAbstractViewPE::hasCorners(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdGePoint2d OdAbstractViewPE::lowerLeftCorner(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

OdGePoint2d OdAbstractViewPE::upperRightCorner(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdAbstractViewPE::setCorners(OdRxObject*, const OdGePoint2d&, const OdGePoint2d&) const
{
    throwOdError(eNotImplementedYet);
}

bool OdAbstractViewPE::viewSwitchA(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdAbstractViewPE::setViewSwitchA(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdAbstractViewPE::viewSwitchB(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdAbstractViewPE::setViewSwitchB(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

bool OdAbstractViewPE::viewSwitchC(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdAbstractViewPE::setViewSwitchC(OdRxObject*, bool) const
{
    throwOdError(eNotImplementedYet);
}

double OdAbstractViewPE::viewDistanceA(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdAbstractViewPE::setViewDistanceA(OdRxObject*, double) const
{
    throwOdError(eNotImplementedYet);
}

double OdAbstractViewPE::viewDistanceB(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdAbstractViewPE::setViewDistanceB(OdRxObject*, double) const
{
    throwOdError(eNotImplementedYet);
}

double OdAbstractViewPE::elevation(const OdRxObject*) const
{
    throwOdError(eNotImplementedYet);
}

void OdAbstractViewPE::setElevation(OdRxObject*, double) const
{
    throwOdError(eNotImplementedYet);
}

namespace {

// Coordinates of a box beyond this are an empty or unbounded box's, not a place.
constexpr double kLargestCoordinate = 1e101;
// The lens length at which the diagonal of the field is seen whole.
constexpr double kFullFrameLens = 42.0;

// With coordinates held to 1e101, their squares stay near 1e202, well under the largest double of
// about 1.8e308, so the lengths computed from them do not overflow.
double clamped(double value)
{
    return std::clamp(value, -kLargestCoordinate, kLargestCoordinate);
}

OdGePoint3d clamped(const OdGePoint3d& p)
{
    return OdGePoint3d(clamped(p.x), clamped(p.y), clamped(p.z));
}

// The point of the plane through origin normal to the unit vector normal that
// lies on the line through p along normal.
OdGePoint3d projectedAlong(const OdGePoint3d& p, const OdGePoint3d& origin, const OdGeVector3d& normal)
{
    // The normal must have unit length, or the shift is scaled by its square. For p (4, 5, 9),
    // origin (0, 0, 2) and normal (0, 0, 1) the distance is 7 and the result (4, 5, 2).
    return p - normal * (p - origin).dotProduct(normal);
}

}  // namespace

// Eye space has its origin at the target, x to the right, y up and z along the view direction.
// Direction (0, 0, 1) with up (0, 1, 0) gives x = (1, 0, 0). The up vector is not made
// perpendicular to the direction here, so the axes are only orthogonal if the view keeps it so.
OdGeMatrix3d OdAbstractViewPE::eyeToWorld(const OdRxObject* pView) const
{
    const OdGeVector3d d = direction(pView).normal();
    const OdGeVector3d u = upVector(pView).normal();
    OdGeMatrix3d m;
    m.setCoordSystem(target(pView), u.crossProduct(d), u, d);
    return m;
}

OdGeMatrix3d OdAbstractViewPE::worldToEye(const OdRxObject* pView) const
{
    return eyeToWorld(pView).inverse();
}

void OdAbstractViewPE::copyView(OdRxObject* pView, const OdRxObject* pSource) const
{
    if (!pSource)
        throw OdError(eInvalidInput);
    // The source may be another kind of view than pView, so everything is read through its own
    // extension and written through this one.
    const OdAbstractViewPEPtr pSourcePE = OdAbstractViewPE::query(pSource);
    if (pSourcePE.isNull())
        throw OdError_NotThatKindOfClass(pSource->rxClass(), OdAbstractViewPE::desc());
    const OdAbstractViewPE& source = *pSourcePE;

    if (!sharesRenderSettings(pView, pSource)) {
        setRenderMode(pView, source.renderMode(pSource));
        setVisualStyle(pView, source.visualStyle(pSource));
    }

    const OdGePoint3d sourceTarget = source.target(pSource);
    const OdGeVector3d sourceDirection = source.direction(pSource);
    const OdGeVector3d sourceUp = source.upVector(pSource);
    OdGePoint2d offset = source.viewOffset2d(pSource);
    // Re-expressing the target makes sense just for two parallel views, where a shift across the
    // view plane does not change what is seen otherwise.
    if (!source.supportsViewOffset(pSource) && supportsViewOffset(pView) && !isPerspective(pView) &&
        !source.isPerspective(pSource)) {
        // The source keeps no offset: express its target as an offset from this view's.
        OdGeVector3d d = sourceDirection;
        // A source without a direction lends the z axis of its eye matrix, and world Z is the last
        // resort.
        if (d.isZeroLength()) {
            OdGePoint3d origin;
            OdGeVector3d x, y;
            source.eyeToWorld(pSource).getCoordSystem(origin, x, y, d);
        }
        d = d.isZeroLength() ? OdGeVector3d::kZAxis : d.normal();
        const OdGeVector3d& u = sourceUp;
        // Offsets are measured along the view's own axes, so they carry over only if both views
        // look the same way with the same up. Otherwise the offset read from the source stands.
        if (direction(pView).isEqualTo(d, kOdGeDefaultTol) && upVector(pView).isEqualTo(u, kOdGeDefaultTol)) {
            const OdGeVector3d x = u.crossProduct(d).normal();
            const OdGePoint2d own = viewOffset2d(pView);
            // Example with x = (1, 0, 0) and u = (0, 1, 0): a target of (10, 10, 0) with own
            // offset (2, 1) gives the centre (8, 9, 0). A source target of (11, 9, 0) is then 3
            // along x and 0 along u, for an offset of (3, 0).
            const OdGePoint3d centre = target(pView) - x * own.x - u * own.y;
            const OdGeVector3d w = sourceTarget - centre;
            const double nx = x.dotProduct(w);
            const double ny = u.dotProduct(w);
            const OdGePoint3d b = sourceTarget - x * nx - u * ny;
            // An offset that vanishes against the target's own size is none.
            const bool none = (std::fabs(nx) <= kOdGeDefaultTol && std::fabs(ny) <= kOdGeDefaultTol) ||
                              (std::fabs(nx) > kOdGeDefaultTol && b.x - sourceTarget.x == b.x) ||
                              (std::fabs(ny) > kOdGeDefaultTol && b.y - sourceTarget.y == b.y);
            offset = none ? OdGePoint2d(0.0, 0.0) : OdGePoint2d(nx, ny);
        }
    }
    setView(pView, sourceTarget, sourceDirection, sourceUp, source.fieldWidth(pSource), source.fieldHeight(pSource),
            source.isPerspective(pSource), offset);
    setLensLength(pView, source.lensLength(pSource));
    // Without corners in the source, pView keeps those it has.
    if (source.hasCorners(pSource))
        setCorners(pView, source.lowerLeftCorner(pSource), source.upperRightCorner(pSource));
    setViewSwitchA(pView, source.viewSwitchA(pSource));
    setViewSwitchB(pView, source.viewSwitchB(pSource));
    setViewSwitchC(pView, source.viewSwitchC(pSource));
    const double a = source.viewDistanceA(pSource);
    double b = source.viewDistanceB(pSource);
    setViewDistanceA(pView, a);
    // Two distances that agree within the relative tolerance are stored as A and 0: for a = b = 5
    // the difference 0 passes and B becomes 0, while a = 5 and b = 8 are kept as they are.
    if (std::fabs(b - a) <= std::max(a, b) * kOdGeDefaultTol)
        b = 0.0;
    setViewDistanceB(pView, b);
    setElevation(pView, source.elevation(pSource));
}

// Fits the view to a block given in eye coordinates, or to the view's own extents when pExtents is
// null. Setting the view is the last step, so a false return leaves it unchanged. The factor
// scales the field of a parallel view; a perspective one ignores it.
bool OdAbstractViewPE::zoomExtents(OdRxObject* pView, const OdGeBoundBlock3d* pExtents, double factor) const
{
    OdGeBoundBlock3d block;
    if (pExtents)
        block = *pExtents;
    else if (!viewExtents(pView, block))
        return false;

    const OdGeVector3d d = direction(pView).normal();
    const OdGeVector3d up = upVector(pView);
    const OdGePoint3d oldTarget = target(pView);
    const bool perspective = isPerspective(pView);
    // Taken while the view still has its old target, since the block's coordinates are relative to
    // that.
    const OdGeMatrix3d toWorld = eyeToWorld(pView);
    double width = fieldWidth(pView);
    double height = fieldHeight(pView);
    OdGePoint3d newTarget;

    if (!perspective) {
        // As an axis-aligned box the block gives the field directly: corners (-2, 1, 0) and (6, 5,
        // 4) mean width 8, height 4 and centre (2, 3, 2).
        block.setToBox(true);
        const OdGePoint3d lo = clamped(block.minPoint());
        const OdGePoint3d hi = clamped(block.maxPoint());
        const OdGePoint3d centre = toWorld * (lo + (hi - lo) * 0.5);
        // Depth does not alter a parallel picture, so the new target stays in the plane of the old
        // one.
        newTarget = projectedAlong(centre, oldTarget, d);
        width = hi.x - lo.x;
        height = hi.y - lo.y;
        if (std::fabs(factor - 1.0) > kOdGeDefaultTol) {
            width *= factor;
            height *= factor;
        }
    } else {
        // This is the camera's distance for the present field and lens. A field of 4 by 3 has a
        // diagonal of 5, so a lens of 42 gives 5 and one of 84 gives 10, a narrower view.
        const double diagonal = std::sqrt(width * width + height * height) * lensLength(pView) / kFullFrameLens;
        if (diagonal == 0.0 || width == 0.0 || height == 0.0)
            return false;  // no viewing pyramid to fit
        // Half the field per unit of distance, the slope of the side planes: 4 / 5 / 2 = 0.4
        // across and 3 / 5 / 2 = 0.3 upwards in that example.
        const double sx = width / diagonal / 2.0;
        const double sy = height / diagonal / 2.0;
        OdGePoint3d base;
        OdGeVector3d sides[3];
        block.getParallelepiped(base, sides[0], sides[1], sides[2]);
        double minLeft = 1e200, minRight = 1e200, minBottom = 1e200, minTop = 1e200;
        // Each bit of the number adds one side to the base, so corner 5, binary 101, is base +
        // sides[0] + sides[2]. The eight numbers give the eight corners.
        for (int corner = 0; corner < 8; ++corner) {
            OdGePoint3d p = base;
            for (int i = 0; i < 3; ++i) {
                if (corner & (1 << i))
                    p += sides[i];
            }
            p = clamped(p);
            // Each sum measures how far the corner lies inside one side plane, and the least of
            // them marks the corner that plane has to touch.
            minLeft = std::min(minLeft, p.x - sx * p.z);
            minRight = std::min(minRight, -p.x - sx * p.z);
            minBottom = std::min(minBottom, p.y - sy * p.z);
            minTop = std::min(minTop, -p.y - sy * p.z);
        }
        // Where the side planes through the extreme corners meet.
        const double cameraX = (minLeft - minRight) / 2.0;
        // With slope 0.4 and a flat block from x = -2 to 6 at z = 0, minLeft is -2 and minRight is
        // -6. That puts the camera at x = 2 and depth 8 / 0.8 = 10, where the half width is 0.4 *
        // 10 = 4.
        const double depthX = -(minLeft + minRight) / (2.0 * sx);
        const double cameraY = (minBottom - minTop) / 2.0;
        const double depthY = -(minBottom + minTop) / (2.0 * sy);
        // The greater depth satisfies both pairs of planes; the smaller one would cut the block
        // off in the other direction.
        const OdGePoint3d camera = toWorld * OdGePoint3d(cameraX, cameraY, std::max(depthX, depthY));
        newTarget = projectedAlong(camera, oldTarget, d);
        const double distance = camera.distanceTo(newTarget);
        // Scaling by the new distance keeps the viewing angle and the proportions, so the lens
        // length stays valid: 4 / 5 * 10 = 8 wide and 3 / 5 * 10 = 6 high.
        width = width / diagonal * distance;
        height = height / diagonal * distance;
    }
    // The view is centred on its new target.
    setView(pView, newTarget, direction(pView), up, width, height, perspective, OdGePoint2d(0.0, 0.0));
    return true;
}

// With useOverride set the extents are left untouched and the given answer is returned, so a
// caller must not read the block on the strength of it.
bool OdAbstractViewPE::extentsOrOverride(const OdRxObject* pView, OdGeBoundBlock3d& extents, bool useOverride,
                                         bool overrideAnswer) const
{
    if (useOverride)
        return overrideAnswer;
    return viewExtents(pView, extents);
}

// Ignores both arguments and answers with a null pointer.
OdRxObjectPtr OdAbstractViewPE::emptyQuery(const OdRxObject*, OdRxObject*) const
{
    return OdRxObjectPtr();
}
