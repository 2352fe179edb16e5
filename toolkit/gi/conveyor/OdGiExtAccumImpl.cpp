/*
 * Measures drawing primitives into one box, m_box. Primitives with a single extrusion first fill a
 * local box, which merge widens by that extrusion before addExtents joins it to the total; meshes,
 * images and point sets go into m_box directly. Wide polylines are handed to the simplifier base
 * class, whose output returns through the procedures here. Circles and arcs share m_measureArc as
 * scratch space, so its content is good only within one call. Text and shapes take their size from
 * the draw context, which must be set first unless a ready text box comes along.
 */
#include "gi/conveyor/OdGiExtAccumImpl.h"

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeInterval.h"
#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/simplifier/OdGiSimplifierGuards.h"
#include "runtime/OdError.h"
#include "runtime/OdGiRasterImage.h"

#include <algorithm>
#include <cmath>

// The flags are read from the original context at each call and masked then, so later changes to
// its other flags still show through.
OdUInt32 OdGiExtAccumImpl::OdGiConveyorContextWrapperItl::drawContextFlags() const
{
    return originalContext()->drawContextFlags() &
           ~OdUInt32(OdGiConveyorContext::kPolylineSegmentMarkers | OdGiConveyorContext::kHiddenBehindExtents);
}

void OdGiExtAccumImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    if (!pDrawContext) {
        // With a null context in the base class, requireGiContext throws instead of reaching a
        // context that was taken away.
        OdGiGeometrySimplifier::setDrawContext(nullptr);
        return;
    }
    // The wrapper gets its original before the base class sees the wrapper, so a query made
    // through it has somewhere to go.
    m_wrapper.setOriginalContext(pDrawContext);
    OdGiGeometrySimplifier::setDrawContext(&m_wrapper);
}

bool OdGiExtAccumImpl::getExtents(OdGeExtents3d& extents) const
{
    if (!m_box.isValidExtents())
        return false;
    extents = m_box;
    return true;
}

void OdGiExtAccumImpl::addExtents(const OdGeExtents3d& extents)
{
    // Per coordinate: an empty box given leaves a valid one as it is.
    if (!m_box.isValidExtents()) {
        m_box = extents;
        return;
    }
    OdGePoint3d lo = m_box.minPoint(), hi = m_box.maxPoint();
    const OdGePoint3d& gLo = extents.minPoint();
    const OdGePoint3d& gHi = extents.maxPoint();
    lo.set(std::min(lo.x, gLo.x), std::min(lo.y, gLo.y), std::min(lo.z, gLo.z));
    hi.set(std::max(hi.x, gHi.x), std::max(hi.y, gHi.y), std::max(hi.z, gHi.z));
    m_box.set(lo, hi);
}

// Widens the local box so that it holds both the shape and its extruded copy: z from 0 to 0 with
// extrusion (0, 0, 5) becomes 0 to 5. This has to happen before the join, since widening m_box
// itself would stretch what earlier primitives left there. An empty local box has nothing to
// extrude and is left alone.
void OdGiExtAccumImpl::merge(OdGeExtents3d& local, const OdGeVector3d* pExtrusion)
{
    if (pExtrusion && local.isValidExtents())
        local.expandBy(*pExtrusion);
    addExtents(local);
}

// Two things can be absent, the draw context or the context it returns, and both end in the same
// eNullPtr.
const OdGiContext& OdGiExtAccumImpl::requireGiContext() const
{
    const OdGiContext* pGiContext = OdGiGeometrySimplifier::m_pDrawContext ? OdGiGeometrySimplifier::m_pDrawContext->giContext() : nullptr;
    if (!pGiContext)
        throw OdError(eNullPtr);
    return *pGiContext;
}

void OdGiExtAccumImpl::addBoxMapped(const OdGePoint3d& lo, const OdGePoint3d& hi, const OdGePoint3d& position,
                                    const OdGeVector3d& u, const OdGeVector3d& v, const OdGeVector3d* pExtrusion)
{
    OdGeExtents3d local;
    // Bit 0 of i picks the x side and bit 1 the y side. All four corners are needed because u and
    // v may be turned: the box (0, 0) to (2, 1) with u (1, 1, 0) and v (-1, 1, 0) reaches x from
    // -1 to 2, while its two opposite corners alone give only 0 to 1.
    for (int i = 0; i < 4; ++i) {
        const double x = (i & 1) ? hi.x : lo.x;
        const double y = (i & 2) ? hi.y : lo.y;
        local.addPoint(position + u * x + v * y);
    }
    merge(local, pExtrusion);
}

// A lone vertex goes out as a one-point polyline, a polyline with widths goes to the simplifier,
// and the rest is measured segment by segment, lines by their ends and arcs by their true extents.
void OdGiExtAccumImpl::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                                 OdUInt32 toIndex)
{
    const OdUInt32 vertexCount = polyline.vertexCount();
    if (vertexCount == 0)
        return;
    OdGeVector3d normal = polyline.planeNormal();
    OdGeMatrix3d place = OdGeMatrix3d::planeToWorld(normal);
    if (pXfm) {
        // Multiplied from the left, so a point is first placed from the polyline's plane into
        // space and then moved by pXfm.
        place.leftMultiplyBy(*pXfm);
        normal.transformBy(*pXfm);
        // Unit length again, so the extrusion below is as long as the thickness whatever scale
        // pXfm carries.
        normal.normalize();
    }
    const double elevation = polyline.elevation();
    const double thickness = polyline.thickness();
    OdGeVector3d extrusion;
    // The absolute value lets a negative thickness count too; it extrudes against the normal.
    const bool bExtruded = std::fabs(thickness) > kOdGeDefaultTol;
    if (bExtruded)
        extrusion = normal * thickness;
    auto placed = [&](const OdGePoint2d& p) { return place * OdGePoint3d(p.x, p.y, elevation); };
    if (vertexCount == 1) {
        OdGePoint2d p;
        polyline.vertex2d(0, p);
        const OdGePoint3d point = placed(p);
        polylineProc(1, &point, &normal, bExtruded ? &extrusion : nullptr, -1);
        return;
    }
    const bool bWidths = std::fabs(polyline.constantWidth()) > kOdGeDefaultTol || polyline.hasWidth();
    if (bWidths) {
        // The wide outline, joints and arc bands as the simplifier draws them; its
        // quads and bands come back here.
        OdGiGeometrySimplifier::plineProc(polyline, pXfm, fromIndex, toIndex);
        return;
    }
    // A closed polyline has one more segment, from the last vertex back to the first: four
    // vertices make four segments closed and three open.
    const OdUInt32 segments = polyline.closed() ? vertexCount : vertexCount - 1;
    // A toIndex of 0 means up to the last segment; another value is an exclusive limit, cut to the
    // segment count. With three segments, fromIndex 1 and toIndex 0 measure segments 1 and 2.
    const OdUInt32 end = toIndex == 0 ? segments : std::min(toIndex, segments);
    OdGeExtents3d local;
    for (OdUInt32 i = fromIndex; i < end; ++i) {
        switch (polyline.segmentType(i)) {
        case OdGiPolyline::kLine: {
            OdGeLineSeg2d seg;
            polyline.lineSegment2d(i, seg);
            local.addPoint(placed(seg.startPoint()));
            local.addPoint(placed(seg.endPoint()));
            break;
        }
        case OdGiPolyline::kArc: {
            polyline.arcSegment3d(i, m_measureArc);
            // A transform with unequal scales turns a circle into an ellipse, so the arc is
            // rewritten as an elliptic arc with equal radii before it is moved. The second axis is
            // the normal crossed with the reference vector, which keeps the start and end angles
            // valid.
            if (pXfm) {
                const OdGeVector3d refVec = m_measureArc.refVec();
                const double r = m_measureArc.radius();
                OdGeEllipArc3d arc(m_measureArc.center(), refVec, m_measureArc.normal().crossProduct(refVec), r, r,
                                   m_measureArc.startAngle(), m_measureArc.endAngle());
                arc.transformBy(*pXfm);
                OdGeExtents3d box;
                arc.getGeomExtents(box);
                local.addExt(box);
            }
            else {
                OdGeExtents3d box;
                m_measureArc.getGeomExtents(box);
                local.addExt(box);
            }
            break;
        }
        // These segments have no length, so the start vertex stands for the whole segment.
        case OdGiPolyline::kCoincident:
        case OdGiPolyline::kPoint: {
            OdGePoint2d p;
            polyline.vertex2d(i, p);
            local.addPoint(placed(p));
            break;
        }
        default:
            break;
        }
    }
    merge(local, bExtruded ? &extrusion : nullptr);
}

// The normal and the marker have no bearing on size. Each straight segment lies within the box of
// its ends, so the vertices are enough.
void OdGiExtAccumImpl::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d*,
                                    const OdGeVector3d* pExtrusion, OdInt32)
{
    if (numPoints <= 0)
        return;
    OdGeExtents3d local;
    for (OdInt32 i = 0; i < numPoints; ++i)
        local.addPoint(vertexList[i]);
    merge(local, pExtrusion);
}

void OdGiExtAccumImpl::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                   const OdGeVector3d* pExtrusion)
{
    polylineProc(numPoints, vertexList, pNormal, pExtrusion, -1);
}

void OdGiExtAccumImpl::xlineProc(const OdGePoint3d&, const OdGePoint3d&) {}
void OdGiExtAccumImpl::rayProc(const OdGePoint3d&, const OdGePoint3d&) {}
void OdGiExtAccumImpl::xlineProc(const OdGePoint3d&, const OdGeVector3d&) {}
void OdGiExtAccumImpl::rayProc(const OdGePoint3d&, const OdGeVector3d&) {}

void OdGiExtAccumImpl::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData, const OdGiVertexData*)
{
    if (rows <= 0 || columns <= 0)
        return;
    // The product is formed in 64 bits, since in 32 bits 65536 by 65536 would overflow. Vertex
    // counts above the 32-bit signed maximum are refused.
    if (OdInt64(rows) * columns > 0x7FFFFFFF)
        throw OdError(eInvalidInput);
    // Vertices are stored row by row: with 4 columns, row 2, column 1 is entry 9.
    auto at = [&](OdInt32 r, OdInt32 c) { return vertexList[OdInt64(r) * columns + c]; };
    // Outside render mode 0 hidden faces are left out, and a vertex counts only through a visible
    // face. Faces are numbered row by row, and the number advances over hidden faces too, or the
    // flags would slip out of step.
    if (m_renderMode != 0 && pFaceData && pFaceData->visibility) {
        OdInt64 face = 0;
        for (OdInt32 r = 0; r + 1 < rows; ++r)
            for (OdInt32 c = 0; c + 1 < columns; ++c, ++face)
                if (pFaceData->visibility[face]) {
                    m_box.addPoint(at(r, c));
                    m_box.addPoint(at(r, c + 1));
                    m_box.addPoint(at(r + 1, c));
                    m_box.addPoint(at(r + 1, c + 1));
                }
        return;
    }
    // In render mode 0 the edge flags decide instead. Nonzero means drawn, so silhouette edges
    // count as well.
    if (m_renderMode == 0 && pEdgeData && pEdgeData->visibility) {
        OdInt64 edge = 0;
        for (OdInt32 r = 0; r < rows; ++r)
            for (OdInt32 c = 0; c + 1 < columns; ++c, ++edge)
                if (pEdgeData->visibility[edge]) {
                    m_box.addPoint(at(r, c));
                    m_box.addPoint(at(r, c + 1));
                }
        // Edge numbers run on from the row edges, now column by column, which is why the column
        // loop is the outer one. A mesh of 3 rows and 4 columns has row edges 0 to 8 and column
        // edges 9 to 16.
        for (OdInt32 c = 0; c < columns; ++c)
            for (OdInt32 r = 0; r + 1 < rows; ++r, ++edge)
                if (pEdgeData->visibility[edge]) {
                    m_box.addPoint(at(r, c));
                    m_box.addPoint(at(r + 1, c));
                }
        return;
    }
    for (OdInt64 i = 0; i < OdInt64(rows) * columns; ++i)
        m_box.addPoint(vertexList[i]);
}

void OdGiExtAccumImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                 const OdInt32* faceList, const OdGiEdgeData*, const OdGiFaceData*,
                                 const OdGiVertexData*)
{
    // The face list is checked whole before the box changes.
    for (OdInt64 pos = 0; pos < faceListSize;) {
        // Each face is a count followed by that many vertex indexes; a negative count marks a
        // hole. The 64-bit type lets even the lowest 32-bit value be negated without overflow.
        const OdInt64 n = faceList[pos];
        const OdInt64 count = n < 0 ? -n : n;
        // Tested before the indexes are read: the list {4, 0, 1, 2} has only 3 entries after the
        // count and is refused.
        if (count > faceListSize - pos - 1)
            throw OdError_InvalidIndex();
        for (OdInt64 i = 1; i <= count; ++i)
            if (faceList[pos + i] < 0 || faceList[pos + i] >= numVertices)
                throw OdError_InvalidIndex();
        // The extra one steps over the count itself, so a count of 0 still moves the loop forward.
        pos += count + 1;
    }
    if (numVertices <= 0)
        return;
    OdGeExtents3d local;
    local.addPoint(vertexList[0]);
    for (OdInt64 pos = 0; pos < faceListSize;) {
        const OdInt64 n = faceList[pos];
        const OdInt64 count = n < 0 ? -n : n;
        // Hole loops are skipped here, though their indexes were checked above.
        if (n > 0)
            for (OdInt64 i = 1; i <= count; ++i)
                local.addPoint(vertexList[faceList[pos + i]]);
        pos += count + 1;
    }
    // Shells come without an extrusion, so the box is joined directly.
    addExtents(local);
}

void OdGiExtAccumImpl::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                  const OdGeVector3d* pExtrusion)
{
    OdGeExtents3d local;
    int status = 0;
    m_measureArc.set(first, second, third, status);
    // A nonzero status means the three points give no circle, for example because they lie on one
    // line; the points themselves are then measured.
    if (status == 0) {
        // Set from three points, the arc runs only from the first to the third, so it is opened to
        // a full turn before measuring.
        m_measureArc.setAngles(0.0, 6.283185307179586);
        m_measureArc.getGeomExtents(local);
    }
    else {
        local.addPoint(first);
        local.addPoint(second);
        local.addPoint(third);
    }
    merge(local, pExtrusion);
}

void OdGiExtAccumImpl::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                  const OdGeVector3d* pExtrusion)
{
    OdGeExtents3d local;
    const double normalLength = normal.length();
    if (radius > 0.0 && normalLength > OdGeContext::gTol.equalVector()) {
        // A whole circle reaches, along each axis, the radius times the sine of
        // the angle between that axis and its normal: no curve needs building.
        const OdGeVector3d unit = normal / normalLength;
        // With radius 2 and normal (0.6, 0, 0.8) the half sizes are 1.6, 2 and 1.2. The max with 0
        // keeps a rounding error in the unit normal from putting a negative number under the root.
        const OdGeVector3d half(radius * std::sqrt(std::max(0.0, 1.0 - unit.x * unit.x)),
                                radius * std::sqrt(std::max(0.0, 1.0 - unit.y * unit.y)),
                                radius * std::sqrt(std::max(0.0, 1.0 - unit.z * unit.z)));
        local.set(center - half, center + half);
    }
    else {
        // A radius of zero or less, or a normal too short to divide by, is left to the arc class.
        m_measureArc.set(center, normal, radius);
        m_measureArc.getGeomExtents(local);
    }
    merge(local, pExtrusion);
}

void OdGiExtAccumImpl::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                       OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    OdGeExtents3d local;
    int status = 0;
    m_measureArc.set(start, point, end, status);
    if (status == 0) {
        m_measureArc.getGeomExtents(local);
        // For type 1 the centre belongs to the shape: an arc of radius 1 from 30 to 60 degrees
        // covers x from 0.5 to about 0.87 alone, and from 0 with the centre. Other types need no
        // more, since a chord between the ends stays inside the arc's box.
        if (arcType == 1)
            local.addPoint(m_measureArc.center());
    }
    else {
        local.addPoint(start);
        local.addPoint(point);
        local.addPoint(end);
    }
    merge(local, pExtrusion);
}

void OdGiExtAccumImpl::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                       const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                       const OdGeVector3d* pExtrusion)
{
    OdGeExtents3d local;
    // Angles count from startVector, so the arc runs from 0 to sweepAngle.
    m_measureArc.set(center, normal, startVector, radius, 0.0, sweepAngle);
    m_measureArc.getGeomExtents(local);
    if (arcType == 1)
        local.addPoint(center);
    merge(local, pExtrusion);
}

void OdGiExtAccumImpl::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                    OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    OdGeExtents3d local;
    arc.getGeomExtents(local);
    // The override array must hold two points. They are added to the computed extents and do not
    // replace the curve's own ends.
    if (endPointOverrides) {
        local.addPoint(endPointOverrides[0]);
        local.addPoint(endPointOverrides[1]);
    }
    if (arcType == 1)
        local.addPoint(arc.center());
    merge(local, pExtrusion);
}

void OdGiExtAccumImpl::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                                const OdGeVector3d* pExtrusion)
{
    OdGePoint3d lo, hi;
    // The context is fetched before the text is measured, so a missing one throws even for text
    // that would have no box.
    if (!measureTextBox(requireGiContext(), pTextStyle, msg, length, raw, lo, hi))
        return;
    addBoxMapped(lo, hi, position, u, v, pExtrusion);
}

void OdGiExtAccumImpl::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                  const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                                  const OdGeVector3d* pExtrusion, const OdGeExtents3d* pTextBoxes)
{
    // A valid ready box saves measuring and needs no context. Only the first box is read, and one
    // whose corners coincide adds nothing rather than falling back to measuring.
    if (pTextBoxes && pTextBoxes[0].isValidExtents()) {
        const OdGePoint3d& lo = pTextBoxes[0].minPoint();
        const OdGePoint3d& hi = pTextBoxes[0].maxPoint();
        if (!lo.isEqualTo(hi))
            addBoxMapped(lo, hi, position, u, v, pExtrusion);
        return;
    }
    textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
}

void OdGiExtAccumImpl::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                 OdInt32 shapeNumber, const OdGiTextStyleData* pTextStyle,
                                 const OdGeVector3d* pExtrusion)
{
    OdGePoint3d lo, hi;
    // The shape number is cut to 16 bits to serve as a character code. Equal corners mean there is
    // nothing to measure.
    requireGiContext().characterExtentsBox(pTextStyle, OdChar(OdUInt16(shapeNumber)), lo, hi);
    if (lo.isEqualTo(hi))
        return;
    addBoxMapped(lo, hi, position, u, v, pExtrusion);
}

void OdGiExtAccumImpl::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                       const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary,
                                       OdUInt32 numBoundPoints, bool, double, double, double)
{
    if (!pImage)
        return;
    const double width = double(pImage->imageWidth());
    const double height = double(pImage->imageHeight());
    // Maps pixel coordinates to space, with whole numbers at pixel centres and y running down from
    // the top edge, while v runs up from the origin. For an image 4 wide and 3 high, (-0.5, -0.5)
    // lands on origin + 3v and (3.5, 2.5) on origin + 4u.
    auto add = [&](double x, double y) { m_box.addPoint(origin + v * height + u * (x + 0.5) - v * (y + 0.5)); };
    auto addRect = [&](const OdGePoint2d& p, const OdGePoint2d& q) {
        add(p.x, p.y);
        add(p.x, q.y);
        add(q.x, q.y);
        add(q.x, p.y);
    };
    // No boundary means the full image, reaching half a pixel beyond the outer pixel centres. Two
    // points are opposite corners of a rectangle, so the other two corners are filled in; other
    // counts are taken as the vertices themselves.
    if (!uvBoundary || numBoundPoints == 0)
        addRect(OdGePoint2d(-0.5, -0.5), OdGePoint2d(width - 0.5, height - 0.5));
    else if (numBoundPoints == 2)
        addRect(uvBoundary[0], uvBoundary[1]);
    else
        for (OdUInt32 i = 0; i < numBoundPoints; ++i)
            add(uvBoundary[i].x, uvBoundary[i].y);
}

void OdGiExtAccumImpl::metafileProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdRxObject*,
                                    bool, bool)
{
}

void OdGiExtAccumImpl::extentsProc(const OdGePoint3d* extents, bool)
{
    if (!extents)
        return;
    // The two corners go in as plain points, so the box grows to hold them and is not replaced.
    m_box.addPoint(extents[0]);
    m_box.addPoint(extents[1]);
}

OdUInt32 OdGiExtAccumImpl::processingKindQuery()
{
    return 0;
}

bool OdGiExtAccumImpl::boundedBlockProc(OdUInt32, const OdGePoint3d&, const OdGeBoundBlock3d*)
{
    return false;
}

void OdGiExtAccumImpl::boundaryInfoProc(const OdGeBoundBlock3d&, OdUInt32&) {}

void OdGiExtAccumImpl::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor*,
                                     const OdGeVector3d*, const OdGeVector3d* pExtrusions, const OdInt32*)
{
    for (OdInt32 i = 0; i < numPoints; ++i) {
        m_box.addPoint(vertexList[i]);
        // Each point has its own extrusion here, so merge, which takes one for the whole box,
        // cannot be used.
        if (pExtrusions)
            m_box.addPoint(vertexList[i] + pExtrusions[i]);
    }
}

void OdGiExtAccumImpl::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                     const OdGeVector3d& dirToNextPoint)
{
    if (numPoints <= 0)
        return;
    m_box.addPoint(startPoint);
    // The dots lie on a straight line, so the first and last are enough. The last is numPoints - 1
    // steps away: 5 dots with step (2, 0, 0) end 8 along x.
    m_box.addPoint(startPoint + dirToNextPoint * double(numPoints - 1));
}
