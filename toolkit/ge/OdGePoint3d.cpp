/*
 * Computes distances and matrix transforms of 3D points. The transforming methods all end in the
 * matrix product below, and rotateBy first builds a rotation matrix for it.
 */
#include "ge/OdGePoint3d.h"

#include <cmath>

#include "ge/OdGeMatrix3d.h"

double OdGePoint3d::distanceTo(const OdGePoint3d& p) const
{
    const double dx = x - p.x;
    const double dy = y - p.y;
    const double dz = z - p.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& m)
{
    *this = m * *this;
    return *this;
}

// The product is complete before the assignment, so p may be this very point.
OdGePoint3d& OdGePoint3d::setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p)
{
    *this = m * p;
    return *this;
}

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre)
{
    return transformBy(OdGeMatrix3d::rotation(angle, axis, centre));
}

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p)
{
    const auto& e = m.entry;
    // Always divided, also when w is 1; a w of 0 gives infinite coordinates, unreported.
    const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
    // With a bottom row of 0, 0, 0, 2 and an identity above it, w is 2 and (4, 6, 8) becomes (2,
    // 3, 4).
    return OdGePoint3d((e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3]) / w,
                       (e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3]) / w,
                       (e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]) / w);
}
