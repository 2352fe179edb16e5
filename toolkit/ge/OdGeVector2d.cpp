/*
 * Implements the plane vector's lengths, normalisation, rotation, angles and direction tests.
 * Lengths go through scaledLength, while several zero tests compare lengthSqrd with a squared
 * tolerance. Normalising a vector that is too short reports through OdGeContext::gErrorFunc and
 * carries on with the vector unchanged, and angleTo and isParallelTo build on that behaviour.
 */
#include "ge/OdGeVector2d.h"

#include <cmath>

#include "ge/OdGeMatrix2d.h"
#include "ge/OdGeTol.h"

namespace {

const double kPi = 3.14159265358979323846;

// The largest component is factored out so that squaring neither overflows nor underflows.
double scaledLength(double x, double y)
{
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const double m = ax > ay ? ax : ay;
    // Without this exit the zero vector would divide 0 by 0 and return NaN.
    if (m == 0.0)
        return 0.0;
    const double sx = x / m;
    const double sy = y / m;
    // For (3, 4), m is 4 and the result is 4 * sqrt(1 + 0.5625) = 5.
    return m * std::sqrt(sy * sy + sx * sx);
}

}  // namespace

double OdGeVector2d::length() const
{
    return scaledLength(x, y);
}

bool OdGeVector2d::operator==(const OdGeVector2d& v) const
{
    return isEqualTo(v, OdGeContext::gTol);
}

bool OdGeVector2d::isEqualTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
    return scaledLength(x - v.x, y - v.y) <= tol.equalVector();
}

OdGeVector2d OdGeVector2d::normal(const OdGeTol& tol) const
{
    OdGeVector2d copy(*this);
    copy.normalize(tol);
    return copy;
}

OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol)
{
    const double len = length();
    if (len > tol.equalVector()) {
        x /= len;
        y /= len;
    } else {
        OdGeContext::gErrorFunc(eInvalidInput);
    }
    return *this;
}

double OdGeVector2d::normalizeGetLength(double limit)
{
    const double len = length();
    if (len > limit) {
        x /= len;
        y /= len;
        return len;
    }
    return 0.0;
}

OdGeVector2d& OdGeVector2d::rotateBy(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Both results are computed before either is stored, because ny still needs the old x.
    const double nx = x * c - y * s;
    const double ny = x * s + y * c;
    x = nx;
    y = ny;
    return *this;
}

OdGeVector2d& OdGeVector2d::transformBy(const OdGeMatrix2d& m)
{
    *this = m * *this;
    return *this;
}

double OdGeVector2d::angle() const
{
    // atan2 gives a value from -pi to pi, so the lower half plane is shifted by a full turn: (1,
    // -1) gives -pi/4, returned as 7pi/4.
    const double a = std::atan2(y, x);
    if (a < 0.0)
        return a + 2.0 * kPi;
    if (a != 0.0)
        return a;
    // An exact 0 comes from the positive x axis, from components too unequal for atan2 to
    // resolve, and from the zero vector, which counts as pointing down.
    if (std::fabs(x) > kOdGeDefaultTol)
        return x < 0.0 ? kPi : 0.0;
    return y <= kOdGeDefaultTol ? 1.5 * kPi : 0.5 * kPi;
}

double OdGeVector2d::angleTo(const OdGeVector2d& v) const
{
    OdGeVector2d other(v);
    other.normalize(OdGeContext::gZeroTolerance);
    OdGeVector2d self(*this);
    self.normalize(OdGeContext::gZeroTolerance);
    // A zero vector is still zero after normalize, so r is 0 and the result is pi/2. Rounding can
    // push r slightly past 1 or -1, where acos would return NaN; the two tests below catch that.
    const double r = self.dotProduct(other);
    if (r >= 1.0)
        return 0.0;
    if (r <= -1.0)
        return kPi;
    return std::acos(r);
}

bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
    const double t = tol.equalVector();
    if (lengthSqrd() <= t * t && v.lengthSqrd() <= t * t)
        return true;
    OdGeVector2d u(*this);
    u.normalize(tol);
    OdGeVector2d w(v);
    w.normalize(tol);
    // The distance between two unit vectors is close to their angle in radians when small, so t
    // acts as an angular bound. The sum tested afterwards accepts opposite directions.
    if (scaledLength(u.x - w.x, u.y - w.y) <= t)
        return true;
    return scaledLength(u.x + w.x, u.y + w.y) <= t;
}

// Two short vectors give false here with status k0This, whereas the overload without a status
// calls them parallel.
bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTol& tol, OdGe::ErrorCondition& status) const
{
    const double t2 = tol.equalVector() * tol.equalVector();
    if (lengthSqrd() <= t2) {
        status = OdGe::k0This;
        return false;
    }
    if (v.lengthSqrd() <= t2) {
        status = OdGe::k0Arg1;
        return false;
    }
    status = OdGe::kOk;
    return isParallelTo(v, tol);
}

// The dot product is taken without normalising, so the bound applies to the product of both
// lengths and the cosine, and a zero vector passes.
bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
    return std::fabs(dotProduct(v)) <= tol.equalVector();
}

OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v)
{
    return OdGeVector2d(m.entry[0][0] * v.x + m.entry[0][1] * v.y, m.entry[1][0] * v.x + m.entry[1][1] * v.y);
}
