/*
 * Sums a pattern's length on demand, empties patterns, and keeps the one-dot pattern that appliers
 * share.
 */
#include "gi/linetype/OdGiLinetype.h"

#include <cmath>
#include <new>

OdGiLinetypeDashArray* defaultDotPattern = nullptr;

double OdGiLinetype::patternLength()
{
    // Code that edits the dashes must clear this bit, or the old length stays.
    if (!(flags & kPatternLengthValid)) {
        double sum = 0.0;
        for (const OdGiLinetypeDash& dash : dashes)
            sum += std::fabs(dash.length);
        patternLengthValue = sum;
        flags |= kPatternLengthValid;
    }
    return patternLengthValue;
}

void OdGiLinetype::clear()
{
    // Assigned, not ORed: the ByBlock and ByLayer bits go too.
    flags = kPatternLengthValid;
    patternLengthValue = 0.0;
    releaseDashArray(dashes);
}

void releaseDashArray(OdGiLinetypeDashArray& dashes)
{
    dashes = OdGiLinetypeDashArray();
}

void odgiCreateDefaultDotPattern()
{
    if (defaultDotPattern)
        return;
    auto* pPattern = new OdGiLinetypeDashArray();
    try {
        pPattern->append(OdGiLinetypeDash());
    }
    catch (...) {
        delete pPattern;
        throw;
    }
    // Published only after the append, so a failure leaves the global null.
    defaultDotPattern = pPattern;
}

void odgiReleaseDefaultDotPattern()
{
    delete defaultDotPattern;
    defaultDotPattern = nullptr;
}
