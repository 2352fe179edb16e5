#pragma once

// Whole-turn shifts of arc parameters, shared by the 3D arcs. The number of turns is computed,
// not counted, so that huge angles cannot keep a loop going.
constexpr double kOdGePi = 3.141592653589793;
constexpr double kOdGeTwoPi = 6.283185307179586;

// a plus the fewest whole turns that make it not less than limit - tol.
double odgeTurnUpTo(double a, double limit, double tol);
// a minus the fewest whole turns that make it not greater than limit + tol.
double odgeTurnDownTo(double a, double limit, double tol);
