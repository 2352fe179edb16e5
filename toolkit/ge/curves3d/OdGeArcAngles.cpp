/*
 * Shifts an angle up or down by whole turns until it meets a limit within a tolerance.
 */
#include "ge/curves3d/OdGeArcAngles.h"

#include <cmath>

double odgeTurnUpTo(double a, double limit, double tol)
{
    // Written as a negation so that a NaN is returned unchanged.
    if (!(a < limit - tol))
        return a;
    // For a = -7, limit = 0, tol = 0: ceil(1.11) = 2 turns, giving about 5.57.
    const double turns = std::ceil((limit - tol - a) / kOdGeTwoPi);
    a += turns * kOdGeTwoPi;
    // Rounding of the product can leave the value one turn short.
    for (int i = 0; i < 2 && a < limit - tol; ++i)
        a += kOdGeTwoPi;
    return a;
}

double odgeTurnDownTo(double a, double limit, double tol)
{
    if (!(a > limit + tol))
        return a;
    const double turns = std::ceil((a - limit - tol) / kOdGeTwoPi);
    a -= turns * kOdGeTwoPi;
    for (int i = 0; i < 2 && a > limit + tol; ++i)
        a -= kOdGeTwoPi;
    return a;
}
