#ifndef ODGEMATRIX3D_H
#define ODGEMATRIX3D_H

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"

class OdGeScale3d;
class OdGePlane;

// A 4x4 transformation in space, row-major: entry[i][j] is row i, column j. Columns 0 to 2 of
// the upper three rows are the images of the x, y and z axes, column 3 of the upper three
// rows is the translation, row 3 the projective row ((0, 0, 0, 1) when affine). Points are
// column vectors: p' = M * (x, y, z, 1) with the projective divide.
//
// Operations that cannot build their matrix report through OdGeContext::gErrorFunc and, when
// a replaced handler returns, leave the identity: code 147 for a 3D inversion whose 3x3
// determinant is below kOdGeDivisionGuard in magnitude, code 5 for a rotation angle beyond 1e10.
class OdGeMatrix3d {
public:
    double entry[4][4];

    constexpr OdGeMatrix3d()
        : entry{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}}
    {
    }

    static const OdGeMatrix3d kIdentity;

    double operator()(int row, int column) const { return entry[row][column]; }
    double& operator()(int row, int column) { return entry[row][column]; }
    const double* operator[](int row) const { return entry[row]; }
    double* operator[](int row) { return entry[row]; }

    OdGeMatrix3d& setToIdentity();

    // All 16 entries, the projective row included.
    OdGeMatrix3d operator*(const OdGeMatrix3d& b) const;
    OdGeMatrix3d& operator*=(const OdGeMatrix3d& b) { return rightMultiplyBy(b); }
    OdGeMatrix3d& setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b);
    OdGeMatrix3d& rightMultiplyBy(const OdGeMatrix3d& b);   // this := this * b
    OdGeMatrix3d& leftMultiplyBy(const OdGeMatrix3d& b);    // this := b * this

    bool operator==(const OdGeMatrix3d& m) const { return isEqualTo(m); }
    bool operator!=(const OdGeMatrix3d& m) const { return !isEqualTo(m); }
    // Every entry within equalVector.
    bool isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol = OdGeContext::gTol) const;

    // Determinant of the upper-left 3x3 part.
    double det() const;
    // Writes the affine inverse into the upper three rows of out and returns true, or returns
    // false (out untouched) when |det()| is below threshold. Row 3 of out is not written and
    // the projective row of this is ignored.
    bool inverse(OdGeMatrix3d& out, double threshold) const;
    OdGeMatrix3d inverse() const;
    OdGeMatrix3d& invert();
    OdGeMatrix3d transpose() const;

    OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                 const OdGeVector3d& yAxis, const OdGeVector3d& zAxis);
    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                        OdGeVector3d& zAxis) const;
    OdGePoint3d getCsOrigin() const { return OdGePoint3d(entry[0][3], entry[1][3], entry[2][3]); }
    OdGeVector3d getCsXAxis() const { return OdGeVector3d(entry[0][0], entry[1][0], entry[2][0]); }
    OdGeVector3d getCsYAxis() const { return OdGeVector3d(entry[0][1], entry[1][1], entry[2][1]); }
    OdGeVector3d getCsZAxis() const { return OdGeVector3d(entry[0][2], entry[1][2], entry[2][2]); }

    OdGeMatrix3d& setToTranslation(const OdGeVector3d& v);
    static OdGeMatrix3d translation(const OdGeVector3d& v);

    OdGeMatrix3d& setToScaling(double factor, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
    OdGeMatrix3d& setToScaling(const OdGeScale3d& scale, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
    static OdGeMatrix3d scaling(double factor, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
    static OdGeMatrix3d scaling(const OdGeScale3d& scale, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
    // The largest length of the three axis columns.
    double scale() const;

    // Counterclockwise by angle (radians) about axis through centre. Angles below kOdGeDefaultTol in
    // magnitude give the identity; beyond 1e10, code 5 and the identity.
    OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                                const OdGePoint3d& centre = OdGePoint3d::kOrigin);
    static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                                 const OdGePoint3d& centre = OdGePoint3d::kOrigin);

    // The arbitrary-axis frame of a plane normal: x axis from (0, 1, 0) or (0, 0, 1) crossed
    // with the unit normal, y = normal x x, z = normal; no translation.
    OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
    static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
    OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);
    static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);

    // The plane's frame: its unit u axis, the perpendicular in the plane, the normal and the
    // origin as columns; the world-to-plane matrix is its inverse (code 147 and the identity
    // when singular).
    OdGeMatrix3d& setToPlaneToWorld(const OdGePlane& plane);
    static OdGeMatrix3d planeToWorld(const OdGePlane& plane);
    OdGeMatrix3d& setToWorldToPlane(const OdGePlane& plane);
    static OdGeMatrix3d worldToPlane(const OdGePlane& plane);
    // The reflection in the plane. The three static coordinate planes (recognised by address,
    // not by value) give a diagonal matrix directly.
    OdGeMatrix3d& setToMirroring(const OdGePlane& plane);
    static OdGeMatrix3d mirroring(const OdGePlane& plane);
    // Moves every point along the direction onto the plane. Only rows 0 to 2 are written; a
    // direction parallel to the plane gives non-finite entries.
    OdGeMatrix3d& setToProjection(const OdGePlane& plane, const OdGeVector3d& projectDir);
    static OdGeMatrix3d projection(const OdGePlane& plane, const OdGeVector3d& projectDir);

    // True when any of m30, m31, m32 lies outside [-tol, tol].
    bool hasProjectiveRow(double tol = OdGeContext::gTol.equalVector()) const;
    // The three axis columns have equal lengths (within equalVector) and are pairwise
    // perpendicular.
    bool isUniformScaledOrthogonal(const OdGeTol& tol = OdGeContext::gTol) const;
};

inline constexpr OdGeMatrix3d OdGeMatrix3d::kIdentity{};

#endif
