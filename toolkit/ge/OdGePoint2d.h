#ifndef ODGEPOINT2D_H
#define ODGEPOINT2D_H

#include "ge/OdGeVector2d.h"

// A position in the plane: two doubles, a plain value copied bytewise.
class OdGePoint2d {
public:
    double x;
    double y;

    constexpr OdGePoint2d() : x(0.0), y(0.0) {}
    constexpr OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    static const OdGePoint2d kOrigin;

    OdGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

    OdGeVector2d operator-(const OdGePoint2d& p) const { return OdGeVector2d(x - p.x, y - p.y); }
    OdGePoint2d operator+(const OdGeVector2d& v) const { return OdGePoint2d(x + v.x, y + v.y); }
    OdGePoint2d operator-(const OdGeVector2d& v) const { return OdGePoint2d(x - v.x, y - v.y); }
    OdGePoint2d& operator+=(const OdGeVector2d& v) { x += v.x; y += v.y; return *this; }
    OdGePoint2d& operator-=(const OdGeVector2d& v) { x -= v.x; y -= v.y; return *this; }

    // isEqualTo under OdGeContext::gTol.
    bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const OdGePoint2d& p) const { return !isEqualTo(p); }

    // The plain distance (no scaling) is at most equalPoint.
    bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const;
    double distanceTo(const OdGePoint2d& p) const;
    OdGeVector2d asVector() const { return OdGeVector2d(x, y); }

    // Counterclockwise for a positive angle, about the centre.
    OdGePoint2d& rotateBy(double angle, const OdGePoint2d& centre = kOrigin);
    // Full affine transform.
    OdGePoint2d& transformBy(const OdGeMatrix2d& m);
};

inline constexpr OdGePoint2d OdGePoint2d::kOrigin{0.0, 0.0};

OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p);

#endif
