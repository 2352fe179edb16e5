#ifndef ODGEMATRIX2D_H
#define ODGEMATRIX2D_H

#include "ge/OdGePoint2d.h"
#include "ge/OdGeVector2d.h"

class OdGeLine2d;

// A 3x3 affine transformation of the plane, row-major: entry[i][j] is row i, column j.
// Columns 0 and 1 of the upper two rows are the images of the x and y axes, column 2 of the
// upper two rows the translation, row 2 is (0, 0, 1). Inverting a matrix whose 2x2
// determinant lies within +-1e-100 reports code 5 and gives the identity.
class OdGeMatrix2d {
public:
    double entry[3][3];

    constexpr OdGeMatrix2d() : entry{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}

    static const OdGeMatrix2d kIdentity;

    double operator()(int row, int column) const { return entry[row][column]; }
    double& operator()(int row, int column) { return entry[row][column]; }
    const double* operator[](int row) const { return entry[row]; }
    double* operator[](int row) { return entry[row]; }

    OdGeMatrix2d& setToIdentity();
    OdGeMatrix2d operator*(const OdGeMatrix2d& b) const;

    OdGeMatrix2d& setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                                 const OdGeVector2d& yAxis);
    void getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const;

    static OdGeMatrix2d translation(const OdGeVector2d& v);
    static OdGeMatrix2d scaling(double factor, const OdGePoint2d& centre = OdGePoint2d::kOrigin);
    // Counterclockwise by angle (radians) about centre.
    OdGeMatrix2d& setToRotation(double angle, const OdGePoint2d& centre = OdGePoint2d::kOrigin);
    static OdGeMatrix2d rotation(double angle, const OdGePoint2d& centre = OdGePoint2d::kOrigin);

    // The reflection about the line.
    static OdGeMatrix2d mirroring(const OdGeLine2d& line);

    OdGeMatrix2d inverse() const;
    // The larger scaled length of the two axis columns.
    double scale() const;
};

inline constexpr OdGeMatrix2d OdGeMatrix2d::kIdentity{};

#endif
