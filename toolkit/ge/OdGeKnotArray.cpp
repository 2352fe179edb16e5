/*
 * Keeps a B-spline's knots in an OdArray and answers questions about where a value falls among
 * them. Insertion and the near-knot test both rest on one bisection, upperIndexOf, which relies on
 * the knots being in order. Nothing here sorts, so the caller of set, at and resize has to keep
 * that order.
 */
#include "ge/OdGeKnotArray.h"

#include <cmath>

#include "runtime/OdError.h"

OdGeKnotArray& OdGeKnotArray::set(int count, const double* knots, double tol)
{
    // Filling a local array first keeps m_knots unchanged until all values are read, so knots may
    // point into this array's own values.
    OdArray<double> values;
    for (int i = 0; i < count; ++i)
        values.append(knots[i]);
    m_knots = values;
    m_tol = tol;
    return *this;
}

OdGeKnotArray& OdGeKnotArray::resize(int count)
{
    if (count < 0)
        throw OdError_InvalidIndex();
    m_knots.resize(OdArray<double>::size_type(count), 0.0);
    return *this;
}

double OdGeKnotArray::operator[](int index) const
{
    if (index < 0)
        throw OdError_InvalidIndex();
    return m_knots.getAt(OdArray<double>::size_type(index));
}

double& OdGeKnotArray::at(int index)
{
    if (index < 0)
        throw OdError_InvalidIndex();
    return m_knots.at(OdArray<double>::size_type(index));
}

double OdGeKnotArray::lastKnot() const
{
    return m_knots.last();
}

OdGeKnotArray& OdGeKnotArray::removeAt(int index)
{
    if (index >= 0 && index < length())
        m_knots.removeAt(OdArray<double>::size_type(index));
    return *this;
}

// Bisects with the answer kept in (lo, hi], so index 0 is returned only for an empty array. In {0,
// 1, 2}, 1.5 moves lo to 1, then hi to 2, and gives 2; 1 gives 1, so an equal value goes in before
// its twin.
int OdGeKnotArray::upperIndexOf(double value) const
{
    const double* t = m_knots.getPtr();
    int lo = 0;
    int hi = length();
    while (lo < hi - 1) {
        const int mid = (lo + hi) / 2;
        if (value <= t[mid])
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

OdGeKnotArray& OdGeKnotArray::insert(double value)
{
    m_knots.insertAt(OdArray<double>::size_type(upperIndexOf(value)), value);
    return *this;
}

bool OdGeKnotArray::isNearKnot(double value) const
{
    const int hi = upperIndexOf(value);
    const double* t = m_knots.getPtr();
    if (hi > 0 && value - t[hi - 1] < m_tol)
        return true;
    return hi < length() && t[hi] - value < m_tol;
}

void OdGeKnotArray::collectDistinctKnots(OdArray<double>& knots, OdArray<int>* pMultiplicities) const
{
    const int n = length();
    if (n == 0)
        return;
    const double* t = m_knots.getPtr();
    knots.clear();
    knots.append(t[0]);
    if (pMultiplicities)
        pMultiplicities->clear();
    int multiplicity = 1;
    for (int i = 1; i < n; ++i) {
        // Measuring from the last kept knot stops a chain of small steps from merging: with a
        // tolerance of 1, the knots 0, 0.8, 1.6 give 0 and 1.6.
        if (std::fabs(t[i] - knots.last()) > m_tol) {
            knots.append(t[i]);
            if (pMultiplicities)
                pMultiplicities->append(multiplicity);
            multiplicity = 1;
        } else {
            ++multiplicity;
        }
    }
    // The loop stores a count only when the next distinct knot starts, so the last run is closed
    // here.
    if (pMultiplicities)
        pMultiplicities->append(multiplicity);
}
