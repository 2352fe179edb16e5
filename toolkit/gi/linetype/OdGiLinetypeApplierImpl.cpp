/*
 * Lays a dash pattern along a bounded curve and reports dots, dashes and embedded elements as
 * curve parameters. The setters store pattern and scale and mark the cached sums stale; apply
 * reads the interval, fitPattern settles the repetitions, start offset and effective scale, and
 * layPattern walks the curve with them. When no pattern fits, apply reports the curve as one solid
 * piece, or nothing if the pattern has no dash. These figures pass between the methods as members,
 * so one object can serve only one apply at a time.
 */
#include "gi/linetype/OdGiLinetypeApplierImpl.h"

#include "ge/OdGeCurve3d.h"
#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>

namespace {

// The taker is asked about an abort once every this many elements.
constexpr int kAbortPollInterval = 10;

}  // namespace

void OdGiLinetypeApplierImpl::setLinetype(const OdGiLinetype& linetype, double scale)
{
    m_linetype = linetype;
    m_linetypeScale = scale;
    m_stats.valid = false;
    // May change the stored dashes, so the sums must be marked stale by the time they are next
    // asked for; copy-on-write leaves the caller's array alone.
    normalisePattern();
}

void OdGiLinetypeApplierImpl::setLinetypeExact(const OdGiLinetype& linetype, double scale)
{
    m_linetypeScale = scale;
    m_linetype = linetype;
    m_stats.valid = false;
}

// Uses the scale that was set, not the fitted one, and ignores a declared length: dashes 2 and -1
// at scale 3 give 9.
double OdGiLinetypeApplierImpl::patternLength()
{
    computeStats();
    return m_stats.sumOfLengths * m_linetypeScale;
}

bool OdGiLinetypeApplierImpl::hasPositiveDash() const
{
    for (const OdGiLinetypeDash& dash : m_linetype.dashes) {
        if (dash.length > kOdGeDefaultTol)
            return true;
    }
    return false;
}

void OdGiLinetypeApplierImpl::computeStats()
{
    if (m_stats.valid)
        return;
    double sum = 0.0;
    bool gapsOrEmbedded = false;
    for (const OdGiLinetypeDash& dash : m_linetype.dashes) {
        sum += std::fabs(dash.length);
        // A pattern without a gap or an embedded element would look solid; fitPattern refuses it
        // and apply draws one segment instead.
        if (dash.length < 0.0 || dash.isEmbedded())
            gapsOrEmbedded = true;
    }
    m_stats.sumOfLengths = sum;
    m_stats.hasGapsOrEmbedded = gapsOrEmbedded;
    double declared = m_linetype.patternLength();
    // A declared length of about 0 would give no usable repetition count, so the sum stands in for
    // it.
    if (std::fabs(declared) <= kOdGeDefaultTol)
        declared = sum;
    m_stats.patternLength = declared;
    // With a declared length of 6 and dashes 2 and -1 the sum is 3, so one pass covers half of
    // what the repetition count assumed; layPattern then makes further passes.
    m_stats.lengthDiffers = std::fabs(declared - sum) > kOdGeDefaultTol;
    m_stats.valid = true;
}

// Returns at the first element that is a dash or a dot. Otherwise (empty, or only gaps and
// zero-length shapes) a dot goes in front: a lone -1 becomes 0, -1.
void OdGiLinetypeApplierImpl::normalisePattern()
{
    for (const OdGiLinetypeDash& dash : m_linetype.dashes) {
        const bool zeroLengthShape =
            std::fabs(dash.length) <= kOdGeDefaultTol && (dash.flags & OdGiLinetypeDash::kEmbeddedShape);
        if (dash.length >= 0.0 && !zeroLengthShape)
            return;
    }
    if (m_linetype.dashes.isEmpty() && defaultDotPattern)
        m_linetype.dashes = *defaultDotPattern;
    else
        m_linetype.dashes.insertAt(0, OdGiLinetypeDash());
    // Drops the declared length, so that the next request sums the changed dashes.
    m_linetype.flags &= ~OdGiLinetype::kPatternLengthValid;
}

bool OdGiLinetypeApplierImpl::apply(const OdGeCurve3d* pCurve, SegTaker* pTaker, int fitMode)
{
    pCurve->getInterval(m_interval);
    if (!m_interval.isBounded())
        throw OdError(eSingularMatrix);
    m_pCurve = pCurve;
    m_pSegTaker = pTaker;
    // Any other mode falls through and leaves m_fitToCurve as the previous apply set it.
    if (fitMode == kFitWhenClosed)
        m_fitToCurve = pCurve->isClosed();
    else if (fitMode == kFitAlways)
        m_fitToCurve = true;
    else if (fitMode == kFitNever)
        m_fitToCurve = false;

    if (fitPattern()) {
        layPattern();
        return true;
    }
    // A pattern of dots and gaps that does not fit reports nothing; one with a dash turns solid.
    if (!hasPositiveDash())
        return false;
    const double lower = m_interval.lowerBound();
    const double upper = m_interval.upperBound();
    if (std::fabs(lower - upper) > kOdGeDefaultTol)
        pTaker->addSegment(lower, upper);
    else
        pTaker->addDot(lower);
    return true;
}

// Decides whether the pattern can be laid and sets the figures layPattern needs. On false, apply
// ignores them.
bool OdGiLinetypeApplierImpl::fitPattern()
{
    const double lower = m_interval.lowerBound();
    const double upper = m_interval.upperBound();
    // Written as a negation so that a NaN bound is refused along with an interval that is too
    // short.
    if (!(lower <= upper - kOdGeDefaultTol))
        return false;
    computeStats();
    if (!m_stats.hasGapsOrEmbedded)
        return false;
    const double curveLength = m_pCurve->length(lower, upper, kOdGeDefaultTol);
    const double repeatLength = m_stats.patternLength * m_linetypeScale;
    m_repetitions = 0;
    m_effectiveScale = m_linetypeScale;
    // Figures that are not finite cannot be laid; every dash length is finite
    // once their scaled sum is. A pattern of negative length or scale would walk
    // backwards out of the curve: it is not laid either.
    if (!std::isfinite(curveLength) || !std::isfinite(repeatLength) ||
        !std::isfinite(m_stats.sumOfLengths * m_linetypeScale) || !(m_linetypeScale > 0.0))
        return false;
    if (repeatLength <= kOdGeDefaultTol || curveLength < repeatLength)
        return false;

    if (m_fitToCurve) {
        // Rounds to the nearest whole number of patterns and stretches them to fill the curve.
        // With dashes 3 and -1 on a curve of 10: 10 / 4 + 0.5 gives 3 repetitions and a scale of
        // 10 / 12, so each pattern is 3.33 long.
        double count = std::floor(curveLength / repeatLength + 0.5);
        // A two-element pattern is laid at least twice: a curve of 5 with a pattern of 4 gets 2
        // repetitions at scale 0.625.
        if (count == 1.0 && m_linetype.dashes.size() == 2)
            count = 2.0;
        else if (!(count <= kOdGiMaxPatternRepetitions))
            return false;
        const double scale = m_linetypeScale * curveLength / (count * repeatLength);
        if (!std::isfinite(scale) || !std::isfinite(scale * m_stats.sumOfLengths))
            return false;
        m_repetitions = OdInt32(count);
        m_startOffset = 0.0;
        m_effectiveScale = scale;
        return true;
    }

    // The tolerance keeps a curve that measures a hair under a whole number of patterns from
    // losing one.
    const double count = std::floor(curveLength / repeatLength + kOdGeDefaultTol);
    if (!(count <= kOdGiMaxPatternRepetitions))
        return false;
    // scaledLength reads m_effectiveScale, which therefore has to be set before this call.
    const double first = scaledLength(0);
    const double rest = curveLength - count * repeatLength;
    if (first > 0.0) {
        // Shares the remainder between both ends. Dashes 3 and -1 on a curve of 10 give 2
        // repetitions and a rest of 2, so the offset is 2.5: 2.5 drawn, gap 1, dash 3, gap 1, 2.5
        // drawn.
        m_startOffset = (rest + first) / 2.0;
    }
    else if (first < 0.0) {
        const double s = (rest + first) / 2.0;
        m_startOffset = s >= 0.0 ? s : 2.0 * first - s;
    }
    else {
        // A dot alone (a single zero-length text element with a declared length)
        // has no second element: its gap is taken as 0.
        const double second = m_linetype.dashes.size() > 1 ? std::fabs(scaledLength(1)) : 0.0;
        // A negative offset marks a pattern that starts with a dot. For 0, -1 on a curve of 10.4
        // there are 10 repetitions and a rest of 0.4, so the first and last gaps become 1.2 and
        // dots fall on both ends.
        m_startOffset = -(rest + 2.0 * second) / 2.0;
    }
    m_repetitions = OdInt32(count);
    return true;
}

// Converts a distance along the curve into a parameter, so dashes keep their length where the
// parameter runs unevenly. Callers pass positive lengths, so the walk goes forward.
double OdGiLinetypeApplierImpl::advance(double param, double length) const
{
    return m_pCurve->paramAtLength(param, length, true, m_deviation);
}

double OdGiLinetypeApplierImpl::scaledLength(OdUInt32 index) const
{
    return m_effectiveScale * m_linetype.dashes.at(index).length;
}

// The shape follows the fitted scale in size and offset; the copy's length and rotation stay as
// stored.
OdGiLinetypeDash OdGiLinetypeApplierImpl::scaledElement(OdUInt32 index) const
{
    OdGiLinetypeDash element = m_linetype.dashes.at(index);
    element.shapeScale *= m_effectiveScale;
    element.shapeOffset.x *= m_effectiveScale;
    element.shapeOffset.y *= m_effectiveScale;
    return element;
}

// Walks the repetitions element by element from the lower bound, then adds the closing piece the
// start offset calls for. cur is the parameter reached so far.
void OdGiLinetypeApplierImpl::layPattern()
{
    const double upper = m_interval.upperBound();
    const OdUInt32 count = m_linetype.dashes.size();
    if (count == 0)
        return;
    const double firstLength = m_linetype.dashes.at(0).length;
    double cur = m_interval.lowerBound();
    int countdown = kAbortPollInterval;
    SegTaker& taker = *m_pSegTaker;
    double laidRepetitions = 0.0;

    for (;;) {
        const double passStart = cur;
        bool repeatPass = m_stats.lengthDiffers && (m_fitToCurve || firstLength >= 0.0);
        bool cutShort = false;
        for (OdInt32 n = 0; n < m_repetitions && !cutShort; ++n) {
            for (OdUInt32 i = 0; i < count; ++i) {
                if (--countdown == 0) {
                    // An abort leaves at once, without the closing piece; apply still returns
                    // true.
                    if (taker.isAborted())
                        return;
                    countdown = kAbortPollInterval;
                }
                double next = cur;
                bool bDone = false;
                if (n == 0 && i == 0) {
                    if (m_startOffset > 0.0) {
                        next = std::min(advance(cur, m_startOffset), upper);
                        taker.addSegment(cur, next);
                        bDone = true;
                    }
                    else if (firstLength < 0.0 && m_startOffset < 0.0) {
                        next = advance(cur, -m_startOffset);
                        m_startOffset = -m_startOffset;
                        bDone = true;
                    }
                }
                // The last gap of a dot-first pattern is left out here; the closing step after the
                // loop replaces it with the longer offset and a dot.
                if (!bDone && n == m_repetitions - 1 && i == count - 1 && m_startOffset < 0.0) {
                    cutShort = true;
                    break;
                }
                // The first gap likewise takes the offset instead of its own length, 1.2 in place
                // of 1 in the example above.
                if (!bDone && n == 0 && i == 1 && m_startOffset < 0.0) {
                    next = advance(cur, -m_startOffset);
                    bDone = true;
                }
                if (!bDone) {
                    const double d = scaledLength(i);
                    if (d > 0.0) {
                        // A NaN from advance survives std::min as its first argument, fails next >
                        // cur and is caught by the finite check below.
                        next = std::min(advance(cur, d), upper);
                        if (next > cur)
                            taker.addSegment(cur, next);
                    }
                    else if (d < 0.0) {
                        // A gap is not held to the upper bound; passing it ends the pass below.
                        next = advance(cur, -d);
                    }
                    else if (upper - cur >= -kOdGeDefaultTol) {
                        const OdUInt32 prev = i > 0 ? i - 1 : count - 1;
                        // A dot right behind a dash would touch its end, so it is not reported: 2,
                        // 0, -1 lays only dashes. The first element looks back to the last one of
                        // the previous repetition.
                        const bool afterDash = (i > 0 || n > 0) && scaledLength(prev) > kOdGeDefaultTol;
                        if (!afterDash)
                            taker.addDot(cur);
                    }
                }
                // A curve that answers no parameter ends the laying.
                if (!std::isfinite(next))
                    return;
                // The shape sits at the end of its element, after the dash or gap it carries, and
                // is left out beyond the curve.
                if (m_linetype.dashes.at(i).isEmbedded() && next <= upper)
                    taker.addShape(next, scaledElement(i));
                cur = next;
                if (cur >= upper) {
                    // The curve is used up, so no further pass may follow, even when the lengths
                    // differ.
                    repeatPass = false;
                    cutShort = true;
                    break;
                }
            }
        }

        double next = cur;
        if (m_startOffset > 0.0) {
            next = advance(cur, m_startOffset);
            if (firstLength < 0.0)
                next = advance(next, m_startOffset);
            next = std::min(next, upper);
            if (!std::isfinite(next))
                return;
            // Nothing is drawn when the walk has already reached the upper bound, as next is then
            // no greater than cur.
            if (next > cur)
                taker.addSegment(cur, next);
            cur = next;
        }
        else if (m_startOffset < 0.0) {
            next = std::min(advance(cur, -m_startOffset), upper);
            if (!std::isfinite(next))
                return;
            // Closes a dot-first pattern; in the example the step of 1.2 leads from 9.2 to the end
            // at 10.4.
            taker.addDot(next);
            cur = next;
        }
        // Another pass only from a new, finite position: a pass that does not
        // move would repeat for ever. Passes that creep forward by tiny patterns
        // stop where a single pass would have been refused, at the repetition limit.
        laidRepetitions += m_repetitions;
        if (!repeatPass || !std::isfinite(cur) || !(cur > passStart) ||
            laidRepetitions + double(m_repetitions) > kOdGiMaxPatternRepetitions)
            return;
    }
}
