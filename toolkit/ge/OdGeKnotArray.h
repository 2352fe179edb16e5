#ifndef ODGEKNOTARRAY_H
#define ODGEKNOTARRAY_H

#include "ge/OdGeTol.h"
#include "runtime/OdArray.h"

// The knot vector of a B-spline: non-decreasing knot values and the tolerance within which
// two knots count as one knot of higher multiplicity. Copies share the values copy-on-write.
class OdGeKnotArray {
public:
    explicit OdGeKnotArray(double tol = kOdGeKnotTol) : m_tol(tol) {}

    OdGeKnotArray& set(int count, const double* knots, double tol);
    int length() const { return int(m_knots.length()); }
    // New knots are 0.0.
    OdGeKnotArray& resize(int count);

    // Checked: an index outside [0, length) throws OdError_InvalidIndex.
    double operator[](int index) const;
    double& at(int index);
    const double* getPtr() const { return m_knots.getPtr(); }
    // Throws OdError_InvalidIndex when empty.
    double lastKnot() const;

    double tolerance() const { return m_tol; }
    OdGeKnotArray& setTolerance(double tol)
    {
        m_tol = tol;
        return *this;
    }

    // Removes the knot at index; an index outside [0, length) changes nothing.
    OdGeKnotArray& removeAt(int index);
    // Inserts at the sorted position found by bisection over the indexes from 1 (the first
    // knot is never compared: a value below it goes in behind it).
    OdGeKnotArray& insert(double value);
    // True when value lies within the tolerance of the knot on either side of its sorted
    // position (a value below the knot before that position always counts as on it).
    bool isNearKnot(double value) const;
    // The distinct knots (knots within the tolerance of the last distinct one merge into it)
    // and, when pMultiplicities is given, how many knots each distinct one stands for. An
    // empty vector leaves both outputs untouched.
    void collectDistinctKnots(OdArray<double>& knots, OdArray<int>* pMultiplicities = nullptr) const;

private:
    int upperIndexOf(double value) const;

    OdArray<double> m_knots;
    double m_tol;
};

#endif
