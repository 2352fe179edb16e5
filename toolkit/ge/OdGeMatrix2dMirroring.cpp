#include "ge/OdGeLine2d.h"
#include "ge/OdGeMatrix2d.h"

#include <cmath>

// The reflection about a line. Lives apart from the other matrix builders because it needs the
// line's implementation.
OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGeLine2d& line)
{
    OdGeMatrix2d result;
    const OdGeVector2d u = line.direction();
    if (std::fabs(OdGeVector2d::kXAxis.x * u.y - OdGeVector2d::kXAxis.y * u.x) <= kOdGeDefaultTol) {
        // Horizontal: y' = 2 p.y - y about any point p of the line.
        const OdGePoint2d p = line.pointOnLine();
        result.entry[1][1] = -1.0;
        result.entry[1][2] = 2.0 * p.y;
        return result;
    }
    // About the point q where the line crosses the x axis: x' = q + M (x - q), with M the
    // reflection of directions about the unit direction u.
    OdGePoint2d q;
    line.intersectWith(OdGeLine2d(OdGePoint2d(0.0, 0.0), OdGeVector2d::kXAxis), q, OdGeContext::gTol);
    result.entry[0][0] = 2.0 * u.x * u.x - 1.0;
    result.entry[0][1] = 2.0 * u.x * u.y;
    result.entry[1][0] = 2.0 * u.x * u.y;
    result.entry[1][1] = 2.0 * u.y * u.y - 1.0;
    result.entry[0][2] = q.x - (result.entry[0][0] * q.x + result.entry[0][1] * q.y);
    result.entry[1][2] = q.y - (result.entry[1][0] * q.x + result.entry[1][1] * q.y);
    return result;
}
