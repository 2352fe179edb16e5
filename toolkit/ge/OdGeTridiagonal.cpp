/*
 * Solves a tridiagonal system with point-valued unknowns in two sweeps. The forward sweep rewrites
 * each row but the last as x(k) = y(k) + e(k) x(k+1), testing its pivot before dividing by it. The
 * last row then gives x(n-1) directly, and the backward sweep substitutes upwards. The solution
 * array is written only after every pivot has passed.
 */
#include "ge/OdGeTridiagonal.h"

#include <cmath>

#include "runtime/OdError.h"

namespace {

// Pivots not larger than this in magnitude make the system unsolvable here.
const double kPivotTolerance = 1e-16;

}  // namespace

bool solveTridiagonal(int n, const double* coefficients, const OdArray<OdGePoint3d>& rhs,
                      OdArray<OdGePoint3d>& solution)
{
    if (n < 0)
        return false;
    // Decided before any array or coefficient is read, so coefficients may be null when n is 0.
    if (n == 0)
        return true;
    using Index = OdArray<OdGePoint3d>::size_type;
    if (rhs.size() < Index(n) || solution.size() < Index(n))
        throw OdError_InvalidIndex();
    const double* c = coefficients;
    const double b0 = c[0];
    if (std::fabs(b0) <= kPivotTolerance)
        return false;
    if (n == 1) {
        // One row has no elimination: x0 = d0 / b0.
        solution[0] = OdGePoint3d::kOrigin + rhs[0].asVector() / b0;
        return true;
    }
    OdArray<double> e(Index(n - 1));
    OdArray<OdGePoint3d> y(Index(n - 1));
    e.resize(Index(n - 1), 0.0);
    y.resize(Index(n - 1), OdGePoint3d::kOrigin);
    double* ep = e.asArrayPtr();
    OdGePoint3d* yp = y.asArrayPtr();
    ep[0] = -c[1] / b0;
    yp[0] = OdGePoint3d::kOrigin + rhs[0].asVector() / b0;
    // Row 0 has no a, which shifts the packing by one: row 1 reads c[2], c[3] and c[4].
    for (int k = 1; k <= n - 2; ++k) {
        const double a = c[3 * k - 1];
        const double b = c[3 * k];
        const double cc = c[3 * k + 1];
        const double pivot = ep[k - 1] * a + b;
        if (std::fabs(pivot) <= kPivotTolerance)
            return false;
        // The minus sign is folded into e here, so the back substitution adds.
        ep[k] = -cc / pivot;
        yp[k] = OdGePoint3d::kOrigin + (rhs[Index(k)].asVector() - yp[k - 1].asVector() * a) / pivot;
    }
    const int last = n - 1;
    const double a = c[3 * last - 1];
    const double b = c[3 * last];
    const double pivot = ep[last - 1] * a + b;
    if (std::fabs(pivot) <= kPivotTolerance)
        return false;
    OdGePoint3d* x = solution.asArrayPtr();
    x[last] = OdGePoint3d::kOrigin + (rhs[Index(last)].asVector() - yp[last - 1].asVector() * a) / pivot;
    for (int k = n - 2; k >= 0; --k)
        x[k] = yp[k] + x[k + 1].asVector() * ep[k];
    return true;
}
