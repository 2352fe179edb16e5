/*
 * Keeps the cached length of a dash pattern in step with its dashes: summing sets kLengthValid,
 * and replacing a dash clears it.
 */
#include "db/core/OdDbLinetypePattern.h"

#include "runtime/OdError.h"

#include <cmath>

double linetypePatternLength(OdLinetypePattern& pattern)
{
    if (pattern.flags & OdLinetypePattern::kLengthValid)
        return pattern.patternLength;
    // Gaps count by size: dashes of 0.5, -0.25 and 0 give 0.75.
    double sum = 0.0;
    for (OdUInt32 i = pattern.dashes.size(); i-- > 0;)
        sum += std::fabs(pattern.dashes[i].length);
    pattern.patternLength = sum;
    pattern.flags |= OdLinetypePattern::kLengthValid;
    return sum;
}

void linetypeSetDashLengthAt(OdLinetypePattern& pattern, OdInt32 index, double length)
{
    if (index < 0 || OdUInt32(index) >= pattern.dashes.size())
        throw OdError_InvalidIndex();
    pattern.flags &= ~OdUInt32(OdLinetypePattern::kLengthValid);
    // Any shape, text or style of the old dash is dropped.
    OdLinetypeDash fresh;
    fresh.length = length;
    pattern.dashes[OdUInt32(index)] = fresh;
}
