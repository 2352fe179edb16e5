/*
 * Tests boxes, spheres and oriented boxes against the region a view sees, for perspective and
 * parallel views. Both volumes reduce most tests to signed distances from inward-facing planes:
 * the frustum stores its planes, while the parallel volume derives four side planes from its
 * rectangle or block when a test needs them. A private test method does the work and answers -1
 * for an unknown kind of shape; intersects and classify turn that into their public answers. An
 * init or a copyFrom has to fill a volume before it is tested or transformed, and transformBy then
 * changes it in place.
 */
#include "gs/cache/OdGsCullingVolumeImpl.h"

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>

OD_RX_DEFINE_CLASS(OdGsCullingVolume, OdRxObject)
OD_RX_DEFINE_CLASS(OdGsFrustumCullingVolume, OdGsCullingVolume)
OD_RX_DEFINE_CLASS(OdGsOrthoCullingVolume, OdGsCullingVolume)

void OdGsCullingVolume::rxInit()
{
    // The base class comes first because the other two name its descriptor as their parent. It
    // gets no constructor function, being abstract.
    odgiRegisterNodeClass(g_pDesc, u"OdGsCullingVolume", OdRxObject::desc(), nullptr);
    odgiRegisterNodeClass(OdGsFrustumCullingVolume::g_pDesc, u"OdGsFrustumCullingVolume", g_pDesc,
                          &odgiNodePseudoConstructor<OdGsFrustumCullingVolumeImpl, OdGsFrustumCullingVolume>);
    odgiRegisterNodeClass(OdGsOrthoCullingVolume::g_pDesc, u"OdGsOrthoCullingVolume", g_pDesc,
                          &odgiNodePseudoConstructor<OdGsOrthoCullingVolumeImpl, OdGsOrthoCullingVolume>);
}

void OdGsCullingVolume::rxUninit()
{
    // Reverse order of rxInit: the base goes last, after both classes that were registered with it
    // as parent.
    odgiUnregisterNodeClass(OdGsOrthoCullingVolume::g_pDesc);
    odgiUnregisterNodeClass(OdGsFrustumCullingVolume::g_pDesc);
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGsFrustumCullingVolume> OdGsFrustumCullingVolume::createObject()
{
    return odgiCreateNode<OdGsFrustumCullingVolume>();
}

OdSmartPtr<OdGsOrthoCullingVolume> OdGsOrthoCullingVolume::createObject()
{
    return odgiCreateNode<OdGsOrthoCullingVolume>();
}

namespace {

constexpr double kEdgeTol = 1e-100;   // a frustum edge shorter than this gives no plane

OdGsCullingPlane planeThrough(const OdGePoint3d& point, const OdGeVector3d& unitNormal)
{
    // d is chosen so that normal · point + d is 0. With normal (0, 0, 1) through (0, 0, 5), d is
    // -5, and a point at z 7 lies 2 on the inner side. The normal must have unit length, or the
    // distances could not be compared with radii and half lengths.
    OdGsCullingPlane plane;
    plane.normal = unitNormal;
    plane.d = -(unitNormal.x * point.x + unitNormal.y * point.y + unitNormal.z * point.z);
    return plane;
}

// The box corner furthest along the normal (positive) or against it (negative).
OdGePoint3d corner(const OdGeExtents3d& box, const OdGeVector3d& n, bool positive)
{
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    // Each axis is chosen on its own by the sign of the normal. For the normal (1, -1, 0) the
    // positive corner is (hi.x, lo.y, lo.z) and the negative one (lo.x, hi.y, hi.z). Where a
    // component is 0 either end will do, since that axis adds nothing to the distance.
    return OdGePoint3d((n.x > 0) == positive ? hi.x : lo.x, (n.y > 0) == positive ? hi.y : lo.y,
                       (n.z > 0) == positive ? hi.z : lo.z);
}

// An oriented box prepared once per test: its centre, unit sides and half lengths.
struct PreparedBlock {
    explicit PreparedBlock(const OdGeBoundBlock3d& block)
    {
        OdGePoint3d base;
        block.getParallelepiped(base, axes[0], axes[1], axes[2]);
        OdGeVector3d toCentre;
        for (int i = 0; i < 3; ++i) {
            // Makes the side a unit vector and yields its former length, so the next line has to
            // scale it by the half length again. A side (4, 0, 0) becomes (1, 0, 0) with half
            // length 2 and moves the centre by (2, 0, 0).
            half[i] = axes[i].normalizeGetLength(kOdGeZeroLength) / 2.0;
            toCentre += axes[i] * half[i];
        }
        centre = base + toCentre;
    }
    // 2 wholly on the inner side, 1 across, 0 outside.
    OdInt32 against(const OdGsCullingPlane& plane) const
    {
        // rp is the block's reach along the plane normal, measured from its centre. With half
        // lengths 2, 1, 1 on the axes and a normal along X, rp is 2: a centre at distance 3 gives
        // 2, at distance 1 gives 1, and at -3 gives 0. Touching the plane from outside still
        // counts as across.
        const double rp = std::fabs(plane.normal.dotProduct(axes[0])) * half[0] +
                          std::fabs(plane.normal.dotProduct(axes[1])) * half[1] +
                          std::fabs(plane.normal.dotProduct(axes[2])) * half[2];
        const double sd = plane.distanceTo(centre);
        if (rp <= sd)
            return 2;
        return -rp <= sd ? 1 : 0;
    }

    OdGePoint3d centre;
    OdGeVector3d axes[3];
    double half[3] = {};
};

// Box corner tests against the planes (enabled ones only).
OdInt32 boxAgainstPlanes(const OdGeExtents3d& box, const OdGsCullingPlane* planes, const bool* enabled,
                         OdUInt32 count, bool classifying)
{
    // If even the corner furthest along the normal is behind one plane, the whole box is behind
    // it. A corner lying exactly on the plane does not exclude the box.
    for (OdUInt32 i = 0; i < count; ++i) {
        if (enabled[i] && planes[i].distanceTo(corner(box, planes[i].normal, true)) < 0.0)
            return 0;
    }
    // Without classifying, 2 only means that no plane excluded the box; intersects merely checks
    // for a positive result, so the second pass is spared.
    if (!classifying || count == 0)
        return 2;
    // The box is known not to be excluded here, so a nearest corner behind any enabled plane means
    // that it straddles that plane.
    for (OdUInt32 i = 0; i < count; ++i) {
        if (enabled[i] && planes[i].distanceTo(corner(box, planes[i].normal, false)) < 0.0)
            return 1;
    }
    return 2;
}

OdInt32 blockAgainstPlanes(const OdGeBoundBlock3d& block, const OdGsCullingPlane* planes, const bool* enabled,
                           OdUInt32 count)
{
    const PreparedBlock prepared(block);
    // Starts at wholly inside and takes the lowest answer over the enabled planes, so one plane
    // that is crossed lowers the result to 1 and one that excludes the block ends the loop. With
    // no enabled plane the answer stays 2.
    OdInt32 result = 2;
    for (OdUInt32 i = 0; i < count; ++i) {
        if (!enabled[i])
            continue;
        const OdInt32 r = prepared.against(planes[i]);
        if (r == 0)
            return 0;
        result = std::min(result, r);
    }
    return result;
}

// A sphere against a rectangle of centre-relative coordinates: u, v in [lo, hi] per axis.
OdInt32 sphereAgainstRange(const double c[2], const double lo[2], const double hi[2], double radius)
{
    // Works with squared distances, which avoids a square root. outside adds up the squared gaps
    // to the nearest point of the rectangle, so corners are treated as round: for the range -2 to
    // 2 on both axes, a sphere at (3, 3) with radius 1 has outside 2, more than 1, and is
    // rejected, although it reaches the range on each axis alone.
    const double r2 = radius * radius;
    double outside = 0.0;
    for (int i = 0; i < 2; ++i) {
        if (c[i] < lo[i])
            outside += (lo[i] - c[i]) * (lo[i] - c[i]);
        else if (c[i] > hi[i])
            outside += (c[i] - hi[i]) * (c[i] - hi[i]);
    }
    if (r2 < outside)
        return 0;
    for (int i = 0; i < 2; ++i) {
        // Distance to the nearer of the two bounds on this axis; a radius greater than that
        // crosses the bound. For the range -2 to 2, a centre at (3, 0) with radius 2 is 1 away
        // from the bound, so the answer is 1.
        const double edge = std::min(std::fabs(c[i] - lo[i]), std::fabs(c[i] - hi[i]));
        if (r2 > edge * edge)
            return 1;
    }
    return 2;
}

// The four side planes of a parallel view have no disabled state, but the shared plane tests
// expect a mask.
const bool kAllEnabled[4] = {true, true, true, true};

}  // namespace

// Frustum ------------------------------------------------------------------------------

void OdGsFrustumCullingVolumeImpl::setUp(const OdGePoint3d& position, const OdGeVector3d& direction,
                                         const OdGeVector3d& upVector, double w, double h, OdUInt32 numPlanes,
                                         double nearDistance, double farDistance)
{
    // All six planes are computed below whatever the count; the count only limits how many are
    // tested, transformed and copied. Since near and far come last, 4 leaves the depth unbounded.
    m_numPlanes = std::min<OdUInt32>(numPlanes, kNumPlanes);
    // w and h are half the width and height at the near distance. The up vector must not be
    // parallel to the direction, since their cross product gives the right-hand side, and it
    // should be perpendicular to it, as it is only scaled to unit length here.
    const OdGeVector3d d = direction.normal();
    const OdGeVector3d u = upVector.normal();
    const OdGeVector3d r = d.crossProduct(u).normal();
    const OdGePoint3d nearCentre = position + d * nearDistance;
    const OdGePoint3d farCentre = position + d * farDistance;
    const OdGePoint3d corners[4] = {
        nearCentre - r * w - u * h,  // bottom left
        nearCentre + r * w - u * h,  // bottom right
        nearCentre + r * w + u * h,  // top right
        nearCentre - r * w + u * h,  // top left
    };
    // Side plane i holds the eye and the near edge from corner i to the next one, which yields the
    // order bottom, right, top, left. The corner order also fixes the side the normals face, so
    // reversing it would turn the volume inside out.
    for (int i = 0; i < 4; ++i) {
        const OdGePoint3d& p0 = corners[i];
        const OdGePoint3d& p1 = corners[(i + 1) % 4];
        OdGeVector3d toEye = position - p0;
        OdGeVector3d edge = p1 - p0;
        // A near distance of 0 puts all four corners on the eye. The side planes then have no
        // direction and are switched off, and the tests skip them.
        m_enabled[i] = toEye.normalizeGetLength(kEdgeTol) != 0.0 && edge.normalizeGetLength(kEdgeTol) != 0.0;
        if (m_enabled[i]) {
            // Looking along -Z with up +Y, near distance 1 and w = h = 1, the bottom edge runs
            // along +X and the eye lies at (1, 1, 1) from its start. The cross product then points
            // along (0, 1, -1), up and forward into the view.
            OdGeVector3d n = toEye.crossProduct(edge);
            n.normalizeGetLength(kOdGeZeroLength);
            m_planes[i] = planeThrough(p0, n);
        }
    }
    // The near plane faces along the view and the far plane back towards the eye, so what lies
    // between them is on the inner side of both.
    m_planes[kNear] = planeThrough(nearCentre, d);
    m_planes[kFar] = planeThrough(farCentre, -d);
    m_enabled[kNear] = true;
    m_enabled[kFar] = true;
}

void OdGsFrustumCullingVolumeImpl::init(const OdGePoint3d& position, const OdGeVector3d& direction,
                                        const OdGeVector3d& upVector, double horizontalAngle, bool aspectGiven,
                                        double aspectOrVerticalAngle, OdUInt32 numPlanes, double nearDistance,
                                        double farDistance)
{
    // The full angle is halved for the tangent. An angle of 90 degrees at near distance 1 gives
    // width 2; an aspect of 2 then makes the height 1, and setUp receives the halves 1 and 0.5. A
    // given aspect must not be 0, as the width is divided by it.
    const double width = 2.0 * nearDistance * std::tan(horizontalAngle / 2.0);
    const double height =
        aspectGiven ? width / aspectOrVerticalAngle : 2.0 * nearDistance * std::tan(aspectOrVerticalAngle / 2.0);
    setUp(position, direction, upVector, width / 2.0, height / 2.0, numPlanes, nearDistance, farDistance);
}

void OdGsFrustumCullingVolumeImpl::initFromVerticalFov(const OdGePoint3d& position, const OdGeVector3d& direction,
                                                       const OdGeVector3d& upVector, double verticalAngle,
                                                       double aspect, OdUInt32 numPlanes, double nearDistance,
                                                       double farDistance)
{
    // Here the height comes first and the width follows from it: 90 degrees at near distance 1
    // with aspect 1.5 gives height 2 and width 3.
    const double height = 2.0 * nearDistance * std::tan(verticalAngle / 2.0);
    setUp(position, direction, upVector, height * aspect / 2.0, height / 2.0, numPlanes, nearDistance, farDistance);
}

OdInt32 OdGsFrustumCullingVolumeImpl::test(const OdGsCullingShape& shape, bool classifying) const
{
    switch (shape.kind()) {
    case OdGsCullingShape::kBBox:
        return boxAgainstPlanes(static_cast<const OdGsCullingBBox&>(shape).box(), m_planes, m_enabled, m_numPlanes,
                                classifying);
    case OdGsCullingShape::kSphere: {
        const OdGeSphere& sphere = static_cast<const OdGsCullingSphere&>(shape).sphere();
        const OdGePoint3d c = sphere.center();
        const double radius = sphere.radius();
        bool across = false;
        for (OdUInt32 i = 0; i < m_numPlanes; ++i) {
            if (!m_enabled[i])
                continue;
            // With radius 2, a centre at distance -3 is outside, at 1 across, and at 2 still
            // wholly on the inner side. An earlier plane that was crossed does not settle the
            // answer, because a later one may still exclude the sphere.
            const double s = m_planes[i].distanceTo(c);
            if (s < -radius)
                return 0;
            across = across || s < radius;
        }
        return across ? 1 : 2;
    }
    case OdGsCullingShape::kOBBox:
        return blockAgainstPlanes(static_cast<const OdGsCullingOBBox&>(shape).block(), m_planes, m_enabled,
                                  m_numPlanes);
    default:
        return -1;
    }
}

bool OdGsFrustumCullingVolumeImpl::intersects(const OdGsCullingShape& shape) const
{
    // The -1 for an unknown kind fails this check just as 0 does, so such a shape is not visible.
    return test(shape, false) > 0;
}

OdInt32 OdGsFrustumCullingVolumeImpl::classify(const OdGsCullingShape& shape) const
{
    // Raises the -1 for an unknown kind to 0, outside.
    return std::max(test(shape, true), 0);
}

// The plane is carried exactly: a point on it and two directions within it are
// transformed, and the new normal keeps the side the old one pointed to.
void OdGsFrustumCullingVolumeImpl::transformBy(const OdGeMatrix3d& xfm)
{
    for (OdUInt32 i = 0; i < m_numPlanes; ++i) {
        if (!m_enabled[i])
            continue;
        OdGsCullingPlane& plane = m_planes[i];
        const OdGeVector3d n = plane.normal;
        // The point of the plane nearest the origin: normal (0, 0, 1) with d -5 gives (0, 0, 5).
        // Under a uniform scale by 2 it moves to (0, 0, 10), and the rebuilt plane has d -10.
        const OdGePoint3d onPlane = OdGePoint3d::kOrigin + n * (-plane.d / n.lengthSqrd());
        const OdGeVector3d t1 = n.perpVector();
        const OdGeVector3d t2 = n.crossProduct(t1);
        OdGePoint3d origin = onPlane;
        origin.transformBy(xfm);
        OdGePoint3d inner = onPlane + n;
        inner.transformBy(xfm);
        OdGeVector3d a = t1;
        OdGeVector3d b = t2;
        a.transformBy(xfm);
        b.transformBy(xfm);
        // Crossing the transformed in-plane directions keeps the normal perpendicular even under
        // uneven scaling, where transforming the normal itself would tilt it. A mirroring matrix
        // flips the cross product, so the image of a point on the inner side decides the sign.
        OdGeVector3d normal = a.crossProduct(b);
        if (normal.dotProduct(inner - origin) < 0.0)
            normal = -normal;
        normal.normalizeGetLength(kOdGeZeroLength);
        plane = planeThrough(origin, normal);
    }
}

void OdGsFrustumCullingVolumeImpl::copyFrom(const OdRxObject* pSource)
{
    // The cast also yields null for a null source, so that raises the same error as a volume of
    // the other kind.
    const auto* pOther = dynamic_cast<const OdGsFrustumCullingVolumeImpl*>(pSource);
    if (!pOther)
        throwOdError(eNotApplicable);
    m_numPlanes = pOther->m_numPlanes;
    // Planes beyond the count are left as they were; the tests and transformBy stop at the count
    // too.
    for (OdUInt32 i = 0; i < m_numPlanes; ++i) {
        m_planes[i] = pOther->m_planes[i];
        m_enabled[i] = pOther->m_enabled[i];
    }
}

// Orthographic --------------------------------------------------------------------------

void OdGsOrthoCullingVolumeImpl::init(const OdGePoint3d& position, const OdGeVector3d& direction,
                                      const OdGeVector3d& upVector, double width, double height)
{
    // Parallel includes the opposite direction, so a view along +Z or -Z, with up along +Y or -Y,
    // takes the cheaper rectangle. Position (10, 5) with width 4 and height 2 gives (8, 4) to (12,
    // 6).
    if (direction.isParallelTo(OdGeVector3d::kZAxis) && upVector.isParallelTo(OdGeVector3d::kYAxis)) {
        m_mode = kRectangle;
        m_rect.set(OdGePoint2d(position.x - width / 2.0, position.y - height / 2.0),
                   OdGePoint2d(position.x + width / 2.0, position.y + height / 2.0));
        // The rectangle tests do not use the height; it is kept so that transformBy can place a
        // block correctly if the volume is turned off the axes.
        m_z = position.z;
        return;
    }
    m_mode = kBlock;
    const OdGeVector3d d = direction.normal();
    const OdGeVector3d u = upVector.normal();
    const OdGeVector3d x = d.crossProduct(u).normal();
    // A slab of depth 1 centred on the position.
    const OdGePoint3d base = position - x * (width / 2.0) - u * (height / 2.0) - d * 0.5;
    // The sides are stored in the order width, height, depth. sidePlanes and the sphere test rely
    // on this, taking the first two as the bounds and ignoring the third.
    m_block.setParallelepiped(base, x * width, u * height, d);
}

void OdGsOrthoCullingVolumeImpl::sidePlanes(OdGsCullingPlane planes[4]) const
{
    OdGePoint3d base;
    OdGeVector3d s1;
    OdGeVector3d s2;
    if (m_mode == kRectangle) {
        // Z can be 0 because the side normals lie in the XY plane, so it has no effect on any
        // distance.
        base.set(m_rect.minPoint().x, m_rect.minPoint().y, 0.0);
        s1 = OdGeVector3d::kXAxis * (m_rect.maxPoint().x - m_rect.minPoint().x);
        s2 = OdGeVector3d::kYAxis * (m_rect.maxPoint().y - m_rect.minPoint().y);
    } else {
        OdGeVector3d s3;
        m_block.getParallelepiped(base, s1, s2, s3);
    }
    OdGeVector3d u1 = s1;
    OdGeVector3d u2 = s2;
    u1.normalizeGetLength(kOdGeZeroLength);
    u2.normalizeGetLength(kOdGeZeroLength);
    // Two planes pass through the base corner facing along the sides, and two through the opposite
    // ends facing back. For the rectangle (8, 4) to (12, 6) they bound x from 8, y from 4, x to 12
    // and y to 6, in that order.
    planes[0] = planeThrough(base, u1);
    planes[1] = planeThrough(base, u2);
    planes[2] = planeThrough(base + s1, -u1);
    planes[3] = planeThrough(base + s2, -u2);
}

// Only the XY extents count: the rectangle mode has no depth.
OdInt32 OdGsOrthoCullingVolumeImpl::rectangleAgainstBox(const OdGeExtents3d& box) const
{
    const OdGePoint2d& lo = m_rect.minPoint();
    const OdGePoint2d& hi = m_rect.maxPoint();
    const OdGePoint3d& boxLo = box.minPoint();
    const OdGePoint3d& boxHi = box.maxPoint();
    // The comparisons are strict, so a box that only touches counts as partly inside: against 0 to
    // 10 on both axes, a box from x 10 to 12 that overlaps in y gives 1, and one from 11 to 12
    // gives 0. A box inside that shares an edge with the rectangle still gives 2.
    if (hi.x < boxLo.x || boxLo.y > hi.y || lo.x > boxHi.x || lo.y > boxHi.y)
        return 0;
    return boxLo.x >= lo.x && boxLo.y >= lo.y && hi.x >= boxHi.x && hi.y >= boxHi.y ? 2 : 1;
}

OdInt32 OdGsOrthoCullingVolumeImpl::test(const OdGsCullingShape& shape, bool classifying) const
{
    // Unknown kinds have to leave here, because the last return casts whatever remains to an
    // oriented box.
    const OdInt32 kind = shape.kind();
    if (kind != OdGsCullingShape::kBBox && kind != OdGsCullingShape::kSphere && kind != OdGsCullingShape::kOBBox)
        return -1;
    if (m_mode == kRectangle && kind == OdGsCullingShape::kBBox)
        return rectangleAgainstBox(static_cast<const OdGsCullingBBox&>(shape).box());
    if (kind == OdGsCullingShape::kSphere) {
        const OdGeSphere& sphere = static_cast<const OdGsCullingSphere&>(shape).sphere();
        const OdGePoint3d centre = sphere.center();
        if (m_mode == kRectangle) {
            const double c[2] = {centre.x, centre.y};
            const double lo[2] = {m_rect.minPoint().x, m_rect.minPoint().y};
            const double hi[2] = {m_rect.maxPoint().x, m_rect.maxPoint().y};
            return sphereAgainstRange(c, lo, hi, sphere.radius());
        }
        OdGePoint3d base;
        OdGeVector3d s1;
        OdGeVector3d s2;
        OdGeVector3d s3;
        m_block.getParallelepiped(base, s1, s2, s3);
        // Must be computed before the next two lines, which shrink s1 and s2 to unit length.
        const OdGePoint3d blockCentre = base + (s1 + s2 + s3) / 2.0;
        const double h1 = s1.normalizeGetLength(kOdGeZeroLength) / 2.0;
        const double h2 = s2.normalizeGetLength(kOdGeZeroLength) / 2.0;
        // Expresses the sphere's centre along the block's width and height, measured from the
        // middle, so the rectangle test works for a turned block. The depth side is left out.
        const OdGeVector3d rel = centre - blockCentre;
        const double c[2] = {rel.dotProduct(s1), rel.dotProduct(s2)};
        const double lo[2] = {-h1, -h2};
        const double hi[2] = {h1, h2};
        return sphereAgainstRange(c, lo, hi, sphere.radius());
    }
    OdGsCullingPlane planes[4];
    sidePlanes(planes);
    if (kind == OdGsCullingShape::kBBox)
        return boxAgainstPlanes(static_cast<const OdGsCullingBBox&>(shape).box(), planes, kAllEnabled, 4, classifying);
    return blockAgainstPlanes(static_cast<const OdGsCullingOBBox&>(shape).block(), planes, kAllEnabled, 4);
}

bool OdGsOrthoCullingVolumeImpl::intersects(const OdGsCullingShape& shape) const
{
    return test(shape, false) > 0;
}

OdInt32 OdGsOrthoCullingVolumeImpl::classify(const OdGsCullingShape& shape) const
{
    // Answers directly, since rectangleAgainstBox already tells all three results apart and has no
    // negative one.
    if (m_mode == kRectangle && shape.kind() == OdGsCullingShape::kBBox)
        return rectangleAgainstBox(static_cast<const OdGsCullingBBox&>(shape).box());
    return std::max(test(shape, true), 0);
}

void OdGsOrthoCullingVolumeImpl::transformBy(const OdGeMatrix3d& xfm)
{
    if (m_mode == kRectangle) {
        // The rectangle can take scaling and mirroring in X and Y and any translation, but not a
        // turn, a scaled Z or a projective last row. Even a quarter turn about Z moves on to the
        // block, because X no longer maps onto X.
        const bool axisAligned = xfm.getCsXAxis().isParallelTo(OdGeVector3d::kXAxis) &&
                                 xfm.getCsYAxis().isParallelTo(OdGeVector3d::kYAxis) &&
                                 xfm.getCsZAxis().isEqualTo(OdGeVector3d::kZAxis) &&
                                 std::fabs(xfm[3][0]) <= kOdGeDefaultTol && std::fabs(xfm[3][1]) <= kOdGeDefaultTol &&
                                 std::fabs(xfm[3][2]) <= kOdGeDefaultTol &&
                                 std::fabs(xfm[3][3] - 1.0) <= kOdGeDefaultTol;
        if (axisAligned) {
            const OdGePoint2d& lo = m_rect.minPoint();
            const OdGePoint2d& hi = m_rect.maxPoint();
            // With the axes parallel, only the diagonal terms and the translation matter. A
            // mirroring swaps the bounds, hence the min and max below: x from 2 to 6, scaled by -1
            // and moved by 5, gives 3 and -1, stored as -1 to 3.
            const double x0 = xfm[0][0] * lo.x + xfm[0][3];
            const double x1 = xfm[0][0] * hi.x + xfm[0][3];
            const double y0 = xfm[1][1] * lo.y + xfm[1][3];
            const double y1 = xfm[1][1] * hi.y + xfm[1][3];
            m_rect.set(OdGePoint2d(std::min(x0, x1), std::min(y0, y1)), OdGePoint2d(std::max(x0, x1), std::max(y0, y1)));
            m_z += xfm[2][3];
            return;
        }
        // Gives the rectangle the same depth of 1 around its height that init gives a block, then
        // falls through to the general path. transformBy does not switch back to the rectangle
        // afterwards.
        m_block.setMinMax(OdGePoint3d(m_rect.minPoint().x, m_rect.minPoint().y, m_z - 0.5),
                          OdGePoint3d(m_rect.maxPoint().x, m_rect.maxPoint().y, m_z + 0.5));
        m_mode = kBlock;
    }
    OdGePoint3d base;
    OdGeVector3d s1;
    OdGeVector3d s2;
    OdGeVector3d s3;
    m_block.getParallelepiped(base, s1, s2, s3);
    // The base moves as a point and the sides as vectors, so a translation shifts the block
    // without changing its sides.
    base.transformBy(xfm);
    s1.transformBy(xfm);
    s2.transformBy(xfm);
    s3.transformBy(xfm);
    m_block.setParallelepiped(base, s1, s2, s3);
    // Each side has to lie along its own axis; a quarter turn about Z, which lays the width along
    // Y, does not qualify.
    if (s1.isParallelTo(OdGeVector3d::kXAxis) && s2.isParallelTo(OdGeVector3d::kYAxis) &&
        s3.isParallelTo(OdGeVector3d::kZAxis))
        m_block.setToBox(true);
}

void OdGsOrthoCullingVolumeImpl::copyFrom(const OdRxObject* pSource)
{
    const auto* pOther = dynamic_cast<const OdGsOrthoCullingVolumeImpl*>(pSource);
    if (!pOther)
        throwOdError(eNotApplicable);
    // Only the form the mode selects is copied. The other may hold old values, which do no harm
    // because the tests read the form that matches the mode, and transformBy fills the block
    // before switching to it.
    m_mode = pOther->m_mode;
    if (m_mode == kBlock) {
        m_block = pOther->m_block;
    } else {
        m_rect = pOther->m_rect;
        m_z = pOther->m_z;
    }
}
