/*
 * Builds, multiplies and inverts affine matrices of the plane that act on column vectors, so in a
 * * b the factor b applies first. The static builders start from the default identity and fill in
 * what differs, while setCoordSystem and setToRotation write all nine entries and can reuse a
 * matrix with old contents. inverse reads just the upper two rows and takes the last as (0, 0, 1).
 */
#include "ge/OdGeMatrix2d.h"

#include <cmath>

namespace {

// 2x2 determinants within this of zero make a matrix singular.
const double kSingularDeterminant = 1e-100;

}  // namespace

OdGeMatrix2d& OdGeMatrix2d::setToIdentity()
{
    *this = kIdentity;
    return *this;
}

OdGeMatrix2d OdGeMatrix2d::operator*(const OdGeMatrix2d& b) const
{
    OdGeMatrix2d r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.entry[i][j] = entry[i][0] * b.entry[0][j] + entry[i][1] * b.entry[1][j] + entry[i][2] * b.entry[2][j];
    return r;
}

OdGeMatrix2d& OdGeMatrix2d::setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                                           const OdGeVector2d& yAxis)
{
    entry[0][0] = xAxis.x; entry[0][1] = yAxis.x; entry[0][2] = origin.x;
    entry[1][0] = xAxis.y; entry[1][1] = yAxis.y; entry[1][2] = origin.y;
    entry[2][0] = 0.0;     entry[2][1] = 0.0;     entry[2][2] = 1.0;
    return *this;
}

void OdGeMatrix2d::getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const
{
    origin.set(entry[0][2], entry[1][2]);
    xAxis.set(entry[0][0], entry[1][0]);
    yAxis.set(entry[0][1], entry[1][1]);
}

OdGeMatrix2d OdGeMatrix2d::translation(const OdGeVector2d& v)
{
    OdGeMatrix2d r;
    r.entry[0][2] = v.x;
    r.entry[1][2] = v.y;
    return r;
}

OdGeMatrix2d OdGeMatrix2d::scaling(double factor, const OdGePoint2d& centre)
{
    OdGeMatrix2d r;
    r.entry[0][0] = factor;
    r.entry[1][1] = factor;
    // The translation keeps centre fixed: with centre.x = 3 and factor 2 it is -3, and 3 maps to 6
    // - 3 = 3.
    r.entry[0][2] = centre.x - centre.x * factor;
    r.entry[1][2] = centre.y - centre.y * factor;
    return r;
}

OdGeMatrix2d& OdGeMatrix2d::setToRotation(double angle, const OdGePoint2d& centre)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Column 2 is centre minus the rotated centre. A quarter turn about (1,1) gives the
    // translation (2,0), so (3,1) goes to (-1,3) and then to (1,3).
    entry[0][0] = c;   entry[0][1] = -s; entry[0][2] = centre.x - centre.x * c + centre.y * s;
    entry[1][0] = s;   entry[1][1] = c;  entry[1][2] = centre.y - centre.x * s - centre.y * c;
    entry[2][0] = 0.0; entry[2][1] = 0.0; entry[2][2] = 1.0;
    return *this;
}

OdGeMatrix2d OdGeMatrix2d::rotation(double angle, const OdGePoint2d& centre)
{
    OdGeMatrix2d r;
    return r.setToRotation(angle, centre);
}

OdGeMatrix2d OdGeMatrix2d::inverse() const
{
    OdGeMatrix2d r;
    const double d = entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0];
    if (d >= -kSingularDeterminant && d <= kSingularDeterminant) {
        OdGeContext::gErrorFunc(eInvalidInput);
        return r;
    }
    const auto& e = entry;
    r.entry[0][0] = e[1][1] / d;
    r.entry[0][1] = -e[0][1] / d;
    // The inverse translation is the old one sent through the inverted 2x2 part and negated. For
    // scaling by 2 about (3,0) it is 6 / 4 = 1.5, and 3 * 0.5 + 1.5 returns 3.
    r.entry[0][2] = (e[1][2] * e[0][1] - e[0][2] * e[1][1]) / d;
    r.entry[1][0] = -e[1][0] / d;
    r.entry[1][1] = e[0][0] / d;
    r.entry[1][2] = -(e[1][2] * e[0][0] - e[0][2] * e[1][0]) / d;
    return r;
}

double OdGeMatrix2d::scale() const
{
    // Lengths drop the sign, so a mirrored axis counts like an unmirrored one.
    const double a = OdGeVector2d(entry[0][0], entry[1][0]).length();
    const double b = OdGeVector2d(entry[0][1], entry[1][1]).length();
    return a > b ? a : b;
}
