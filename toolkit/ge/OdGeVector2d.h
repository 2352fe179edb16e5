#ifndef ODGEVECTOR2D_H
#define ODGEVECTOR2D_H

#include "ge/OdGe.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeTol.h"

class OdGeMatrix2d;

// A displacement in the plane: two doubles, a plain value copied bytewise. Lengths are
// "scaled" (the largest component is factored out first), so they never overflow or
// underflow for finite components. Tolerance tests read equalVector.
class OdGeVector2d {
public:
    double x;
    double y;

    constexpr OdGeVector2d() : x(0.0), y(0.0) {}
    constexpr OdGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    static const OdGeVector2d kXAxis;
    static const OdGeVector2d kYAxis;

    OdGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

    OdGeVector2d operator+(const OdGeVector2d& v) const { return OdGeVector2d(x + v.x, y + v.y); }
    OdGeVector2d operator-(const OdGeVector2d& v) const { return OdGeVector2d(x - v.x, y - v.y); }
    OdGeVector2d& operator+=(const OdGeVector2d& v) { x += v.x; y += v.y; return *this; }
    OdGeVector2d& operator-=(const OdGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
    OdGeVector2d operator-() const { return negate(); }
    OdGeVector2d operator*(double s) const { return OdGeVector2d(x * s, y * s); }
    OdGeVector2d operator/(double s) const { return OdGeVector2d(x / s, y / s); }
    OdGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
    OdGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }

    // Equal when the scaled length of the difference is within OdGeContext::gTol.equalVector().
    bool operator==(const OdGeVector2d& v) const;
    bool operator!=(const OdGeVector2d& v) const { return !(*this == v); }
    bool isEqualTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;

    OdGeVector2d negate() const { return OdGeVector2d(-x, -y); }
    OdGeVector2d& negateInPlace() { x = -x; y = -y; return *this; }

    double dotProduct(const OdGeVector2d& v) const { return v.y * y + v.x * x; }
    double length() const;
    double lengthSqrd() const { return x * x + y * y; }
    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const
    {
        return tol.equalVector() * tol.equalVector() >= x * x + y * y;
    }

    // Unit copy / in place. A length not above equalVector reports code 5 and leaves the
    // vector unchanged.
    OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gTol) const;
    OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gTol);
    // Normalises and returns the length when it exceeds limit; otherwise returns 0.0 and
    // leaves the vector alone.
    double normalizeGetLength(double limit = kOdGeZeroLength);

    OdGeVector2d perpVector() const { return OdGeVector2d(-y, x); }
    OdGeVector2d& rotateBy(double angle);
    OdGeVector2d& transformBy(const OdGeMatrix2d& m);

    // Angle from the x axis in [0, 2pi); the zero vector gives 3pi/2.
    double angle() const;
    // Unsigned angle in [0, pi]; a zero vector reports code 5 and counts as perpendicular.
    double angleTo(const OdGeVector2d& v) const;

    bool isParallelTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isParallelTo(const OdGeVector2d& v, const OdGeTol& tol, OdGe::ErrorCondition& status) const;
    bool isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
};

inline constexpr OdGeVector2d OdGeVector2d::kXAxis{1.0, 0.0};
inline constexpr OdGeVector2d OdGeVector2d::kYAxis{0.0, 1.0};

inline OdGeVector2d operator*(double s, const OdGeVector2d& v) { return OdGeVector2d(v.x * s, v.y * s); }

// The linear part of the matrix applied to the vector (no translation).
OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v);

#endif
