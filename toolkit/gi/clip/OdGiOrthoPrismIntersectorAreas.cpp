// The polygon operations of the prism intersector: polygons cut in the xy plane
// by the boundary polygon and along z by the limit planes, and the vertex data of
// new vertices.

#include "gi/clip/OdGiOrthoPrismIntersectorImpl.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeFitPlane.h"
#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePlane.h"
#include "ge/OdGeTol.h"
#include "ge/clip/OdGeShellLoopGraph.h"
#include "gi/clip/InterpolateVertData.h"
#include "gi/clip/OdGiPrismAreaSupport.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>

namespace {

// A polygon is vertical (its plane holds the z direction) when |normal.z| is not above this.
constexpr double kPrismVerticalNormalZ = 1e-8;
// Piece points lie on input edges within this (squared).
constexpr double kPrismEdgeDistanceSqrd = 1e-16;
// Asks the cut of a polygon to keep its first vertex in place.
constexpr OdUInt32 kPrismKeepPolygonStart = 0x400;

// The orientation flag of a 2D polygon: the turn at a low vertex (the first,
// replaced by each later vertex lower in both x and y), between the next and the
// previous vertex (the nearest ones that differ from it, with bSkipEqual).
bool prismOrientation(const OdGePoint2d* points, OdUInt32 count, bool bSkipEqual)
{
    // Fewer than three points make no turn and give false, the same answer as a counter-clockwise
    // square, so the flag serves only to compare two loops.
    if (count < 3)
        return false;
    OdUInt32 ref = 0;
    for (OdUInt32 i = 1; i < count; ++i)
        if (points[i].x < points[ref].x && points[i].y < points[ref].y)
            ref = i;
    const OdGePoint2d& r = points[ref];
    OdUInt32 next = (ref + 1) % count;
    OdUInt32 prev = (ref + count - 1) % count;
    if (bSkipEqual) {
        for (OdUInt32 k = 0; k < count && next != ref && points[next].isEqualTo(r); ++k)
            next = (next + 1) % count;
        for (OdUInt32 k = 0; k < count && prev != ref && points[prev].isEqualTo(r); ++k)
            prev = (prev + count - 1) % count;
    }
    const OdGeVector2d f = points[next] - r;
    const OdGeVector2d p = points[prev] - r;
    // For (0,0), (5,0), (5,5), (0,5) the reference is (0,0), f is (5,0), p is (0,5) and the
    // product is 25, so the flag is false. The same square in reverse order gives -25 and true.
    return f.x * p.y - f.y * p.x < 0.0;
}

// Squared distance from p to the segment ab.
double prismSegmentDistanceSqrd(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b)
{
    const OdGeVector3d ab = b - a;
    const double len2 = ab.lengthSqrd();
    double t = len2 > 0.0 ? (p - a).dotProduct(ab) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return (p - (a + ab * t)).lengthSqrd();
}

} // namespace

// Shoelace sum, halved: positive for a counter-clockwise loop, negative for a clockwise one, 0
// when n is 0. For (0,0), (2,0), (2,2), (0,2) the terms are 0, 4, 4 and 0, so the area is 4.
double prismSignedArea(const OdGePoint2d* p, OdUInt32 n)
{
    double sum = 0.0;
    for (OdUInt32 i = 0; i < n; ++i) {
        const OdGePoint2d& a = p[i];
        const OdGePoint2d& b = p[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2.0;
}

// Whether p lies on the line through a and b (or equals a when they coincide).
bool prismOnLine(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b)
{
    const OdGeVector3d ab = b - a;
    const double len = ab.length();
    if (len <= kOdGeDefaultTol)
        return (p - a).length() <= kOdGeDefaultTol;
    return ab.crossProduct(p - a).length() / len <= kOdGeDefaultTol;
}

// Appends one entry for a new vertex to each output array whose source is present in vertexData,
// so those arrays grow in step. A face of fewer than three indices spans no area to interpolate in
// and gets fixed values instead: a zero normal, yellow and a zero texture coordinate.
void OdGiOrthoPrismIntersectorImpl::interpolateVertexData(const OdGiVertexData& vertexData,
                                                          const OdGePoint3d* facePoints, const OdInt32* faceIndices,
                                                          OdInt32 count, const OdGePoint3d& point,
                                                          OdArray<OdGeVector3d>& normals,
                                                          OdArray<OdCmEntityColor>& trueColors,
                                                          OdArray<OdGePoint3d>& textureCoords)
{
    const bool bFace = facePoints && faceIndices && count >= 3;
    if (vertexData.normals)
        normals.push_back(bFace ? InterpolateVectors::interpolateInFace(vertexData.normals, facePoints, count,
                                                                        faceIndices, point)
                                : OdGeVector3d(0.0, 0.0, 0.0));
    if (vertexData.trueColors) {
        OdCmEntityColor yellow;
        yellow.setRGB(255, 255, 0);
        trueColors.push_back(bFace ? InterpolateColors::interpolateInFace(vertexData.trueColors, facePoints, count,
                                                                          faceIndices, point)
                                   : yellow);
    }
    if (vertexData.mappingCoords)
        textureCoords.push_back(bFace ? InterpolatePoints::interpolateInFace(vertexData.mappingCoords, facePoints,
                                                                             count, faceIndices, point)
                                      : OdGePoint3d(0.0, 0.0, 0.0));
}

// Cuts one polygon by the boundary and then by the limits, appending what is left to pieces. A
// result with holes can instead go to pShellVertices and pShellFaces; pieces then gets nothing and
// the limits have not been applied to that shell. Points that give no normal end the call with no
// output and no status bit.
void OdGiOrthoPrismIntersectorImpl::clipPolygon(OdInt32 count, const OdGePoint3d* points, OdGeLoop3dArray& pieces,
                                                OdGeLoop3d* pShellVertices, OdArray<OdInt32>* pShellFaces)
{
    if (count < 3 || !points)
        return;
    OdGeVector3d normal;
    if (geNormalOfPoints(points, count, &normal, OdGeTol(kPrismNormalTol, kPrismNormalTol)) != kOdGeFitPlaneOk)
        return;
    OdGeLoop3dArray found;
    bool bShellDone = false;
    // The boundary can be carried along z onto the polygon's plane only if that plane is not
    // parallel to z. A wall such as y = 5, with normal.z = 0, is cut by way of its trace in xy
    // instead.
    if (std::fabs(normal.z) > kPrismVerticalNormalZ)
        clipPolygonByBoundary(count, points, normal, found, pShellVertices, pShellFaces, bShellDone);
    else
        clipVerticalPolygonByBoundary(count, points, normal, found);
    if (!bShellDone) {
        cutPiecesByLimits(found);
        pieces.insert(pieces.end(), found.begin(), found.end());
    }
    // This function does not lower m_polygonCutFlag itself, so a value raised before the call
    // counts here too.
    if (m_polygonCutFlag)
        m_status |= kClipStatusCut;
}

// Intersects the polygon with the boundary in the 2D coordinates of the polygon's own plane, then
// lifts the contours back to 3D. With no boundary the polygon goes on unchanged and only the
// limits can still cut it.
void OdGiOrthoPrismIntersectorImpl::clipPolygonByBoundary(OdInt32 count, const OdGePoint3d* points,
                                                          const OdGeVector3d& normal, OdGeLoop3dArray& pieces,
                                                          OdGeLoop3d* pShellVertices,
                                                          OdArray<OdInt32>* pShellFaces, bool& bShellDone)
{
    if (m_boundaryPoints.empty()) {
        pieces.push_back(OdGeLoop3d());
        pieces.last().insert(pieces.last().end(), points, points + count);
        return;
    }
    const OdGePlane plane(points[0], normal);
    const OdGeMatrix3d toDrawing = OdGeMatrix3d::planeToWorld(plane);
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane);
    OdGeLoop2d polygon(OdUInt32(count), 1);
    for (OdInt32 i = 0; i < count; ++i) {
        const OdGePoint3d p = toPlane * points[i];
        polygon.push_back(OdGePoint2d(p.x, p.y));
    }
    const bool bOrientation = prismOrientation(polygon.getPtr(), polygon.size(), true);
    OdGeLoop2d section;
    projectBoundaryToPlane(m_boundaryPoints.getPtr(), int(m_boundaryPoints.size()), section, plane, toPlane);
    PrismSbcInput subject;
    subject.add(section.getPtr(), section.size(), false);
    PrismSbcInput clip;
    clip.add(polygon.getPtr(), polygon.size(), false);
    PrismSbcResult result;
    // The polygon goes in as the clip operand and the boundary as the subject, because the return
    // value is read as telling whether the clip operand survived whole.
    if (!sbcClipPolygonsKeepsClip(kSbcIntersection, subject.polygon(), clip.polygon(), &result.polygon))
        m_polygonCutFlag = true;
    const SbcPolygon& r = result.polygon;
    OdGeLoop2dArray contours;
    bool bHoles = false;
    for (OdInt32 c = 0; c < r.numContours; ++c) {
        const SbcVertexList& list = r.contours[c];
        contours.push_back(OdGeLoop2d());
        OdGeLoop2d& loop = contours.last();
        loop.reserve(OdUInt32(std::max(list.numVertices, 0)));
        for (OdInt32 k = 0; k < list.numVertices; ++k)
            loop.push_back(OdGePoint2d(list.vertices[k].x, list.vertices[k].y));
        bHoles = bHoles || (r.holes && r.holes[c] != 0);
    }
    OdGiConveyorContext* pContext = OdGiGeometrySimplifier::drawContext();
    if (contours.size() == 1 && pContext && (pContext->drawContextFlags() & kPrismKeepPolygonStart)) {
        OdGeLoop2d& loop = contours[0];
        // The direction is matched before the rotation, since reversing afterwards would move the
        // chosen start vertex to the end of the loop.
        if (prismOrientation(loop.getPtr(), loop.size(), true) != bOrientation)
            std::reverse(loop.begin(), loop.end());
        // The piece starts at the first input vertex it keeps.
        bool bDone = false;
        for (OdUInt32 i = 0; i < polygon.size() && !bDone; ++i) {
            for (OdUInt32 j = 1; j < loop.size(); ++j) {
                if (loop[j].isEqualTo(polygon[i])) {
                    std::rotate(loop.begin(), loop.begin() + j, loop.end());
                    bDone = true;
                    break;
                }
            }
        }
    }
    // A hole is told from an outer loop only in a face list, by its negative count, so this branch
    // needs the caller's shell arrays.
    if (pShellVertices && pShellFaces && bHoles) {
        OdGePoint2d lo(1e300, 1e300);
        OdGePoint2d hi(-1e300, -1e300);
        for (const OdGeLoop2d& loop : contours)
            for (const OdGePoint2d& p : loop) {
                lo.x = std::min(lo.x, p.x);
                lo.y = std::min(lo.y, p.y);
                hi.x = std::max(hi.x, p.x);
                hi.y = std::max(hi.y, p.y);
            }
        // The span handed to prismShellTol is the width plus the height of all contours together,
        // and at least 1.0. Contours reaching from 1 to 9 in both directions give 8 + 8 = 16.
        const double span = std::max(1.0, (hi.x - lo.x) + (hi.y - lo.y));
        OdGeLoop2d vertices2d;
        OdGeShellFaceList faces;
        if (buildShellFromLoops(contours, 0, vertices2d, faces, prismShellTol(span)) == eOk && !faces.empty()) {
            // The caller's arrays are cleared only after the build has succeeded, so a failed
            // build leaves them untouched and the contours go on as pieces.
            pShellVertices->clear();
            pShellVertices->reserve(vertices2d.size());
            for (const OdGePoint2d& p : vertices2d)
                pShellVertices->push_back(toDrawing * OdGePoint3d(p.x, p.y, 0.0));
            pShellFaces->clear();
            pShellFaces->insert(pShellFaces->end(), faces.begin(), faces.end());
            bShellDone = true;
            return;
        }
    }
    for (OdGeLoop2d& loop : contours) {
        if (loop.size() < 3)
            continue;
        // A contour running the other way would turn the face's normal over, so it is made to
        // follow the input's direction.
        if (prismOrientation(loop.getPtr(), loop.size(), false) != bOrientation)
            std::reverse(loop.begin(), loop.end());
        pieces.push_back(OdGeLoop3d());
        OdGeLoop3d& piece = pieces.last();
        piece.reserve(loop.size());
        for (const OdGePoint2d& p : loop)
            piece.push_back(toDrawing * OdGePoint3d(p.x, p.y, 0.0));
    }
}

// Cuts a polygon that stands upright by clipping the line in which its plane meets the xy plane.
// Each stretch of that line inside the boundary keeps the part of the polygon between two planes
// set across the line at its ends. A concave boundary can leave several stretches and so several
// pieces.
void OdGiOrthoPrismIntersectorImpl::clipVerticalPolygonByBoundary(OdInt32 count, const OdGePoint3d* points,
                                                                  const OdGeVector3d& normal,
                                                                  OdGeLoop3dArray& pieces)
{
    OdGeLoop3d polygon(OdUInt32(count), 1);
    polygon.insert(polygon.end(), points, points + count);
    if (m_boundaryPoints.empty()) {
        pieces.push_back(polygon);
        return;
    }
    // The trace of the polygon's plane in the xy plane, long enough to reach past
    // the boundary at both ends.
    OdGeVector2d trace(-normal.y, normal.x);
    trace.normalize();
    const OdGePoint2d onTrace(points[0].x, points[0].y);
    const OdGePoint2d& first = m_boundaryPoints[0];
    // No boundary point is farther from the first one than this maximum, so three times it passes
    // them all. A square boundary of side 10 gives 14.14 and then about 42.4.
    double reach = 0.0;
    for (const OdGePoint2d& p : m_boundaryPoints)
        reach = std::max(reach, (p - first).length());
    reach *= 3.0;
    OdGePoint2d from;
    OdGePoint2d to;
    // The ends are found from a coordinate in which the trace really changes, so the divisor is
    // not zero. The division also puts from at the smaller coordinate whichever way trace points,
    // so a wall given in reverse order is cut at the same places.
    if (trace.isParallelTo(OdGeVector2d::kXAxis)) {
        from = onTrace + trace * ((first.x - reach - onTrace.x) / trace.x);
        to = onTrace + trace * ((first.x + reach - onTrace.x) / trace.x);
    }
    else {
        from = onTrace + trace * ((first.y - reach - onTrace.y) / trace.y);
        to = onTrace + trace * ((first.y + reach - onTrace.y) / trace.y);
    }
    OdArray<OdGeLineSeg2d> parts;
    clipSegmentByLoop2d(OdGeLineSeg2d(from, to), m_boundaryPoints, parts, OdGeContext::gTol);
    const double tol = OdGeContext::gTol.equalPoint();
    bool bAny = false;
    for (const OdGeLineSeg2d& part : parts) {
        const OdGePoint2d s = part.startPoint();
        const OdGePoint2d e = part.endPoint();
        // A part without length gives no direction for the two cutting planes below.
        if (s.isEqualTo(e))
            continue;
        OdGeLoop3dArray kept;
        OdGeLoop3dArray both;
        // The side the normal points to is kept. For a wall from x = -5 to 15 and a part from 0 to
        // 10, the first cut leaves 0 to 15 and the second, facing back from e, leaves 0 to 10.
        if (cutLoopByPlane(polygon, kept, OdGePoint3d(s.x, s.y, 0.0), OdGeVector3d(e.x - s.x, e.y - s.y, 0.0), tol))
            m_polygonCutFlag = true;
        if (cutLoopsByPlane(kept, both, OdGePoint3d(e.x, e.y, 0.0), OdGeVector3d(s.x - e.x, s.y - e.y, 0.0), tol))
            m_polygonCutFlag = true;
        for (const OdGeLoop3d& piece : both) {
            if (piece.size() >= 3) {
                pieces.push_back(piece);
                bAny = true;
            }
        }
    }
    // A wall wholly outside the boundary has no parts and is never cut above, yet losing all of it
    // must count as a cut.
    if (!bAny)
        m_polygonCutFlag = true;
}

// Runs the pieces through each limit that is present, the lower cut working on what the upper one
// left. Both normals point into the kept range, and pieces can end up empty.
void OdGiOrthoPrismIntersectorImpl::cutPiecesByLimits(OdGeLoop3dArray& pieces)
{
    const double tol = m_environment.zTol();
    if (m_environment.upperZ() != OdGiClip::Environment::kNoUpperLimit) {
        OdGeLoop3dArray kept;
        if (cutLoopsByPlane(pieces, kept, OdGePoint3d(0.0, 0.0, m_environment.upperZ()), -OdGeVector3d::kZAxis, tol))
            m_polygonCutFlag = true;
        pieces = kept;
    }
    if (m_environment.lowerZ() != OdGiClip::Environment::kNoLowerLimit) {
        OdGeLoop3dArray kept;
        if (cutLoopsByPlane(pieces, kept, OdGePoint3d(0.0, 0.0, m_environment.lowerZ()), OdGeVector3d::kZAxis, tol))
            m_polygonCutFlag = true;
        pieces = kept;
    }
}

// Sends each piece on with the edges made by a cut hidden. A piece whose edges all run along input
// edges goes out as a polygon with the caller's normal and extrusion; another goes out as a
// one-face shell, which can carry edge visibility but gets neither of those two.
void OdGiOrthoPrismIntersectorImpl::drawPolygonPieces(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                                      const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                                                      const OdGeLoop3dArray& pieces)
{
    const OdGeTol tol(kPrismEdgePointTol, kPrismEdgePointTol);
    // Whether p is an end of, or lies on, the input edge k.
    auto onInputEdge = [&](const OdGePoint3d& p, OdInt32 k) {
        const OdGePoint3d& a = vertexList[k];
        const OdGePoint3d& b = vertexList[(k + 1) % numPoints];
        return p.isEqualTo(a, tol) || p.isEqualTo(b, tol) || prismSegmentDistanceSqrd(p, a, b) <= kPrismEdgeDistanceSqrd;
    };
    OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>> visibility;
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> faceList;
    for (const OdGeLoop3d& piece : pieces) {
        const OdInt32 n = OdInt32(piece.size());
        visibility.clear();
        bool bAllInput = true;
        for (OdInt32 j = 0; j < n; ++j) {
            const OdGePoint3d& p0 = piece[j];
            const OdGePoint3d& p1 = piece[(j + 1) % n];
            bool bInput = false;
            // Both ends must lie on the same input edge. When a square from 0 to 5 is cut at x =
            // 2, the new edge from (2,0) to (2,5) ends on two different edges and is hidden, while
            // (0,0) to (2,0) follows the bottom edge and stays visible.
            for (OdInt32 k = 0; k < numPoints && !bInput; ++k)
                bInput = onInputEdge(p0, k) && onInputEdge(p1, k);
            visibility.push_back(bInput ? 1 : 0);
            bAllInput = bAllInput && bInput;
        }
        if (bAllInput) {
            destGeometry().polygonProc(n, piece.getPtr(), pNormal, pExtrusion);
            continue;
        }
        // The list is the point count followed by the indices in order, 4, 0, 1, 2, 3 for four
        // points, so visibility entry j belongs to the edge from point j to the next.
        faceList.clear();
        faceList.reserve(OdUInt32(n) + 1);
        faceList.push_back(n);
        for (OdInt32 j = 0; j < n; ++j)
            faceList.push_back(j);
        OdGiEdgeData edges;
        edges.visibility = visibility.getPtr();
        destGeometry().shellProc(n, piece.getPtr(), n + 1, faceList.getPtr(), &edges, nullptr, nullptr);
    }
}
