#ifndef ODGECONTEXT_H
#define ODGECONTEXT_H

#include "ge/OdGeTol.h"
#include "runtime/OdResult.h"

class OdGeVector3d;

// The process-wide context of the geometry library: plain globals read without locking by
// every geometry operation. An application may replace gTol, gErrorFunc and gOrthoVector at
// any time (not while other threads compute); gZeroTolerance never changes.
//
// gErrorFunc is called with a result code (OdResult) when an operation meets degenerate input:
//   eNotImplementedYet   the implementation class does not support the operation,
//   eInvalidInput        degenerate input (zero vector normalised, rotation angle beyond 1e10,
//                        singular 2D matrix inverted),
//   eSingularMatrix      singular 3D matrix inverted,
//   eParallelProjection  point projected onto a plane along a direction that misses it,
//   eNotInitializedYet   a point on a curve asked for before it has a curve.
// The default throws OdError with the code. Every caller is written to go on when a replaced
// handler returns: it then leaves its documented fallback result.
// A unit normal whose x and y both lie below this in magnitude counts as "near the z axis" in
// the arbitrary-axis constructions (orthoVectorDefault, OdGeMatrix3d::setToPlaneToWorld).
constexpr double kOdGeArbitraryAxisBound = 1.0 / 64.0;

struct OdGeContext {
    using ErrorFunc = void (*)(int code);
    using OrthoVectorFunc = void (*)(const OdGeVector3d& v, OdGeVector3d& out);

    static OdGeTol gTol;                    // {kOdGeDefaultTol, kOdGeDefaultTol}
    static const OdGeTol gZeroTolerance;    // {0, 0}: a length passes only when strictly positive
    static ErrorFunc gErrorFunc;            // default: throws OdError with the code
    static OrthoVectorFunc gOrthoVector;    // default: orthoVectorDefault
};

// Writes into out a unit vector perpendicular to v (the default of OdGeContext::gOrthoVector).
void orthoVectorDefault(const OdGeVector3d& v, OdGeVector3d& out);

#endif
