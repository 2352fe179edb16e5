#ifndef ODGEBASISFUNCTIONS_H
#define ODGEBASISFUNCTIONS_H

class OdGeKnotArray;

// B-spline evaluation over a knot vector t of length m and a degree p; the domain is
// [t[p], t[m - p - 1]]. Knot indexes outside the vector throw OdError_InvalidIndex.

// The span k with t[k] <= u < t[k + 1]; a parameter within kOdGeDefaultTol of an end of the domain is
// moved onto it and the upper end gives the last span m - p - 2. -1 for a parameter outside
// the domain (and for a degree that leaves no domain).
int findKnotSpan(double u, const OdGeKnotArray& knots, int p);

// N(i, p) at u by the Cox-de Boor recursion; a term whose knot difference is within the
// knot vector's tolerance counts as 0.
double basisFunction(const OdGeKnotArray& knots, int i, int p, double u);
double basisFunctionDeriv1(const OdGeKnotArray& knots, int i, int p, double u);
double basisFunctionDeriv2(const OdGeKnotArray& knots, int i, int p, double u);

// The p + 1 basis functions that are non-zero at u and their derivatives up to order n:
// ders[k][j] is the k-th derivative of N(span - p + j, p). ders becomes a new table of
// max(n, p) + 1 rows and p + 1 columns (rows above p are zero), freed with freeDoubleTable.
// Returns the span; for a negative span ders is set to null and nothing is computed.
int basisFunctionsWithDerivatives(const OdGeKnotArray& knots, int p, double u, int n, double**& ders);

// A rows x columns table: one block holding rows + 1 row pointers (the last null) followed by
// the values. Allocation failure throws OdError 9.
double** allocDoubleTable(int rows, int columns);
// Frees the table and nulls the caller's pointer; null is ignored.
void freeDoubleTable(double**& table);

#endif
