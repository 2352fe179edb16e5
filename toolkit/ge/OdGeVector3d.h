#ifndef ODGEVECTOR3D_H
#define ODGEVECTOR3D_H

#include "ge/OdGe.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeTol.h"

class OdGeMatrix3d;

// A displacement in space: three doubles, a plain value copied bytewise. Lengths are scaled
// (the largest component is factored out first). Tolerance tests read equalVector; the
// equality operators compare componentwise within OdGeContext::gTol.equalVector().
class OdGeVector3d {
public:
    double x;
    double y;
    double z;

    constexpr OdGeVector3d() : x(0.0), y(0.0), z(0.0) {}
    constexpr OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const OdGeVector3d kIdentity;   // the zero vector
    static const OdGeVector3d kXAxis;
    static const OdGeVector3d kYAxis;
    static const OdGeVector3d kZAxis;

    OdGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

    OdGeVector3d operator+(const OdGeVector3d& v) const { return OdGeVector3d(x + v.x, y + v.y, z + v.z); }
    OdGeVector3d operator-(const OdGeVector3d& v) const { return OdGeVector3d(x - v.x, y - v.y, z - v.z); }
    OdGeVector3d& operator+=(const OdGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    OdGeVector3d& operator-=(const OdGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    OdGeVector3d operator-() const { return negate(); }
    OdGeVector3d operator*(double s) const { return OdGeVector3d(x * s, y * s, z * s); }
    OdGeVector3d operator/(double s) const { return OdGeVector3d(x / s, y / s, z / s); }
    OdGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
    OdGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }

    bool operator==(const OdGeVector3d& v) const { return isEqualTo(v, OdGeContext::gTol.equalVector()); }
    bool operator!=(const OdGeVector3d& v) const { return !(*this == v); }
    // Componentwise: every |difference| is at most tol.
    bool isEqualTo(const OdGeVector3d& v, double tol = OdGeContext::gTol.equalVector()) const;

    OdGeVector3d negate() const { return OdGeVector3d(-x, -y, -z); }
    OdGeVector3d& negateInPlace() { x = -x; y = -y; z = -z; return *this; }

    double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    OdGeVector3d crossProduct(const OdGeVector3d& v) const
    {
        return OdGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    double length() const;
    double lengthSqrd() const { return x * x + y * y + z * z; }
    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const
    {
        return tol.equalVector() * tol.equalVector() >= x * x + y * y + z * z;
    }

    // A length not above equalVector reports code 5 and leaves the vector unchanged.
    OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const;
    OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol);
    // The same, but a degenerate vector sets status k0This instead of reporting.
    OdGeVector3d& normalize(const OdGeTol& tol, OdGe::ErrorCondition& status);
    double normalizeGetLength(double limit = kOdGeZeroLength);

    // A unit perpendicular, from OdGeContext::gOrthoVector.
    OdGeVector3d perpVector() const;
    // About the axis through the origin.
    OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
    // The upper-left 3x3 part of the matrix only.
    OdGeVector3d& transformBy(const OdGeMatrix3d& m);
    OdGeVector3d& setToProduct(const OdGeMatrix3d& m, const OdGeVector3d& v);

    // Unsigned angle in [0, pi].
    double angleTo(const OdGeVector3d& v) const;
    // Angle in [0, 2pi] measured counterclockwise about ref.
    double angleTo(const OdGeVector3d& v, const OdGeVector3d& ref) const;

    bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& status) const;
    // A zero vector is perpendicular to everything.
    bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol, OdGe::ErrorCondition& status) const;
};

inline constexpr OdGeVector3d OdGeVector3d::kIdentity{0.0, 0.0, 0.0};
inline constexpr OdGeVector3d OdGeVector3d::kXAxis{1.0, 0.0, 0.0};
inline constexpr OdGeVector3d OdGeVector3d::kYAxis{0.0, 1.0, 0.0};
inline constexpr OdGeVector3d OdGeVector3d::kZAxis{0.0, 0.0, 1.0};

inline OdGeVector3d operator*(double s, const OdGeVector3d& v) { return OdGeVector3d(v.x * s, v.y * s, v.z * s); }

inline bool OdGeVector3d::isEqualTo(const OdGeVector3d& v, double tol) const
{
    const double dx = x - v.x, dy = y - v.y, dz = z - v.z;
    return (dx < 0 ? -dx : dx) <= tol && (dy < 0 ? -dy : dy) <= tol && (dz < 0 ? -dz : dz) <= tol;
}

// The upper-left 3x3 part of the matrix times the vector.
OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v);

#endif
