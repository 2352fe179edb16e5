#ifndef ODGESCALE3D_H
#define ODGESCALE3D_H

class OdGeMatrix3d;

// Three scale factors, along x, y and z; used to build and read scaling matrices.
class OdGeScale3d {
public:
    double sx;
    double sy;
    double sz;

    constexpr OdGeScale3d() : sx(1.0), sy(1.0), sz(1.0) {}
    constexpr explicit OdGeScale3d(double s) : sx(s), sy(s), sz(s) {}
    constexpr OdGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    // The scaling matrix of the three factors about the origin.
    void toMatrix(OdGeMatrix3d& m) const;
    // The factors become the lengths of the matrix's three axis columns.
    OdGeScale3d& setFromMatrix(const OdGeMatrix3d& m);
};

#endif
