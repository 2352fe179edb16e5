/*
 * Builds, combines, inverts and classifies 4x4 matrices whose upper three rows hold three axis
 * columns and a translation. The setTo methods overwrite this matrix and return it, and the static
 * builders run them on a fresh identity. A rotation about a general axis is composed from
 * planeToWorld, a turn about z and worldToPlane. Refused input is reported through
 * OdGeContext::gErrorFunc, except by the inverse overload with a threshold, which returns false.
 */
#include "ge/OdGeMatrix3d.h"

#include <cmath>

#include "ge/OdGeScale3d.h"
#include "ge/OdGeTol.h"

namespace {

// Rotations by less than the default tolerance are the identity; beyond this the angle is refused.
const double kAngleLimit = 1e10;

}  // namespace

OdGeMatrix3d& OdGeMatrix3d::setToIdentity()
{
    *this = kIdentity;
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& b) const
{
    OdGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.entry[i][j] = entry[i][0] * b.entry[0][j] + entry[i][1] * b.entry[1][j] +
                            entry[i][2] * b.entry[2][j] + entry[i][3] * b.entry[3][j];
    return r;
}

// The product is complete before it is assigned, so a or b may be this matrix.
OdGeMatrix3d& OdGeMatrix3d::setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b)
{
    *this = a * b;
    return *this;
}

OdGeMatrix3d& OdGeMatrix3d::rightMultiplyBy(const OdGeMatrix3d& b)
{
    *this = *this * b;
    return *this;
}

// With column vectors b acts after this matrix here, whereas in rightMultiplyBy it acts before it.
OdGeMatrix3d& OdGeMatrix3d::leftMultiplyBy(const OdGeMatrix3d& b)
{
    *this = b * *this;
    return *this;
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol) const
{
    // All sixteen entries are held to equalVector, the translation included; equalPoint plays no
    // part.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector())
                return false;
    return true;
}

double OdGeMatrix3d::det() const
{
    // Only the upper left 3x3 part enters, so neither the translation nor the last row affects the
    // result.
    const auto& e = entry;
    return e[0][0] * e[1][1] * e[2][2] + e[1][0] * e[2][1] * e[0][2] + e[0][1] * e[2][0] * e[1][2] -
           e[2][0] * e[1][1] * e[0][2] - e[0][1] * e[1][0] * e[2][2] - e[0][0] * e[2][1] * e[1][2];
}

bool OdGeMatrix3d::inverse(OdGeMatrix3d& out, double threshold) const
{
    const double d = det();
    // The refusal comes before anything is written, so out is untouched on false. A threshold of 0
    // refuses nothing, not even a zero determinant, so callers must pass a positive one to be
    // protected from the divisions below.
    if (threshold > std::fabs(d))
        return false;
    const auto& e = entry;
    double a[3][3];
    a[0][0] = (e[1][1] * e[2][2] - e[1][2] * e[2][1]) / d;
    a[0][1] = (e[0][2] * e[2][1] - e[0][1] * e[2][2]) / d;
    a[0][2] = (e[0][1] * e[1][2] - e[0][2] * e[1][1]) / d;
    a[1][0] = (e[1][2] * e[2][0] - e[1][0] * e[2][2]) / d;
    a[1][1] = (e[0][0] * e[2][2] - e[0][2] * e[2][0]) / d;
    a[1][2] = (e[0][2] * e[1][0] - e[0][0] * e[1][2]) / d;
    a[2][0] = (e[1][0] * e[2][1] - e[1][1] * e[2][0]) / d;
    a[2][1] = (e[0][1] * e[2][0] - e[0][0] * e[2][1]) / d;
    a[2][2] = (e[0][0] * e[1][1] - e[0][1] * e[1][0]) / d;
    // Only the upper three rows of out are written, so its last row stays as the caller set it.
    // out must not be this matrix: the translation in e is still read after the first row of out
    // has been stored.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            out.entry[i][j] = a[i][j];
        out.entry[i][3] = -(a[i][0] * e[0][3] + a[i][1] * e[1][3] + a[i][2] * e[2][3]);
    }
    return true;
}

OdGeMatrix3d OdGeMatrix3d::inverse() const
{
    OdGeMatrix3d r;
    // On refusal r is still the identity, and that is what the caller receives if the error
    // function returns. invert() then replaces a singular matrix by the identity.
    if (!inverse(r, kOdGeDivisionGuard))
        OdGeContext::gErrorFunc(eSingularMatrix);
    return r;
}

OdGeMatrix3d& OdGeMatrix3d::invert()
{
    *this = inverse();
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::transpose() const
{
    // All four rows take part, so a translation ends up in the last row and the result is then no
    // longer affine.
    OdGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.entry[i][j] = entry[j][i];
    return r;
}

OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis)
{
    // The axes are stored as given, without normalising them or checking that they are
    // perpendicular, so this can also set up scaled or skewed frames.
    auto& e = entry;
    e[0][0] = xAxis.x; e[0][1] = yAxis.x; e[0][2] = zAxis.x; e[0][3] = origin.x;
    e[1][0] = xAxis.y; e[1][1] = yAxis.y; e[1][2] = zAxis.y; e[1][3] = origin.y;
    e[2][0] = xAxis.z; e[2][1] = yAxis.z; e[2][2] = zAxis.z; e[2][3] = origin.z;
    e[3][0] = 0.0;     e[3][1] = 0.0;     e[3][2] = 0.0;     e[3][3] = 1.0;
    return *this;
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const
{
    origin = getCsOrigin();
    xAxis = getCsXAxis();
    yAxis = getCsYAxis();
    zAxis = getCsZAxis();
}

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& v)
{
    setToIdentity();
    entry[0][3] = v.x;
    entry[1][3] = v.y;
    entry[2][3] = v.z;
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& v)
{
    OdGeMatrix3d r;
    return r.setToTranslation(v);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double factor, const OdGePoint3d& centre)
{
    return setToScaling(OdGeScale3d(factor), centre);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(const OdGeScale3d& scale, const OdGePoint3d& centre)
{
    setToIdentity();
    entry[0][0] = scale.sx;
    entry[1][1] = scale.sy;
    entry[2][2] = scale.sz;
    // Chosen per axis so that centre stays in place: centre.x = 4 with sx = 0.5 gives 2, and 4 *
    // 0.5 + 2 is 4 again.
    entry[0][3] = centre.x - centre.x * scale.sx;
    entry[1][3] = centre.y - centre.y * scale.sy;
    entry[2][3] = centre.z - centre.z * scale.sz;
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::scaling(double factor, const OdGePoint3d& centre)
{
    OdGeMatrix3d r;
    return r.setToScaling(factor, centre);
}

OdGeMatrix3d OdGeMatrix3d::scaling(const OdGeScale3d& scale, const OdGePoint3d& centre)
{
    OdGeMatrix3d r;
    return r.setToScaling(scale, centre);
}

double OdGeMatrix3d::scale() const
{
    double largest = 0.0;
    for (int j = 0; j < 3; ++j) {
        // Squared lengths are compared and one root is taken at the end. Axis columns of lengths
        // 2, 3 and 6 give 36 and so a scale of 6.
        const double s = entry[0][j] * entry[0][j] + entry[1][j] * entry[1][j] + entry[2][j] * entry[2][j];
        if (s > largest)
            largest = s;
    }
    return std::sqrt(largest);
}

OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre)
{
    // Resetting first means that both early returns leave the identity: silently for a tiny angle,
    // after a report for one that is too large.
    setToIdentity();
    if (std::fabs(angle) < kOdGeDefaultTol)
        return *this;
    if (std::fabs(angle) > kAngleLimit) {
        OdGeContext::gErrorFunc(eInvalidInput);
        return *this;
    }
    OdGeMatrix3d rz;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    rz.entry[0][0] = c;
    rz.entry[1][1] = c;
    rz.entry[1][0] = s;
    rz.entry[0][1] = -s;
    // The products below apply from right to left: centre moves to the origin, the turn happens
    // there, and centre moves back.
    const OdGeVector3d toCentre = centre.asVector();
    // The axis is compared unnormalised: (0, 0, 2) and (0, 0, -1) take the general path.
    if (axis == OdGeVector3d::kZAxis) {
        *this = translation(toCentre) * rz * translation(-toCentre);
    } else {
        // planeToWorld normalises the axis, so its length does not influence the angle. w takes
        // the axis to z, rz turns about z, and p takes z back to the axis.
        const OdGeMatrix3d p = planeToWorld(axis);
        const OdGeMatrix3d w = worldToPlane(axis);
        *this = translation(toCentre) * p * rz * w * translation(-toCentre);
    }
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre)
{
    OdGeMatrix3d r;
    return r.setToRotation(angle, axis, centre);
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normal)
{
    const OdGeVector3d n = normal.normal();
    // Crossing z with a normal close to z would give a vector near zero, so y serves as the
    // reference there. Normal (0,0,1) gives y x z = (1,0,0) and the frame is the identity; normal
    // (1,0,0) gives z x x = (0,1,0) as its x axis.
    const OdGeVector3d reference =
        (std::fabs(n.x) < kOdGeArbitraryAxisBound && std::fabs(n.y) < kOdGeArbitraryAxisBound) ? OdGeVector3d::kYAxis : OdGeVector3d::kZAxis;
    OdGeVector3d xAxis = reference.crossProduct(n);
    // The cross product is shorter than 1 unless reference and n are perpendicular. yAxis needs no
    // such step, being the product of two perpendicular unit vectors.
    xAxis.normalize();
    const OdGeVector3d yAxis = n.crossProduct(xAxis);
    return setCoordSystem(OdGePoint3d::kOrigin, xAxis, yAxis, n);
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal)
{
    OdGeMatrix3d r;
    return r.setToPlaneToWorld(normal);
}

// Inverts planeToWorld for the same normal, so the two undo each other; setToRotation depends on
// that pairing.
OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normal)
{
    *this = planeToWorld(normal).inverse();
    return *this;
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal)
{
    OdGeMatrix3d r;
    return r.setToWorldToPlane(normal);
}

bool OdGeMatrix3d::hasProjectiveRow(double tol) const
{
    // entry[3][3] is left out: only the three entries that would make the divisor depend on the
    // point are tested.
    for (int j = 0; j < 3; ++j)
        if (entry[3][j] < -tol || entry[3][j] > tol)
            return true;
    return false;
}

bool OdGeMatrix3d::isUniformScaledOrthogonal(const OdGeTol& tol) const
{
    const OdGeVector3d x = getCsXAxis();
    const OdGeVector3d y = getCsYAxis();
    const OdGeVector3d z = getCsZAxis();
    const double lx = x.length();
    const double ly = y.length();
    const double lz = z.length();
    const double t = tol.equalVector();
    // All three pairs are compared, because two differences within t could still add up to nearly
    // 2t. The negated form also rejects NaN lengths.
    if (!(std::fabs(lx - ly) <= t && std::fabs(lx - lz) <= t && std::fabs(ly - lz) <= t))
        return false;
    // Handedness is not examined, so a mirrored frame with equal axis lengths passes as well.
    return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}
