#include "ge/hatch/OdGeHatchDashes.h"

#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// The stroke array's first reservation at most; it grows from there as needed.
constexpr unsigned kMaxStrokeReservation = 65536;

OdGePoint2d rotated(OdGePoint2d p, double angle)
{
    return p.rotateBy(angle);
}

// Cuts one stroke (x = p from y0 up to y1, in the rotated frame) into the pattern's dashes.
// Returns false when the taker refused one.
bool emitDashes(const OdGeHatchLineDef& line, const OdGePoint2d& base, const OdGeVector2d& offset,
                double patternLength, double p, double y0, double y1, double rot, const OdGeTol& tol,
                OdGeHatchDashTaker& taker)
{
    // The number of this line in the family gives where its pattern starts along it.
    const double k = std::floor((p - base.x) / offset.x + 0.5);
    const double s = k * offset.y + base.y;
    double t = s - std::ceil((s - y0) / patternLength) * patternLength;
    while (y1 > t) {
        const double passStart = t;
        for (double d : line.dashes) {
            if (d >= 0.0 && d <= tol.equalPoint()) {
                if (y0 <= t && t <= y1) {
                    const OdGePoint2d dot = rotated(OdGePoint2d(p, t), -rot);
                    if (!taker.addDash(dot, dot))
                        return false;
                }
            } else if (d > 0.0) {
                const OdGePoint2d a(p, std::min(std::max(t, y0), y1));
                const OdGePoint2d b(p, std::max(std::min(t + d, y1), y0));
                if (!a.isEqualTo(b, tol) && !taker.addDash(rotated(a, -rot), rotated(b, -rot)))
                    return false;
            }
            t += std::fabs(d);
        }
        // Dashes lost below the spacing of doubles at t would never get past the stroke.
        if (!(t > passStart))
            break;
    }
    return true;
}

}  // namespace

double OdGeEqualStepHatchStrokes::firstStroke(double x) const
{
    return m_base - std::floor((m_base - x) / m_step) * m_step;
}

OdResult odgeGenerateHatchDashes(const OdArray<OdGeHatchLineDef>& patternLines,
                                 const OdArray<OdGeLineSeg2d>& segments, const OdArray<OdInt32>& loopOfSegment,
                                 const OdArray<OdInt32>& loopFlags, const OdGeTol& tol, int hatchStyle,
                                 unsigned maxLines, OdGeHatchDashTaker& taker)
{
    OdArray<OdGeLineSeg2d> rotatedSegments;
    rotatedSegments.resize(segments.size());
    for (const OdGeHatchLineDef& line : patternLines) {
        // In the rotated frame the family's lines are vertical and the spacing is offset.x.
        const double rot = kPi / 2.0 - line.angle;
        const OdGePoint2d base = rotated(line.basePoint, rot);
        OdGeVector2d offset = line.offset;
        offset.rotateBy(rot);
        if (std::fabs(offset.x) <= kOdGeDefaultTol)
            continue;
        double patternLength = 0.0;
        for (double d : line.dashes)
            patternLength += std::fabs(d);
        if (offset.x < 0.0)
            offset = -offset;

        // The extremes start from the first segment, so that any size of boundary works alike.
        double xmin = 0.0;
        double xmax = 0.0;
        for (unsigned i = 0; i < segments.size(); ++i) {
            const OdGePoint2d a = rotated(segments[i].startPoint(), rot);
            const OdGePoint2d b = rotated(segments[i].endPoint(), rot);
            rotatedSegments[i].set(a, b);
            xmin = i == 0 ? std::min(a.x, b.x) : std::min({xmin, a.x, b.x});
            xmax = i == 0 ? std::max(a.x, b.x) : std::max({xmax, a.x, b.x});
        }
        // A boundary that is not finite is refused by the sweep; otherwise a count that is not
        // finite (a vanishing spacing) is too many lines.
        if (std::isfinite(xmin) && std::isfinite(xmax)) {
            const double n = std::ceil((xmax - xmin) / offset.x);
            if (!(n <= double(maxLines)))
                return kOdGeHatchTooManyLines;
        }

        OdArray<OdGeLineSeg2d> strokes;
        try {
            const double n = std::isfinite(xmax - xmin) ? std::ceil((xmax - xmin) / offset.x) : 0.0;
            strokes.reserve(unsigned(std::clamp(n, 0.0, double(kMaxStrokeReservation))));
            const OdGeEqualStepHatchStrokes positions(std::fmod(base.x, offset.x), offset.x);
            odgeSweepBoundary(rotatedSegments, loopOfSegment, loopFlags, positions, hatchStyle, false, strokes, tol,
                              nullptr, nullptr, false);
        } catch (const OdError& error) {
            return error.code();
        }

        for (const OdGeLineSeg2d& stroke : strokes) {
            const OdGePoint2d start = stroke.startPoint();
            const OdGePoint2d end = stroke.endPoint();
            // A line that only touches the boundary's extreme is not drawn.
            if (std::fabs(start.x - xmin) <= kOdGeDefaultTol || std::fabs(start.x - xmax) <= kOdGeDefaultTol)
                continue;
            if (patternLength <= tol.equalPoint()) {
                if (!taker.addDash(rotated(start, -rot), rotated(end, -rot)))
                    return kOdGeHatchStopped;
            } else if (!emitDashes(line, base, offset, patternLength, start.x, start.y, end.y, rot, tol, taker)) {
                return kOdGeHatchStopped;
            }
        }
    }
    return eOk;
}
