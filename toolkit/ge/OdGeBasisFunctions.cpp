/*
 * Evaluates B-spline basis functions and their derivatives in two ways: singly by recursion on the
 * degree, or all p + 1 non-zero ones at once from a triangular table. The recursive functions take
 * the index i from the caller, while the table version first gets its span from findKnotSpan. Both
 * count a term over a vanishing knot difference as 0 instead of dividing by it. The table left in
 * ders belongs to the caller; the working tables are freed on return and on failure.
 */
#include "ge/OdGeBasisFunctions.h"

#include <cmath>
#include <cstddef>

#include "ge/OdGeKnotArray.h"
#include "ge/OdGeTol.h"
#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"

namespace {

// The threshold is the fixed default tolerance, whereas the recursive functions ask the knot
// vector for its own.
double guardedQuotient(double numerator, double denominator)
{
    return std::fabs(denominator) > kOdGeDefaultTol ? numerator / denominator : 0.0;
}

}  // namespace

// Binary search over the domain. For knots 0 0 0 1 2 2 2 and p = 2, the domain is t[2] to t[4]: u
// = 0.5 gives span 2, u = 1 gives 3, and so does the upper end u = 2.
int findKnotSpan(double u, const OdGeKnotArray& t, int p)
{
    const int m = t.length();
    const int high0 = m - p - 1;
    if (p < 0 || high0 < p)
        return -1;
    const double a = t[high0];
    const double b = t[p];
    if (std::fabs(u - a) <= kOdGeDefaultTol)
        u = a;
    else if (std::fabs(u - b) <= kOdGeDefaultTol)
        u = b;
    // Must come before the search: the upper end lies in no half-open span, so the invariant below
    // would not hold for it.
    if (std::fabs(u - a) <= kOdGeDefaultTol)
        return m - p - 2;
    if (u > a || u < b)
        return -1;
    int low = p;
    int high = high0;
    // Invariant t[low] <= u < t[high]; each pass narrows the range, so this ends even for a
    // knot vector that is not sorted.
    while (low < high) {
        const int mid = (low + high) / 2;
        if (u < t[mid])
            high = mid;
        else if (u < t[mid + 1])
            return mid;
        else if (low == mid)
            break;
        else
            low = mid;
    }
    return -1;
}

double basisFunction(const OdGeKnotArray& t, int i, int p, double u)
{
    if (p <= 0) {
        const double ti1 = t[i + 1];
        // Closes the last span on the right; with half-open spans alone the functions would all be
        // 0 at the last knot. The comparison is exact, so u must equal the knot.
        if (u == ti1 && u == t.lastKnot())
            return 1.0;
        return (t[i] <= u && u < ti1) ? 1.0 : 0.0;
    }
    const double eps = t.tolerance();
    double value = 0.0;
    // Example: for knots 0 1 2, i = 0, p = 1 and u = 0.5, the first term gives 1 * 0.5 / 1 and the
    // second 0, so the value is 0.5.
    const double d1 = t[i + p] - t[i];
    if (std::fabs(d1) > eps)
        value += basisFunction(t, i, p - 1, u) * (u - t[i]) / d1;
    const double d2 = t[i + p + 1] - t[i + 1];
    if (std::fabs(d2) > eps)
        value += basisFunction(t, i + 1, p - 1, u) * (t[i + p + 1] - u) / d2;
    return value;
}

// Differentiates the recursion by the product rule. For knots 0 1 2, i = 0 and p = 1, the slope is
// 1 at u = 0.5 and -1 at u = 1.5.
double basisFunctionDeriv1(const OdGeKnotArray& t, int i, int p, double u)
{
    if (p <= 0)
        return 0.0;
    const double eps = t.tolerance();
    double value = 0.0;
    const double d1 = t[i + p] - t[i];
    if (std::fabs(d1) > eps)
        value += (basisFunction(t, i, p - 1, u) + basisFunctionDeriv1(t, i, p - 1, u) * (u - t[i])) / d1;
    const double d2 = t[i + p + 1] - t[i + 1];
    if (std::fabs(d2) > eps)
        value += (basisFunctionDeriv1(t, i + 1, p - 1, u) * (t[i + p + 1] - u) - basisFunction(t, i + 1, p - 1, u)) / d2;
    return value;
}

double basisFunctionDeriv2(const OdGeKnotArray& t, int i, int p, double u)
{
    // Degree 1 is piecewise linear; degree 0 has no second derivative either.
    if (p <= 1)
        return 0.0;
    const double eps = t.tolerance();
    double value = 0.0;
    const double d1 = t[i + p] - t[i];
    // The factor 2 comes from applying the product rule twice to a linear factor, whose own second
    // derivative is 0.
    if (std::fabs(d1) > eps)
        value += (2.0 * basisFunctionDeriv1(t, i, p - 1, u) + basisFunctionDeriv2(t, i, p - 1, u) * (u - t[i])) / d1;
    const double d2 = t[i + p + 1] - t[i + 1];
    if (std::fabs(d2) > eps)
        value += (basisFunctionDeriv2(t, i + 1, p - 1, u) * (t[i + p + 1] - u) -
                  2.0 * basisFunctionDeriv1(t, i + 1, p - 1, u)) / d2;
    return value;
}

int basisFunctionsWithDerivatives(const OdGeKnotArray& t, int p, double u, int n, double**& ders)
{
    const int span = findKnotSpan(u, t, p);
    if (span < 0) {
        ders = nullptr;
        return span;
    }
    if (n < 0)
        n = 0;
    // Derivatives above the degree are zero; the table has a row for each requested order.
    const int rows = (n > p ? n : p) + 1;
    // Overwrites ders without freeing what it held, so a caller reusing the pointer frees the old
    // table first.
    ders = allocDoubleTable(rows, p + 1);
    for (int k = 0; k < rows; ++k)
        for (int j = 0; j <= p; ++j)
            ders[k][j] = 0.0;
    // Null until allocated, so the handler below can free all three wherever the failure happened.
    double** ndu = nullptr;
    double** a = nullptr;
    double** differences = nullptr;
    try {
        ndu = allocDoubleTable(p + 1, p + 1);
        a = allocDoubleTable(2, p + 1);
        differences = allocDoubleTable(2, p + 1);
        double* left = differences[0];
        double* right = differences[1];

        ndu[0][0] = 1.0;
        for (int j = 1; j <= p; ++j) {
            left[j] = u - t[span + 1 - j];
            right[j] = t[span + j] - u;
            double saved = 0.0;
            for (int r = 0; r < j; ++r) {
                // ndu has two halves: below the diagonal the knot differences, on and above it the
                // function values, with column j holding degree j. The derivative loop reads both.
                ndu[j][r] = right[r + 1] + left[j - r];
                const double temp = guardedQuotient(ndu[r][j - 1], ndu[j][r]);
                // Each quotient feeds two neighbouring functions; saved carries the second share
                // to the next r. For knots 0 0 1 1, p = 1 and u = 0.25, the results are 0.75 and
                // 0.25.
                ndu[r][j] = saved + right[r + 1] * temp;
                saved = left[j - r] * temp;
            }
            ndu[j][j] = saved;
        }
        for (int j = 0; j <= p; ++j)
            ders[0][j] = ndu[j][p];

        const int orders = n < p ? n : p;
        for (int r = 0; r <= p; ++r) {
            // The two rows of a take turns: s1 holds the coefficients of order k - 1, s2 receives
            // those of order k.
            int s1 = 0;
            int s2 = 1;
            a[0][0] = 1.0;
            for (int k = 1; k <= orders; ++k) {
                double d = 0.0;
                const int rk = r - k;
                const int pk = p - k;
                // Zero-length spans give zero quotients instead of infinities.
                if (r >= k) {
                    a[s2][0] = guardedQuotient(a[s1][0], ndu[pk + 1][rk]);
                    d = a[s2][0] * ndu[rk][pk];
                }
                // These bounds keep rk + j within 0 to pk. For p = 2, r = 0 and k = 2, j1 is 2 and
                // j2 is 1, so the loop is skipped.
                const int j1 = rk >= -1 ? 1 : -rk;
                const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
                for (int j = j1; j <= j2; ++j) {
                    a[s2][j] = guardedQuotient(a[s1][j] - a[s1][j - 1], ndu[pk + 1][rk + j]);
                    d += a[s2][j] * ndu[rk + j][pk];
                }
                if (r <= pk) {
                    a[s2][k] = guardedQuotient(-a[s1][k - 1], ndu[pk + 1][r]);
                    d += a[s2][k] * ndu[r][pk];
                }
                ders[k][r] = d;
                const int swap = s1;
                s1 = s2;
                s2 = swap;
            }
        }
        // The loop above leaves out the factor p(p - 1)...(p - k + 1). For p = 3 the orders 1, 2
        // and 3 are multiplied by 3, 6 and 6.
        double factor = p;
        for (int k = 1; k <= orders; ++k) {
            for (int j = 0; j <= p; ++j)
                ders[k][j] *= factor;
            factor *= (p - k);
        }
    } catch (...) {
        // ders is freed and nulled too, so the caller never receives a half-filled table.
        freeDoubleTable(differences);
        freeDoubleTable(a);
        freeDoubleTable(ndu);
        freeDoubleTable(ders);
        throw;
    }
    freeDoubleTable(differences);
    freeDoubleTable(a);
    freeDoubleTable(ndu);
    return span;
}

double** allocDoubleTable(int rows, int columns)
{
    if (rows < 0 || columns < 0)
        throw OdError(eInvalidInput);
    // For 2 rows of 3 columns the block holds 3 pointers, then 6 doubles, and table[1] points at
    // the fourth. The values start uninitialised.
    const std::size_t pointerBytes = (std::size_t(rows) + 1) * sizeof(double*);
    const std::size_t valueBytes = std::size_t(rows) * std::size_t(columns) * sizeof(double);
    void* block = odrxAlloc(pointerBytes + valueBytes);
    if (!block)
        throw OdError(eOutOfMemory);
    double** table = static_cast<double**>(block);
    double* values = reinterpret_cast<double*>(static_cast<char*>(block) + pointerBytes);
    for (int r = 0; r < rows; ++r)
        table[r] = values + std::size_t(r) * std::size_t(columns);
    table[rows] = nullptr;
    return table;
}

void freeDoubleTable(double**& table)
{
    // One call frees everything, because the row pointers lead into the same block.
    odrxFree(table);
    table = nullptr;
}
