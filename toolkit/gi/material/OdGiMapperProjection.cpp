/*
 * Computes texture coordinates with one stateless function per projection and keeps these
 * functions in a constant table, next to the flags that say how to drive them. An entry is looked
 * up by projection code, and its function is then called point by point. The functions share
 * helpers for the angle about Z and for a null normal; those that ignore the normal leave that
 * parameter unnamed.
 */
#include "gi/material/OdGiMapperProjection.h"

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

OdGeVector3d mapperNormalOrZero(const OdGeVector3d* pNormal)
{
    // Each user of the zero vector has its own fallback: mapBox takes the X face, mapCylinder a
    // cap, mapNormalAlignedPlanar the +Z direction.
    return pNormal ? *pNormal : OdGeVector3d();
}

// The angle about the Z axis as a fraction of a turn, 0.5 on the axis itself.
double mapperCylinderU(double x, double y)
{
    // On the axis atan2 would depend on the signs of the zeros, so the result is fixed.
    if (std::fabs(x) <= kOdGeDefaultTol && std::fabs(y) <= kOdGeDefaultTol)
        return 0.5;
    // Negating both arguments puts the jump on +X: (1, 0) gives 0, (0, 1) gives 0.25, (-1, 0)
    // gives 0.5, and just below +X the value nears 1.
    return (std::atan2(-y, -x) + kPi) / (2.0 * kPi);
}

OdGePoint2d mapPlanar(const OdGePoint3d& p, const OdGeVector3d*)
{
    return OdGePoint2d(p.x, p.y);
}

// The face of the box the normal points at; ties go to the earlier axis.
OdGePoint2d mapBox(const OdGePoint3d& p, const OdGeVector3d* pNormal)
{
    const OdGeVector3d n = mapperNormalOrZero(pNormal);
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    enum { kX, kY, kZ } axis;
    if (ay > ax)
        axis = az > ay ? kZ : kY;
    else
        axis = az > ax ? kZ : kX;
    // Seen from outside the box, u grows to the right on all six faces, which is why the Y case
    // tests the opposite sign.
    switch (axis) {
    case kX: return OdGePoint2d(n.x >= 0.0 ? p.y : 1.0 - p.y, p.z);
    case kY: return OdGePoint2d(n.y < 0.0 ? p.x : 1.0 - p.x, p.z);
    default: return OdGePoint2d(n.z >= 0.0 ? p.x : 1.0 - p.x, p.y);
    }
}

OdGePoint2d mapCylinder(const OdGePoint3d& p, const OdGeVector3d* pNormal)
{
    const OdGeVector3d n = mapperNormalOrZero(pNormal);
    // A normal without a horizontal part marks a cap, top or bottom, which is mapped flat.
    if (std::fabs(n.x) <= kOdGeDefaultTol && std::fabs(n.y) <= kOdGeDefaultTol)
        return OdGePoint2d(p.x, p.y);
    return OdGePoint2d(mapperCylinderU(p.x, p.y), p.z);
}

OdGePoint2d mapSphere(const OdGePoint3d& p, const OdGeVector3d*)
{
    // v is 1 at the +Z pole, 0.5 on the equator and 0 at the -Z pole.
    const double v = (kPi - std::atan2(std::sqrt(p.x * p.x + p.y * p.y), p.z)) / kPi;
    return OdGePoint2d(mapperCylinderU(p.x, p.y), v);
}

// The plane facing the normal: the normal is turned onto +Z, first about +Z so that
// its horizontal part points along -Y, then about +X.
OdGePoint2d mapNormalAlignedPlanar(const OdGePoint3d& p, const OdGeVector3d* pNormal)
{
    OdGeVector3d d = mapperNormalOrZero(pNormal);
    const double length = d.length();
    if (length <= kOdGeDefaultTol)
        d = OdGeVector3d::kZAxis;
    else
        d = OdGeVector3d(d.x / length, d.y / length, d.z / length);
    double a1 = 0.0;
    OdGeVector3d h(d.x, d.y, 0.0);
    const double hLength = h.length();
    // A vertical normal has no horizontal direction to turn, so a1 stays 0.
    if (hLength > kOdGeDefaultTol) {
        h = OdGeVector3d(h.x / hLength, h.y / hLength, 0.0);
        a1 = h.angleTo(OdGeVector3d(0.0, -1.0, 0.0), OdGeVector3d::kZAxis);
        d.rotateBy(a1, OdGeVector3d::kZAxis);
    }
    // Measured after the first turn, when d lies in the YZ plane and a turn about X alone can
    // bring it to +Z.
    const double a2 = d.angleTo(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
    // The right factor acts first. For a normal along +X, point (x, y, z) ends at (y, z, x), so
    // the result is (y, z).
    const OdGeMatrix3d r =
        OdGeMatrix3d::rotation(a2, OdGeVector3d::kXAxis) * OdGeMatrix3d::rotation(a1, OdGeVector3d::kZAxis);
    const OdGePoint3d q = r * p;
    return OdGePoint2d(q.x, q.y);
}

OdGePoint2d mapCylinderByArcLength(const OdGePoint3d& p, const OdGeVector3d*)
{
    const double r = std::sqrt(p.x * p.x + p.y * p.y);
    double angle = 0.0;
    if (r > kOdGeDefaultTol) {
        double c = p.x / r;
        // Rounding could push the ratio past 1, where acos gives NaN.
        c = c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c);
        angle = std::acos(c);
    }
    return OdGePoint2d(angle * r, p.z);
}

OdGePoint2d mapCylinderByArcLengthCapped(const OdGePoint3d& p, const OdGeVector3d* pNormal)
{
    // Only a +Z normal selects the flat cap; a -Z or null normal goes on to the arc length.
    if (pNormal && pNormal->isCodirectionalTo(OdGeVector3d::kZAxis))
        return OdGePoint2d(p.x, p.y);
    return mapCylinderByArcLength(p, pNormal);
}

OdGePoint2d mapSphereByArcLength(const OdGePoint3d& p, const OdGeVector3d*)
{
    const double c = mapperCylinderU(p.x, p.y);
    const double r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    const double t = std::atan2(std::sqrt(p.x * p.x + p.y * p.y), p.z);
    // A full turn spans pi * r in u: (0, 2, 0) has c = 0.25 and gives (pi / 2, pi).
    return OdGePoint2d(r * c * kPi, r * (kPi - t));
}

// odGiMapperProjection picks entries by position, so reordering rows means changing its indexes
// too.
const OdGiMapperProjection kMapperProjections[] = {
    {false, false, false, &mapPlanar},                     // 1 planar
    {true, true, false, &mapBox},                          // box: 2 and every unlisted code
    {true, false, true, &mapCylinder},                     // 3 cylinder
    {false, false, true, &mapSphere},                      // 4 sphere
    {true, false, false, &mapNormalAlignedPlanar},         // 50
    {true, true, false, &mapNormalAlignedPlanar},          // 51
    {false, false, false, &mapCylinderByArcLength},        // 52
    {true, false, false, &mapCylinderByArcLengthCapped},   // 53
    {false, false, false, &mapSphereByArcLength},          // 54
};

}  // namespace

const OdGiMapperProjection& odGiMapperProjection(OdInt32 projectionCode)
{
    switch (projectionCode) {
    case 1: return kMapperProjections[0];
    case 3: return kMapperProjections[2];
    case 4: return kMapperProjections[3];
    case 50: return kMapperProjections[4];
    case 51: return kMapperProjections[5];
    case 52: return kMapperProjections[6];
    case 53: return kMapperProjections[7];
    case 54: return kMapperProjections[8];
    default: return kMapperProjections[1];
    }
}
