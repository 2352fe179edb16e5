/*
 * Measures, compares and moves 2D points in plain double arithmetic; transformBy goes through the
 * matrix product at the end.
 */
#include "ge/OdGePoint2d.h"

#include <cmath>

#include "ge/OdGeMatrix2d.h"

bool OdGePoint2d::isEqualTo(const OdGePoint2d& p, const OdGeTol& tol) const
{
    return distanceTo(p) <= tol.equalPoint();
}

double OdGePoint2d::distanceTo(const OdGePoint2d& p) const
{
    const double dx = x - p.x;
    const double dy = y - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

OdGePoint2d& OdGePoint2d::rotateBy(double angle, const OdGePoint2d& centre)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The offsets are taken before x is overwritten, since the new y needs the old x too. A
    // quarter turn of (1, 0) about the origin has c = 0, s = 1 and gives (0, 1).
    const double dx = x - centre.x;
    const double dy = y - centre.y;
    x = centre.x + c * dx - s * dy;
    y = centre.y + s * dx + c * dy;
    return *this;
}

OdGePoint2d& OdGePoint2d::transformBy(const OdGeMatrix2d& m)
{
    *this = m * *this;
    return *this;
}

OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p)
{
    return OdGePoint2d(m.entry[0][0] * p.x + m.entry[0][1] * p.y + m.entry[0][2],
                       m.entry[1][0] * p.x + m.entry[1][1] * p.y + m.entry[1][2]);
}
