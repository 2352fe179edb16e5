/*
 * Applies compound linetypes by loading a linetype's components into a record and giving that
 * record to an applier shared with the base linetyper. setLinetype picks the record, either the
 * one default record or a cache entry found by linetype id, and loadRecord fills it while the
 * drawable writes back through the traits interface. The primitive overrides adjust the applier's
 * flags for the length of a base call. Symbols have their own route, a transform fed directly and
 * through a clipper. m_pCurrentRecord ties this together, so it must point at the right record
 * before a load.
 */
#include "gi/linetype/OdGiDgLinetyperImpl.h"

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/simplifier/OdGiSimplifierGuards.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiDrawable.h"
#include "gi/context/OdGsView.h"
#include "runtime/OdRxObjectImpl.h"

#include <cmath>

namespace {

// These two bits belong to the node: setLinetype carries them over from the old state, and
// loadRecord strips them from what a drawable returns.
constexpr OdUInt32 kDgKeptBits = OdGiLinetyper::kDisabled | OdGiLinetyper::kCacheOn;
// Removes bits 0x00c00000 from the value setLinetype returns; they stay in m_stateFlags for use
// inside the node.
constexpr OdUInt32 kDgReportMask = 0xff3fffffu;
// If a drawable returns one of these, it has already said how the linetype is to be treated, and
// loadRecord does not add kContinuous for an empty component list.
constexpr OdUInt32 kDgReportedBits =
    OdGiLinetyper::kPassThroughA | OdGiLinetyper::kPassThroughB | OdGiLinetyper::kContinuous;
constexpr OdUInt32 kDgNoDashDrawFlag = 0x400000;

// Clears the applier's per-segment permission for a call and restores it on
// every exit.
class DgPerSegmentOff {
public:
    // The flags are saved even when clear is false, so the destructor can run the same way in both
    // cases.
    DgPerSegmentOff(OdGiDgLinetypeApplierImpl& applier, bool clear) : m_applier(applier), m_saved(applier.flags())
    {
        if (clear)
            m_applier.setFlags(OdUInt16(m_saved & ~OdGiDgLinetypeApplierImpl::kPerSegmentAllowed));
    }
    ~DgPerSegmentOff()
    {
        // Only the permission bit comes from the saved value; other flags that changed during the
        // call keep their new state. Guards can nest: an inner one saves the bit as already
        // cleared and puts it back cleared, and the outer one then brings back the original.
        m_applier.setFlags(OdUInt16((m_applier.flags() & ~OdGiDgLinetypeApplierImpl::kPerSegmentAllowed) |
                                    (m_saved & OdGiDgLinetypeApplierImpl::kPerSegmentAllowed)));
    }
    DgPerSegmentOff(const DgPerSegmentOff&) = delete;
    DgPerSegmentOff& operator=(const DgPerSegmentOff&) = delete;

private:
    OdGiDgLinetypeApplierImpl& m_applier;
    OdUInt16 m_saved;
};

// Sets the applier's per-segment markers and per-segment permission for a call
// and restores both on every exit.
class DgPlineFlags {
public:
    DgPlineFlags(OdGiDgLinetypeApplierImpl& applier, bool markers, bool continuous)
        : m_applier(applier), m_saved(applier.flags())
    {
        // The marker bit is dropped first so that the markers argument alone decides it, whatever
        // an outer call had set.
        OdUInt16 flags = OdUInt16(m_saved & ~OdGiDgLinetypeApplierImpl::kSegmentMarkers);
        if (markers)
            flags |= OdGiDgLinetypeApplierImpl::kSegmentMarkers;
        // A pattern that runs on across the vertices cannot restart at each segment, so the
        // permission goes. When continuous is false the bit is left as it was, not switched on.
        if (continuous)
            flags &= OdUInt16(~OdGiDgLinetypeApplierImpl::kPerSegmentAllowed);
        m_applier.setFlags(flags);
    }
    ~DgPlineFlags()
    {
        constexpr OdUInt16 kMask =
            OdGiDgLinetypeApplierImpl::kSegmentMarkers | OdGiDgLinetypeApplierImpl::kPerSegmentAllowed;
        m_applier.setFlags(OdUInt16((m_applier.flags() & ~kMask) | (m_saved & kMask)));
    }
    DgPlineFlags(const DgPlineFlags&) = delete;
    DgPlineFlags& operator=(const DgPlineFlags&) = delete;

private:
    OdGiDgLinetypeApplierImpl& m_applier;
    OdUInt16 m_saved;
};

// The polyline as the compound node dashes it: no widths, one pattern across
// the vertices; everything else is the wrapped polyline's.
class PlineRedirection : public OdGiPolyline {
public:
    // Keeps a reference and no copy, so the wrapped polyline must outlive this object.
    explicit PlineRedirection(const OdGiPolyline& polyline) : m_pl(polyline) {}
    OdUInt32 vertexCount() const override { return m_pl.vertexCount(); }
    bool closed() const override { return m_pl.closed(); }
    OdGeVector3d planeNormal() const override { return m_pl.planeNormal(); }
    double thickness() const override { return m_pl.thickness(); }
    double constantWidth() const override { return 0.0; }
    bool hasWidth() const override { return false; }
    // Hides the wrapped polyline's own answer; code that needs the real setting has to ask the
    // original, as plineProc does for its flags.
    bool continuousPattern() const override { return true; }
    double elevation() const override { return m_pl.elevation(); }
    SegType segmentType(OdUInt32 index) const override { return m_pl.segmentType(index); }
    void lineSegment3d(OdUInt32 index, OdGeLineSeg3d& line) const override { m_pl.lineSegment3d(index, line); }
    void lineSegment2d(OdUInt32 index, OdGeLineSeg2d& line) const override { m_pl.lineSegment2d(index, line); }
    void arcSegment3d(OdUInt32 index, OdGeCircArc3d& arc) const override { m_pl.arcSegment3d(index, arc); }
    void arcSegment2d(OdUInt32 index, OdGeCircArc2d& arc) const override { m_pl.arcSegment2d(index, arc); }
    void vertex2d(OdUInt32 index, OdGePoint2d& point) const override { m_pl.vertex2d(index, point); }
    double segmentBulge(OdUInt32 index) const override { return m_pl.segmentBulge(index); }
    // Must agree with hasWidth and constantWidth: a caller that skips those and asks for a
    // segment's widths still gets zeros.
    void segmentWidths(OdUInt32, double& startWidth, double& endWidth) const override
    {
        startWidth = endWidth = 0.0;
    }
    void sourceId(OdDbStub*& id) const override { m_pl.sourceId(id); }

private:
    const OdGiPolyline& m_pl;
};

}  // namespace

OdGiDgLinetyperImpl::OdGiDgLinetyperImpl()
{
    OdSmartPtr<OdGiDgLinetypeApplierImpl> pApplier = OdRxObjectImpl<OdGiDgLinetypeApplierImpl>::createObject();
    // Both members refer to the same applier, here by its own type for setRecord and setFlags, and
    // below by the base type.
    m_pDgApplier = pApplier.get();
    m_pDgApplier->attach(this, &m_pTraits, &m_modifiers);
    m_pApplier = OdGiLinetypeApplierPtr(pApplier.get());

    // The transform has two sources: m_unclippedEntry feeds it directly, while m_clippedEntry goes
    // through the orthographic clipper first. Choosing an entry therefore decides whether a symbol
    // is clipped, and both routes end in the same transform.
    m_pSymbolXform = OdGiXform::createObject();
    m_pSymbolXform->input().addSourceNode(m_unclippedEntry);
    m_pSymbolClipper = OdGiOrthoClipper::createObject();
    m_pSymbolXform->input().addSourceNode(m_pSymbolClipper->output());
    m_pSymbolClipper->input().addSourceNode(m_clippedEntry);
}

// Undoes the constructor's links, starting at the clipper's input, so that neither node is left
// with a source that is being destroyed with this object.
OdGiDgLinetyperImpl::~OdGiDgLinetyperImpl()
{
    if (m_pSymbolClipper) {
        m_pSymbolClipper->input().removeSourceNode(m_clippedEntry);
        if (m_pSymbolXform)
            m_pSymbolXform->input().removeSourceNode(m_pSymbolClipper->output());
    }
    if (m_pSymbolXform)
        m_pSymbolXform->input().removeSourceNode(m_unclippedEntry);
}

// The casts matter because the linetyper and the traits are separate bases of this object, and
// each caller needs the pointer to the base it asked for. The classes are compared for identity,
// and a null class goes on to the base implementation.
OdRxObjectPtr OdGiDgLinetyperImpl::queryExtension(const OdRxClass* pProtocolClass) const
{
    auto* pThis = const_cast<OdGiDgLinetyperImpl*>(this);
    if (pProtocolClass && pProtocolClass == OdGiDgLinetyper::desc())
        return OdRxObjectPtr(static_cast<OdGiDgLinetyper*>(pThis));
    if (pProtocolClass && pProtocolClass == OdGiDgLinetypeTraits::desc())
        return OdRxObjectPtr(static_cast<OdGiDgLinetypeTraits*>(pThis));
    return OdGiLinetyperImpl::queryExtension(pProtocolClass);
}

void OdGiDgLinetyperImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    OdGiLinetyperImpl::setDrawContext(pDrawContext);
    // This class creates the symbol clipper itself, so settings given to the node have to be
    // passed on to it here, and likewise in both setDeviation overloads.
    m_pSymbolClipper->setDrawContext(pDrawContext);
}

void OdGiDgLinetyperImpl::setDeviation(const OdGiDeviation* pDeviation)
{
    OdGiLinetyperImpl::setDeviation(pDeviation);
    m_pSymbolClipper->setDeviation(pDeviation);
}

void OdGiDgLinetyperImpl::setDeviation(const OdArray<double>& deviations)
{
    OdGiLinetyperImpl::setDeviation(deviations);
    m_pSymbolClipper->setDeviation(deviations);
}

void OdGiDgLinetyperImpl::clearCache()
{
    OdGiLinetyperImpl::clearCache();
    m_recordCache.clear();
    // The current record may be an entry of the cache just emptied, so the pointer must move back
    // to the default record before anything reads through it.
    m_pCurrentRecord = &m_defaultRecord;
    m_defaultRecord.reset();
}

// Falls back to 1.0 without a context or viewport, which leaves scales multiplied or divided by it
// unchanged.
double OdGiDgLinetyperImpl::modelToEyeScale() const
{
    OdGiConveyorContext* pContext = context();
    const OdGiViewport* pViewport = pContext ? pContext->giViewport() : nullptr;
    return pViewport ? pViewport->getModelToEyeTransform().scale() : 1.0;
}

// Fills the record m_pCurrentRecord points at and returns the linetype's state flags. The caller
// must set that pointer and m_linetypeScale beforehand, because the drawable can read and change
// both through the traits interface. A drawable that cannot be opened gives an empty record and
// kContinuous.
OdUInt32 OdGiDgLinetyperImpl::loadRecord(OdDbStub* linetypeId)
{
    DgLinetypeRecord& record = *m_pCurrentRecord;
    OdGiContext* pGiContext = context() ? context()->giContext() : nullptr;
    OdGiDrawablePtr pDrawable = pGiContext ? pGiContext->openDrawable(linetypeId) : OdGiDrawablePtr();
    if (pDrawable.isNull()) {
        record.reset();
        return kContinuous;
    }
    // The drawable calls back into this object here, so the record's components and pattern
    // length, and possibly m_linetypeScale, can differ after this line.
    OdUInt32 flags = pDrawable->applyTraits(static_cast<OdGiDgLinetypeTraits*>(this));
    // The node's own bits are not the linetype's to set.
    flags &= ~kDgKeptBits;

    // These three bits are worked out again from the components below; clearing them first stops a
    // reused record from keeping answers that belonged to an earlier linetype.
    record.flags &= ~(DgLinetypeRecord::kNoComponents | DgLinetypeRecord::kManyComponents |
                      DgLinetypeRecord::kNamesSymbols);
    if (record.components.isEmpty())
        record.flags |= DgLinetypeRecord::kNoComponents;
    if (record.components.size() > 1)
        record.flags |= DgLinetypeRecord::kManyComponents;
    // Every load records its symbols afresh: the reused default record may hold those of
    // an earlier load, drawn from symbols that have changed since.
    record.symbols.clear();
    // Symbols are recorded only when there will be strokes to place them. With strokes naming
    // symbols A, A and B, recordSymbol runs twice, once for A and once for B.
    if (!(flags & kContinuous) && !(record.flags & DgLinetypeRecord::kNoComponents)) {
        for (const DgComponent& component : record.components) {
            for (const DgStroke& stroke : component.strokes) {
                if (stroke.symbolId) {
                    record.flags |= DgLinetypeRecord::kNamesSymbols;
                    // Each symbol is drawn once, however many strokes place it.
                    if (record.symbols.find(stroke.symbolId) == record.symbols.end())
                        record.symbols[stroke.symbolId] = recordSymbol(stroke.symbolId);
                }
            }
        }
    }
    // A linetype with nothing to draw and no reported treatment counts as continuous, so its
    // geometry is not dashed with an empty pattern.
    if (!(flags & kDgReportedBits) && (record.flags & DgLinetypeRecord::kNoComponents))
        flags |= kContinuous;
    return flags;
}

// Sets or clears kTooShort from the scaled pattern length, so the bit follows each new minimum
// even when the linetype stays the same. It needs the current record, the scale and kContinuous to
// be settled already.
void OdGiDgLinetyperImpl::updateDgTooShort(double minPatternLength)
{
    const double pattern = m_pCurrentRecord->patternLength;
    if (std::fabs(pattern) > kOdGeDefaultTol) {
        // With scale 2 and pattern 0.5 the scaled length is 1.0: a minimum of 1.5 sets the bit,
        // while a minimum of 1.0 clears it because the comparison is strict. A continuous linetype
        // sets it whatever the lengths are.
        if ((m_stateFlags & kContinuous) || m_linetypeScale * pattern < minPatternLength)
            m_stateFlags |= kTooShort;
        else
            m_stateFlags &= ~kTooShort;
    }
    else if (m_stateFlags & kContinuous) {
        // With a pattern length of practically zero there is nothing to measure against the
        // minimum, so kContinuous alone decides.
        m_stateFlags |= kTooShort;
    }
    else {
        m_stateFlags &= ~kTooShort;
    }
}

// Makes the given linetype current and returns its state without the internal bits. Without the
// cache a changed linetype is loaded into the default record; with it, each id is loaded once and
// looked up later, until clearCache.
OdUInt32 OdGiDgLinetyperImpl::setLinetype(OdDbStub* linetypeId, double scale, double minPatternLength)
{
    // From here on the scale includes the model-to-eye factor, so the change test below also
    // notices a view whose factor differs, even if the caller passes the same scale.
    if (context())
        scale *= modelToEyeScale();
    const OdUInt32 kept = m_stateFlags & kDgKeptBits;
    const bool changed = linetypeId != m_cachedLinetypeId || scale != m_requestedScale;

    if (!(kept & kCacheOn)) {
        if (changed) {
            // m_linetypeScale starts equal to the request and may be replaced by the drawable
            // during loadRecord; m_requestedScale keeps the request for the next change test.
            m_requestedScale = m_linetypeScale = scale;
            m_pCurrentRecord = &m_defaultRecord;
            m_stateFlags = loadRecord(linetypeId) | kept;
            m_cachedLinetypeId = linetypeId;
        }
        updateDgTooShort(minPatternLength);
        // The applier gets the record on each call that is not passing geometry through, including
        // calls where nothing changed.
        if (!(m_stateFlags & kDgPassMask))
            m_pDgApplier->setRecord(m_pCurrentRecord, m_linetypeScale);
        reroute();
        return m_stateFlags & kDgReportMask;
    }

    // Must be read before m_stateFlags is replaced, since it is compared with the new state to
    // decide on rerouting.
    const bool wasPassing = (m_stateFlags & kDgPassMask) != 0;
    if (changed) {
        m_requestedScale = m_linetypeScale = scale;
        // The key is the id alone, so one entry serves different scales; scaleRatio makes that
        // possible.
        auto it = m_recordCache.find(linetypeId);
        OdUInt32 flags = 0;
        if (it == m_recordCache.end()) {
            // Loading into a local record means that a failed load leaves no half-filled entry in
            // the cache.
            DgLinetypeRecord loaded;
            m_pCurrentRecord = &loaded;
            try {
                flags = loadRecord(linetypeId);
            }
            catch (...) {
                // The local record is about to be destroyed, so the pointer has to leave it before
                // the exception goes on.
                m_pCurrentRecord = &m_defaultRecord;
                throw;
            }
            m_pCurrentRecord = &m_defaultRecord;
            // Keeps the drawable's own scaling as a ratio to the request. If 2 was requested and
            // the drawable set 3, the ratio is 1.5, and a later request for 4 gives 6 without
            // opening the drawable again.
            const bool rescaled = std::fabs(m_linetypeScale - m_requestedScale) > kOdGeDefaultTol;
            loaded.scaleRatio = rescaled ? m_linetypeScale / m_requestedScale : 1.0;
            loaded.cachedFlags = flags;
            it = m_recordCache.emplace(linetypeId, std::move(loaded)).first;
        }
        else {
            flags = it->second.cachedFlags;
            if (std::fabs(it->second.scaleRatio - 1.0) > kOdGeDefaultTol)
                m_linetypeScale = it->second.scaleRatio * scale;
        }
        // Points into the cache from here on, which is why clearCache has to reset it.
        m_pCurrentRecord = &it->second;
        if (!(flags & kDgPassMask))
            m_pDgApplier->setRecord(m_pCurrentRecord, m_linetypeScale);
        m_stateFlags = flags | kept;
        m_cachedLinetypeId = linetypeId;
    }
    updateDgTooShort(minPatternLength);
    // If geometry passed through before and still does, the route is already right and rerouting
    // is skipped; the other combinations go on to reroute.
    if (wasPassing && (m_stateFlags & kDgPassMask))
        return m_stateFlags & kDgReportMask;
    reroute();
    return m_stateFlags & kDgReportMask;
}

// The stored vector is written out even when the result is false, so callers must check the result
// before relying on it.
bool OdGiDgLinetyperImpl::normal(OdGeVector3d& normal)
{
    normal = m_elementNormal;
    return !m_hasNoNormal;
}

// Makes sure there is a usable element normal. A missing one becomes the Z axis, and normal
// returns true from then on.
void OdGiDgLinetyperImpl::beginComponent()
{
    if (m_hasNoNormal) {
        m_elementNormal = OdGeVector3d(0.0, 0.0, 1.0);
        m_hasNoNormal = false;
    }
    // Turns normals that point down, so (0, 0, -1) becomes (0, 0, 1). The tolerance leaves a
    // normal lying in the XY plane as it is, even with slight noise in z.
    if (m_elementNormal.z < -kOdGeDefaultTol)
        m_elementNormal = -m_elementNormal;
}

double OdGiDgLinetyperImpl::viewScale(bool byRange)
{
    OdGiConveyorContext* pContext = context();
    OdGsView* pView = pContext ? pContext->view() : nullptr;
    // Divides out the factor setLinetype multiplied in: a scale of 2 with a factor of 0.5 is
    // stored as 1, and 1 / 0.5 gives 2 again.
    if (!pView)
        return m_linetypeScale / modelToEyeScale();
    if (byRange) {
        OdGePoint2d lowerLeft, upperRight;
        pView->rangeCorners(lowerLeft, upperRight);
        // Gives range measure per unit of range width: a measure of 200 over corners at x = 5 and
        // x = 15 gives 20. The two corners must differ in x.
        return pView->rangeMeasure() / (upperRight.x - lowerLeft.x);
    }
    return pView->scaleValue();
}

void OdGiDgLinetyperImpl::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                       const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker)
{
    // Without traits the permission stays as it was; it takes the draw flag to clear it.
    const bool clear = m_pTraits && (m_pTraits->drawFlags() & kDgNoDashDrawFlag);
    DgPerSegmentOff perSegment(*m_pDgApplier, clear);
    OdGiLinetyperImpl::polylineProc(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
}

void OdGiDgLinetyperImpl::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                      const OdGeVector3d* pExtrusion)
{
    // Differs from polylineProc when there are no traits: a polygon then loses the permission,
    // because it is kept only if traits exist and the draw flag is absent.
    const bool keep = m_pTraits && !(m_pTraits->drawFlags() & kDgNoDashDrawFlag);
    DgPerSegmentOff perSegment(*m_pDgApplier, !keep);
    OdGiLinetyperImpl::polygonProc(numPoints, vertexList, pNormal, pExtrusion);
}

void OdGiDgLinetyperImpl::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                     const OdGeVector3d* pExtrusion)
{
    // Circles, arcs, ellipses and NURBS curves clear the permission whatever the traits say, so
    // their pattern is not fitted segment by segment if the base breaks the curve into pieces.
    DgPerSegmentOff perSegment(*m_pDgApplier, true);
    OdGiLinetyperImpl::circleProc(first, second, third, pExtrusion);
}

void OdGiDgLinetyperImpl::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                     const OdGeVector3d* pExtrusion)
{
    DgPerSegmentOff perSegment(*m_pDgApplier, true);
    OdGiLinetyperImpl::circleProc(center, radius, normal, pExtrusion);
}

void OdGiDgLinetyperImpl::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                          OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    DgPerSegmentOff perSegment(*m_pDgApplier, true);
    OdGiLinetyperImpl::circularArcProc(start, point, end, arcType, pExtrusion);
}

void OdGiDgLinetyperImpl::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                          const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                          const OdGeVector3d* pExtrusion)
{
    DgPerSegmentOff perSegment(*m_pDgApplier, true);
    OdGiLinetyperImpl::circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, pExtrusion);
}

void OdGiDgLinetyperImpl::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                       OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    // The guard has to be a named local: a temporary would restore the flag before the base call
    // ran.
    DgPerSegmentOff perSegment(*m_pDgApplier, true);
    OdGiLinetyperImpl::ellipArcProc(arc, endPointOverrides, arcType, pExtrusion);
}

void OdGiDgLinetyperImpl::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    DgPerSegmentOff perSegment(*m_pDgApplier, true);
    OdGiLinetyperImpl::nurbsProc(nurbsCurve);
}

void OdGiDgLinetyperImpl::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                                    OdUInt32 numSegs)
{
    // Geometry that is not dashed goes on as the original polyline, so its widths and its own
    // pattern setting reach the destination. Wrapping it before this test would lose them.
    if (isPassingThrough() || (m_stateFlags & kDgPassMask)) {
        dest().plineProc(polyline, pXfm, fromIndex, numSegs);
        return;
    }
    // Lives on the stack until the base call returns. Indices mean the same in the wrapper, so
    // fromIndex and numSegs are passed on unchanged.
    const OdStaticRxObject<PlineRedirection> wrapped(polyline);
    const bool markers =
        context() && (context()->drawContextFlags() & OdGiConveyorContext::kPolylineSegmentMarkers);
    // Asks the original polyline for its pattern setting, since the wrapper answers true for any
    // polyline and would clear the per-segment permission each time.
    DgPlineFlags flags(*m_pDgApplier, markers, polyline.continuousPattern());
    OdGiLinetyperImpl::plineProc(wrapped, pXfm, fromIndex, numSegs);
}
