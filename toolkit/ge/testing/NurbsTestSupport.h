#pragma once

#include "ge/OdGeKnotArray.h"
#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeCurve3dImpl.h"

#include <vector>

// Test support only (header-only): knot vectors, control points and weights of NURBS curves
// written out as lists in the tests, and the knots of a curve read back as a list.

// Knots of a curve, with the knot tolerance the curves use.
inline OdGeKnotArray knotsOf(std::vector<double> values)
{
    OdGeKnotArray knots(kOdGeKnotTol);
    knots.set(int(values.size()), values.data(), kOdGeKnotTol);
    return knots;
}

inline OdGePoint3dArray pointsOf(std::vector<OdGePoint3d> values)
{
    OdGePoint3dArray points;
    for (const OdGePoint3d& p : values)
        points.append(p);
    return points;
}

inline OdGeDoubleArray doublesOf(std::vector<double> values)
{
    OdGeDoubleArray result;
    for (double v : values)
        result.append(v);
    return result;
}

inline std::vector<double> knotValues(const OdGeKnotArray& knots)
{
    return std::vector<double>(knots.getPtr(), knots.getPtr() + knots.length());
}
