#pragma once
// Test support: patterns written as lists of lengths, and straight curves whose
// parameter is their length.

#include "ge/OdGePolyline3d.h"
#include "gi/linetype/OdGiLinetype.h"

#include <initializer_list>

inline OdGiLinetype linetypeOf(std::initializer_list<double> lengths, double declaredLength = 0.0)
{
    OdGiLinetype linetype;
    for (double length : lengths) {
        OdGiLinetypeDash dash;
        dash.length = length;
        linetype.dashes.append(dash);
    }
    linetype.patternLengthValue = declaredLength;
    linetype.flags = declaredLength != 0.0 ? OdGiLinetype::kPatternLengthValid : 0;
    return linetype;
}

// A straight polyline along x from 0 to length (its parameter is its length).
inline OdGePolyline3d straightOf(double length)
{
    const OdGePoint3d points[2] = {OdGePoint3d(0.0, 0.0, 0.0), OdGePoint3d(length, 0.0, 0.0)};
    return OdGePolyline3d(2, points);
}
