#ifndef ODGETRIDIAGONAL_H
#define ODGETRIDIAGONAL_H

#include "ge/OdGePoint3d.h"
#include "runtime/OdArray.h"

// Solves the tridiagonal system a(k) x(k-1) + b(k) x(k) + c(k) x(k+1) = d(k), k = 0 .. n-1,
// whose right-hand sides d are points (each coordinate one right-hand side of the same
// matrix), by Thomas elimination. coefficients holds 3n doubles packed row by row:
// b0, c0, a1, b1, c1, ..., a(n-1), b(n-1) (3n - 2 used). solution must already hold n
// points; they are overwritten.
//
// Returns false when a pivot is not larger than 1e-16 in magnitude (the solution is then
// partly unwritten) or when n is negative; n = 0 is solved trivially. Arrays shorter than n
// throw OdError_InvalidIndex.
bool solveTridiagonal(int n, const double* coefficients, const OdArray<OdGePoint3d>& rhs,
                      OdArray<OdGePoint3d>& solution);

#endif
