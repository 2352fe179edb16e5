/*
 * Cuts drawing primitives against a vertical prism, a 2D boundary with optional z limits, on their
 * way to a destination geometry. Setting a boundary configures the environment and then relinks
 * the sources, so that data runs through this node only while there is something to clip.
 * Polylines, polygons and images are cut directly, while curves, shapes and text are first
 * tessellated into the recorder with the destination swapped. The cut flags raised during that
 * pass decide whether the original primitive or the recorded pieces go on. Recorder, piece buffer
 * and flags are shared between calls, so each recording rewinds and clears them first, and a
 * nested primitive must not.
 */
#include "gi/clip/OdGiOrthoPrismIntersectorImpl.h"

#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gi/clip/OdGiClipReactors.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiRasterImage.h"
#include "runtime/OdGiTextStyleData.h"

#include <algorithm>
#include <cmath>

namespace {

// The relative tolerance of the array form of setBoundary.
constexpr double kPrismArrayTolerance = 1e-9;
// Text style flag: the style draws through its file font.
constexpr OdUInt16 kPrismTextStyleFileFont = 0x20;
// Draw flag a cut text's outline is replayed with: the traits alone decide its fill.
constexpr OdUInt32 kPrismFillByTraits = 0x100000;
// Corners of a block face equal a piece's point within this.
constexpr double kPrismBlockCornerTol = 1e-8;

} // namespace

// Makes the recorder the destination for a scope and puts the previous one back,
// also when an error passes through.
class OdGiOrthoPrismIntersectorImpl::DestinationSwap {
public:
    // Both arguments are held by reference or address, so they must outlive the scope. The node's
    // current destination is saved before it is overwritten, which lets swaps nest as long as they
    // end in reverse order.
    DestinationSwap(OdGiOrthoPrismIntersectorImpl& node, OdGiConveyorGeometry& into)
        : m_node(node), m_pSaved(node.m_pDestGeometry)
    {
        node.m_pDestGeometry = &into;
    }
    ~DestinationSwap() { m_node.m_pDestGeometry = m_pSaved; }
    // A copy would restore the destination a second time, possibly after another swap had begun.
    DestinationSwap(const DestinationSwap&) = delete;
    DestinationSwap& operator=(const DestinationSwap&) = delete;

private:
    OdGiOrthoPrismIntersectorImpl& m_node;
    OdGiConveyorGeometry* m_pSaved;
};

// Stores the boundary as an explicit corner list. Two points are taken as opposite corners of a
// rectangle: (0,0) and (4,2) become (0,0), (0,2), (4,2), (4,0). Any other count is stored
// unchanged, including an empty list, which means no boundary.
void OdGiOrthoPrismIntersectorImpl::setBoundaryPoints(const OdArray<OdGePoint2d>& points)
{
    OdArray<OdGePoint2d> expanded;
    if (points.size() == 2) {
        const OdGePoint2d& p0 = points[0];
        const OdGePoint2d& p1 = points[1];
        expanded.reserve(4);
        expanded.push_back(p0);
        expanded.push_back(OdGePoint2d(p0.x, p1.y));
        expanded.push_back(p1);
        expanded.push_back(OdGePoint2d(p1.x, p0.y));
    }
    else {
        expanded = points;
    }
    m_boundaryPoints = expanded;
}

// An empty list removes the xy boundary and two points give a rectangle, but a single point
// encloses nothing and is refused before any state changes. A limit that is switched off is handed
// to the environment as its sentinel value, so lowerZ or upperZ is then ignored.
void OdGiOrthoPrismIntersectorImpl::setBoundary(const OdArray<OdGePoint2d>& points, bool clipLower, double lowerZ,
                                                bool clipUpper, double upperZ)
{
    if (points.size() == 1)
        throw OdError(eInvalidInput);
    // Both copies are made before the environment changes, so a failure leaves the
    // node as it was.
    OdArray<OdGePoint2d> copy(points.size(), 1);
    copy.insert(copy.end(), points.begin(), points.end());
    OdArray<OdGePoint2d> saved = m_boundaryPoints;
    // The member gets the expanded corners, whereas the environment below receives the points as
    // given.
    setBoundaryPoints(copy);
    try {
        m_environment.setup(copy, clipLower ? lowerZ : OdGiClip::Environment::kNoLowerLimit,
                            clipUpper ? upperZ : OdGiClip::Environment::kNoUpperLimit, kPrismArrayTolerance);
    }
    catch (...) {
        // The corner list was already replaced, so it is put back to stay in step with the
        // environment before the error goes on to the caller.
        m_boundaryPoints = saved;
        throw;
    }
    // Must follow a successful setup, because the choice of target reads the new boundary and
    // limits from the environment.
    relink();
}

// The pointer form of the same operation. It differs in tolerance: the environment is set up with
// the global vector tolerance instead of the fixed relative one of the array form. The points are
// not read when count is 0, so a null pointer is acceptable then.
void OdGiOrthoPrismIntersectorImpl::setBoundary(OdUInt32 count, const OdGePoint2d* points, bool clipLower,
                                                double lowerZ, bool clipUpper, double upperZ)
{
    if (count == 1)
        throw OdError(eInvalidInput);
    OdArray<OdGePoint2d> copy(count, 1);
    if (count > 0)
        copy.insert(copy.end(), points, points + count);
    OdArray<OdGePoint2d> saved = m_boundaryPoints;
    setBoundaryPoints(copy);
    try {
        m_environment.setup(count, copy.getPtr(), clipLower ? lowerZ : OdGiClip::Environment::kNoLowerLimit,
                            clipUpper ? upperZ : OdGiClip::Environment::kNoUpperLimit,
                            OdGeContext::gTol.equalVector());
    }
    catch (...) {
        m_boundaryPoints = saved;
        throw;
    }
    relink();
}

// Answers from the environment, not from the expanded corner list. A limit counts as switched on
// when it differs from its sentinel; for a limit that is off, the returned z is the sentinel
// itself, so callers should look at the bool first.
void OdGiOrthoPrismIntersectorImpl::getBoundary(OdArray<OdGePoint2d>& points, bool& clipLower, double& lowerZ,
                                                bool& clipUpper, double& upperZ) const
{
    points = m_environment.boundary();
    lowerZ = m_environment.lowerZ();
    upperZ = m_environment.upperZ();
    clipLower = lowerZ != OdGiClip::Environment::kNoLowerLimit;
    clipUpper = upperZ != OdGiClip::Environment::kNoUpperLimit;
}

void OdGiOrthoPrismIntersectorImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    OdGiGeometrySimplifier::setDrawContext(pDrawContext);
}

// The status bits gather over all primitives until this call, while the two cut flags are also
// cleared at the start of every outermost recording.
void OdGiOrthoPrismIntersectorImpl::resetClipStatus()
{
    m_status = 0;
    m_cutFlag = false;
    m_polygonCutFlag = false;
}

// Chooses where the sources send their geometry. With neither a boundary nor a z limit they are
// wired straight to the destination and bypass this node, so any change that can alter isActive
// has to be followed by relink.
OdGiConveyorGeometry& OdGiOrthoPrismIntersectorImpl::sourcesTarget()
{
    if (isActive())
        return static_cast<OdGiGeometrySimplifier&>(*this);
    return destGeometry();
}

// A result of 1 means the polyline passed untouched; every other result, whether crossing or
// wholly outside, counts as a cut. The flag tells a surrounding recording that the original
// primitive may not be passed on, and the status bit keeps the fact for clipStatus.
void OdGiOrthoPrismIntersectorImpl::clipPolylineWith(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                                     OdGiClip::Reactor& reactor)
{
    if (m_environment.clipPolyline(numPoints, vertexList, reactor) != 1) {
        m_cutFlag = true;
        m_status |= kClipStatusCut;
    }
}

// Receives the plain polylines of the simplifier's tessellation, which carry no normal, extrusion
// or marker. The destination is looked up at the call, so during a recording the pieces land in
// the recorder.
void OdGiOrthoPrismIntersectorImpl::polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList)
{
    m_pieceBuffer.clear();
    if (numPoints > 0)
        m_pieceBuffer.reserve(OdUInt32(numPoints));
    OdGiClip::PolylineClipReactor reactor(destGeometry(), m_pieceBuffer, nullptr, nullptr, -1);
    clipPolylineWith(numPoints, vertexList, reactor);
}

// Clips a polyline with its extrusion. Without a usable extrusion only the points are clipped.
// With one, the points must share a height, because the z limits are then applied once to the
// extrusion and the result serves the whole polyline.
void OdGiOrthoPrismIntersectorImpl::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                                 const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                                                 OdInt32 baseSubEntMarker)
{
    m_producedFlags[0] = m_producedFlags[1] = true;
    m_pieceBuffer.clear();
    if (numPoints > 0)
        m_pieceBuffer.reserve(OdUInt32(numPoints));
    const OdGeTol extrusionTol(m_environment.relTol(), m_environment.xyTol());
    if (!pExtrusion || pExtrusion->isZeroLength(extrusionTol) || numPoints <= 0) {
        OdGiClip::PolylineClipReactor reactor(destGeometry(), m_pieceBuffer, pNormal, pExtrusion, baseSubEntMarker);
        clipPolylineWith(numPoints, vertexList, reactor);
        return;
    }
    double minZ = vertexList[0].z;
    double maxZ = minZ;
    for (OdInt32 i = 1; i < numPoints; ++i) {
        minZ = std::min(minZ, vertexList[i].z);
        maxZ = std::max(maxZ, vertexList[i].z);
    }
    // Points at different heights would enter and leave the z limits at different places along the
    // extrusion, so no single range t0 to t1 fits them. The simplifier breaks such a polyline down
    // instead.
    if (maxZ - minZ > m_environment.xyTol()) {
        OdGiGeometrySimplifier::polylineProc(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
        return;
    }
    // The range is the part of the extrusion inside the z limits, as fractions of its length. For
    // a base at z 0, an extrusion of (0,0,10) and limits 2 and 6, it becomes 0.2 to 0.6.
    double t0 = 0.0;
    double t1 = 1.0;
    // No part of the extrusion lies within the limits, so nothing is drawn, but the cut must still
    // be marked or a surrounding recording would pass the primitive on whole.
    if (!m_environment.clipSegmentZ(vertexList[0], *pExtrusion, t0, t1)) {
        m_cutFlag = true;
        m_status |= kClipStatusCut;
        return;
    }
    const OdGeVector3d* pUsed = pExtrusion;
    // Only the z component is scaled to the remaining range: with 0.2 to 0.6 of a height of 10,
    // the new height is 4. The caller's vector is left alone and the shortened one is kept in a
    // member.
    if (t0 > 0.0 || t1 < 1.0) {
        m_clippedExtrusion.set(pExtrusion->x, pExtrusion->y, (t1 - t0) * pExtrusion->z);
        pUsed = &m_clippedExtrusion;
    }
    if (t0 > 0.0) {
        // The base lies outside the limits: it is drawn where the extrusion enters
        // them, so the points are moved there before the limits test them.
        const double height = minZ + t0 * pExtrusion->z;
        OdArray<OdGePoint3d> moved(OdUInt32(numPoints), 1);
        for (OdInt32 i = 0; i < numPoints; ++i)
            moved.push_back(OdGePoint3d(vertexList[i].x, vertexList[i].y, height));
        OdGiClip::PolylineClipReactorMoveZ reactor(destGeometry(), m_pieceBuffer, pNormal, pUsed, baseSubEntMarker,
                                                   height);
        clipPolylineWith(numPoints, moved.getPtr(), reactor);
        return;
    }
    OdGiClip::PolylineClipReactor reactor(destGeometry(), m_pieceBuffer, pNormal, pUsed, baseSubEntMarker);
    clipPolylineWith(numPoints, vertexList, reactor);
}

// Takes the filled polygons of the tessellation. Clipping may yield several pieces or none, and
// each piece goes on as a polygon of its own with the normal as received.
void OdGiOrthoPrismIntersectorImpl::polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                               const OdGeVector3d* pNormal)
{
    m_producedFlags[2] = true;
    OdGeLoop3dArray pieces;
    clipPolygon(numPoints, vertexList, pieces);
    for (const OdGeLoop3d& piece : pieces)
        destGeometry().polygonProc(OdInt32(piece.size()), piece.getPtr(), pNormal, nullptr);
}

// Asks for the shell outputs as well, since a polygon piece is a single loop and cannot carry a
// hole. When the shell comes back filled, pieces was left untouched and must not be drawn;
// otherwise the pieces are the whole result.
void OdGiOrthoPrismIntersectorImpl::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                                const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
{
    m_producedFlags[2] = true;
    OdGeLoop3dArray pieces;
    OdGeLoop3d shellVertices;
    OdArray<OdInt32> shellFaces;
    clipPolygon(numPoints, vertexList, pieces, &shellVertices, &shellFaces);
    if (!shellFaces.empty()) {
        // A cut that leaves a hole is drawn as a shell; one the limits alone cannot
        // take goes the general way, as shells do.
        const OdInt32 n = OdInt32(shellVertices.size());
        const OdInt32 size = OdInt32(shellFaces.size());
        if (!clipShellByLimits(n, shellVertices.getPtr(), size, shellFaces.getPtr(), nullptr, nullptr, nullptr))
            clipShellFaces(n, shellVertices.getPtr(), size, shellFaces.getPtr(), nullptr, nullptr, nullptr);
        return;
    }
    drawPolygonPieces(numPoints, vertexList, pNormal, pExtrusion, pieces);
}

void OdGiOrthoPrismIntersectorImpl::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    m_producedFlags[0] = true;
    m_environment.drawInfiniteLine(destGeometry(), m_pieceBuffer, first, second - first,
                                   OdGiClip::Environment::kNoLowerLimit);
}

// The last argument bounds the line's parameter from below: 0.0 starts it at base, whereas the
// xline calls pass the sentinel and run in both directions.
void OdGiOrthoPrismIntersectorImpl::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    m_producedFlags[0] = true;
    m_environment.drawInfiniteLine(destGeometry(), m_pieceBuffer, base, through - base, 0.0);
}

void OdGiOrthoPrismIntersectorImpl::xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    m_producedFlags[0] = true;
    m_environment.drawInfiniteLine(destGeometry(), m_pieceBuffer, base, direction,
                                   OdGiClip::Environment::kNoLowerLimit);
}

void OdGiOrthoPrismIntersectorImpl::rayProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    m_producedFlags[0] = true;
    m_environment.drawInfiniteLine(destGeometry(), m_pieceBuffer, base, direction, 0.0);
}

// Both callables take the primitive's arguments by reference and run before this returns. draw
// must call the simplifier's version explicitly, since the node's own override would come straight
// back here; pass sends the untouched primitive, so an uncut circle stays a true circle
// downstream.
template <class TDraw, class TPass>
void OdGiOrthoPrismIntersectorImpl::recordAndReplay(TDraw&& draw, TPass&& pass)
{
    // A primitive that arrives while a recording is under way (a curve of a text's
    // outline) is only tessellated: its pieces join the recording being made.
    if (&destGeometry() == &m_recorder) {
        // The flags are deliberately not cleared here: a cut found in a nested primitive has to
        // reach the outer recording's decision.
        draw();
        return;
    }
    m_recorder.rewind();
    m_cutFlag = false;
    m_polygonCutFlag = false;
    {
        // The swap ends with this block. Were it still in force later, the pass or the replay
        // would write into the recorder instead of the real destination.
        DestinationSwap swap(*this, m_recorder);
        draw();
    }
    // Taken before any rewind, since it marks where this recording stops. The position is the only
    // bound the replay has.
    const OdUInt32 end = OdUInt32(m_recorder.tell());
    if (!m_cutFlag && !m_polygonCutFlag) {
        m_recorder.rewind();
        pass();
        return;
    }
    // Cut with nothing recorded means the primitive lies wholly outside, so nothing is drawn.
    if (end > 0)
        replayRecording(end);
}

// Plays the recording from its start up to end into the current destination. The recorder is
// rewound afterwards, also on an error, so that it is never left at a position in the middle of a
// recording.
void OdGiOrthoPrismIntersectorImpl::replayRecording(OdUInt32 end)
{
    m_recorder.rewind();
    try {
        OdGiGeometryRecorder::playUntil(m_recorder, destGeometry(), end);
    }
    catch (...) {
        m_recorder.rewind();
        throw;
    }
    m_recorder.rewind();
}

void OdGiOrthoPrismIntersectorImpl::circleProc(const OdGePoint3d& first, const OdGePoint3d& second,
                                               const OdGePoint3d& third, const OdGeVector3d* pExtrusion)
{
    recordAndReplay(
        [&] { OdGiGeometrySimplifier::circleProc(first, second, third, pExtrusion); },
        [&] { destGeometry().circleProc(first, second, third, pExtrusion); });
}

void OdGiOrthoPrismIntersectorImpl::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                               const OdGeVector3d* pExtrusion)
{
    recordAndReplay(
        [&] { OdGiGeometrySimplifier::circleProc(center, radius, normal, pExtrusion); },
        [&] { destGeometry().circleProc(center, radius, normal, pExtrusion); });
}

void OdGiOrthoPrismIntersectorImpl::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point,
                                                    const OdGePoint3d& end, OdInt32 arcType,
                                                    const OdGeVector3d* pExtrusion)
{
    recordAndReplay(
        [&] { OdGiGeometrySimplifier::circularArcProc(start, point, end, arcType, pExtrusion); },
        [&] { destGeometry().circularArcProc(start, point, end, arcType, pExtrusion); });
}

void OdGiOrthoPrismIntersectorImpl::circularArcProc(const OdGePoint3d& center, double radius,
                                                    const OdGeVector3d& normal, const OdGeVector3d& startVector,
                                                    double sweepAngle, OdInt32 arcType,
                                                    const OdGeVector3d* pExtrusion)
{
    recordAndReplay(
        [&] {
            OdGiGeometrySimplifier::circularArcProc(center, radius, normal, startVector, sweepAngle, arcType,
                                                    pExtrusion);
        },
        [&] {
            destGeometry().circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, pExtrusion);
        });
}

// The end point overrides reach both the tessellation and the pass-through, so the ends agree
// whichever way the arc is drawn.
void OdGiOrthoPrismIntersectorImpl::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                                 OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    recordAndReplay(
        [&] { OdGiGeometrySimplifier::ellipArcProc(arc, endPointOverrides, arcType, pExtrusion); },
        [&] { destGeometry().ellipArcProc(arc, endPointOverrides, arcType, pExtrusion); });
}

void OdGiOrthoPrismIntersectorImpl::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    recordAndReplay(
        [&] { OdGiGeometrySimplifier::nurbsProc(nurbsCurve); },
        [&] { destGeometry().nurbsProc(nurbsCurve); });
}

void OdGiOrthoPrismIntersectorImpl::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u,
                                              const OdGeVector3d& v, OdInt32 shapeNumber,
                                              const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    recordAndReplay(
        [&] { OdGiGeometrySimplifier::shapeProc(position, u, v, shapeNumber, pTextStyle, pExtrusion); },
        [&] { destGeometry().shapeProc(position, u, v, shapeNumber, pTextStyle, pExtrusion); });
}

// Follows the same steps as recordAndReplay, but also tracks whether the tessellation produced
// anything and replays a cut text with adjusted fill traits. Text nested in a running recording is
// only tessellated and leaves the flags to the outer call.
void OdGiOrthoPrismIntersectorImpl::textProc(const OdGePoint3d& position, const OdGeVector3d& u,
                                             const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                                             const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    if (&destGeometry() == &m_recorder) {
        OdGiGeometrySimplifier::textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
        return;
    }
    m_recorder.rewind();
    m_cutFlag = false;
    m_polygonCutFlag = false;
    std::fill(std::begin(m_producedFlags), std::end(m_producedFlags), false);
    {
        DestinationSwap swap(*this, m_recorder);
        OdGiGeometrySimplifier::textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
    }
    const OdUInt32 end = OdUInt32(m_recorder.tell());
    if (!m_cutFlag && !m_polygonCutFlag) {
        m_recorder.rewind();
        // No cut can also mean that the text produced no output. It is passed on only if some
        // output raised its flag, which is why the flags are cleared before the tessellation.
        const bool bProduced =
            std::find(std::begin(m_producedFlags), std::end(m_producedFlags), true) != std::end(m_producedFlags);
        if (bProduced)
            destGeometry().textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
        return;
    }
    if (end > 0)
        replayCutText(end, pTextStyle);
}

// The text boxes are not used for clipping and are not handed on; the text itself takes the
// ordinary route.
void OdGiOrthoPrismIntersectorImpl::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u,
                                               const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                                               const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                                               const OdGeExtents3d*)
{
    textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
}

// Without a draw context there are no traits to adjust, so the recording is replayed as it is.
void OdGiOrthoPrismIntersectorImpl::replayCutText(OdUInt32 end, const OdGiTextStyleData* pTextStyle)
{
    OdGiConveyorContext* pContext = OdGiGeometrySimplifier::drawContext();
    if (!pContext) {
        replayRecording(end);
        return;
    }
    // The outline is replayed filled as the text would have been; the traits are
    // put back afterwards, also when the replay fails.
    class TraitsKeeper {
    public:
        explicit TraitsKeeper(OdGiConveyorContext& context)
            : m_context(context), m_traits(context.subEntityTraits()), m_fillType(m_traits.fillType()),
              m_drawFlags(m_traits.drawFlags())
        {
        }
        ~TraitsKeeper()
        {
            m_traits.setFillType(m_fillType);
            m_traits.setDrawFlags(m_drawFlags);
            m_context.onTraitsModified();
        }
        OdGiSubEntityTraits& traits() { return m_traits; }
        OdUInt32 drawFlags() const { return m_drawFlags; }

    private:
        OdGiConveyorContext& m_context;
        // Must stay declared before the two saved values: members are initialised in declaration
        // order, and both read through this reference.
        OdGiSubEntityTraits& m_traits;
        OdInt32 m_fillType;
        OdUInt32 m_drawFlags;
    };
    TraitsKeeper keeper(*pContext);
    // Text with a file font takes its fill type from the render mode and keeps its draw flags.
    // Other text follows the context's text fill setting, a missing context counting as not
    // filled, and adds one flag to those already set.
    if (pTextStyle && (pTextStyle->flags() & kPrismTextStyleFileFont)) {
        keeper.traits().setFillType(renderMode() <= 2 ? 2 : 1);
    }
    else {
        const OdGiContext* pGiContext = pContext->giContext();
        keeper.traits().setFillType(pGiContext && pGiContext->isTextFilled() ? 1 : 2);
        keeper.traits().setDrawFlags(keeper.drawFlags() | kPrismFillByTraits);
    }
    // The context has to announce the changed traits before the first piece is replayed, or the
    // outline would be drawn with the old fill.
    pContext->onTraitsModified();
    replayRecording(end);
}

// Clips an image by cutting its outline as a polygon in drawing space and converting each piece
// back to pixel coordinates, which become the boundary of a separate image call. The image, its
// placement and its display settings are passed unchanged; an outline wholly outside draws
// nothing.
void OdGiOrthoPrismIntersectorImpl::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                    const OdGeVector3d& v, const OdGiRasterImage* pImage,
                                                    const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                                                    bool transparency, double brightness, double contrast,
                                                    double fade)
{
    if (!pImage) {
        destGeometry().rasterImageProc(origin, u, v, pImage, uvBoundary, numBoundPoints, transparency, brightness,
                                       contrast, fade);
        return;
    }
    const double w = pImage->imageWidth();
    const double h = pImage->imageHeight();
    OdGeMatrix3d pixelToDrawing;
    // Pixel rows run downwards while v points up, hence -v and the start at the top row. With h =
    // 4, pixel (0,0) maps to origin + 0.5u + 3.5v, the centre of the top left pixel, and the
    // corner (-0.5, 3.5) maps to origin itself. The cross product supplies a third axis so that
    // the matrix can be inverted.
    pixelToDrawing.setCoordSystem(origin + u * 0.5 + v * (h - 0.5), u, -v, u.crossProduct(v));
    OdGeMatrix3d drawingToPixel;
    // Parallel or zero u and v give a singular matrix; such an image has no area and is dropped.
    if (!pixelToDrawing.inverse(drawingToPixel, kOdGeDivisionGuard))
        return;
    OdArray<OdGePoint3d> corners;
    if (numBoundPoints == 0 || !uvBoundary) {
        // Pixel centres at whole coordinates: the image's edges lie half a pixel out.
        corners.reserve(4);
        corners.push_back(OdGePoint3d(-0.5, -0.5, 0.0));
        corners.push_back(OdGePoint3d(w - 0.5, -0.5, 0.0));
        corners.push_back(OdGePoint3d(w - 0.5, h - 0.5, 0.0));
        corners.push_back(OdGePoint3d(-0.5, h - 0.5, 0.0));
    }
    else if (numBoundPoints == 2) {
        const OdGePoint2d& b0 = uvBoundary[0];
        const OdGePoint2d& b1 = uvBoundary[1];
        corners.reserve(4);
        corners.push_back(OdGePoint3d(b0.x, b0.y, 0.0));
        corners.push_back(OdGePoint3d(b0.x, b1.y, 0.0));
        corners.push_back(OdGePoint3d(b1.x, b1.y, 0.0));
        corners.push_back(OdGePoint3d(b1.x, b0.y, 0.0));
    }
    else {
        corners.reserve(numBoundPoints);
        for (OdUInt32 i = 0; i < numBoundPoints; ++i)
            corners.push_back(OdGePoint3d(uvBoundary[i].x, uvBoundary[i].y, 0.0));
    }
    for (OdGePoint3d& p : corners)
        p.transformBy(pixelToDrawing);
    OdGeLoop3dArray pieces;
    clipPolygon(OdInt32(corners.size()), corners.getPtr(), pieces);
    OdArray<OdGePoint2d> boundary;
    for (const OdGeLoop3d& piece : pieces) {
        boundary.clear();
        boundary.reserve(piece.size());
        // Taken by value because the transformation works in place and the pieces are const.
        for (OdGePoint3d p : piece) {
            p.transformBy(drawingToPixel);
            boundary.push_back(OdGePoint2d(p.x, p.y));
        }
        destGeometry().rasterImageProc(origin, u, v, pImage, boundary.getPtr(), boundary.size(), transparency,
                                       brightness, contrast, fade);
    }
}

// Metafiles are handed on whole; the node does not cut them.
void OdGiOrthoPrismIntersectorImpl::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                                 const OdGeVector3d& v, const OdRxObject* pMetafile, bool dcAligned,
                                                 bool allowClipping)
{
    destGeometry().metafileProc(origin, u, v, pMetafile, dcAligned, allowClipping);
}

void OdGiOrthoPrismIntersectorImpl::extentsProc(const OdGePoint3d* extents, bool transformed)
{
    destGeometry().extentsProc(extents, transformed);
}

// Tests a block against the clip and adds the result to flags, leaving bits that are already set,
// before passing both on. Edges of zero length decide the shape tested: three good edges give six
// faces, two give one face, one gives a segment and none a point.
void OdGiOrthoPrismIntersectorImpl::boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags)
{
    OdGePoint3d o;
    OdGeVector3d edges[3];
    block.getParallelepiped(o, edges[0], edges[1], edges[2]);
    bool good[3];
    int numGood = 0;
    for (int i = 0; i < 3; ++i) {
        good[i] = !edges[i].isZeroLength(OdGeContext::gTol);
        numGood += good[i] ? 1 : 0;
    }
    // Only the result code matters here. The environment is called directly, not through
    // clipPolylineWith, so a test of a segment does not mark a cut in the status.
    OdGiClip::EmptyClipReactor nothing;
    // A point or segment: crossing may be cut, outside lies outside.
    auto testSegment = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
        const OdGePoint3d ends[2] = {a, b};
        const int result = m_environment.clipPolyline(2, ends, nothing);
        if (result == 0)
            flags |= kBlockMayBeCut;
        else if (result == 2)
            flags |= kBlockMayBeCut | kBlockPartlyOutside;
    };
    // An empty result means the face is wholly outside. A single piece with all four original
    // corners means it was not cut and adds no bits; anything else was cut.
    auto testFace = [&](const OdGePoint3d& p0, const OdGeVector3d& s, const OdGeVector3d& t) {
        const OdGePoint3d corners[4] = {p0, p0 + t, p0 + s + t, p0 + s};
        OdGeLoop3dArray pieces;
        clipPolygon(4, corners, pieces);
        if (pieces.empty()) {
            flags |= kBlockMayBeCut | kBlockPartlyOutside;
            return;
        }
        if (pieces.size() == 1 && pieces[0].size() == 4) {
            const OdGeTol cornerTol(kPrismBlockCornerTol, kPrismBlockCornerTol);
            bool bAll = true;
            // The corners are searched for in any order, since the piece may start at another
            // corner or run the other way round.
            for (const OdGePoint3d& c : corners) {
                bool bFound = false;
                for (const OdGePoint3d& p : pieces[0])
                    bFound = bFound || c.isEqualTo(p, cornerTol);
                bAll = bAll && bFound;
            }
            if (bAll)
                return;
        }
        flags |= kBlockMayBeCut;
    };
    if (numGood == 0) {
        testSegment(o, o);
    }
    else {
        const OdGeVector3d& a = edges[0];
        const OdGeVector3d& b = edges[1];
        const OdGeVector3d& c = edges[2];
        if (good[0] && good[1]) {
            testFace(o, a, b);
            // The opposite face exists only if the third edge has length; otherwise it would
            // coincide with the one just tested.
            if (good[2])
                testFace(o + c, a, b);
        }
        if (good[0] && good[2]) {
            testFace(o, a, c);
            if (good[1])
                testFace(o + b, a, c);
        }
        if (good[1] && good[2]) {
            testFace(o, c, b);
            if (good[0])
                testFace(o + a, c, b);
        }
        if (numGood < 2) {
            for (int i = 0; i < 3; ++i)
                if (good[i])
                    testSegment(o, o + edges[i]);
        }
    }
    destGeometry().boundaryInfoProc(block, flags);
}
