#ifndef ODGETOL_H
#define ODGETOL_H

// The geometry's default tolerance: both values of a default record and of the global one, and
// the fixed bound of the tests that take no record (zero radii, lengths and sweeps, equal
// factors and distances, near-zero denominators).
constexpr double kOdGeDefaultTol = 1e-10;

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
