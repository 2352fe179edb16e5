/*
 * Lays the dashes, gaps and symbols of a linetype's components along one curve and hands the marks
 * to the taker. apply sets the interval and the point budget, then runs applyComponent on the
 * components in turn, which may first split the curve into segments or move it sideways.
 * planComponent turns lengths, phase and fit kind into a repetition count, a stretch factor and
 * flag bits; takePoints charges that plan to the budget; layStrokes then walks the curve by it.
 * These results are kept in members, so the three must run in that order for the same component
 * and curve. placePointSymbols comes last, for symbols tied to the start, the end or the vertices.
 * A false from a component stops those after it.
 */
#include "gi/linetype/OdGiDgLinetypeApplierImpl.h"

#include "ge/OdGeCompositeCurve3d.h"
#include "ge/OdGeDerivedCurves3d.h"
#include "ge/OdGePolyline3d.h"
#include "ge/OdGeTol.h"
#include "gi/simplifier/OdGiSimplifierGuards.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>

namespace {

// Counted in strokes, not in passes, so a pattern with many strokes is polled within a pass as
// well.
constexpr int kDgAbortPollInterval = 10;
// A component that would need more repetitions than this is drawn solid.
constexpr double kDgMaxRepetitions = 50000.0;
// The least factor by which fitting shrinks stretchable strokes. A centred component with
// kFitRepetitions is not held to it.
constexpr double kDgMinStretch = 0.7;

bool dgFinite(double a)
{
    return std::isfinite(a);
}

// Puts the applier's working curve, interval and flag bits back on every exit.
class DgCurveScope {
public:
    DgCurveScope(const OdGeCurve3d*& curve, OdGeInterval& interval) : m_curve(curve), m_interval(interval),
          m_savedCurve(curve), m_savedInterval(interval)
    {
    }
    ~DgCurveScope()
    {
        m_curve = m_savedCurve;
        m_interval = m_savedInterval;
    }
    DgCurveScope(const DgCurveScope&) = delete;
    DgCurveScope& operator=(const DgCurveScope&) = delete;

private:
    const OdGeCurve3d*& m_curve;
    OdGeInterval& m_interval;
    const OdGeCurve3d* m_savedCurve;
    OdGeInterval m_savedInterval;
};

}  // namespace

OdGiDgLinetypeApplierImpl::~OdGiDgLinetypeApplierImpl() = default;

// The curve must not be null and must outlive the call, as just its pointer is kept. The two
// unnamed parameters are ignored: marks go to m_pTaker.
bool OdGiDgLinetypeApplierImpl::apply(const OdGeCurve3d* pCurve, SegTaker*, int)
{
    pCurve->getInterval(m_interval);
    if (!m_interval.isBounded())
        throw OdError(eSingularMatrix);
    m_pCurve = pCurve;
    if (m_pNodeModifiers)
        m_pNodeModifiers->refresh(traits());
    // Without a record or a taker there is nothing to draw, which counts as success.
    if (!m_pRecord || !m_pTaker)
        return true;
    // One budget for the whole curve: the components, and the segments of a per-segment pass, all
    // draw from it.
    m_pointsLeft = kMaxPointsPerCurve;
    // Shared, so that the record may change under a symbol's drawing without
    // moving the strokes being laid.
    const OdArray<DgComponent> components = m_pRecord->components;
    for (OdUInt32 i = 0; i < components.size(); ++i) {
        if (!applyComponent(components.at(i)))
            return false;
    }
    return true;
}

// Gives the length before any linetype scale or stretch factor; callers multiply those in.
// Modifiers change stretchable strokes only: with a dash scale of 1.5 a stretchable dash of 2
// becomes 3, while a fixed one stays 2.
double OdGiDgLinetypeApplierImpl::strokeLength(const DgStroke& stroke) const
{
    if (!(stroke.flags & DgStroke::kStretchable))
        return stroke.length;
    const bool dashLike = (stroke.flags & (DgStroke::kDash | DgStroke::kCountsAsDash)) != 0;
    if (modifiersActive()) {
        const DgLinetypeModifiers& m = m_pNodeModifiers->modifiers;
        if (dashLike && (m.flags & DgLinetypeModifiers::kDashScale))
            return stroke.length * m.dashScale;
        if (!dashLike && (m.flags & DgLinetypeModifiers::kGapScale))
            return stroke.length * m.gapScale;
    }
    return stroke.length;
}

// The taker's view scale applies to a kViewScaled component if the record has several components,
// or if the component also has kViewRange and more than one stroke. In the remaining cases the
// linetype scale is kept.
double OdGiDgLinetypeApplierImpl::componentScale(const DgComponent& component) const
{
    const bool many = m_pRecord && m_pRecord->components.size() > 1;
    if ((component.flags & DgComponent::kViewScaled) &&
        (many || ((component.flags & DgComponent::kViewRange) && component.strokes.size() > 1)))
        return m_pTaker->viewScale((component.flags & DgComponent::kViewRange) != 0);
    return m_linetypeScale;
}

// Takes one component through its stages: a per-segment pass if allowed, the offset, plan, budget
// and strokes, and finally the point symbols. perSegmentPass calls it again for each segment, so
// it must work from m_pCurve and m_interval as they stand on entry.
bool OdGiDgLinetypeApplierImpl::applyComponent(const DgComponent& component)
{
    // The modifiers-active bit, the working curve and the taker's curve come back
    // whatever happens here.
    struct Restore {
        OdGiDgLinetypeApplierImpl& self;
        OdUInt16 savedState;
        const OdGeCurve3d* pCurve;
        OdGeInterval interval;
        // pLengthCurve is cleared because planComponent may have pointed it at the offset curve,
        // which is owned by this call and dies with it.
        ~Restore()
        {
            if (self.m_pNodeModifiers) {
                self.m_pNodeModifiers->modifierState = savedState;
                self.m_pNodeModifiers->pLengthCurve = nullptr;
            }
            self.m_pCurve = pCurve;
            self.m_interval = interval;
            self.m_pTaker->setCurve(pCurve);
        }
    } restore{*this, m_pNodeModifiers ? m_pNodeModifiers->modifierState : OdUInt16(0), m_pCurve, m_interval};
    if (m_pNodeModifiers && (component.flags & DgComponent::kViewScaled))
        m_pNodeModifiers->modifierState &= OdUInt16(~DgModifierState::kActive);
    // planComponent records a point symbol only while this is -1, so a value left from the
    // previous component would hide the new one.
    m_firstPointSymbol = -1;
    if (component.strokes.isEmpty())
        return true;
    m_pTaker->beginComponent();

    const OdInt32 segmentMode = modifiersActive() ? m_pNodeModifiers->segmentMode : 0;
    // A single line segment has nothing to split and goes straight on to the normal path.
    if ((m_flags & kPerSegmentAllowed) && (segmentMode == 0 || segmentMode == 1) &&
        (component.flags & DgComponent::kPerSegment) && !m_pCurve->isKindOf(OdGe::kLineSeg3d)) {
        if (!perSegmentPass(component))
            return false;
        // The strokes are already laid by now. If the last segment's plan found a point symbol,
        // the call goes on, skips planning because the index is not -1, and places those symbols
        // on the whole curve.
        if (m_firstPointSymbol == -1)
            return true;
        // The pass left the taker on a segment or piece, while the point symbols need the whole
        // curve.
        m_pTaker->setCurve(m_pCurve);
    }

    std::shared_ptr<OdGeCurve3d> pOffset;
    // In a per-segment pass the segments were cut from an offset curve already, and a second
    // offset would double the distance.
    if (std::fabs(component.offset) > kOdGeDefaultTol && !(m_flags & kPerSegmentPass)) {
        const double distance = m_linetypeScale * component.offset;
        if (!dgFinite(distance))
            return false;
        pOffset = offsetCurve(*m_pCurve, distance);
        if (!pOffset)
            return false;
        m_pCurve = pOffset.get();
        pOffset->getInterval(m_interval);
        if (!m_interval.isBounded())
            return false;
        m_pTaker->setCurve(m_pCurve);
    }

    bool result = true;
    if (m_firstPointSymbol == -1) {
        // The component's own scale holds within this block; the offset distance above is measured
        // with the linetype scale.
        OdGiValueRestorer<double> scale(m_linetypeScale, componentScale(component));
        bool solid = false;
        bool planned = planComponent(component, solid);
        // A plan that the budget cannot pay for is dropped and the component is drawn solid
        // instead.
        if (planned && !takePoints(component)) {
            planned = false;
            solid = true;
        }
        if (planned) {
            result = layStrokes(component);
        }
        else if (solid) {
            // Drawn as one stroke of its first dash rather than lost.
            for (const DgStroke& stroke : component.strokes) {
                if (stroke.flags & DgStroke::kDash) {
                    m_pTaker->addStroke(m_interval.lowerBound(), m_interval.upperBound(), &stroke, nullptr,
                                        nullptr);
                    break;
                }
            }
            // Point symbols are left out too when a component falls back to solid.
            m_firstPointSymbol = -1;
        }
        else {
            // Neither planned nor solid: the interval or the length of the curve is too small to
            // lay anything on.
            result = false;
        }
    }
    // During a per-segment pass the symbols wait, so that they appear once on the whole curve and
    // not on every segment.
    if (result && m_firstPointSymbol != -1 && !(m_flags & kPerSegmentPass))
        result = placePointSymbols(component);
    return result;
}

// Picks the fit kind by the first rule that holds: an override of 1 to 3, then kCentred (2), a
// phase other than zero (1), kEqualEnds (3), and otherwise 0. A component with both a phase and
// kEqualEnds is therefore fitted as kind 1. An override brings its own phase from the modifiers'
// shift.
void OdGiDgLinetypeApplierImpl::fitKindOf(const DgComponent& component, double& phase, bool& phaseFromModifiers)
{
    phaseFromModifiers = false;
    const OdInt32 override = modifiersActive() ? m_pNodeModifiers->fitKindOverride : 0;
    if (override >= 1 && override <= 3) {
        m_fitKind = override;
        phase = m_pNodeModifiers->modifiers.shift;
        phaseFromModifiers = true;
        return;
    }
    phase = component.phase;
    if (component.flags & DgComponent::kCentred)
        m_fitKind = 2;
    else if (std::fabs(component.phase) > kOdGeDefaultTol)
        m_fitKind = 1;
    else if (component.flags & DgComponent::kEqualEnds)
        m_fitKind = 3;
    else
        m_fitKind = 0;
}

// Works out how often the pattern repeats and how far it stretches. True means that m_repetitions,
// m_stretchFactor, m_phaseLength and the flag bits are ready for layStrokes. False with solid set
// asks for one unbroken stroke, and false without it is a failure. L is the curve's length, P the
// pattern's length and S the stretchable part of P.
bool OdGiDgLinetypeApplierImpl::planComponent(const DgComponent& component, bool& solid)
{
    solid = false;
    const double lower = m_interval.lowerBound();
    const double upper = m_interval.upperBound();
    // The negated comparison also turns away NaN bounds.
    if (!(lower <= upper - kOdGeDefaultTol))
        return false;
    m_effectiveScale = m_linetypeScale;
    const double L = m_pCurve->length(lower, upper, kOdGeDefaultTol);
    m_curveLength = L;
    if (m_pNodeModifiers) {
        m_pNodeModifiers->curveLength = L;
        m_pNodeModifiers->pLengthCurve = m_pCurve;
    }
    if (!dgFinite(L) || !dgFinite(m_linetypeScale)) {
        solid = true;
        return false;
    }
    if (std::fabs(L) <= kOdGeDefaultTol)
        return false;

    const OdArray<DgStroke>& strokes = component.strokes;
    double P = m_pRecord->patternLength;
    double S = 0.0;
    m_stretchCount = 0;
    m_straight = false;
    // Without a length on the record the strokes are added up. When the record does give one, this
    // loop is skipped: the stretch count stays 0 and no point symbol or straight stroke is noted.
    if (P == 0.0) {
        for (OdUInt32 i = 0; i < strokes.size(); ++i) {
            const DgStroke& stroke = strokes.at(i);
            const double len = strokeLength(stroke);
            P += len;
            if (stroke.flags & DgStroke::kStretchable) {
                ++m_stretchCount;
                S += len;
            }
            if (m_firstPointSymbol == -1 &&
                (stroke.symbolFlags & (DgStroke::kSymbolAtStart | DgStroke::kSymbolAtEnd |
                                       DgStroke::kSymbolAtVertices)))
                m_firstPointSymbol = OdInt32(i);
            if (stroke.flags & DgStroke::kStraight)
                m_straight = true;
        }
    }
    // These bits may still be set from the previous component's plan.
    m_flags &= OdUInt16(~(kByRepetitions | kPhasePending | kEqualEnds | kToCurveEnd));
    // Straight strokes are measured as chords, whose sum does not tell how much curve they use.
    // The pattern therefore runs until the curve ends instead of by a count, and it is not
    // stretched.
    if (m_straight) {
        m_flags |= kToCurveEnd;
        m_stretchCount = 0;
    }
    else {
        S *= m_linetypeScale;
    }
    P *= m_linetypeScale;
    m_repetitions = 0;
    // A negative factor means no stretching; layStrokes and passLength apply it only from about
    // zero upwards.
    m_stretchFactor = -1.0;
    m_phaseLength = 0.0;
    double phase = 0.0;
    bool phaseFromModifiers = false;
    fitKindOf(component, phase, phaseFromModifiers);
    if (!dgFinite(P) || !dgFinite(S) || !dgFinite(phase)) {
        solid = true;
        return false;
    }

    // A pattern without length cannot be divided into the curve, so the repetitions stay 0.
    // layStrokes can still draw a plain component as one stroke from end to end.
    if (std::fabs(P) <= kOdGeDefaultTol)
        return !strokes.isEmpty();

    // Repetition counts are kept as doubles until they are known to fit.
    double reps = 0.0;
    bool stretch = false;
    double f = 0.0;
    if (m_fitKind == 3) {
        m_flags = OdUInt16((m_flags & ~kToCurveEnd) | kEqualEnds);
        // The tolerance lets a curve that is a hair short of a whole number of patterns count as
        // that many.
        double x = std::floor(L / P + kOdGeDefaultTol);
        const DgStroke& first = strokes.at(0);
        const bool singlePlainDash =
            strokes.size() == 1 && (first.flags & DgStroke::kDash) && !(first.symbolAnchor && first.symbolId) &&
            (first.widthMode == 0 || (first.startWidth == 0.0 && first.endWidth == 0.0));
        if (!singlePlainDash) {
            // Here m_phaseLength is the length of the first and the last dash. For L = 10 with a
            // dash of 2 and a gap of 1, x is 3 and the result (10 - (9 - 2)) / 2 = 1.5. The four
            // passes then use 2.5, 3, 3 and 1.5, which is 10.
            m_phaseLength = (L - (x * P - strokeLength(first) * m_linetypeScale)) / 2.0;
            if (!(x <= kDgMaxRepetitions) || !dgFinite(m_phaseLength)) {
                solid = true;
                return false;
            }
        }
        else {
            x = 0.0;
        }
        // With no room for a whole pattern, or with a single plain dash, one dash covers the whole
        // curve.
        if (x <= 0.0) {
            m_repetitions = 1;
            m_phaseLength = L;
        }
        else {
            m_repetitions = OdInt32(x);
            if (L / P + kOdGeDefaultTol - x != 0.0)
                ++m_repetitions;
        }
        return true;
    }
    if (m_fitKind == 1) {
        // A straight component ignores its own phase and honours one that comes from the
        // modifiers.
        if (!(m_straight && !phaseFromModifiers)) {
            m_flags |= kPhasePending;
            m_phaseLength = phase * m_linetypeScale;
        }
        stretch = m_stretchCount > 0 && (component.flags & DgComponent::kFitRepetitions);
    }
    else if (m_fitKind == 2) {
        if (m_stretchCount > 0) {
            f = -phase;
            stretch = true;
        }
    }
    else {
        stretch = m_stretchCount > 0 && (component.flags & DgComponent::kFitRepetitions);
    }

    if (stretch) {
        const bool centred = m_fitKind == 2;
        const bool fitReps = (component.flags & DgComponent::kFitRepetitions) != 0;
        const DgStroke& first = strokes.at(0);
        const bool firstStretchable = (first.flags & DgStroke::kStretchable) != 0;
        const double l0 = strokeLength(first);
        const double F = P - S;
        bool toDefault = false;
        // Without a set count, reps comes from the shortest pattern allowed, B. Take a stretchable
        // dash of 2, a fixed gap of 1, phase 0.5 and L = 10: B is 2.4, D is 4.8, x is about 4.17
        // and reps is 4, so d starts at 2.5.
        if (centred && !fitReps) {
            const double B = F + kDgMinStretch * S;
            const double D = 2.0 * l0 * m_linetypeScale * (-f - 0.5) + 2.0 * B;
            if (std::fabs(D) > 2.0 * kOdGeDefaultTol) {
                const double x = (L - D) / B - kOdGeDefaultTol + 2.0;
                reps = x <= kOdGeDefaultTol ? std::ceil(x) : std::floor(x);
            }
            else {
                reps = 1.0;
            }
        }
        else {
            reps = double(component.repetitions);
        }
        if (!dgFinite(reps) || std::fabs(reps) > kDgMaxRepetitions) {
            solid = true;
            return false;
        }
        double d = reps != 0.0 ? L / reps : L;
        if (std::fabs(d) <= kOdGeDefaultTol && !centred) {
            reps = 0.0;
            toDefault = true;
        }
        if (!toDefault) {
            if (centred && reps != 0.0) {
                double l = l0 * m_linetypeScale;
                double n = reps;
                if (firstStretchable) {
                    n = n + ((-f - 1.0) / (S * 0.5)) * l;
                    if (std::fabs(n) > kOdGeDefaultTol) {
                        const double q = l / n + S;
                        l = std::fabs(q) <= kOdGeDefaultTol ? (d - F) * l : ((d - F) / q) * l;
                    }
                    else {
                        n = 1.0;
                    }
                }
                else if (reps < 0.0) {
                    n = 1.0;
                }
                d = (2.0 * l * f + l) / n + d;
            }
            // Fixed strokes keep their length and the stretchable ones share what is left of d.
            // With F = 1, S = 2 and d = 2.5 the factor is 0.75.
            m_stretchFactor = (d - F) / S;
            if (!centred) {
                // Five repetitions on a length of 10 would give d = 2 and a factor of 0.5. It is
                // raised to 0.7, the five passes then need 12, and kByRepetitions makes layStrokes
                // clip at the curve's end.
                if (m_stretchFactor < kDgMinStretch) {
                    m_flags |= kByRepetitions;
                    m_stretchFactor = kDgMinStretch;
                }
            }
            else if ((!fitReps && m_stretchFactor < kDgMinStretch) || reps == 0.0) {
                d = kDgMinStretch * S + F;
                m_stretchFactor = kDgMinStretch;
            }
            // The fixed strokes alone fill the pattern, so the stretchable ones shrink to nothing
            // instead of running backwards.
            if (m_stretchFactor < 0.0) {
                m_stretchFactor = 0.0;
                d = F;
            }
            if (!centred) {
                if (m_flags & kPhasePending) {
                    // The phase uses up part of the first pass, so one more is needed to reach the
                    // end. It is first brought into one pattern: with d = 3 a phase of -1 becomes
                    // 2.
                    reps += 1.0;
                    m_flags |= kByRepetitions;
                    m_phaseLength = std::fmod(m_phaseLength, d);
                    if (m_phaseLength < 0.0)
                        m_phaseLength += d;
                }
            }
            else {
                // In the example above the factor 0.75 makes the dash 1.5 long and the phase 0.75,
                // and reps becomes 5. The walk uses 1.75, then 2.5 three times, then 0.75, so the
                // curve starts and ends on half a dash.
                reps = std::ceil(L / d);
                m_flags |= kByRepetitions;
                if (f > -1.0) {
                    m_flags |= kPhasePending;
                    m_phaseLength = l0 * m_linetypeScale * (f + 1.0);
                    if (firstStretchable)
                        m_phaseLength *= m_stretchFactor;
                    if (d - m_phaseLength < L - kOdGeDefaultTol)
                        reps += 1.0;
                }
            }
            if (!dgFinite(reps) || std::fabs(reps) > kDgMaxRepetitions + 1.0 || !dgFinite(m_stretchFactor) ||
                !dgFinite(m_phaseLength)) {
                solid = true;
                return false;
            }
        }
    }

    if (reps == 0.0) {
        // The curve is shorter than one pattern: one pass covers it, or two when a phase has used
        // part of the first.
        if (L < P) {
            m_flags |= kByRepetitions;
            reps = m_phaseLength != 0.0 ? 2.0 : 1.0;
        }
        else {
            // Rounded up, so the last pass may overrun and be clipped: L = 10 and P = 3 give 4.
            // The tolerance keeps L = 9 at 3 when the division comes out slightly high.
            const double n = std::ceil(L / P - kOdGeDefaultTol);
            if (!(std::fabs(n) <= kDgMaxRepetitions)) {
                solid = true;
                return false;
            }
            m_flags |= kByRepetitions;
            reps = n;
            if (m_flags & kPhasePending) {
                m_phaseLength = std::fmod(m_phaseLength, P);
                if (m_phaseLength < 0.0)
                    m_phaseLength += P;
                if (m_phaseLength != 0.0)
                    reps = n + 1.0;
            }
            if (!dgFinite(m_phaseLength)) {
                solid = true;
                return false;
            }
        }
    }
    // Negative lengths give negative counts: nothing is laid, but the count must fit.
    if (!(std::fabs(reps) <= kDgMaxRepetitions + 1.0)) {
        solid = true;
        return false;
    }
    // A pattern that runs to the curve's end is held to the same limit by the passes
    // its length needs.
    if ((m_flags & kToCurveEnd) && !(std::fabs(L / P) <= kDgMaxRepetitions + 1.0)) {
        solid = true;
        return false;
    }
    // The checks above keep reps within 50,001 either way, so the conversion cannot overflow.
    m_repetitions = OdInt32(reps);
    return true;
}

// Needs a finished plan, because it reads m_repetitions and kToCurveEnd. A dash costs what the
// taker says and a symbol costs one more point. With 100 passes, one dash of 2 points and one
// symbol the charge is 300. If the budget falls short nothing is taken from it.
bool OdGiDgLinetypeApplierImpl::takePoints(const DgComponent& component)
{
    double perPass = 0.0;
    for (const DgStroke& stroke : component.strokes) {
        if (stroke.flags & DgStroke::kDash)
            perPass += m_pTaker->strokePoints(stroke);
        if (stroke.symbolAnchor && stroke.symbolId)
            perPass += 1.0;
    }
    // A pattern that runs to the curve's end was planned by the passes its length needs; the
    // walk may start one pass early.
    const double passes = std::fabs(double(m_repetitions)) + ((m_flags & kToCurveEnd) ? 1.0 : 0.0);
    const double points = passes * perPass;
    if (!(points <= m_pointsLeft))
        return false;
    m_pointsLeft -= points;
    return true;
}

bool OdGiDgLinetypeApplierImpl::lengthWalkSamples(const OdGeCurve3d& curve)
{
    const OdGe::EntityId kind = curve.type();
    return kind == OdGe::kOffsetCurve3d || kind == OdGe::kEllipArc3d || kind == OdGe::kNurbCurve3d;
}

// Returns the parameter that lies len further on from the given one. Straight strokes go by chord;
// others go by length along the curve, through the sampled table if there is one. A start past the
// curve's end is left to the curve itself.
double OdGiDgLinetypeApplierImpl::advance(const OdGeCurve3d& curve, const OdGeCurve3d* pLengths,
                                          const PolylineChords* pChords, double from, double len,
                                          bool straight) const
{
    if (straight)
        return chordParam(curve, from, len, pChords);
    const double lower = m_interval.lowerBound();
    const double upper = m_interval.upperBound();
    if (pLengths && from <= upper) {
        if (lower <= from)
            return pLengths->paramAtLength(from, len, true);
        // Before the curve's start (a phase steps back there, or a stroke of negative length)
        // the table has no samples: the way to the start goes at the curve's mean parameter
        // speed, as a step back does.
        const double span = upper - lower;
        // With a parameter span of 10 over a length of 20, a start 1 before the curve has 2 to
        // cover. A len of 0.5 moves the parameter by 0.25, while a len of 5 spends 2 on the way
        // and measures 3 from the start.
        const double before = (lower - from) * m_curveLength / span;
        if (m_curveLength > kOdGeDefaultTol && dgFinite(before)) {
            if (len <= before)
                return from + len * span / m_curveLength;
            return pLengths->paramAtLength(lower, len - before, true);
        }
    }
    return curve.paramAtLength(from, len, true, m_deviation);
}

// Finds the parameter len before from, where a partly used stroke would have begun. The answer may
// lie before the start of the curve; layStrokes keeps the place where the visible part begins.
double OdGiDgLinetypeApplierImpl::stepBack(const OdGeCurve3d& curve, double from, double len) const
{
    double param = curve.type() == OdGe::kOffsetCurve3d ? from : curve.paramAtLength(from, len, false, m_deviation);
    if (!dgFinite(param) || !(param < from)) {
        // No answer from the curve (an offset curve, or a curve that stops at its
        // start): step back at the curve's mean parameter speed.
        const double span = m_interval.upperBound() - m_interval.lowerBound();
        // With a span of 10 over a length of 20, a step of 4 goes back by 2. A curve without
        // length gives no speed to go by, and the parameter stays put.
        if (m_curveLength > kOdGeDefaultTol && dgFinite(span))
            param = from - len * span / m_curveLength;
        else
            param = from;
    }
    return param;
}

// Measures one pass with the same scale and stretch that layStrokes uses for its strokes. The two
// must agree, or skipped periods would shift the pattern.
double OdGiDgLinetypeApplierImpl::passLength(const DgComponent& component) const
{
    double period = 0.0;
    for (const DgStroke& stroke : component.strokes) {
        double len = strokeLength(stroke) * m_effectiveScale;
        if ((stroke.flags & DgStroke::kStretchable) && m_stretchFactor >= -kOdGeDefaultTol)
            len *= m_stretchFactor;
        period += len;
    }
    return period;
}

// Uses up a long phase by counting instead of walking stroke by stroke. With a phase of 7.5 and a
// period of 3, rep moves on by 2 and 1.5 is left. It must be called at the start of a pass.
void OdGiDgLinetypeApplierImpl::skipWholePeriods(const DgComponent& component, OdInt32& rep, OdInt32 reps)
{
    const double ph = m_phaseLength;
    const double period = passLength(component);
    if (!(period > kOdGeDefaultTol) || !dgFinite(period) || ph < period)
        return;
    // Each whole period the phase covers is one repetition laid without a mark.
    const double whole = std::floor(ph / period);
    // The phase outlasts the repetitions left, so nothing is to be laid and the caller stops. Past
    // this test the count also fits the integer cast below.
    if (!(whole < double(reps - rep))) {
        rep = reps;
        return;
    }
    rep += OdInt32(whole);
    m_phaseLength = std::max(0.0, ph - whole * period);
    // What rounding leaves may still be a whole period or more.
    if (m_phaseLength >= period)
        m_phaseLength = std::fmod(m_phaseLength, period);
}

// Walks the pattern along the curve, with cur as the parameter where the next stroke begins. It
// ends when the repetitions are used up, when cur reaches the curve's end, or when a pass makes no
// progress. False means an abort or a phase that cannot be worked off.
bool OdGiDgLinetypeApplierImpl::layStrokes(const DgComponent& component)
{
    const OdGeCurve3d& curve = *m_pCurve;
    const double lower = m_interval.lowerBound();
    const double upper = m_interval.upperBound();
    const OdArray<DgStroke>& strokes = component.strokes;
    // A component with no length of its own and no symbols has no pattern to repeat, and its first
    // stroke covers the whole curve.
    bool patternMode = strokes.isEmpty() || std::fabs(component.length) > kOdGeDefaultTol;
    for (OdUInt32 i = 0; i < strokes.size() && !patternMode; ++i)
        patternMode = strokes.at(i).symbolId != nullptr;
    if (!patternMode) {
        m_pTaker->addStroke(lower, upper, &strokes.at(0), nullptr, nullptr);
        return true;
    }

    // A curve that measures a length by sampling itself from the start of the step to its end
    // would be sampled again for every stroke: it is sampled once for the whole walk, as finely.
    std::unique_ptr<OdGeCachingCurve3d> pLengths;
    if (lengthWalkSamples(curve)) {
        pLengths = std::make_unique<OdGeCachingCurve3d>(curve, m_deviation);
        // A single sample measures nothing: the curve answers for itself then.
        OdGeInterval sampled;
        pLengths->getInterval(sampled);
        if (!(sampled.lowerBound() < sampled.upperBound()))
            pLengths.reset();
    }
    // Straight strokes on a polyline find their segment among its running lengths, taken once.
    std::unique_ptr<PolylineChords> pChords;
    bool anyStraight = false;
    for (const DgStroke& stroke : strokes)
        anyStraight = anyStraight || (stroke.flags & DgStroke::kStraight) != 0;
    if (anyStraight && curve.type() == OdGe::kPolyline3d) {
        pChords = std::make_unique<PolylineChords>();
        pChords->set(static_cast<const OdGePolyline3d&>(curve));
    }

    const OdUInt32 count = strokes.size();
    // A pattern that runs to the curve's end has no count of its own. The largest integer stands
    // in, and the checks on cur end the loop.
    OdInt32 reps = (m_flags & kToCurveEnd) ? OdInt32(0x7fffffff) : m_repetitions;
    // Strokes whose lengths add up to nothing would take the walk to the curve's end
    // by rounding errors, one pass at a time: they are laid once.
    if ((m_flags & kToCurveEnd) && !(std::fabs(passLength(component)) > kOdGeDefaultTol))
        reps = 1;
    int countdown = kDgAbortPollInterval;
    // The end clip is not reset, because a stroke that reaches past upper is also the last one
    // laid.
    double endClip = 0.0;
    bool hasEndClip = false;
    double startOverride = 0.0;
    bool hasStartOverride = false;
    double cur = lower;
    for (OdInt32 rep = 0; rep < reps; ++rep) {
        const double passStart = cur;
        if ((m_flags & kPhasePending) && !(m_flags & kEqualEnds)) {
            if (!dgFinite(m_phaseLength))
                return false;
            skipWholePeriods(component, rep, reps);
            if (rep >= reps)
                return true;
        }
        for (OdUInt32 i = 0; i < count; ++i) {
            if (--countdown == 0) {
                if (m_pTaker->isAborted())
                    return false;
                countdown = kDgAbortPollInterval;
            }
            const DgStroke& stroke = strokes.at(i);
            double len = strokeLength(stroke) * m_effectiveScale;
            bool stretched = false;
            bool last = false;
            // The first stroke of the first and last pass takes the fitted end length. In the last
            // pass it also ends the walk, so the rest of the pattern is not laid after it.
            if ((m_flags & kEqualEnds) && i == 0 && (rep == 0 || rep == reps - 1)) {
                len = m_phaseLength;
                last = rep == reps - 1;
                stretched = true;
            }
            else if ((stroke.flags & DgStroke::kStretchable) && m_stretchFactor >= -kOdGeDefaultTol) {
                len *= m_stretchFactor;
                stretched = m_fitKind == 2;
            }
            if (m_flags & kPhasePending) {
                const double ph = m_phaseLength;
                // The phase is used up. Clearing the start override here keeps it to the one
                // stroke that was partly skipped.
                if (std::fabs(ph) <= kOdGeDefaultTol) {
                    hasStartOverride = false;
                }
                else if (ph < len) {
                    // The stroke is laid from where it would have begun, and the override marks
                    // where its visible part starts. With a dash of 2, a gap of 1 and a phase of
                    // 2.5, the dash is skipped, 0.5 is left, and cur steps back 0.5 into the gap.
                    startOverride = cur;
                    hasStartOverride = true;
                    cur = stepBack(curve, cur, ph);
                    m_phaseLength = 0.0;
                }
                else {
                    // A stroke too short to shrink the phase in floating point
                    // would leave it pending for ever.
                    if (len > 0.0 && !(ph - len < ph))
                        return false;
                    m_phaseLength = ph - len;
                    continue;
                }
            }
            const bool straight = (stroke.flags & DgStroke::kStraight) != 0;
            double next = cur;
            // A gap draws nothing and just moves next. One of zero length leaves it at cur.
            if (!(stroke.flags & DgStroke::kDash)) {
                if (std::fabs(len) > kOdGeDefaultTol)
                    next = advance(curve, pLengths.get(), pChords.get(), cur, len, straight);
            }
            else if (std::fabs(len) > kOdGeDefaultTol) {
                next = advance(curve, pLengths.get(), pChords.get(), cur, len, straight);
                if (cur < next) {
                    if ((m_flags & (kByRepetitions | kToCurveEnd)) && upper < next) {
                        endClip = upper;
                        hasEndClip = true;
                    }
                    // The taker gets the stroke's full extent with the clips beside it, not a
                    // shortened stroke.
                    m_pTaker->addStroke(cur, next, &stroke, hasEndClip ? &endClip : nullptr,
                                        hasStartOverride ? &startOverride : nullptr);
                }
            }
            else {
                // A dash without length is drawn as a dot and does not move the walk.
                m_pTaker->addStrokeDot(cur, &stroke);
            }
            // With no point symbol the index is -1, which turns into the largest unsigned value
            // and lets all strokes through. Otherwise the strokes from that index on are left to
            // placePointSymbols.
            if (stroke.symbolAnchor && stroke.symbolId && i < OdUInt32(m_firstPointSymbol) && cur < next) {
                if ((m_flags & (kByRepetitions | kEqualEnds | kToCurveEnd)) && upper < next) {
                    endClip = upper;
                    hasEndClip = true;
                }
                m_pTaker->addSymbol(cur, next, &stroke, stretched, hasEndClip ? &endClip : nullptr,
                                    hasStartOverride ? &startOverride : nullptr);
            }
            // A curve that answers no parameter ends the laying.
            if (!dgFinite(next))
                return true;
            cur = next;
            if (upper <= cur || last)
                return true;
        }
        // Strokes that lead nowhere would repeat for ever when the pattern runs
        // to the curve's end.
        if ((m_flags & kToCurveEnd) && !(cur > passStart))
            return true;
    }
    return true;
}

// Places symbols that belong to a spot on the curve instead of to a stroke. m_firstPointSymbol
// must not be -1 on entry, and it is -1 again on return. Start and end parameter are equal for
// these symbols, since they cover no length.
bool OdGiDgLinetypeApplierImpl::placePointSymbols(const DgComponent& component)
{
    const OdArray<DgStroke>& strokes = component.strokes;
    const double lower = m_interval.lowerBound();
    const double upper = m_interval.upperBound();
    const OdGeCurve3d& curve = *m_pCurve;
    for (OdUInt32 i = OdUInt32(m_firstPointSymbol); i < strokes.size(); ++i) {
        const DgStroke& stroke = strokes.at(i);
        if (!stroke.symbolId)
            continue;
        // The chain gives a stroke one kind of place: with several bits set, start goes before end
        // and end before vertices.
        if (stroke.symbolFlags & DgStroke::kSymbolAtStart) {
            m_pTaker->addSymbol(lower, lower, &stroke, false, nullptr, nullptr);
        }
        else if (stroke.symbolFlags & DgStroke::kSymbolAtEnd) {
            m_pTaker->addSymbol(upper, upper, &stroke, false, nullptr, nullptr);
        }
        else if ((stroke.symbolFlags & DgStroke::kSymbolAtVertices) && (m_flags & kPerSegmentAllowed) &&
                 !curve.isKindOf(OdGe::kLineSeg3d)) {
            if (curve.type() == OdGe::kPolyline3d) {
                const auto& polyline = static_cast<const OdGePolyline3d&>(curve);
                const int n = polyline.numPoints();
                double along = 0.0;
                // Only inner vertices are visited. For (0,0), (3,0), (3,4) that is one symbol, at
                // lower + 3.
                for (int v = 1; v + 1 < n; ++v) {
                    along += polyline.vertexAt(v - 1).distanceTo(polyline.vertexAt(v));
                    m_pTaker->addSymbol(lower + along, lower + along, &stroke, false, nullptr, nullptr);
                }
            }
            else if (curve.type() == OdGe::kCompositeCrv3d) {
                const auto& composite = static_cast<const OdGeCompositeCurve3d&>(curve);
                OdGeCurve3dPtrArray pieces;
                composite.getCurveList(pieces);
                // Starting at 1 leaves out the beginning of the curve, so symbols fall on the
                // joints. A piece counts its parameter for itself, so its start is converted to
                // the composite's own.
                for (OdUInt32 d = 1; d < pieces.size(); ++d) {
                    OdGeInterval range;
                    pieces[d]->getInterval(range);
                    const double at = composite.localToGlobalParam(range.lowerBound(), int(d));
                    m_pTaker->addSymbol(at, at, &stroke, false, nullptr, nullptr);
                }
            }
            else {
                m_firstPointSymbol = -1;
                return false;
            }
        }
    }
    m_firstPointSymbol = -1;
    return true;
}
