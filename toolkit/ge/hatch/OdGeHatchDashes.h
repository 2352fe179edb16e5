#ifndef ODGEHATCHDASHES_H
#define ODGEHATCHDASHES_H

// Hatch patterns cut into dashes: for every pattern line (a family of parallel lines with a dash
// pattern) the pieces of its lines inside a boundary of segments grouped into loops are found by
// the boundary sweep and cut into the pattern's dashes, which go to a receiver one by one.

#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGeTol.h"
#include "ge/OdGeVector2d.h"
#include "ge/hatch/OdGeSweepBoundary.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"

// One pattern line. The offset leads from one line of the family to the next: across the lines it
// is the spacing, along them it shifts the dash pattern. Dashes: a positive value a dash of that
// length, a negative one a gap, one not above the tolerance a dot; none for solid lines.
struct OdGeHatchLineDef {
    double angle = 0.0;         // radians from the x axis
    OdGePoint2d basePoint;      // on one line of the family; the origin of its dash pattern
    OdGeVector2d offset;
    OdArray<double> dashes;
};

// Equally spaced line positions from a base position.
class OdGeEqualStepHatchStrokes : public OdGeHatchStrokes {
public:
    OdGeEqualStepHatchStrokes(double base, double step) : m_base(base), m_step(step) {}
    double firstStroke(double x) const override;
    double nextStroke(double p) const override { return p + m_step; }

private:
    double m_base;
    double m_step;   // positive
};

// Receives the dashes; false asks the generator to stop.
class OdGeHatchDashTaker {
public:
    virtual bool addDash(const OdGePoint2d& start, const OdGePoint2d& end) = 0;
    virtual ~OdGeHatchDashTaker() = default;
};

// Results of the generator besides eOk and the codes of errors caught from the sweep.
constexpr OdResult kOdGeHatchTooManyLines = OdResult(292);
constexpr OdResult kOdGeHatchStopped = OdResult(313);

// Hands the dashes of every pattern line over the boundary to the taker. Returns eOk when all
// pattern lines were done; kOdGeHatchTooManyLines when a pattern line needs more than maxLines
// lines (or a count that is not finite); kOdGeHatchStopped when the taker refused a dash; or the
// code of an OdError raised while a pattern line's strokes were computed (eInvalidInput for a
// coordinate that is not finite, eInvalidIndex for a loop index past the loop flags). Dashes
// handed over before stay handed over. Errors raised while dashes are handed over propagate.
OdResult odgeGenerateHatchDashes(const OdArray<OdGeHatchLineDef>& patternLines,
                                 const OdArray<OdGeLineSeg2d>& segments, const OdArray<OdInt32>& loopOfSegment,
                                 const OdArray<OdInt32>& loopFlags, const OdGeTol& tol, int hatchStyle,
                                 unsigned maxLines, OdGeHatchDashTaker& taker);

#endif
