/*
 * Picks one shape for a spatial index query and keeps it for the life of the object. The
 * constructor works out the eye-space depth range first, since an empty range ends the work early,
 * then builds either a block or a pyramid in world coordinates and has it fitted to the
 * container's extents. Results that need no geometry are shared static objects; the others sit in
 * the object's own optional members, and the shape pointer refers to one or the other. That
 * pointer may therefore aim into the object itself, so the shape must not be used after the object
 * is gone.
 */
#include "gs/view/OdGsSelectionShape.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeInterval.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "ge/OdGeVector2d.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdSiSpatialIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// The tolerance of the test whether a shape holds a container's whole extents (depth ranges take
// the interval tolerance).
const OdGeTol kHoldsTol(1e-8, 1e-8);

// A rectangle with its lower corner first. Touching edges still count as overlap, because only a
// lower bound strictly above its upper bound makes it empty.
struct Rect {
    double x0, y0, x1, y1;
    bool isEmpty() const { return x0 > x1 || y0 > y1; }
    Rect overlap(const Rect& other) const
    {
        // Separate rectangles give reversed bounds, which isEmpty() detects: x ranges 0 to 2 and 3
        // to 5 give x0 = 3 and x1 = 2.
        return Rect{std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
    }
};

// Reads points[0] unconditionally, so count must be at least 1; callers come here only when there
// is a window.
Rect boundsOf(OdInt32 count, const OdGePoint2d* points)
{
    Rect rect{points[0].x, points[0].y, points[0].x, points[0].y};
    for (OdInt32 i = 1; i < count; ++i) {
        rect.x0 = std::min(rect.x0, points[i].x);
        rect.y0 = std::min(rect.y0, points[i].y);
        rect.x1 = std::max(rect.x1, points[i].x);
        rect.y1 = std::max(rect.y1, points[i].y);
    }
    return rect;
}

Rect ordered(double ax, double ay, double bx, double by)
{
    return Rect{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

// Takes the denser axis, so the result is the smaller of the two pixel sizes: densities of 10 and
// 20 pixels per unit give 0.05.
double onePixel(const OdGsViewImpl& view)
{
    OdGeVector2d density;
    view.pixelDensity(view.target(), density, false);
    return 1.0 / std::max(density.x, density.y);
}

bool within(const OdGePoint3d& lo, const OdGePoint3d& hi, const OdGeExtents3d& extents, double t)
{
    const OdGePoint3d& eLo = extents.minPoint();
    const OdGePoint3d& eHi = extents.maxPoint();
    return lo.x >= eLo.x - t && lo.y >= eLo.y - t && lo.z >= eLo.z - t && hi.x <= eHi.x + t && hi.y <= eHi.y + t &&
           hi.z <= eHi.z + t;
}

}  // namespace

const OverallSpace& OdGsSelectionShape::overallSpace()
{
    // Built on the first call and kept until the program ends, so any number of selection shapes
    // can point at it.
    static const OverallSpace s_overall;
    return s_overall;
}

const NoSpace& OdGsSelectionShape::noSpace()
{
    static const NoSpace s_none;
    return s_none;
}

OdGeExtents3d OdGsSelectionShape::containerBox(const OdGsViewImpl& view, const OdSiSpatialIndex& index,
                                               const OdGeExtents3d& nodeExtents)
{
    OdGeExtents3d limit;
    view.sceneExtentsCopy(limit);
    if (!limit.isValidExtents())
        limit = nodeExtents;
    OdGeExtents3d box;
    const bool indexed = index.extents(box);
    // With no usable limit the index's box is returned even if the index had none; the constructor
    // answers invalid extents with the shape that accepts everything.
    if (!limit.isValidExtents())
        return box;
    if (!indexed)
        return limit;
    OdGeExtents3d overlap;
    // Any status other than kIntersectCross leaves the index's box uncut.
    if (box.intersectWith(limit, &overlap) == OdGe::kIntersectCross)
        return overlap;
    return box;
}

void OdGsSelectionShape::queryContainer(const OdGsViewImpl& view, const OdSiSpatialIndex& index,
                                        const OdGeExtents3d& nodeExtents, OdInt32 count, const OdGePoint2d* points,
                                        OdSiVisitor& visitor)
{
    // The shape is owned by this local object, which outlives the query that uses it.
    const OdGsSelectionShape chosen(view, containerBox(view, index, nodeExtents), count, points);
    index.query(chosen.shape(), visitor);
}

OdGsSelectionShape::OdGsSelectionShape(const OdGsViewImpl& view, const OdGeExtents3d& extents, OdInt32 count,
                                       const OdGePoint2d* points)
{
    if (!extents.isValidExtents()) {
        m_pShape = &overallSpace();
        return;
    }
    // Starts without bounds; each clip plane that is switched on then bounds one end. Eye-space z
    // grows towards the camera, so the front plane is the upper end.
    OdGeInterval depth(kOdGeIntervalTol);
    if (view.isFrontClipped())
        depth.setUpper(view.frontClip());
    if (view.isBackClipped())
        depth.setLower(view.backClip());
    // In perspective the camera stands at z = f, so a front plane behind it is pulled back to it:
    // with f = 10, a front clip of 15 becomes 10.
    const double f = view.focalLength();
    if (view.isPerspective() && depth.isBoundedAbove() && depth.upperBound() > f)
        depth.setUpper(f);
    if (depth.isBounded() && depth.upperBound() <= depth.lowerBound()) {
        m_pShape = &noSpace();
        return;
    }
    // A copy is transformed because the fitting at the end needs the extents in world coordinates.
    OdGeExtents3d eye = extents;
    eye.transformBy(view.worldToEyeMatrix());
    const OdGeInterval eyeDepth(eye.minPoint().z, eye.maxPoint().z, kOdGeIntervalTol);
    OdGeInterval range(kOdGeIntervalTol);
    if (!depth.intersectWith(eyeDepth, range)) {
        m_pShape = &noSpace();
        return;
    }
    // A single point spans no window, so it is treated like no points at all and the whole view is
    // used.
    if (count < 2)
        count = 0;
    if (view.isPerspective())
        choosePerspectiveVolume(view, range.lowerBound(), range.upperBound(), count, points);
    else
        chooseParallelBlock(view, range.lowerBound(), range.upperBound(), count, points);
    fitToExtents(extents);
}

void OdGsSelectionShape::chooseParallelBlock(const OdGsViewImpl& view, double lower, double upper, OdInt32 count,
                                             const OdGePoint2d* points)
{
    // The part of the view that lies on the device.
    OdGsDCRect viewRect;
    view.getViewport(viewRect);
    Rect visible = ordered(viewRect.m_min.x, viewRect.m_min.y, viewRect.m_max.x, viewRect.m_max.y);
    bool whollyOnDevice = true;
    if (const OdGsBaseVectorizeDevice* pDevice = view.baseDevice()) {
        const OdGsDCRectDouble& output = pDevice->outputRect();
        const Rect device = ordered(output.m_min.x, output.m_min.y, output.m_max.x, output.m_max.y);
        // A view that sticks out of the device is cut to the device, and must then take the longer
        // path below even without a window.
        if (visible.x0 < device.x0 || visible.y0 < device.y0 || visible.x1 > device.x1 || visible.y1 > device.y1) {
            whollyOnDevice = false;
            visible = visible.overlap(device);
        }
    }
    if (whollyOnDevice && count == 0) {
        const double width = view.fieldWidth();
        const double height = view.fieldHeight();
        const OdGeVector3d x = view.xVector();
        const OdGeVector3d up = view.upVector();
        const OdGeVector3d direction = view.eyeVector();
        // The block starts at the field's lower left corner at the far depth. A 4 by 2 field
        // around a target at the origin, viewed along the world axes with depths -1 to 3, starts
        // at (-2, -1, -1) and has sides 4, 2 and 4.
        const OdGePoint3d base = view.target() - x * (width / 2) - up * (height / 2) + direction * lower;
        const OdGeVector3d sides[3] = {x * width, up * height, direction * (upper - lower)};
        if (x.isEqualTo(OdGeVector3d::kXAxis) && up.isEqualTo(OdGeVector3d::kYAxis) &&
            direction.isEqualTo(OdGeVector3d::kZAxis)) {
            OdGeExtents3d corners;
            corners.addPoint(base);
            corners.addPoint(base + sides[0] + sides[1] + sides[2]);
            m_block.emplace(OdGeBoundBlock3d(corners.minPoint(), corners.maxPoint()));
        } else {
            m_block.emplace(base, sides[0], sides[1], sides[2]);
        }
        return;
    }

    // The product maps eye coordinates to the screen, so its inverse brings the device rectangle
    // into the coordinates of the window points.
    OdGeMatrix3d toEye = view.screenMatrix() * view.projectionMatrix();
    toEye.invert();
    OdGePoint3d a(visible.x0, visible.y0, 0.0);
    OdGePoint3d b(visible.x1, visible.y1, 0.0);
    a.transformBy(toEye);
    b.transformBy(toEye);
    // Sorted again because the mapping may flip an axis.
    const Rect visibleEye = ordered(a.x, a.y, b.x, b.y);
    Rect window = visibleEye;
    if (count > 0) {
        window = boundsOf(count, points);
        const Rect overlap = window.overlap(visibleEye);
        // A window wholly outside the visible part is kept as it is, not replaced by an empty
        // rectangle.
        if (!overlap.isEmpty())
            window = overlap;
    }
    const double pixel = onePixel(view);
    m_block.emplace(OdGeBoundBlock3d(OdGePoint3d(window.x0 - pixel, window.y0 - pixel, lower),
                                     OdGePoint3d(window.x1 + pixel, window.y1 + pixel, upper)));
    // The block was laid out along the eye axes, while the extents it is compared with are in
    // world coordinates.
    m_block->transform(view.eyeToWorldMatrix());
}

void OdGsSelectionShape::choosePerspectiveVolume(const OdGsViewImpl& view, double lower, double upper,
                                                 OdInt32 count, const OdGePoint2d* points)
{
    const double f = view.focalLength();
    const OdGeVector3d eyeDirection = view.eyeVector();
    const OdGeVector3d up = view.upVector();
    const OdGePoint3d apex = view.target() + eyeDirection * f;
    OdGeVector3d direction = -eyeDirection;
    OdGeVector3d x = direction.crossProduct(up).normal();
    double fieldWidth = 0.0;
    double fieldHeight = 0.0;
    double extra = 0.0;
    if (count == 0) {
        // Despite their names, fieldHeight receives the full vertical angle in radians and
        // fieldWidth a width-to-height ratio. A field height of 2 at f = 1 gives 2 * atan(1), a
        // right angle.
        fieldHeight = 2.0 * std::atan(view.fieldHeight() / (2.0 * f));
        fieldWidth = view.pixelAspect();
    } else {
        const Rect window = boundsOf(count, points);
        double width = window.x1 - window.x0;
        double height = window.y1 - window.y0;
        // A window without width or height gets one pixel, which keeps the pyramid from collapsing
        // and the ratio below from dividing by zero.
        if (std::fabs(width) <= kOdGeDefaultTol)
            width = onePixel(view);
        if (std::fabs(height) <= kOdGeDefaultTol)
            height = onePixel(view);
        const double cx = (window.x0 + window.x1) / 2;
        const double cy = (window.y0 + window.y1) / 2;
        const OdGePoint3d centre = view.target() + x * cx + up * cy;
        // The axis is tilted through the window's centre, so the angle must use the slanted
        // distance d instead of f.
        direction = centre - apex;
        const double d = direction.length();
        direction.normalize();
        fieldHeight = 2.0 * std::atan(height / (2.0 * d));
        fieldWidth = width / height;
        // The window's corner farthest from the view's centre.
        const OdGePoint3d corner =
            centre + x * (cx < 0 ? -width / 2 : width / 2) + up * (cy < 0 ? -height / 2 : height / 2);
        // How much farther from the camera the corner is than the target plane; both cuts move
        // outwards by it. With f = 4 and a corner 3 off the view axis, the distance is 5 and extra
        // is 1, so depths -6 to 2 give cuts at 1 and 11.
        extra = corner.distanceTo(apex) - f;
    }
    m_volume.emplace(apex, direction, up, x, fieldWidth, fieldHeight, true, false, true, (f - upper) - extra, true,
                     (f - lower) + extra);
}

void OdGsSelectionShape::fitToExtents(const OdGeExtents3d& extents)
{
    // Exactly one of the two members has been filled by now, and this line relies on it.
    const OdSiShape& chosen = m_block ? static_cast<const OdSiShape&>(*m_block) : *m_volume;
    if (chosen.contains(extents, false, kHoldsTol)) {
        m_volume.reset();
        // This may destroy the block that chosen refers to, so chosen must not be used from here
        // on.
        m_block.emplace(OdGeBoundBlock3d(extents.minPoint(), extents.maxPoint()));
        m_pShape = &*m_block;
        return;
    }
    if (!chosen.intersects(extents, false, OdGeContext::gTol)) {
        m_pShape = &noSpace();
        return;
    }
    if (m_block)
        shrinkBlock(extents);
    m_pShape = m_block ? static_cast<const OdSiShape*>(&*m_block) : &*m_volume;
}

void OdGsSelectionShape::shrinkBlock(const OdGeExtents3d& extents)
{
    const double t = OdGeContext::gTol.equalPoint();
    OdGePoint3d lo;
    OdGePoint3d hi;
    m_block->getMinMax(lo, hi);
    // A block already inside the extents cannot get smaller.
    if (within(lo, hi, extents, t))
        return;
    if (m_block->isBox()) {
        OdGeExtents3d overlap;
        if (OdGeExtents3d(lo, hi).intersectWith(extents, &overlap) == OdGe::kIntersectCross)
            m_block->setMinMax(overlap.minPoint(), overlap.maxPoint());
        return;
    }
    OdGePoint3d base;
    OdGeVector3d sides[3];
    m_block->getParallelepiped(base, sides[0], sides[1], sides[2]);
    // The extents' corners in the block's own frame, where the block is the unit cube.
    const OdGePoint3d& eLo = extents.minPoint();
    const OdGePoint3d& eHi = extents.maxPoint();
    // Extents flat in z have only four distinct corners; indices below 4 leave the z bit clear and
    // use eLo.z.
    const int cornerCount = eLo.z == eHi.z ? 4 : 8;
    double scale[3];
    for (int i = 0; i < 3; ++i) {
        const double squared = sides[i].lengthSqrd();
        // Dividing by the squared length turns a dot product into a fraction of the side: for a
        // side of 4 and an offset of 1 along it, 4 / 16 = 0.25. A side of almost no length keeps
        // its tiny square as the factor, which avoids dividing by zero.
        scale[i] = (squared <= kOdGeDefaultTol && squared >= -kOdGeDefaultTol) ? squared : 1.0 / squared;
    }
    double pMin[3] = {1e300, 1e300, 1e300};
    double pMax[3] = {-1e300, -1e300, -1e300};
    for (int c = 0; c < cornerCount; ++c) {
        const OdGePoint3d corner((c & 1) ? eHi.x : eLo.x, (c & 2) ? eHi.y : eLo.y, (c & 4) ? eHi.z : eLo.z);
        const OdGeVector3d offset = corner - base;
        for (int i = 0; i < 3; ++i) {
            const double p = sides[i].dotProduct(offset) * scale[i];
            pMin[i] = std::min(pMin[i], p);
            pMax[i] = std::max(pMax[i], p);
        }
    }
    bool covers = true;
    for (int i = 0; i < 3; ++i)
        covers = covers && pMin[i] <= t && pMax[i] >= 1.0 - t;
    if (covers)
        return;
    double from[3];
    double to[3];
    for (int i = 0; i < 3; ++i) {
        from[i] = std::max(0.0, pMin[i]);
        to[i] = std::min(1.0, pMax[i]);
        // The extents miss the block along this side, so the block stays unshrunk.
        if (from[i] > to[i])
            return;
    }
    // Moves the base and shortens the sides by the same fractions: 0.25 to 0.75 of a side of 4
    // shifts the base by 1 and leaves a length of 2.
    const OdGePoint3d newBase = base + sides[0] * from[0] + sides[1] * from[1] + sides[2] * from[2];
    m_block.emplace(newBase, sides[0] * (to[0] - from[0]), sides[1] * (to[1] - from[1]), sides[2] * (to[2] - from[2]));
}
