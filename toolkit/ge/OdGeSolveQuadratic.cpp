/*
 * Solves a quadratic by its discriminant, with degenerate equations handled first.
 */
#include "ge/OdGeSolveQuadratic.h"

#include <cmath>

int solveQuadratic(double a, double b, double c, double& value1, double& value2)
{
    if (a == 0.0) {
        if (b == 0.0)
            return c != 0.0 ? -2 : -3;
        value1 = -c / b;
        return -1;
    }
    const double disc = b * b - 4.0 * a * c;
    if (disc == 0.0) {
        value1 = value2 = -b / (2.0 * a);
        return 1;
    }
    if (disc < 0.0) {
        value1 = -b * (0.5 / a);
        value2 = std::sqrt(-disc) * (0.5 / a);
        return 0;
    }
    // Adding terms of equal sign avoids cancellation. For 1, -3, 2, q is -4 and the roots are 2
    // and 2 / 2 = 1.
    const double q = b >= 0.0 ? b + std::sqrt(disc) : b - std::sqrt(disc);
    value1 = q * -0.5 / a;
    value2 = c / (q * -0.5);
    return 2;
}
