#ifndef ODGESOLVEQUADRATIC_H
#define ODGESOLVEQUADRATIC_H

// The roots of a x^2 + b x + c = 0. The code says what value1 and value2 hold:
//   2  two real roots (computed without cancellation),
//   1  one double root (in both),
//   0  a complex pair: value1 its real part, value2 its imaginary part,
//   -1 a linear equation: value1 its root,
//   -2 no solution (a = b = 0, c != 0), -3 every x solves it (a = b = c = 0).
int solveQuadratic(double a, double b, double c, double& value1, double& value2);

#endif
