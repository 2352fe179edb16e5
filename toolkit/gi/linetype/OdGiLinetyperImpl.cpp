/*
 * Turns incoming primitives into dashes. setLinetype reads a linetype through the traits this
 * object implements, keeps the result in a state word and loads the applier; the state word then
 * decides whether sources feed this node or its destination directly. A dashed primitive becomes a
 * curve that applyTo hands to the applier, with this object as the output. Arcs and curves not
 * taken analytically are broken down by the simplifier base, and the pieces come back through the
 * same methods. The current extrusion, normal and curve are members shared with the output side,
 * so they must be set before applyTo.
 */
#include "gi/linetype/OdGiLinetyperImpl.h"

#include "ge/OdGeCurve3d.h"
#include "ge/OdGeDerivedCurves3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeFitPlane.h"
#include "ge/OdGeNurbCurve3d.h"
#include "ge/OdGePlane.h"
#include "ge/OdGePolyline3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/simplifier/OdGiLineWeightFillSaver.h"
#include "gi/simplifier/OdGiSimplifierGuards.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiDrawable.h"

#include <cmath>
#include <numbers>

namespace {

// These two bits belong to the node and not to the linetype, so they survive each setLinetype.
constexpr OdUInt32 kLinetyperKeptBits = OdGiLinetyper::kDisabled | OdGiLinetyper::kCacheOn;
// Clears exactly 0x400000 and 0x800000, the node's own bits, from the word given to the caller.
constexpr OdUInt32 kLinetyperReportMask = 0xff3fffffu;
// When the linetype reports one of these itself, an empty dash list adds nothing. kCompound is not
// among them, so a compound linetype that leaves no dashes carries kContinuous as well.
constexpr OdUInt32 kLinetyperReportedBits =
    OdGiLinetyper::kPassThroughA | OdGiLinetyper::kPassThroughB | OdGiLinetyper::kContinuous;

// Sets fill type 2 and no fill plane on the current traits for a scope, when
// there are traits and the primitive has no extrusion.
class LinetyperFillGuard {
public:
    LinetyperFillGuard(OdGiConveyorContext* pContext, OdGiSubEntityTraits* pTraits, const OdGeVector3d* pExtrusion)
        : m_saver(pContext, pTraits)
    {
        // restore serves as a setter here: the line weight is written back as it was, and only the
        // fill changes. The scope ends when m_saver is destroyed with the guard.
        if (pTraits && !pExtrusion)
            m_saver.restore(m_saver.savedLineWeight(), 2, nullptr);
    }

private:
    OdGiLineWeightFillSaver m_saver;
};

}  // namespace

// Fails with 255 when the applier's class is not registered, so that class has to be registered
// before a linetyper is made.
OdGiLinetyperImpl::OdGiLinetyperImpl() : m_pApplier(OdGiLinetypeApplier::createObject()) {}

OdGiLinetyperImpl::~OdGiLinetyperImpl() = default;

OdRxObjectPtr OdGiLinetyperImpl::queryExtension(const OdRxClass* pProtocolClass) const
{
    // The query is const, but the caller receives traits it can write to, and writing to them
    // changes this node's linetype.
    auto* pThis = const_cast<OdGiLinetyperImpl*>(this);
    // Testing for null first keeps a null request from matching a descriptor that is itself null.
    if (pProtocolClass && pProtocolClass == OdGiLinetypeTraits::g_pDesc)
        return OdRxObjectPtr(static_cast<OdGiLinetypeTraits*>(pThis));
    if (pProtocolClass && pProtocolClass == OdGiTextStyleTraits::g_pDesc)
        return OdRxObjectPtr(static_cast<OdGiTextStyleTraits*>(pThis));
    return OdGiLinetyper::queryExtension(pProtocolClass);
}

// Both bases have their own setDrawContext. The conveyor side and the simplifier side must work
// with the same context, so a change has to reach both.
void OdGiLinetyperImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    OdGiConveyorNodeImpl::setDrawContext(pDrawContext);
    OdGiGeometrySimplifier::setDrawContext(pDrawContext);
}

OdGiConveyorGeometry& OdGiLinetyperImpl::sourcesTarget()
{
    if (isPassingThrough())
        return dest();
    return static_cast<OdGiGeometrySimplifier&>(*this);
}

OdGiConveyorGeometry* OdGiLinetyperImpl::inputGeometry()
{
    // The same test as in sourcesTarget, but null takes the place of the destination, so an outer
    // node can tell that nothing is dashed and use its own destination.
    return isPassingThrough() ? nullptr : static_cast<OdGiGeometrySimplifier*>(this);
}

void OdGiLinetyperImpl::enable()
{
    // Acts only on a real change, so repeated calls do not reroute. The pattern was kept while
    // disabled, so dashing resumes without a new setLinetype; if a pass-through bit is still set,
    // the sources stay on the destination.
    if (m_stateFlags & kDisabled) {
        m_stateFlags &= ~kDisabled;
        reroute();
    }
}

void OdGiLinetyperImpl::disable()
{
    if (!(m_stateFlags & kDisabled)) {
        m_stateFlags |= kDisabled;
        reroute();
    }
}

void OdGiLinetyperImpl::enableCache()
{
    if (!(m_stateFlags & kCacheOn)) {
        m_stateFlags |= kCacheOn;
        // Emptied on switching on as well as off, so the next linetype with a non-null id is read
        // afresh.
        clearCache();
    }
}

void OdGiLinetyperImpl::disableCache()
{
    if (m_stateFlags & kCacheOn) {
        m_stateFlags &= ~kCacheOn;
        clearCache();
    }
}

// Entries are found by id alone and are not compared with the drawable again, so a linetype edited
// after it was read keeps its old dashes until this is called. Resetting the id makes the next
// setLinetype with a non-null id count as a change, even for the linetype in use.
void OdGiLinetyperImpl::clearCache()
{
    m_linetypeCache.clear();
    m_cachedLinetypeId = nullptr;
    m_requestedScale = 1.0;
}

void OdGiLinetyperImpl::setDashes(const OdArray<OdGiLinetypeDash>& dashes)
{
    m_linetype.dashes = dashes;
    // The stored length belonged to the old dashes. A linetype that supplies its own length must
    // therefore call setPatternLength after setDashes.
    m_linetype.flags &= ~OdGiLinetype::kPatternLengthValid;
    // The dashes no longer stand for the id that was read, so the next setLinetype with a non-null
    // id reads again. While a linetype is being read this also runs, which is why setLinetype
    // stores the id only after the read.
    m_cachedLinetypeId = nullptr;
}

void OdGiLinetyperImpl::setPatternLength(double length)
{
    m_linetype.patternLengthValue = length;
    // A length within tolerance of zero counts as not given.
    if (std::fabs(length) > kOdGeDefaultTol)
        m_linetype.flags |= OdGiLinetype::kPatternLengthValid;
    else
        m_linetype.flags &= ~OdGiLinetype::kPatternLengthValid;
}

void OdGiLinetyperImpl::setWidthState(double startWidth, double endWidth, bool noWidth, bool uniformWidths,
                                      const LinetypeWidthEvaluatorPtr& pEvaluator)
{
    m_startWidth = startWidth;
    m_endWidth = endWidth;
    m_noWidth = noWidth;
    m_uniformWidths = uniformWidths;
    m_pWidthEvaluator = pEvaluator;
}

// Opens the linetype and lets it write its dashes and other data into this object through the
// traits interface. Without a context, a gi context or a drawable the result is continuous, with
// m_linetype cleared so that no earlier dashes remain. The returned word has no node bits; the
// caller adds them back.
OdUInt32 OdGiLinetyperImpl::readLinetype(OdDbStub* linetypeId)
{
    OdGiContext* pGiContext = context() ? context()->giContext() : nullptr;
    OdGiDrawablePtr pDrawable = pGiContext ? pGiContext->openDrawable(linetypeId) : OdGiDrawablePtr();
    if (pDrawable.isNull()) {
        m_linetype.clear();
        return kContinuous;
    }
    OdUInt32 flags = pDrawable->applyTraits(static_cast<OdGiLinetypeTraits*>(this));
    // The node's own bits are not the linetype's to set.
    flags &= ~kLinetyperKeptBits;
    if (!(flags & kLinetyperReportedBits) && m_linetype.dashes.isEmpty())
        flags |= kContinuous;
    return flags;
}

void OdGiLinetyperImpl::updateTooShort(double minPatternLength)
{
    // Continuous implies too short, so such a linetype reports 0x220000.
    if (m_stateFlags & kContinuous)
        m_stateFlags |= kTooShort;
    else if (m_linetype.patternLength() * m_linetypeScale < minPatternLength)
        m_stateFlags |= kTooShort;
    else
        m_stateFlags &= ~kTooShort;
}

// Selects a linetype and returns the state word without the node's own bits. Without the cache, a
// changed id or scale reads the linetype again; with it, each id is read once and later scales are
// derived from the entry. The minimum length is checked on every call, since it may change while
// id and scale stay the same. A compound linetype returns early, before any rerouting, and leaves
// the choice of another node to the caller.
OdUInt32 OdGiLinetyperImpl::setLinetype(OdDbStub* linetypeId, double scale, double minPatternLength)
{
    const OdUInt32 kept = m_stateFlags & kLinetyperKeptBits;
    // Taken before the state word is overwritten, for the rerouting test at the end of the cached
    // path.
    const bool wasPassing = (m_stateFlags & kPassMask) != 0;
    const bool changed = linetypeId != m_cachedLinetypeId || scale != m_requestedScale;

    if (!(kept & kCacheOn)) {
        if (changed) {
            // Both scales are set before the read because the linetype may change m_linetypeScale
            // while it writes its traits; m_requestedScale keeps what the caller asked for.
            m_requestedScale = m_linetypeScale = scale;
            m_stateFlags = readLinetype(linetypeId) | kept;
            // Must follow the read, since setDashes resets this id.
            m_cachedLinetypeId = linetypeId;
        }
        if (m_stateFlags & kCompound)
            return m_stateFlags & kLinetyperReportMask;
        updateTooShort(minPatternLength);
        // A pattern that will not be drawn need not be loaded. If a later call with a smaller
        // minimum lets it through, it is loaded then.
        if (!(m_stateFlags & kPassMask))
            m_pApplier->setLinetype(m_linetype, m_linetypeScale);
        reroute();
        return m_stateFlags & kLinetyperReportMask;
    }

    if (changed) {
        m_requestedScale = m_linetypeScale = scale;
        auto it = m_linetypeCache.find(linetypeId);
        if (it == m_linetypeCache.end()) {
            LinetypeCacheEntry entry;
            OdUInt32 flags = readLinetype(linetypeId);
            entry.stateFlags = flags;
            // Remembers by how much the linetype itself changed the scale. Asked for 2 and left at
            // 3, the ratio is 1.5; a later request for 4 then gives 1.5 * 4 = 6 without reading
            // the linetype.
            if (!(flags & kContinuous) && std::fabs(m_linetypeScale - m_requestedScale) > kOdGeDefaultTol)
                entry.scaleRatio = m_linetypeScale / m_requestedScale;
            // For a compound linetype the entry keeps little more than the state word, enough to
            // report it again.
            if (!(flags & kCompound)) {
                if (!(flags & kContinuous))
                    entry.sourceLinetype = m_linetype;
                // Loaded even if the pattern turns out too short: the entry needs the applied
                // form, and a later call that only lowers the minimum can then start dashing
                // without loading anything.
                m_pApplier->setLinetype(m_linetype, m_linetypeScale);
                m_pApplier->getLinetype(entry.appliedLinetype);
            }
            m_stateFlags = flags;
            m_linetypeCache.emplace(linetypeId, entry);
        }
        else {
            const LinetypeCacheEntry& entry = it->second;
            m_stateFlags = entry.stateFlags;
            // A ratio of 1 leaves the requested scale, set above, in force.
            if (std::fabs(entry.scaleRatio - 1.0) > kOdGeDefaultTol)
                m_linetypeScale = entry.scaleRatio * scale;
            if (!(m_stateFlags & kCompound)) {
                if (!(m_stateFlags & kContinuous))
                    m_linetype = entry.sourceLinetype;
                // Starts from the applied form stored at the first read and gives it the present
                // scale, since the scale is not part of the cache key.
                m_pApplier->setLinetypeExact(entry.appliedLinetype, m_linetypeScale);
            }
        }
        // Entries are stored without the node's bits, so the bits saved on entry are put back here
        // for both branches.
        m_stateFlags = (m_stateFlags & ~kLinetyperKeptBits) | kept;
        m_cachedLinetypeId = linetypeId;
    }
    if (m_stateFlags & kCompound)
        return m_stateFlags & kLinetyperReportMask;
    updateTooShort(minPatternLength);
    const bool isPassing = (m_stateFlags & kPassMask) != 0;
    // Rerouting is skipped only when geometry passed through before and still does, as when one
    // continuous linetype follows another.
    if (!(wasPassing && isPassing))
        reroute();
    return m_stateFlags & kLinetyperReportMask;
}

// Picks the fit mode for one primitive. A mode other than 2 is returned unchanged, which is how
// circleProc forces 1 for its pieces. Mode 2 leaves the choice open: 1 if the linetype asks to be
// fitted to curves, otherwise 0 for the arcs and curves that pass true and 2 for the lines and
// polylines that pass false.
int OdGiLinetyperImpl::curveFitMode(bool bClosedKind) const
{
    if (m_fitMode == 0 || m_fitMode == 1)
        return m_fitMode;
    if (m_fitMode != 2)
        return m_fitMode;
    if (m_stateFlags & kFitToCurves)
        return 1;
    return bClosedKind ? 0 : 2;
}

void OdGiLinetyperImpl::setNormal(const OdGeVector3d* pNormal)
{
    if (pNormal) {
        m_elementNormal = *pNormal;
        // A zero-length vector counts as no normal. When there is none, m_elementNormal keeps its
        // old value, so m_hasNoNormal has to be tested before it is used.
        m_hasNoNormal = pNormal->isZeroLength();
    }
    else {
        m_hasNoNormal = true;
    }
}

// Runs the applier over a curve while m_pCurrentCurve names that curve for the output side. The
// old pointer comes back on every way out, exceptions included, because the curves passed in are
// often locals of the caller. False tells the caller that the pattern was not applied; the line
// and polyline callers then draw dots or end points instead.
bool OdGiLinetyperImpl::applyTo(const OdGeCurve3d& curve, int fitMode)
{
    const OdGeCurve3d* pSaved = m_pCurrentCurve;
    m_pCurrentCurve = &curve;
    try {
        const bool result = m_pApplier->apply(&curve, this, fitMode);
        m_pCurrentCurve = pSaved;
        return result;
    }
    catch (...) {
        m_pCurrentCurve = pSaved;
        throw;
    }
}

void OdGiLinetyperImpl::endPoints(OdInt32 numPoints, const OdGePoint3d* points)
{
    if (numPoints < 1)
        return;
    const OdGePoint3d& first = points[0];
    const OdGePoint3d& last = points[numPoints - 1];
    dest().polylineProc(1, &first, nullptr, m_pCurrentExtrusion, -1);
    // A closed or zero-length run has both ends in one place and gets a single dot.
    if (numPoints > 1 && first.distanceTo(last) >= kOdGeDefaultTol)
        dest().polylineProc(1, &last, nullptr, m_pCurrentExtrusion, -1);
}

void OdGiLinetyperImpl::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                     const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker)
{
    // A single point has no length to dash, so it goes on as it is.
    if (isPassingThrough() || numPoints < 2) {
        dest().polylineProc(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
        return;
    }
    LinetyperFillGuard guard(context(), m_pTraits, pExtrusion);
    OdGiValueRestorer<const OdGeVector3d*> extrusion(m_pCurrentExtrusion, pExtrusion);
    if (numPoints == 2) {
        const double length = vertexList[0].distanceTo(vertexList[1]);
        // A line shorter than one pattern is not dashed. With a pattern of 2, a line of 1.5 is
        // drawn solid if the pattern has a positive dash, otherwise only its ends are marked; a
        // line of 10 goes on to the applier.
        if (m_pApplier->patternLength() > length) {
            if (m_pApplier->hasPositiveDash())
                dest().polylineProc(2, vertexList, pNormal, pExtrusion, baseSubEntMarker);
            else
                endPoints(2, vertexList);
            return;
        }
        // Made once and set anew for each line, which spares an allocation per segment.
        if (!m_pLineSegmentCurve)
            m_pLineSegmentCurve = std::make_unique<OdGeLineSeg3d>();
        m_pLineSegmentCurve->set(vertexList[0], vertexList[1]);
        setNormal(pNormal);
        if (!applyTo(*m_pLineSegmentCurve, curveFitMode(false)))
            endPoints(2, vertexList);
        return;
    }
    dashPolyline(numPoints, vertexList, pNormal, curveFitMode(false));
}

// Dashes the points as one curve, so the pattern runs on across the vertices. The normal is the
// caller's if given, the one already set if m_keepNormal is on, otherwise that of a plane fitted
// through the points. If the applier declines, dots are drawn instead.
void OdGiLinetyperImpl::dashPolyline(OdInt32 numPoints, const OdGePoint3d* points, const OdGeVector3d* pNormal,
                                     int fitMode)
{
    const OdGePolyline3d polyline(numPoints, points);
    if (pNormal) {
        setNormal(pNormal);
    }
    else if (!m_keepNormal) {
        OdGeVector3d normal;
        // When no plane can be fitted, for instance to points on one line, the polyline is dashed
        // without a normal.
        m_hasNoNormal = geNormalOfPoints(points, numPoints, &normal) != kOdGeFitPlaneOk;
        if (!m_hasNoNormal)
            m_elementNormal = normal;
    }
    m_pointBuffer.reserve(OdUInt32(numPoints));
    m_frameSegment = -1;

    // Where each vertex lies along the polyline, for the output's lookups.
    const OdGeCurve3d* pSavedPolyline = m_pNodePolyline;
    // Emptied here and filled again for every polyline, so the lookups match the curve being
    // dashed.
    m_polylinePoints.resize(0);
    m_polylineLengths.resize(0);
    m_polylinePoints.reserve(OdUInt32(numPoints));
    m_polylineLengths.reserve(OdUInt32(numPoints));
    double along = 0.0;
    // Sums the segment lengths: (0,0), (3,0), (3,4) gives 0, 3 and 7. The first vertex always lies
    // at 0.
    for (OdInt32 i = 0; i < numPoints; ++i) {
        if (i > 0)
            along += points[i - 1].distanceTo(points[i]);
        m_polylinePoints.append(points[i]);
        m_polylineLengths.append(along);
    }
    // Points to a local, so both ways out below must put the earlier pointer back.
    m_pNodePolyline = &polyline;
    m_polylineCursor = 0;
    try {
        if (!applyTo(polyline, fitMode)) {
            // applyTo has already restored the earlier curve, but addDot works on the current one,
            // so the polyline is set again for the dots.
            OdGiValueRestorer<const OdGeCurve3d*> current(m_pCurrentCurve, &polyline);
            OdGeInterval range;
            polyline.getInterval(range);
            // Fit mode 2 marks every vertex, other modes only the two ends. For the lengths 0, 3
            // and 7 that is three dots against two.
            if (fitMode == 2) {
                for (double param : m_polylineLengths)
                    addDot(param);
            }
            else {
                addDot(range.lowerBound());
                addDot(range.upperBound());
            }
        }
    }
    catch (...) {
        m_pNodePolyline = pSavedPolyline;
        throw;
    }
    m_pNodePolyline = pSavedPolyline;
}

// Sends the polygon to the destination as a fill in the secondary color, with line weight 0. The
// color and the weight are held by scope objects, so the outline that polygonProc dashes
// afterwards is drawn with the original traits.
void OdGiLinetyperImpl::drawFillPass(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                     const OdGeVector3d* pExtrusion)
{
    OdGiSecondaryColorSwap color(context(), m_pTraits);
    OdGiLineWeightFillSaver lineWeight(context(), m_pTraits);
    if (m_pTraits) {
        m_pTraits->setLineWeight(0);
        // Must follow the change of weight, so that the context learns of it before the polygon
        // goes out.
        context()->onTraitsModified();
    }
    dest().polygonProc(numPoints, vertexList, pNormal, pExtrusion);
}

void OdGiLinetyperImpl::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                    const OdGeVector3d* pExtrusion)
{
    if (isPassingThrough() || numPoints <= 1) {
        dest().polygonProc(numPoints, vertexList, pNormal, pExtrusion);
        return;
    }
    bool drawEdges = false;
    bool secondaryFill = false;
    const bool filled = fillMode(drawEdges, secondaryFill);
    // An ordinary filled polygon is passed on whole and its outline is not dashed. With a
    // secondary fill, the fill goes out first and the outline is dashed over it.
    if (filled && !secondaryFill) {
        dest().polygonProc(numPoints, vertexList, pNormal, pExtrusion);
        return;
    }
    if (secondaryFill)
        drawFillPass(numPoints, vertexList, pNormal, pExtrusion);

    LinetyperFillGuard guard(context(), m_pTraits, pExtrusion);
    OdGiValueRestorer<const OdGeVector3d*> extrusion(m_pCurrentExtrusion, pExtrusion);
    OdInt32 count = numPoints;
    const OdGePoint3d* points = vertexList;
    // The applier works along an open run of points, so the closing edge has to be added: four
    // distinct corners become five points. An outline that already returns to its start is used as
    // it stands, and two points stay a single line.
    if (numPoints >= 3 && !vertexList[0].isEqualTo(vertexList[numPoints - 1])) {
        m_outlineBuffer.resize(0);
        m_outlineBuffer.reserve(OdUInt32(numPoints + 1));
        for (OdInt32 i = 0; i < numPoints; ++i)
            m_outlineBuffer.append(vertexList[i]);
        m_outlineBuffer.append(vertexList[0]);
        // An array of its own, so the points handed to dashPolyline do not depend on
        // m_outlineBuffer staying untouched.
        const OdArray<OdGePoint3d> closed = m_outlineBuffer;
        dashPolyline(numPoints + 1, closed.getPtr(), pNormal, curveFitMode(false));
        return;
    }
    dashPolyline(count, points, pNormal, curveFitMode(false));
}

void OdGiLinetyperImpl::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                   const OdGeVector3d* pExtrusion)
{
    if (isPassingThrough()) {
        dest().circleProc(first, second, third, pExtrusion);
        return;
    }
    if (!m_analyticArcs) {
        // The simplifier's pieces come back to this object while this is in force, so they are
        // dashed with fit mode 1 whatever the linetype says. The old mode returns at the end of
        // the scope.
        OdGiValueRestorer<int> fit(m_fitMode, 1);
        OdGiGeometrySimplifier::circleProc(first, second, third, pExtrusion);
        return;
    }
    OdGeCircArc3d circle;
    int status = 0;
    circle.set(first, second, third, status);
    // No circle passes through these points, for instance when they lie on one line. The closed
    // outline through them is dashed in its place.
    if (status != 0) {
        const OdGePoint3d outline[4] = {first, second, third, first};
        polylineProc(4, outline, nullptr, pExtrusion, -1);
        return;
    }
    // Setting a curve from three points may give just the arc between them; these angles make it a
    // full turn.
    circle.setAngles(0.0, 2.0 * std::numbers::pi);
    LinetyperFillGuard guard(context(), m_pTraits, pExtrusion);
    OdGiValueRestorer<const OdGeVector3d*> extrusion(m_pCurrentExtrusion, pExtrusion);
    m_elementNormal = circle.normal();
    m_hasNoNormal = false;
    // Must come before applyTo, so that the applier works to the tolerance that holds at this
    // place.
    m_pApplier->setDeviation(deviation(0, first));
    applyTo(circle, curveFitMode(true));
}

void OdGiLinetyperImpl::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                   const OdGeVector3d* pExtrusion)
{
    if (isPassingThrough()) {
        dest().circleProc(center, radius, normal, pExtrusion);
        return;
    }
    if (!m_analyticArcs) {
        OdGiValueRestorer<int> fit(m_fitMode, 1);
        OdGiGeometrySimplifier::circleProc(center, radius, normal, pExtrusion);
        return;
    }
    const OdGeCircArc3d circle(center, normal, radius);
    LinetyperFillGuard guard(context(), m_pTraits, pExtrusion);
    OdGiValueRestorer<const OdGeVector3d*> extrusion(m_pCurrentExtrusion, pExtrusion);
    m_elementNormal = circle.normal();
    m_hasNoNormal = false;
    m_pApplier->setDeviation(deviation(0, center));
    // The result is not used: unlike a line, a circle the applier declines gets no end points
    // here.
    applyTo(circle, curveFitMode(true));
}

void OdGiLinetyperImpl::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                        OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    if (isPassingThrough()) {
        dest().circularArcProc(start, point, end, arcType, pExtrusion);
        return;
    }
    if (!m_analyticArcs) {
        // The fit mode is not forced for arcs as it is for circles; the pieces follow the mode in
        // force.
        OdGiGeometrySimplifier::circularArcProc(start, point, end, arcType, pExtrusion);
        return;
    }
    OdGeCircArc3d arc;
    int status = 0;
    arc.set(start, point, end, status);
    if (status != 0) {
        polylineProc(1, &start, nullptr, pExtrusion, -1);
        return;
    }
    LinetyperFillGuard guard(context(), m_pTraits, pExtrusion);
    OdGiValueRestorer<const OdGeVector3d*> extrusion(m_pCurrentExtrusion, pExtrusion);
    m_elementNormal = arc.normal();
    m_hasNoNormal = false;
    m_pApplier->setDeviation(deviation(0, point));
    applyTo(arc, curveFitMode(true));
}

void OdGiLinetyperImpl::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                        const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                        const OdGeVector3d* pExtrusion)
{
    if (isPassingThrough()) {
        dest().circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, pExtrusion);
        return;
    }
    if (!m_analyticArcs) {
        OdGiGeometrySimplifier::circularArcProc(center, radius, normal, startVector, sweepAngle, arcType,
                                                pExtrusion);
        return;
    }
    // A negative sweep turns the other way about the normal.
    const OdGeVector3d axis = sweepAngle < 0.0 ? -normal : normal;
    // The sweep always runs from 0 upwards from the start vector: a quarter turn of -90 degrees
    // about +z becomes one of 90 degrees about -z, which covers the same arc.
    const OdGeCircArc3d arc(center, axis, startVector, radius, 0.0, std::fabs(sweepAngle));
    LinetyperFillGuard guard(context(), m_pTraits, pExtrusion);
    OdGiValueRestorer<const OdGeVector3d*> extrusion(m_pCurrentExtrusion, pExtrusion);
    m_elementNormal = arc.normal();
    m_hasNoNormal = false;
    m_pApplier->setDeviation(deviation(0, center));
    applyTo(arc, curveFitMode(true));
}

void OdGiLinetyperImpl::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                     OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    if (isPassingThrough()) {
        dest().ellipArcProc(arc, endPointOverrides, arcType, pExtrusion);
        return;
    }
    if (!m_analyticCurves) {
        OdGiGeometrySimplifier::ellipArcProc(arc, endPointOverrides, arcType, pExtrusion);
        return;
    }
    LinetyperFillGuard guard(context(), m_pTraits, pExtrusion);
    OdGiValueRestorer<const OdGeVector3d*> extrusion(m_pCurrentExtrusion, pExtrusion);
    // Wrapped in a caching curve built to the deviation of kind 1 at the center, so the applier
    // itself is given no deviation here, unlike for circular arcs.
    const OdGeCachingCurve3d caching(arc, deviation(1, arc.center()));
    m_elementNormal = arc.normal();
    m_hasNoNormal = m_elementNormal.isZeroLength();
    // The applier sees only the caching curve; this keeps the exact arc within reach while the
    // dashes are made.
    OdGiValueRestorer<const OdGeCurve3d*> source(m_pCachedSource, &arc);
    applyTo(caching, curveFitMode(true));
}

void OdGiLinetyperImpl::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    if (isPassingThrough()) {
        dest().nurbsProc(nurbsCurve);
        return;
    }
    // The view's z axis stands for the curve's normal, also on its tessellation.
    m_hasNoNormal = true;
    if (OdGiConveyorContext* pContext = context()) {
        if (const OdGiViewport* pViewport = pContext->giViewport()) {
            m_elementNormal = pViewport->getEyeToWorldTransform().getCsZAxis();
            m_hasNoNormal = m_elementNormal.isZeroLength();
        }
    }
    // If the curve is tessellated, its pieces come back without a normal, and dashPolyline would
    // fit a plane to each; this makes it keep the view's axis.
    OdGiValueRestorer<bool> keepNormal(m_keepNormal, true);
    if (!m_analyticCurves) {
        OdGiGeometrySimplifier::nurbsProc(nurbsCurve);
        return;
    }
    LinetyperFillGuard guard(context(), m_pTraits, nullptr);
    OdGiValueRestorer<const OdGeVector3d*> extrusion(m_pCurrentExtrusion, nullptr);
    OdGeInterval range;
    nurbsCurve.getInterval(range);
    // The tolerance is taken at the start of the curve.
    const OdGeCachingCurve3d caching(nurbsCurve, deviation(1, nurbsCurve.evalPoint(range.lowerBound())));
    OdGiValueRestorer<const OdGeCurve3d*> source(m_pCachedSource, &nurbsCurve);
    applyTo(caching, curveFitMode(true));
}

void OdGiLinetyperImpl::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                 const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                 const OdGiVertexData* pVertexData)
{
    // A mesh is broken down for dashing only if there are traits, the fill type is 2 and the
    // render mode is 0. Otherwise it is passed on whole.
    if (isPassingThrough() || !m_pTraits || m_pTraits->fillType() != 2 || renderMode() != 0) {
        dest().meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
        return;
    }
    OdGiGeometrySimplifier::meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
}

void OdGiLinetyperImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                  const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    const bool secondaryFill = m_pTraits && (m_pTraits->drawFlags() & kDrawSecondaryFill);
    // The same condition as for a mesh, but a shell with a secondary fill is dashed as well,
    // whatever its fill type.
    const bool unfilled = m_pTraits && m_pTraits->fillType() == 2 && renderMode() == 0;
    if (isPassingThrough() || !m_pTraits || !(unfilled || secondaryFill)) {
        dest().shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
        return;
    }
    // The block ends the color swap and the zero line weight before the edges are dashed. A shell
    // with a secondary fill thus goes out twice, first whole as a fill and then as edges.
    if (secondaryFill) {
        OdGiSecondaryColorSwap color(context(), m_pTraits);
        OdGiLineWeightFillSaver lineWeight(context(), m_pTraits);
        m_pTraits->setLineWeight(0);
        context()->onTraitsModified();
        dest().shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
    }
    // Passing no extrusion makes the guard set fill type 2, so the edges are drawn unfilled even
    // if the shell came with another fill type.
    LinetyperFillGuard guard(context(), m_pTraits, nullptr);
    OdGiGeometrySimplifier::shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData,
                                      pVertexData);
}

void OdGiLinetyperImpl::polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList)
{
    // Each segment goes out as a line of its own, so the pattern starts again at every vertex and
    // a segment shorter than the pattern is not dashed. Four points give three lines; none or one
    // gives nothing.
    for (OdInt32 i = 0; i + 1 < numPoints; ++i)
        polylineProc(2, vertexList + i, nullptr, nullptr, -1);
}

// What no linetype changes goes straight on.
void OdGiLinetyperImpl::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    dest().xlineProc(first, second);
}

void OdGiLinetyperImpl::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    dest().rayProc(base, through);
}

void OdGiLinetyperImpl::xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    dest().xlineProc(base, direction);
}

void OdGiLinetyperImpl::rayProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    dest().rayProc(base, direction);
}

void OdGiLinetyperImpl::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                 const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                                 const OdGeVector3d* pExtrusion)
{
    dest().textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
}

void OdGiLinetyperImpl::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                   const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                                   const OdGeVector3d* pExtrusion, const OdGeExtents3d* pTextBoxes)
{
    dest().textProcEx(position, u, v, msg, length, raw, pTextStyle, pExtrusion, pTextBoxes);
}

void OdGiLinetyperImpl::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                  OdInt32 shapeNumber, const OdGiTextStyleData* pTextStyle,
                                  const OdGeVector3d* pExtrusion)
{
    dest().shapeProc(position, u, v, shapeNumber, pTextStyle, pExtrusion);
}

bool OdGiLinetyperImpl::boundedBlockProc(OdUInt32 code, const OdGePoint3d& point, const OdGeBoundBlock3d* pBlock)
{
    // The answer is the destination's own, so the caller decides as if it were wired straight to
    // it.
    return dest().boundedBlockProc(code, point, pBlock);
}
