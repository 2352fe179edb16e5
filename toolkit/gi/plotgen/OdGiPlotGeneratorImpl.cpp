/*
 * Applies a plot style to the geometry passing through a conveyor node. The primitive methods
 * forward a shape, build its wide outline directly, or let the base simplifier tessellate it;
 * tessellated points return through polylineOut and polygonOut, where the style selects a solid
 * line, dashes laid by m_applier through a taker, or a hatch. setPlotStyle caches the width in
 * dots, the scaled linetype and the adaptive flag, so context and resolution must be set before
 * it. The methods share member scratch buffers, which each shape fills, sends and empties before
 * the next one starts.
 */
#include "gi/plotgen/OdGiPlotGeneratorImpl.h"

#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeInterval.h"
#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeNurbCurve3d.h"
#include "ge/OdGePolyline3d.h"
#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/plotgen/OdPsSegTakers.h"
#include "gi/simplifier/OdGiSimplifierGuards.h"
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "runtime/OdError.h"
#include "runtime/OdGiTextStyleData.h"
#include "gi/context/OdGsView.h"

#include <cmath>

namespace {

// Hatching: the generator's tolerances and its limit on lines per pattern line.
constexpr double kPlotGenHatchTol = 1e-5;
constexpr unsigned kPlotGenMaxHatchLines = 1000000;
constexpr double kPlotGenTwoPi = 6.28318530717958647692;
// How far into an arc's sweep its ends' tangents are checked against it: a share of the sweep,
// not a tolerance, so that the point lies on the arc whatever its size.
constexpr double kPlotGenInwardShare = 1e-3;

// Compares axis by axis, so the tolerance is a box rather than a sphere. A NaN coordinate makes
// the points differ.
bool plotGenSamePoint(const OdGePoint3d& a, const OdGePoint3d& b)
{
    return std::fabs(a.x - b.x) <= kOdGeDefaultTol && std::fabs(a.y - b.y) <= kOdGeDefaultTol &&
           std::fabs(a.z - b.z) <= kOdGeDefaultTol;
}

}  // namespace

OdGiPlotGeneratorImpl::OdGiPlotGeneratorImpl()
{
    // m_dotsPerInch already holds its initial 48 here, so the first fills are built at scale 0.48.
    // The linetypes are shared tables; their scale is applied later, in setPlotStyle.
    buildFills();
    m_pTables = &OdPsPatternTables::instance(OdPsPatternTables::kLinetypes).requireLinetypes();
}

OdGiPlotGeneratorImpl::~OdGiPlotGeneratorImpl() = default;

OdRxObjectPtr OdGiPlotGeneratorImpl::queryExtension(const OdRxClass* pProtocolClass) const
{
    if (pProtocolClass && pProtocolClass == OdGiPlotGenerator::desc())
        return OdRxObjectPtr(static_cast<const OdGiPlotGenerator*>(this));
    return OdGiPlotGenerator::queryExtension(pProtocolClass);
}

void OdGiPlotGeneratorImpl::buildFills()
{
    // Code 65 is the first fill and lands at index 0, which is why fillPattern subtracts 65 from
    // the code.
    OdPsPatternTables::buildFillPatterns(m_fillPatterns, m_dotsPerInch / 100.0, 65, kNumFills);
}

OdGiConveyorGeometry& OdGiPlotGeneratorImpl::sourcesTarget()
{
    if (m_enabled)
        return static_cast<OdGiGeometrySimplifier&>(*this);
    return destGeometry();
}

void OdGiPlotGeneratorImpl::setDeviationObject(const OdGiDeviation* pDeviation)
{
    OdGiGeometrySimplifier::setDeviation(pDeviation);
}

void OdGiPlotGeneratorImpl::setDeviationValues(const OdArray<double>& deviations)
{
    OdGiGeometrySimplifier::setDeviation(deviations);
}

void OdGiPlotGeneratorImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    // Both bases take the context: context() reads the node's, while the simplifier is told
    // separately for its own work.
    OdGiConveyorNodeImpl::setDrawContext(pDrawContext);
    OdGiGeometrySimplifier::setDrawContext(pDrawContext);
}

void OdGiPlotGeneratorImpl::enable(bool bEnable)
{
    if (bEnable == m_enabled)
        return;
    m_enabled = bEnable;
    // The flag must be stored first, because sourcesTarget() reads it to choose between this node
    // and the destination.
    retargetSources(sourcesTarget());
}

void OdGiPlotGeneratorImpl::setDotsPerInch(double dotsPerInch)
{
    // The fills are built from the argument, not through buildFills(), which would still read the
    // old resolution. The member is stored afterwards, so an exception while building leaves the
    // old value in place.
    if (!(std::fabs(dotsPerInch - m_dotsPerInch) <= kOdGeDefaultTol)) {
        OdPsPatternTables::buildFillPatterns(m_fillPatterns, dotsPerInch / 100.0, 65, kNumFills);
    }
    m_dotsPerInch = dotsPerInch;
}

void OdGiPlotGeneratorImpl::setPlotStyle(const PlotStyleData& plotStyle)
{
    const OdUInt16 code = plotStyle.linetype;
    // Codes 0 and 31 are solid. They leave m_applier with whatever pattern it had before, so
    // hasPattern() must be asked before the applier is used.
    const bool bPattern = code != 0 && code != 31;
    // Checked before anything is stored, so that a bad code leaves the old style whole.
    if (bPattern && code >= OdPsPatternTables::kNumLinetypes)
        throw OdError_InvalidIndex();
    if (bPattern)
        m_applier.setLinetype(m_pTables->linetype(code), m_dotsPerInch / 100.0);
    m_plotStyle = plotStyle;
    // Must follow setLinetype, since hasPositiveDash() asks about the pattern just loaded. A
    // pattern without a positive dash is laid along the whole polyline even when the style asks
    // for the adaptive way.
    m_adaptive = bPattern && plotStyle.adaptiveLinetype != 0 && m_applier.hasPositiveDash();

    const double lineweight = plotStyle.lineweight;
    double scale = 0.0;
    if (OdGiConveyorContext* pContext = context())
        if (OdGsView* pView = pContext->view())
            scale = pView->lineweightToDeviceScale();
    double width = 0.0;
    // A usable view scale takes the lineweight in hundredths: scale 0.02 and lineweight 0.5 give 1
    // dot. Otherwise the lineweight counts as millimetres at the device resolution: at 48 dots per
    // inch, 0.5 gives about 0.94 dots (thin) and 0.7 about 1.32 (wide).
    if (std::isfinite(scale) && std::fabs(scale) > kOdGeDefaultTol)
        width = scale * lineweight * 100.0;
    else
        width = lineweight / 25.4 * m_dotsPerInch;
    // NaN would pass every "wide" test and make every shape NaN: draw thin instead.
    m_width = std::isfinite(width) ? width : 0.0;
}

bool OdGiPlotGeneratorImpl::drawingAborted() const
{
    OdGiConveyorContext* pContext = context();
    return pContext && pContext->regenAbort();
}

bool OdGiPlotGeneratorImpl::fillDecision()
{
    // Only fillMode's answer is wanted; the two flags it fills in are dropped.
    bool bEdges = false, bSecondary = false;
    return fillMode(bEdges, bSecondary);
}

// Primitives dropped or answered locally.

void OdGiPlotGeneratorImpl::xlineProc(const OdGePoint3d&, const OdGePoint3d&) {}
void OdGiPlotGeneratorImpl::rayProc(const OdGePoint3d&, const OdGePoint3d&) {}
void OdGiPlotGeneratorImpl::xlineProc(const OdGePoint3d&, const OdGeVector3d&) {}
void OdGiPlotGeneratorImpl::rayProc(const OdGePoint3d&, const OdGeVector3d&) {}

// Primitives the plot style does not change.

// Meshes and shells.

bool OdGiPlotGeneratorImpl::meshNeedsSimplifying(const OdGiVertexData* pVertexData, bool bFilled,
                                                 bool bEdges) const
{
    // Colours and mapping belong to the vertices, and polygonOut and polylineOut receive points
    // without them, so such a mesh goes on whole.
    if (pVertexData && (pVertexData->trueColors || pVertexData->mappingCoords))
        return false;
    if (m_pTraits && (m_pTraits->drawFlags() & kDrawFillByTraits))
        return false;
    const OdUInt16 fill = m_plotStyle.fillStyle;
    // Taking a mesh apart pays only where the style shows: a hatch code on filled faces, or edges
    // that are dashed or wide. A thin solid style with fill code 64 leaves the mesh in one piece.
    return (bFilled && fill >= 65 && fill <= 72) || (bEdges && (hasPattern() || isWide()));
}

void OdGiPlotGeneratorImpl::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                     const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                     const OdGiVertexData* pVertexData)
{
    bool bEdges = false;
    const bool bFilled = faceFillMode(bEdges);
    if (meshNeedsSimplifying(pVertexData, bFilled, bEdges)) {
        OdGiGeometrySimplifier::meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
        return;
    }
    dest().meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
    if (pVertexData && (pVertexData->trueColors || pVertexData->mappingCoords))
        return;
    if (rows <= 0 || columns <= 0 || !vertexList)
        return;
    // The wires again, so that they are drawn in the plot style.
    const OdInt64 count = OdInt64(rows) * columns;
    // The product is formed in 64 bits so that it can be tested before narrowing: 46341 by 46341
    // gives 2147488281, just above the limit of 2147483647.
    if (count > 0x7FFFFFFF)
        throw OdError(eInvalidInput);
    // The wire generator is given only rows, columns and attributes, so the simplifier must hold
    // the vertices before it runs.
    setVertexData(OdInt32(count), vertexList, pVertexData);
    generateMeshWires(rows, columns, pEdgeData, pFaceData);
}

void OdGiPlotGeneratorImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                      const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                      const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    bool bEdges = false;
    const bool bFilled = faceFillMode(bEdges);
    if (meshNeedsSimplifying(pVertexData, bFilled, bEdges)) {
        OdGiGeometrySimplifier::shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData,
                                          pVertexData);
        return;
    }
    dest().shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
}

void OdGiPlotGeneratorImpl::generateMeshFaces(OdInt32 rows, OdInt32 columns, const OdGiFaceData* pFaceData)
{
    // Faces go first so that the wires follow them in the output. No edge data is available at
    // this point, so null is passed for it.
    OdGiGeometrySimplifier::generateMeshFaces(rows, columns, pFaceData);
    generateMeshWires(rows, columns, nullptr, pFaceData);
}

// Circles and arcs.

void OdGiPlotGeneratorImpl::circleProc(const OdGePoint3d& first, const OdGePoint3d& second,
                                       const OdGePoint3d& third, const OdGeVector3d* pExtrusion)
{
    int status = 0;
    OdGeCircArc3d circle;
    circle.set(first, second, third, status);
    // Points that define no circle have no centre to widen around; the simplifier gets the
    // original three instead.
    if (status != 0) {
        OdGiGeometrySimplifier::circleProc(first, second, third, pExtrusion);
        return;
    }
    circleProc(circle.center(), circle.radius(), circle.normal(), pExtrusion);
}

void OdGiPlotGeneratorImpl::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                       const OdGeVector3d* pExtrusion)
{
    // A null or zero extrusion counts as none. The circle stays a true circle only when the
    // context asks for arcs to be kept and the circle is thin, solid and not extruded.
    const bool bExtruded = pExtrusion && !pExtrusion->isZeroLength();
    if ((context() && (context()->drawContextFlags() & OdGiConveyorContext::kKeepPolylineArcs)) &&
        !hasPattern() && !isWide() && !bExtruded) {
        dest().circleProc(center, radius, normal, pExtrusion);
        return;
    }
    // Dashed and thin circles are left to the simplifier, whose points come back through the
    // output methods. From here on the circle is wide and solid.
    if (hasPattern() || !isWide()) {
        OdGiGeometrySimplifier::circleProc(center, radius, normal, pExtrusion);
        return;
    }
    const double h = halfWidth();
    OdArray<OdGePoint3d>& points = m_shapePoints;
    points.clear();
    sampleCircle(center, normal, radius + h, points);
    if (points.isEmpty())
        return;
    // With a radius no larger than h the inner circle vanishes, and a filled circle has to cover
    // its inside anyway. In both cases the outer circle alone, closed on its first point, is the
    // whole shape.
    if (radius <= h + kOdGeDefaultTol || fillDecision()) {
        points.append(points.first());
    }
    else if (points.size() > 2) {
        // Builds the ring as one polygon: the outer circle, the inner one backwards, then the
        // first outer point again, so that the two are joined along a seam. Radius 10 and width 4
        // give circles of radius 12 and 8. The first point is copied because appending may move
        // the buffer.
        const OdGePoint3d outerFirst = points.first();
        m_dashPoints.clear();
        sampleCircle(center, normal, radius - h, m_dashPoints);
        // The unsigned index is tested before it is decremented, so the loop runs from size - 1
        // down to 0 and not at all for an empty buffer.
        for (OdUInt32 i = m_dashPoints.size(); i-- > 0;)
            points.append(m_dashPoints[i]);
        points.append(outerFirst);
        m_dashPoints.clear();
    }
    drawFilledPolygon(OdInt32(points.size()), points.getPtr(), &normal, pExtrusion);
    points.clear();
}

void OdGiPlotGeneratorImpl::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point,
                                            const OdGePoint3d& end, OdInt32 arcType,
                                            const OdGeVector3d* pExtrusion)
{
    int status = 0;
    OdGeCircArc3d arc;
    arc.set(start, point, end, status);
    if (status != 0) {
        OdGiGeometrySimplifier::circularArcProc(start, point, end, arcType, pExtrusion);
        return;
    }
    OdGeInterval range;
    arc.getInterval(range);
    // The start vector fixes where angle 0 lies, so only the width of the interval is needed as
    // the sweep, whatever parameter it begins at.
    circularArcProc(arc.center(), arc.radius(), arc.normal(), start - arc.center(),
                    range.upperBound() - range.lowerBound(), arcType, pExtrusion);
}

void OdGiPlotGeneratorImpl::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                            const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                            const OdGeVector3d* pExtrusion)
{
    const double h = halfWidth();
    const bool bWideSolidOpen = isWide() && arcType == 0 && !hasPattern();
    // Only wide, solid, open arcs are outlined here. The radius test is negated so that NaN also
    // goes to the simplifier, along with arcs no larger than the deviation and arcs lacking a
    // direction or a normal.
    if (!bWideSolidOpen || !(radius > deviation(0, center)) || startVector.isZeroLength() ||
        normal.isZeroLength()) {
        OdGiGeometrySimplifier::circularArcProc(center, radius, normal, startVector, sweepAngle, arcType,
                                                pExtrusion);
        return;
    }
    OdArray<OdGePoint3d>& points = m_shapePoints;
    points.clear();
    m_shapeArc.set(center, normal, startVector, radius + h, 0.0, sweepAngle);
    m_shapeArc.getSamplePoints(0.0, sweepAngle, deviation(0, center), points);
    if (points.isEmpty())
        return;
    // When h reaches the centre there is no inner edge. The outline is then the outer arc plus the
    // centre point, a sector, and it gets no line ends below.
    const bool bRing = radius > h + kOdGeDefaultTol;
    if (!bRing) {
        points.append(center);
    }
    else {
        // The band runs along the outer arc, back along the inner arc and returns to its first
        // point, which leaves straight cuts at both ends for the line ends to cover.
        const OdGePoint3d outerFirst = points.first();
        m_dashPoints.clear();
        m_shapeArc.set(center, normal, startVector, radius - h, 0.0, sweepAngle);
        m_shapeArc.getSamplePoints(0.0, sweepAngle, deviation(0, center), m_dashPoints);
        for (OdUInt32 i = m_dashPoints.size(); i-- > 0;)
            points.append(m_dashPoints[i]);
        points.append(outerFirst);
        m_dashPoints.clear();
    }
    drawFilledPolygon(OdInt32(points.size()), points.getPtr(), &normal, pExtrusion);
    points.clear();
    const OdUInt16 endStyle = m_plotStyle.endStyle;
    if (!bRing || endStyle == 0)
        return;
    // m_shapeArc last held the inner edge. It is set back to the centre line, since the line ends
    // sit there.
    m_shapeArc.set(center, normal, startVector, radius, 0.0, sweepAngle);
    OdGeInterval range;
    m_shapeArc.getInterval(range);
    const OdGePoint3d startPoint = m_shapeArc.evalPoint(range.lowerBound());
    const OdGePoint3d endPoint = m_shapeArc.evalPoint(range.upperBound());
    if (endStyle == 4) {
        drawDisc(startPoint, h);
        drawDisc(endPoint, h);
        return;
    }
    // The tangents at the ends, turned to point away from the arc so that the ends
    // reach beyond it whichever way it sweeps.
    OdGeVector3d startDir = normal.crossProduct(startPoint - center);
    OdGeVector3d endDir = (endPoint - center).crossProduct(normal);
    // The probe points lie one thousandth of the sweep inside each end. For a positive sweep about
    // +Z starting at (r, 0), startDir is +Y and the probe also lies towards +Y, so the dot product
    // is positive and the direction flips to -Y, out of the arc. A negative sweep puts the probe
    // towards -Y and nothing flips.
    const double inward = (range.upperBound() - range.lowerBound()) * kPlotGenInwardShare;
    if (startDir.dotProduct(m_shapeArc.evalPoint(range.lowerBound() + inward) - startPoint) > 0.0)
        startDir = -startDir;
    if (endDir.dotProduct(m_shapeArc.evalPoint(range.upperBound() - inward) - endPoint) > 0.0)
        endDir = -endDir;
    // The lengths are tested before normalizing; an end without a usable tangent passes null as
    // its direction.
    const bool bStartDir = !startDir.isZeroLength();
    const bool bEndDir = !endDir.isZeroLength();
    if (bStartDir)
        startDir.normalize();
    if (bEndDir)
        endDir.normalize();
    drawLineEndAlong(startPoint, bStartDir ? &startDir : nullptr, endStyle, h);
    drawLineEndAlong(endPoint, bEndDir ? &endDir : nullptr, endStyle, h);
}

void OdGiPlotGeneratorImpl::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                         OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    const bool bExtruded = pExtrusion && !pExtrusion->isZeroLength();
    // Unlike circleProc, this also tessellates a filled curve, even when it is thin and solid.
    if (context() && (context()->drawContextFlags() & OdGiConveyorContext::kKeepPolylineArcs) &&
        !hasPattern() && !isWide() && !bExtruded && !fillDecision()) {
        dest().ellipArcProc(arc, endPointOverrides, arcType, pExtrusion);
        return;
    }
    // Both flags describe the curve only while the simplifier works on it. They must be set before
    // the base call, because the points come back during that call, and they return to their old
    // values afterwards.
    OdGiValueRestorer<bool> inCurve(m_inCurve, true);
    OdGiValueRestorer<bool> closed(m_curveClosed, arc.isClosed());
    OdGiGeometrySimplifier::ellipArcProc(arc, endPointOverrides, arcType, pExtrusion);
}

void OdGiPlotGeneratorImpl::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    if (!hasPattern() && !isWide()) {
        dest().nurbsProc(nurbsCurve);
        return;
    }
    OdGiValueRestorer<bool> inCurve(m_inCurve, true);
    OdGiValueRestorer<bool> closed(m_curveClosed, nurbsCurve.isClosed());
    OdGiGeometrySimplifier::nurbsProc(nurbsCurve);
}

void OdGiPlotGeneratorImpl::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                     const OdChar* msg, OdInt32 length, bool raw,
                                     const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    // Text is never dashed.
    OdGiValueRestorer<OdUInt16> solid(m_plotStyle.linetype, OdUInt16(31));
    // With the linetype held at 31, hasPattern() is false. The output methods test it before
    // m_adaptive, so that flag may keep its value while the text is drawn. Text goes to the
    // simplifier only with style flag 0x20 and a wide line; other text reaches the destination as
    // text.
    if (pTextStyle && (pTextStyle->flags() & 0x20) && isWide()) {
        OdGiGeometrySimplifier::textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
        return;
    }
    dest().textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
}

bool OdGiPlotGeneratorImpl::wideArcOut(const OdGeEllipArc3d& arc, double width)
{
    // False means "not drawn", and the caller has to draw the arc some other way.
    if (!m_pArcDrawer || m_plotStyle.fillStyle != 64)
        return false;
    OdGeInterval range;
    arc.getInterval(range);
    OdGeVector3d refVec = arc.majorAxis();
    if (refVec.isZeroLength() || arc.normal().isZeroLength())
        return false;
    // Only the major radius is handed over, so the arc must be circular. The major axis serves as
    // reference direction, which keeps the interval's angles valid; it was checked for length
    // above because it is normalized here.
    const OdGeCircArc3d circular(arc.center(), arc.normal(), refVec.normalize(), arc.majorRadius(),
                                 range.lowerBound(), range.upperBound());
    return m_pArcDrawer->drawWideArc(circular, width);
}

// The simplifier's outputs.

void OdGiPlotGeneratorImpl::polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal)
{
    if (numPoints <= 0 || !vertexList)
        return;
    // One or two points enclose no area and are drawn as a dot or a line.
    if (numPoints < 3) {
        polylineOut(numPoints, vertexList);
        return;
    }
    // The order of the cases matters: a hatch code wins over the fill type, fill type 1 sends the
    // area on unchanged, and only what remains is drawn as an outline.
    const OdUInt16 fill = m_plotStyle.fillStyle;
    if (fill >= 65 && fill <= 72) {
        hatchOutline(numPoints, vertexList);
        return;
    }
    if (context() && context()->effectiveTraits().fillType == 1) {
        dest().polygonProc(numPoints, vertexList, pNormal, nullptr);
        return;
    }
    if (plotGenSamePoint(vertexList[0], vertexList[numPoints - 1])) {
        OdGiGeometrySimplifier::polygonOut(numPoints, vertexList, pNormal);
        return;
    }
    // An open outline is closed by repeating its first point, so a square of 4 points becomes 5.
    // The repeat lets the dash pattern run along the closing side too.
    m_pointsCopy.clear();
    m_pointsCopy.reserve(OdUInt32(numPoints) + 1);
    for (OdInt32 i = 0; i < numPoints; ++i)
        m_pointsCopy.append(vertexList[i]);
    m_pointsCopy.append(vertexList[0]);
    const OdInt32 closedCount = OdInt32(m_pointsCopy.size());
    // Empties the copy on every way out of the method, exceptions included. It is declared after
    // the last append, and the drawing calls below still read the buffer.
    struct CopyClearer {
        OdArray<OdGePoint3d>& points;
        ~CopyClearer() { points.clear(); }
    } clearer{m_pointsCopy};
    if (!hasPattern()) {
        // A solid outline is drawn with round ends and joins (2), whatever the style's own codes
        // are.
        drawWidePolyline(closedCount, m_pointsCopy.getPtr(), true, 2, 2, 2);
        return;
    }
    // dashAdaptive, reached through polylineOut, finds the outline closed by comparing its first
    // and last points, so the closed copy is passed.
    if (m_adaptive) {
        polylineOut(closedCount, m_pointsCopy.getPtr());
        return;
    }
    const OdGePolyline3d curve(closedCount, m_pointsCopy.getPtr());
    const OdPsPolylinePath path(closedCount, m_pointsCopy.getPtr(), m_pathLengths);
    if (isWide()) {
        // Wide dashes are drawn as areas, so the filled traits must be in force while the taker
        // works. Declared first, they are also undone last, after the taker is gone.
        FilledTraits filled(*this);
        OdPsSegTakerLWC taker(*this, path);
        // A pattern that cannot be applied gives a solid closed outline. It is drawn from the
        // original points, as the closed argument stands for the repeated one.
        if (!m_applier.apply(&curve, &taker, OdGiLinetypeApplier::kFitAlways))
            drawWidePolyline(numPoints, vertexList, true, m_plotStyle.endStyle, m_plotStyle.endStyle,
                             m_plotStyle.joinStyle);
    }
    else {
        OdPsSegTaker taker(*this, path);
        if (!m_applier.apply(&curve, &taker, OdGiLinetypeApplier::kFitAlways))
            dest().polylineProc(numPoints, vertexList, nullptr, nullptr, -1);
    }
}

void OdGiPlotGeneratorImpl::hatchOutline(OdInt32 numPoints, const OdGePoint3d* vertexList)
{
    OdArray<OdGeLineSeg2d> segments;
    OdArray<OdInt32> loopOfSegment;
    segments.reserve(OdUInt32(numPoints));
    // Makes one segment per side in XY, dropping z, and adds the closing side itself. A square
    // gives 4 segments whether it comes as 4 points or as 5 with the first repeated, because the
    // zero-length closing side is skipped.
    for (OdInt32 i = 0; i < numPoints; ++i) {
        const OdGePoint3d& a = vertexList[i];
        const bool bLast = i + 1 == numPoints;
        const OdGePoint3d& b = bLast ? vertexList[0] : vertexList[i + 1];
        if (bLast && plotGenSamePoint(a, b))
            break;
        segments.append(OdGeLineSeg2d(OdGePoint2d(a.x, a.y), OdGePoint2d(b.x, b.y)));
        loopOfSegment.append(0);
    }
    OdArray<OdInt32> loopFlags;
    loopFlags.append(1);
    OdPsDashTaker taker(*this);
    OdGeTol tol(kPlotGenHatchTol, kPlotGenHatchTol);
    // A result other than eOk means some lines were left out (too many, or figures
    // that are not finite): the outline draws less, as degenerate input does.
    odgeGenerateHatchDashes(fillPattern(m_plotStyle.fillStyle), segments, loopOfSegment, loopFlags, tol, 0,
                            kPlotGenMaxHatchLines, taker);
}

void OdGiPlotGeneratorImpl::polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList)
{
    if (numPoints <= 0 || !vertexList)
        return;
    const PlotStyleData& style = m_plotStyle;
    // A single point has no length to lay a pattern on, so it is drawn as a dot even under a
    // dashed style.
    if (!hasPattern() || numPoints == 1) {
        drawWidePolyline(numPoints, vertexList, false, style.endStyle, style.endStyle, style.joinStyle);
        return;
    }
    if (m_adaptive) {
        dashAdaptive(numPoints, vertexList);
        return;
    }
    const OdGePolyline3d curve(numPoints, vertexList);
    const OdPsPolylinePath path(numPoints, vertexList, m_pathLengths);
    if (isWide()) {
        FilledTraits filled(*this);
        OdPsSegTakerLW taker(*this, path);
        // finish() closes off the run with both line ends and is due only when the pattern was
        // laid; otherwise the whole polyline is drawn solid in the style's ends and joins.
        if (m_applier.apply(&curve, &taker, OdGiLinetypeApplier::kFitAlways))
            taker.finish(true, true);
        else
            drawWidePolyline(numPoints, vertexList, false, style.endStyle, style.endStyle, style.joinStyle);
        return;
    }
    OdPsSegTaker taker(*this, path);
    if (!m_applier.apply(&curve, &taker, OdGiLinetypeApplier::kFitAlways))
        dest().polylineProc(numPoints, vertexList, nullptr, nullptr, -1);
}

void OdGiPlotGeneratorImpl::dashAdaptive(OdInt32 numPoints, const OdGePoint3d* vertexList)
{
    const bool bClosed = plotGenSamePoint(vertexList[0], vertexList[numPoints - 1]);
    OdGiLinetype record = m_pTables->linetype(m_plotStyle.linetype);
    const double patternLength = record.patternLength();
    const double scale = m_applier.linetypeScale();
    OdGiLinetype applied;
    // Keeps the pattern as the applier holds it, so that a shrunken scale can be undone without
    // going back to the tables.
    m_applier.getLinetype(applied);
    const double h = halfWidth();
    const bool bWide = isWide();
    // The left-hand perpendicular of a segment, at length h (zero for no length).
    auto leftOffset = [&](const OdGePoint3d& from, const OdGePoint3d& to) {
        // For h = 2, the segment from (0, 0) to (10, 0) gives (0, 10) scaled by 2/10, that is (0,
        // 2).
        OdGeVector3d offset(-(to.y - from.y), to.x - from.x, 0.0);
        const double length = offset.length();
        return length > 0.0 ? offset * (h / length) : OdGeVector3d();
    };
    // Puts the full scale back if drawing a segment throws while the scale is shrunk. On the
    // normal path the loop does it and clears the flag, leaving the destructor nothing to do.
    struct ScaleRestorer {
        OdGiLinetypeApplierImpl& applier;
        const OdGiLinetype& pattern;
        double scale;
        bool changed = false;
        ~ScaleRestorer()
        {
            if (changed)
                applier.setLinetypeExact(pattern, scale);
        }
    } restorer{m_applier, applied, scale};
    for (OdInt32 i = 1; i < numPoints; ++i) {
        const OdGePoint3d& from = vertexList[i - 1];
        const OdGePoint3d& to = vertexList[i];
        const double length = from.distanceTo(to);
        // Degenerate segments draw nothing (and would give the pattern no scale).
        if (!(length > kOdGeDefaultTol))
            continue;
        const OdGePoint3d ends[2] = {from, to};
        const OdGePolyline3d segment(2, ends);
        const OdPsPolylinePath path(2, ends, m_pathLengths);
        // A pattern of length 10 at scale 1 on a segment of length 6 is laid at 0.6 less the
        // tolerance, so rounding cannot push the run past the end. Longer segments keep the full
        // scale, and the test on patternLength guards the division.
        if (scale * patternLength >= length && patternLength > 0.0) {
            // One run just fits this segment.
            m_applier.setLinetypeExact(applied, length / patternLength - kOdGeDefaultTol);
            restorer.changed = true;
        }
        if (bWide) {
            // The first vertex of an open polyline has no segment before it and gets no join.
            const bool bJoinable = bClosed || i > 1;
            if (bJoinable) {
                // In a closed polyline the last point repeats the first, so the neighbour before
                // the start is the one at numPoints - 2: index 3 for a square given as 5 points.
                const OdGePoint3d& before = i > 1 ? vertexList[i - 2] : vertexList[numPoints - 2];
                const OdGePoint3d& vertex = from;
                // A join reaches h from the vertex, so it is left out when either neighbouring
                // segment is shorter than that.
                if (before.distanceTo(vertex) >= h && length >= h) {
                    const OdGeVector3d direction = to - vertex;
                    drawJoin(vertex, m_plotStyle.joinStyle, leftOffset(before, vertex), leftOffset(vertex, to), h,
                             &direction);
                }
            }
            FilledTraits filled(*this);
            OdPsSegTakerLW taker(*this, path);
            // Line ends belong only at the two outer ends of an open polyline; the inner vertices
            // have their joins.
            if (m_applier.apply(&segment, &taker, OdGiLinetypeApplier::kFitNever))
                taker.finish(!bClosed && i == 1, !bClosed && i == numPoints - 1);
        }
        else {
            OdPsSegTaker taker(*this, path);
            m_applier.apply(&segment, &taker, OdGiLinetypeApplier::kFitNever);
        }
        // The next segment must start from the full scale, or one short segment would shrink the
        // dashes of those after it.
        if (restorer.changed) {
            m_applier.setLinetypeExact(applied, scale);
            restorer.changed = false;
        }
    }
}
