#ifndef ODGETOL_H
#define ODGETOL_H

// The toolkit's tolerances, one constant a use. A place that needs another value keeps a local
// constant whose comment says why it differs.
//
// The default: both values of a default record and of the global one, and the fixed bound of the
// tests that take no record (zero radii, lengths, sweeps, thicknesses, widths and heights; equal
// factors, scales and distances; near-zero denominators).
constexpr double kOdGeDefaultTol = 1e-10;
// Zero length: a vector or length at most this has no direction; the floor of normalisation.
constexpr double kOdGeZeroLength = 1e-300;
// The division guard: a determinant or divisor at most this in magnitude is singular, since a
// division by it could overflow.
constexpr double kOdGeDivisionGuard = 1e-300;
// The tolerance of parameter intervals (the ranges curves build and report).
constexpr double kOdGeIntervalTol = 1e-12;
// The tolerance of knot arrays: two knots closer than this are one knot.
constexpr double kOdGeKnotTol = 1e-9;
// Paper: a sheet size, plot or annotation scale or viewport extent within this of zero is none.
constexpr double kOdGePaperTol = 1e-10;

// A tolerance record. equalVector bounds vector tests (zero length, normalisation, parallel,
// codirectional and perpendicular tests, componentwise equality of 3D points and vectors,
// matrix equality); equalPoint bounds point tests that take a record (two points are equal
// when their distance is at most equalPoint). A single double passed instead of a record plays
// the role of equalVector.
class OdGeTol {
public:
    constexpr OdGeTol() : m_equalVector(kOdGeDefaultTol), m_equalPoint(kOdGeDefaultTol) {}
    constexpr explicit OdGeTol(double t) : m_equalVector(t), m_equalPoint(t) {}
    constexpr OdGeTol(double vector, double point) : m_equalVector(vector), m_equalPoint(point) {}

    constexpr double equalVector() const { return m_equalVector; }
    constexpr double equalPoint() const { return m_equalPoint; }
    void setEqualVector(double t) { m_equalVector = t; }
    void setEqualPoint(double t) { m_equalPoint = t; }

private:
    double m_equalVector;
    double m_equalPoint;
};

#endif
