/*
 * Implements the space vector's lengths, normalisation, transforms, angles and direction tests.
 * The parallel and codirectional tests share one helper, which divides by lengths it has already
 * checked and so never reaches the error function. The plain normalize reports a short vector
 * through OdGeContext, while the overload with a status returns the condition to the caller.
 * Rotation is done by building a matrix and applying it like any other transform.
 */
#include "ge/OdGeVector3d.h"

#include <cmath>

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"

namespace {

const double kPi = 3.14159265358979323846;

// The largest component is factored out so that squaring neither overflows nor underflows.
double scaledLength(double x, double y, double z)
{
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const double az = std::fabs(z);
    double m = ax > ay ? ax : ay;
    if (az > m)
        m = az;
    if (m == 0.0)
        return 0.0;
    const double sx = x / m;
    const double sy = y / m;
    const double sz = z / m;
    // At least one scaled component is 1 in magnitude and none is larger, so for finite input the
    // sum under the root lies between 1 and 3.
    return m * std::sqrt(sy * sy + sx * sx + sz * sz);
}

// Each component is bounded separately, so two vectors can pass while the distance between them is
// up to sqrt(3) times tol.
bool componentsWithin(const OdGeVector3d& u, const OdGeVector3d& v, double tol)
{
    return std::fabs(u.x - v.x) <= tol && std::fabs(u.y - v.y) <= tol && std::fabs(u.z - v.z) <= tol;
}

// The parallel test shared by isParallelTo and isCodirectionalTo; works on copies.
bool parallelTest(const OdGeVector3d& a, const OdGeVector3d& b, double tol, bool codirectional,
                  OdGe::ErrorCondition& status)
{
    const double l1 = a.length();
    const double l2 = b.length();
    // The first vector is examined first, so two zero vectors yield k0This together with a true
    // result. A single zero vector is parallel to nothing.
    if (l1 <= tol) {
        status = OdGe::k0This;
        return l2 <= tol;
    }
    if (l2 <= tol) {
        status = OdGe::k0Arg1;
        return false;
    }
    status = OdGe::kOk;
    const OdGeVector3d u = a / l1;
    const OdGeVector3d v = b / l2;
    if (componentsWithin(u, v, tol))
        return true;
    // Opposite directions count as parallel but not as codirectional, so only the parallel test
    // goes on to compare with -v.
    if (codirectional)
        return false;
    return componentsWithin(u, -v, tol);
}

}  // namespace

double OdGeVector3d::length() const
{
    return scaledLength(x, y, z);
}

OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const
{
    OdGeVector3d copy(*this);
    copy.normalize(tol);
    return copy;
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol)
{
    const double len = length();
    if (len > tol.equalVector()) {
        x /= len;
        y /= len;
        z /= len;
    } else {
        OdGeContext::gErrorFunc(eInvalidInput);
    }
    return *this;
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol, OdGe::ErrorCondition& status)
{
    const double len = length();
    if (len > tol.equalVector()) {
        x /= len;
        y /= len;
        z /= len;
        status = OdGe::kOk;
    } else {
        status = OdGe::k0This;
    }
    return *this;
}

// A return of 0.0 tells the caller that the vector was too short and has not been changed; nothing
// is reported.
double OdGeVector3d::normalizeGetLength(double limit)
{
    const double len = length();
    if (len > limit) {
        x /= len;
        y /= len;
        z /= len;
        return len;
    }
    return 0.0;
}

OdGeVector3d OdGeVector3d::perpVector() const
{
    OdGeVector3d out(0.0, 0.0, 0.0);
    OdGeContext::gOrthoVector(*this, out);
    return out;
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis)
{
    return transformBy(OdGeMatrix3d::rotation(angle, axis));
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& m)
{
    *this = m * *this;
    return *this;
}

// The product is complete before the assignment, so v may be this same vector.
OdGeVector3d& OdGeVector3d::setToProduct(const OdGeMatrix3d& m, const OdGeVector3d& v)
{
    *this = m * v;
    return *this;
}

double OdGeVector3d::angleTo(const OdGeVector3d& v) const
{
    // These squares are not scaled, so a product that underflows to 0 is treated like a zero
    // vector and gives angle 0. The negated comparison also sends NaN that way.
    const double g = std::sqrt(lengthSqrd() * v.lengthSqrd());
    if (!(g > 0.0))
        return 0.0;
    // The same angle as acos of the normalised dot product, but from sine and cosine together:
    // acos keeps only half the digits of angles near 0 and pi, so an arc could not recognise its
    // own points beside its reference direction.
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& ref) const
{
    // The sign of this triple product tells on which side of this vector v lies, seen along ref.
    // From x to y about -z it is -1, so the angle is 2pi - pi/2 = 3pi/2. Values down to -1e-10
    // count as not negative, which keeps rounding on nearly aligned vectors from turning an angle
    // near 0 into one near 2pi.
    const double t = ref.dotProduct(crossProduct(v));
    if (!(t < -kOdGeDefaultTol))
        return angleTo(v);
    const double g = std::sqrt(lengthSqrd() * v.lengthSqrd());
    if (!(g > 0.0))
        return 2.0 * kPi;
    return 2.0 * kPi - angleTo(v);
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
    // The status is required by the helper and dropped here, so a caller cannot tell a zero vector
    // from a real difference in direction.
    OdGe::ErrorCondition status;
    return parallelTest(*this, v, tol.equalVector(), true, status);
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
    OdGe::ErrorCondition status;
    return parallelTest(*this, v, tol.equalVector(), false, status);
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& status) const
{
    return parallelTest(*this, v, tol.equalVector(), false, status);
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
    OdGe::ErrorCondition status;
    return isPerpendicularTo(v, tol, status);
}

// A zero vector on either side gives true, unlike in parallelTest, so status is what separates
// that case from a real right angle.
bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& status) const
{
    const double t = tol.equalVector();
    const double l1 = length();
    if (l1 <= t) {
        status = OdGe::k0This;
        return true;
    }
    const double l2 = v.length();
    if (l2 <= t) {
        status = OdGe::k0Arg1;
        return true;
    }
    status = OdGe::kOk;
    // Dividing by the lengths makes this the cosine of the angle, so the tolerance means the same
    // for long and short vectors.
    return std::fabs((*this / l1).dotProduct(v / l2)) <= t;
}

// The fourth row and column are not read, so a projective matrix does not divide the result by
// entry[3][3].
OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v)
{
    const auto& e = m.entry;
    return OdGeVector3d(e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z,
                        e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
                        e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z);
}
