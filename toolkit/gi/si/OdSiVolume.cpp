/*
 * Turns a viewing field into at most six planes and tests boxes against them one plane at a time.
 * The constructor works out the rectangle's corners, and setPlane stores a plane and enables its
 * slot; the tests and transform pass over slots that are not enabled. One corner of the box
 * decides for each plane: the farthest along the normal to reject the box, the nearest to hold it.
 */
#include "gi/si/OdSiVolume.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeMatrix3d.h"

#include <cmath>

namespace OdSi {

namespace {

// Sides shorter than this are no sides: the plane through them is left out.
const OdGeTol kDegenerateSide(1e-100, 1e-100);

// No point of the box lies further along the normal than this corner. For the normal (0, 0.7,
// -0.7) it takes the highest y and the lowest z; an axis with a zero component adds nothing, so
// either end would do.
OdGePoint3d farthestCorner(const OdGeExtents3d& box, const OdGeVector3d& normal)
{
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    return OdGePoint3d(normal.x > 0.0 ? hi.x : lo.x, normal.y > 0.0 ? hi.y : lo.y, normal.z > 0.0 ? hi.z : lo.z);
}

OdGePoint3d nearestCorner(const OdGeExtents3d& box, const OdGeVector3d& normal)
{
    const OdGePoint3d& lo = box.minPoint();
    const OdGePoint3d& hi = box.maxPoint();
    return OdGePoint3d(normal.x > 0.0 ? lo.x : hi.x, normal.y > 0.0 ? lo.y : hi.y, normal.z > 0.0 ? lo.z : hi.z);
}

}  // namespace

Volume::Volume(const OdGePoint3d& apex, const OdGeVector3d& direction, const OdGeVector3d& up,
               const OdGeVector3d& xAxis, double fieldWidth, double fieldHeight, bool widthIsRatio,
               bool heightIsRatio, bool frontClip, double frontDistance, bool backClip, double backDistance)
{
    // The side planes are built at a distance of at least 1 so that a front
    // plane at or behind the apex still leaves them well defined.
    const double dist = frontDistance > 1.0 ? frontDistance : 1.0;
    double width = 1.0;
    double height = 1.0;
    // Sizes from angles come first because a ratio is applied to the other side's size. An angle
    // of 90 degrees at distance 2 gives 2 * 2 * tan(45) = 4.
    if (!widthIsRatio)
        width = 2.0 * dist * std::tan(fieldWidth / 2.0);
    if (!heightIsRatio)
        height = 2.0 * dist * std::tan(fieldHeight / 2.0);
    if (widthIsRatio)
        width = height * fieldWidth;
    if (heightIsRatio)
        height = width / fieldHeight;
    const OdGeVector3d d = direction.normal(OdGeContext::gTol);
    const OdGeVector3d u = up.normal(OdGeContext::gTol);
    const OdGeVector3d x = xAxis.normal(OdGeContext::gTol);
    const OdGePoint3d c = apex + d * dist;
    const OdGeVector3d halfX = x * (width / 2.0);
    const OdGeVector3d halfU = u * (height / 2.0);
    const OdGePoint3d corners[4] = {c - halfX - halfU, c + halfX - halfU, c + halfX + halfU, c - halfX + halfU};
    for (int i = 0; i < 4; ++i) {
        const OdGePoint3d& ci = corners[i];
        OdGeVector3d a = apex - ci;
        OdGeVector3d b = corners[(i + 1) % 4] - ci;
        // Skipping leaves the slot disabled, so this side rejects no box.
        if (a.isZeroLength(kDegenerateSide) || b.isZeroLength(kDegenerateSide))
            continue;
        // With unit sides the product's length depends only on the angle between them, not on the
        // size of the field. For apex (0, 0, 0) and corners (-2, -2, -2) and (2, -2, -2) the
        // normal is (0, 0.7, -0.7), which faces the axis.
        a.normalize(kDegenerateSide);
        b.normalize(kDegenerateSide);
        setPlane(i, ci, a.crossProduct(b).normal(OdGeContext::gTol));
    }
    if (!frontClip && !backClip)
        return;
    // The count covers slot 4 even when only the back plane is on, since the loops run up to the
    // count and the back plane is in slot 5.
    m_planeCount = 5;
    if (frontClip)
        setPlane(kFront, apex + d * frontDistance, d);
    if (backClip) {
        setPlane(kBack, apex + d * backDistance, -d);
        m_planeCount = 6;
    }
}

Volume::Volume(const Volume& source) : OdSiShape(), m_planeCount(source.m_planeCount)
{
    for (int i = 0; i < m_planeCount; ++i) {
        m_enabled[i] = source.m_enabled[i];
        if (m_enabled[i])
            m_planes[i] = source.m_planes[i];
    }
}

Volume& Volume::operator=(const Volume& source)
{
    m_planeCount = source.m_planeCount;
    // Copies every slot, so planes the target had before cannot stay enabled.
    for (int i = 0; i < kMaxPlanes; ++i) {
        m_planes[i] = source.m_planes[i];
        m_enabled[i] = source.m_enabled[i];
    }
    return *this;
}

void Volume::setPlane(int index, const OdGePoint3d& point, const OdGeVector3d& normal)
{
    Plane& plane = m_planes[index];
    plane.point = point;
    plane.normal = normal;
    plane.d = -(normal.x * point.x + normal.y * point.y + normal.z * point.z);
    m_enabled[index] = true;
}

bool Volume::intersects(const OdGeExtents3d& extents, bool, const OdGeTol& tol) const
{
    const double t = tol.equalVector();
    for (int i = 0; i < m_planeCount; ++i) {
        // A box outside several planes only in part passes here, so true means that it may meet
        // the volume, not that it does.
        if (m_enabled[i] && m_planes[i].distanceTo(farthestCorner(extents, m_planes[i].normal)) < -t)
            return false;
    }
    return true;
}

bool Volume::contains(const OdGeExtents3d& extents, bool planeProjection, const OdGeTol& tol) const
{
    if (!intersects(extents, planeProjection, tol))
        return false;
    const double t = tol.equalVector();
    for (int i = 0; i < m_planeCount; ++i) {
        if (m_enabled[i] && m_planes[i].distanceTo(nearestCorner(extents, m_planes[i].normal)) < -t)
            return false;
    }
    return true;
}

OdSiShape* Volume::clone() const
{
    return new Volume(*this);
}

void Volume::transform(const OdGeMatrix3d& xfm)
{
    // Moving the point and passing it through setPlane also renews d, which would otherwise still
    // describe the old position.
    for (int i = 0; i < kMaxPlanes; ++i) {
        if (!m_enabled[i])
            continue;
        const OdGePoint3d point = xfm * m_planes[i].point;
        setPlane(i, point, (xfm * m_planes[i].normal).normal(OdGeContext::gTol));
    }
}

}  // namespace OdSi
