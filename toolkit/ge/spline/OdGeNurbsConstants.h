#pragma once

#include "ge/OdGeTol.h"

#include <cmath>

// Codes, tolerances and bounds shared by the NURBS curve's source files.
namespace OdGeNurbs {

// Codes reported through OdGeContext::gErrorFunc.
constexpr int kEmptyRange = 4;          // the curve's range has its start above its end
constexpr int kOutOfRange = 5;          // an argument outside the curve, or a degenerate one
constexpr int kInvalidDefinition = 144; // a definition SISL cannot hold, or a failed interpolation

// The largest magnitude of a knot, coordinate or weight a definition may hold. SISL multiplies
// these together (knot spans by degree, coordinates by weights, in trimming and degree
// elevation) without guarding against overflow; beyond this its buffers overflow.
constexpr double kMaxMagnitude = 1e100;

// A value a definition may hold (a NaN passes every ordering test, so it is named here).
inline bool isSoundValue(double v)
{
    return std::isfinite(v) && std::fabs(v) <= kMaxMagnitude;
}

// The relative test of end knots of full multiplicity (the absolute one uses the default
// tolerance).
constexpr double kClampRelTol = 1e-12;
// Knots SISL takes for one value (relative).
constexpr double kSislKnotEqualTol = 1e-15;

inline bool sameSislKnot(double a, double b)
{
    return std::fabs(a - b) <= kSislKnotEqualTol * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

// SISL's parameter resolution, relative to the largest knot of the curve: knots closer than this
// and not equal are taken as one knot by some of its routines and as two by others.
constexpr double kSislParameterResolution = 1e-12;

// largestKnot: the largest magnitude among the curve's knots.
inline bool withinSislResolution(double a, double b, double largestKnot)
{
    return std::fabs(a - b) <= kSislParameterResolution * std::fmax(1.0, largestKnot);
}

// A split parameter this close to an end of the range splits exactly there.
constexpr double kSplitSnapTol = 1e-9;
// The least (relative) tolerance of the length.
constexpr double kMinLengthTol = 1e-6;
// The most halvings of the spans while a length is integrated (each one evaluates the curve
// ten times).
constexpr int kLengthHalvings = 20000;
// The sampling tolerance: at least this fraction of the control polygon's extent, never below
// the floor; an approximation tolerance of 0 means the extent over kDefaultEpsDivisor.
constexpr double kSampleExtentFraction = 1e-8;
constexpr double kSampleEpsFloor = 5e-10;
constexpr double kDefaultEpsDivisor = 1000.0;
// Curves whose first control point lies farther from the origin than this (squared) are
// sampled in a copy moved to the origin.
constexpr double kFarFromOriginSqrd = 1e30;
// The approximation tolerance of the samples that bound the curve.
constexpr double kBoundSampleEps = 1e-6;

}
