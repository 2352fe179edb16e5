#ifndef ODGEPOINT3D_H
#define ODGEPOINT3D_H

#include "ge/OdGeVector3d.h"

class OdGePlane;

// A position in space: three doubles, a plain value copied bytewise. The equality operators
// compare componentwise within OdGeContext::gTol.equalVector() (no distance); isEqualTo compares
// the distance with equalPoint.
class OdGePoint3d {
public:
    double x;
    double y;
    double z;

    constexpr OdGePoint3d() : x(0.0), y(0.0), z(0.0) {}
    constexpr OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const OdGePoint3d kOrigin;

    OdGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

    OdGeVector3d operator-(const OdGePoint3d& p) const { return OdGeVector3d(x - p.x, y - p.y, z - p.z); }
    OdGePoint3d operator+(const OdGeVector3d& v) const { return OdGePoint3d(x + v.x, y + v.y, z + v.z); }
    OdGePoint3d operator-(const OdGeVector3d& v) const { return OdGePoint3d(x - v.x, y - v.y, z - v.z); }
    OdGePoint3d& operator+=(const OdGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    OdGePoint3d& operator-=(const OdGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }

    bool operator==(const OdGePoint3d& p) const { return asVector().isEqualTo(p.asVector()); }
    bool operator!=(const OdGePoint3d& p) const { return !(*this == p); }
    // dx^2 + dy^2 + dz^2 <= equalPoint^2.
    bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return (*this - p).isZeroLength(OdGeTol(tol.equalPoint(), tol.equalPoint()));
    }
    double distanceTo(const OdGePoint3d& p) const;
    OdGeVector3d asVector() const { return OdGeVector3d(x, y, z); }

    // Projective transform: the coordinates are divided by m30 x + m31 y + m32 z + m33.
    OdGePoint3d& transformBy(const OdGeMatrix3d& m);
    OdGePoint3d& setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p);
    OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis = OdGeVector3d::kZAxis,
                          const OdGePoint3d& centre = kOrigin);

    // The foot of the perpendicular from this point on the plane.
    OdGePoint3d closestPointOnPlane(const OdGePlane& plane) const;
    // Where the line through this point along the direction meets the plane; a direction
    // parallel to the plane reports code 148 and gives the origin.
    OdGePoint3d projectOnPlane(const OdGePlane& plane, const OdGeVector3d& projectDirection) const;
};

inline constexpr OdGePoint3d OdGePoint3d::kOrigin{0.0, 0.0, 0.0};

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p);

#endif
