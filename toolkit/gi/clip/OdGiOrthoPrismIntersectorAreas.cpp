// The area operations of the prism intersector: polygons, triangles and shells
// cut in the xy plane by the boundary polygon and along z by the limit planes.

#include "gi/clip/OdGiOrthoPrismIntersectorImpl.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeFitPlane.h"
#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePlane.h"
#include "ge/clip/OdGeShellLoopGraph.h"
#include "ge/clip/SbcClipper.h"
#include "gi/clip/InterpolateVertData.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/record/ClippedShellData.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// A polygon is vertical (its plane holds the z direction) when |normal.z| is not above this.
constexpr double kPrismVerticalNormalZ = 1e-8;
// The tolerance pair a polygon's normal is found with.
constexpr double kPrismNormalTol = 1e-8;
// Piece points equal input points, or lie on input edges, within these.
constexpr double kPrismEdgePointTol = 1e-8;
constexpr double kPrismEdgeDistanceSqrd = 1e-16;
// A piece edge lies on the line of a face's edge within this.
constexpr double kPrismEdgeLineTol = 1e-10;
// Asks the cut of a polygon to keep its first vertex in place.
constexpr OdUInt32 kPrismKeepPolygonStart = 0x400;

// Frees a clipper result when it goes out of scope.
class PrismSbcResult {
public:
    PrismSbcResult() = default;
    ~PrismSbcResult() { sbcFreePolygon(&polygon); }
    PrismSbcResult(const PrismSbcResult&) = delete;
    PrismSbcResult& operator=(const PrismSbcResult&) = delete;
    SbcPolygon polygon{0, nullptr, nullptr};
};

// A clipper input over loops in 2D; the vertices are copies the record owns.
class PrismSbcInput {
public:
    void add(const OdGePoint2d* points, OdUInt32 count, bool bHole)
    {
        OdArray<SbcVertex> vertices(count, 1);
        for (OdUInt32 i = 0; i < count; ++i)
            vertices.push_back(SbcVertex{points[i].x, points[i].y});
        m_vertices.push_back(vertices);
        m_holes.push_back(bHole ? 1 : 0);
    }
    SbcPolygon* polygon()
    {
        m_lists.clear();
        m_lists.reserve(m_vertices.size());
        for (OdArray<SbcVertex>& v : m_vertices)
            m_lists.push_back(SbcVertexList{OdInt32(v.size()), v.asArrayPtr()});
        m_polygon.numContours = OdInt32(m_lists.size());
        m_polygon.holes = m_holes.asArrayPtr();
        m_polygon.contours = m_lists.asArrayPtr();
        return &m_polygon;
    }

private:
    OdArray<OdArray<SbcVertex>> m_vertices;
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> m_holes;
    OdArray<SbcVertexList, OdMemoryAllocator<SbcVertexList>> m_lists;
    SbcPolygon m_polygon{0, nullptr, nullptr};
};

// The orientation flag of a 2D polygon: the turn at a low vertex (the first,
// replaced by each later vertex lower in both x and y), between the next and the
// previous vertex (the nearest ones that differ from it, with bSkipEqual).
bool prismOrientation(const OdGePoint2d* points, OdUInt32 count, bool bSkipEqual)
{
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
    return f.x * p.y - f.y * p.x < 0.0;
}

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

// Squared distance from p to the segment ab.
double prismSegmentDistanceSqrd(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b)
{
    const OdGeVector3d ab = b - a;
    const double len2 = ab.lengthSqrd();
    double t = len2 > 0.0 ? (p - a).dotProduct(ab) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return (p - (a + ab * t)).lengthSqrd();
}

// Whether p lies on the line through a and b (or equals a when they coincide).
bool prismOnLine(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b)
{
    const OdGeVector3d ab = b - a;
    const double len = ab.length();
    if (len <= kPrismEdgeLineTol)
        return (p - a).length() <= kPrismEdgeLineTol;
    return ab.crossProduct(p - a).length() / len <= kPrismEdgeLineTol;
}

// The data of the edges, faces and vertices of a shell being built; arrays are
// filled only where the input had them. Edge visibility is always kept, so that
// cut edges can be hidden.
class PrismShellWriter {
public:
    PrismShellWriter(ClippedShellData& out, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                     const OdGiVertexData* pVertexData)
        : m_out(out), m_pEdgeData(pEdgeData), m_pFaceData(pFaceData), m_pVertexData(pVertexData)
    {
    }

    void copyEdge(OdInt32 e)
    {
        const OdGiEdgeData* d = m_pEdgeData;
        if (d) {
            if (d->colors)
                m_out.edgeColors.push_back(d->colors[e]);
            if (d->trueColors)
                m_out.edgeTrueColors.push_back(d->trueColors[e]);
            if (d->layerIds)
                m_out.edgeLayers.push_back(d->layerIds[e]);
            if (d->lineTypeIds)
                m_out.edgeLinetypes.push_back(d->lineTypeIds[e]);
            if (d->selectionMarkers)
                m_out.edgeSelectionMarkers.push_back(d->selectionMarkers[e]);
        }
        const OdUInt8 visibility = d && d->visibility ? d->visibility[e] : OdUInt8(1);
        m_out.edgeVisibilities.push_back(visibility);
        m_bInvisible = m_bInvisible || visibility == 0;
    }
    void cutEdge()
    {
        const OdGiEdgeData* d = m_pEdgeData;
        if (d) {
            if (d->colors)
                m_out.edgeColors.push_back(0);
            if (d->trueColors)
                m_out.edgeTrueColors.push_back(OdCmEntityColor());
            if (d->layerIds)
                m_out.edgeLayers.push_back(nullptr);
            if (d->lineTypeIds)
                m_out.edgeLinetypes.push_back(nullptr);
            if (d->selectionMarkers)
                m_out.edgeSelectionMarkers.push_back(0);
        }
        m_out.edgeVisibilities.push_back(0);
        m_bInvisible = true;
    }
    void copyFace(OdInt32 f)
    {
        const OdGiFaceData* d = m_pFaceData;
        if (!d)
            return;
        if (d->colors)
            m_out.faceColors.push_back(d->colors[f]);
        if (d->trueColors)
            m_out.faceTrueColors.push_back(d->trueColors[f]);
        if (d->layerIds)
            m_out.faceLayers.push_back(d->layerIds[f]);
        if (d->selectionMarkers)
            m_out.faceSelectionMarkers.push_back(d->selectionMarkers[f]);
        if (d->normals)
            m_out.faceNormals.push_back(d->normals[f]);
        if (d->visibility)
            m_out.faceVisibilities.push_back(d->visibility[f]);
        if (d->materialIds)
            m_out.faceMaterials.push_back(d->materialIds[f]);
        if (d->mappers)
            m_out.faceMappers.push_back(d->mappers[f]);
        if (d->transparencies)
            m_out.faceTransparencies.push_back(d->transparencies[f]);
    }
    void copyVertexData(OdInt32 v)
    {
        const OdGiVertexData* d = m_pVertexData;
        if (!d)
            return;
        if (d->normals)
            m_out.vertexNormals.push_back(d->normals[v]);
        if (d->trueColors)
            m_out.vertexTrueColors.push_back(d->trueColors[v]);
        if (d->mappingCoords)
            m_out.vertexTextureCoords.push_back(d->mappingCoords[v]);
    }
    void interpolateVertex(const OdGePoint3d* points, const OdInt32* indices, OdInt32 count, const OdGePoint3d& p)
    {
        if (m_pVertexData)
            OdGiOrthoPrismIntersectorImpl::interpolateVertexData(*m_pVertexData, points, indices, count, p,
                                                                 m_out.vertexNormals, m_out.vertexTrueColors,
                                                                 m_out.vertexTextureCoords);
    }

    // Sends the shell; each record only where the input had it (edges also when
    // an edge is hidden), each array only when it is filled.
    void send(OdGiConveyorGeometry& destination)
    {
        OdGiEdgeData edges;
        OdGiFaceData faces;
        OdGiVertexData vertices;
        edges.colors = filled(m_out.edgeColors);
        edges.trueColors = filled(m_out.edgeTrueColors);
        edges.layerIds = filled(m_out.edgeLayers);
        edges.lineTypeIds = filled(m_out.edgeLinetypes);
        edges.selectionMarkers = filled(m_out.edgeSelectionMarkers);
        edges.visibility = m_bInvisible ? filled(m_out.edgeVisibilities) : nullptr;
        faces.colors = filled(m_out.faceColors);
        faces.trueColors = filled(m_out.faceTrueColors);
        faces.layerIds = filled(m_out.faceLayers);
        faces.selectionMarkers = filled(m_out.faceSelectionMarkers);
        faces.normals = filled(m_out.faceNormals);
        faces.visibility = filled(m_out.faceVisibilities);
        faces.materialIds = filled(m_out.faceMaterials);
        faces.mappers = filled(m_out.faceMappers);
        faces.transparencies = filled(m_out.faceTransparencies);
        vertices.normals = filled(m_out.vertexNormals);
        vertices.trueColors = filled(m_out.vertexTrueColors);
        vertices.mappingCoords = filled(m_out.vertexTextureCoords);
        if (m_pVertexData)
            vertices.orientation = m_pVertexData->orientation;
        destination.shellProc(OdInt32(m_out.vertices.size()), m_out.vertices.getPtr(), OdInt32(m_out.faceList.size()),
                              m_out.faceList.getPtr(), m_pEdgeData || m_bInvisible ? &edges : nullptr,
                              m_pFaceData ? &faces : nullptr, m_pVertexData ? &vertices : nullptr);
    }

private:
    template <class TArray>
    static auto filled(const TArray& a) -> decltype(a.getPtr())
    {
        return a.empty() ? nullptr : a.getPtr();
    }

    ClippedShellData& m_out;
    const OdGiEdgeData* m_pEdgeData;
    const OdGiFaceData* m_pFaceData;
    const OdGiVertexData* m_pVertexData;
    bool m_bInvisible = false;
};

// One input edge of a face: its end vertices and its number in the shell.
struct PrismFaceEdge {
    OdInt32 a;
    OdInt32 b;
    OdInt32 number;
};

// The loops of one input face as the general path writes them: vertices that
// equal a face vertex keep it, others are new with data interpolated over the
// outer loop; edges on the line of a face edge copy its data, others are cut.
class PrismFaceEmitter {
public:
    PrismFaceEmitter(PrismShellWriter& writer, ClippedShellData& out, const OdGePoint3d* vertexList,
                     const OdInt32* outer, OdInt32 outerCount)
        : m_writer(writer), m_out(out), m_vertexList(vertexList), m_outer(outer), m_outerCount(outerCount)
    {
    }
    void addLoop(const OdInt32* indices, OdInt32 count, OdInt32 firstEdge)
    {
        for (OdInt32 k = 0; k < count; ++k) {
            m_vertices.push_back(indices[k]);
            m_edges.push_back(PrismFaceEdge{indices[k], indices[(k + 1) % count], firstEdge + k});
        }
    }
    // Writes one output loop (a hole with a negative count).
    void emit(const OdGePoint3d* points, OdInt32 count, bool bHole)
    {
        m_out.faceList.push_back(bHole ? -count : count);
        const OdGeTol tol(kPrismEdgePointTol, kPrismEdgePointTol);
        for (OdInt32 k = 0; k < count; ++k) {
            OdInt32 index = -1;
            for (OdInt32 v : m_vertices) {
                if (points[k].isEqualTo(m_vertexList[v], tol)) {
                    index = v;
                    break;
                }
            }
            if (index < 0) {
                index = OdInt32(m_out.vertices.size());
                m_out.vertices.push_back(points[k]);
                m_writer.interpolateVertex(m_vertexList, m_outer, m_outerCount, points[k]);
            }
            m_out.faceList.push_back(index);
        }
        for (OdInt32 k = 0; k < count; ++k) {
            const OdGePoint3d& p0 = points[k];
            const OdGePoint3d& p1 = points[(k + 1) % count];
            OdInt32 edge = -1;
            for (const PrismFaceEdge& e : m_edges) {
                const OdGePoint3d& a = m_vertexList[e.a];
                const OdGePoint3d& b = m_vertexList[e.b];
                const bool bSameEnds = (p0.isEqualTo(a, tol) && p1.isEqualTo(b, tol)) ||
                                       (p0.isEqualTo(b, tol) && p1.isEqualTo(a, tol));
                if (bSameEnds || (prismOnLine(p0, a, b) && prismOnLine(p1, a, b)))
                    edge = e.number;
            }
            if (edge >= 0)
                m_writer.copyEdge(edge);
            else
                m_writer.cutEdge();
        }
    }

private:
    PrismShellWriter& m_writer;
    ClippedShellData& m_out;
    const OdGePoint3d* m_vertexList;
    const OdInt32* m_outer;
    OdInt32 m_outerCount;
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> m_vertices;
    OdArray<PrismFaceEdge, OdMemoryAllocator<PrismFaceEdge>> m_edges;
};

// Checks a face list against its size and vertex count before anything is drawn.
void prismCheckFaceList(OdInt32 numVertices, OdInt32 faceListSize, const OdInt32* faceList)
{
    OdInt64 pos = 0;
    while (pos < faceListSize) {
        const OdInt64 n = std::llabs(OdInt64(faceList[pos]));
        if (pos + 1 + n > faceListSize)
            throw OdError_InvalidIndex();
        for (OdInt64 k = 1; k <= n; ++k) {
            const OdInt32 v = faceList[pos + k];
            if (v < 0 || v >= numVertices)
                throw OdError_InvalidIndex();
        }
        pos += 1 + n;
    }
}

} // namespace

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
    if (std::fabs(normal.z) > kPrismVerticalNormalZ)
        clipPolygonByBoundary(count, points, normal, found, pShellVertices, pShellFaces, bShellDone);
    else
        clipVerticalPolygonByBoundary(count, points, normal, found);
    if (!bShellDone) {
        cutPiecesByLimits(found);
        pieces.insert(pieces.end(), found.begin(), found.end());
    }
    if (m_polygonCutFlag)
        m_status |= kClipStatusCut;
}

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
        const double span = std::max(1.0, (hi.x - lo.x) + (hi.y - lo.y));
        OdGeLoop2d vertices2d;
        OdGeShellFaceList faces;
        if (buildShellFromLoops(contours, 0, vertices2d, faces, OdGeTol(6.666666666666666e-12, 2e-11 * span)) ==
                eOk &&
            !faces.empty()) {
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
        if (prismOrientation(loop.getPtr(), loop.size(), false) != bOrientation)
            std::reverse(loop.begin(), loop.end());
        pieces.push_back(OdGeLoop3d());
        OdGeLoop3d& piece = pieces.last();
        piece.reserve(loop.size());
        for (const OdGePoint2d& p : loop)
            piece.push_back(toDrawing * OdGePoint3d(p.x, p.y, 0.0));
    }
}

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
    double reach = 0.0;
    for (const OdGePoint2d& p : m_boundaryPoints)
        reach = std::max(reach, (p - first).length());
    reach *= 3.0;
    OdGePoint2d from;
    OdGePoint2d to;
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
        if (s.isEqualTo(e))
            continue;
        OdGeLoop3dArray kept;
        OdGeLoop3dArray both;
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
    if (!bAny)
        m_polygonCutFlag = true;
}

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
            for (OdInt32 k = 0; k < numPoints && !bInput; ++k)
                bInput = onInputEdge(p0, k) && onInputEdge(p1, k);
            visibility.push_back(bInput ? 1 : 0);
            bAllInput = bAllInput && bInput;
        }
        if (bAllInput) {
            destGeometry().polygonProc(n, piece.getPtr(), pNormal, pExtrusion);
            continue;
        }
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

bool OdGiOrthoPrismIntersectorImpl::clipShellByLimits(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                                      OdInt32 faceListSize, const OdInt32* faceList,
                                                      const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                                      const OdGiVertexData* pVertexData)
{
    const double lower = m_environment.lowerZ();
    const double upper = m_environment.upperZ();
    const bool bLower = lower != OdGiClip::Environment::kNoLowerLimit;
    const bool bUpper = upper != OdGiClip::Environment::kNoUpperLimit;
    if (!bLower && !bUpper) {
        destGeometry().shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
        return true;
    }
    // -1 below, 0 within, 1 above.
    auto side = [&](OdInt32 v) {
        const double z = vertexList[v].z;
        if (bLower && z < lower)
            return -1;
        if (bUpper && z > upper)
            return 1;
        return 0;
    };
    bool bAllBelow = true;
    bool bAllAbove = true;
    bool bAllWithin = true;
    for (OdInt32 v = 0; v < numVertices; ++v) {
        const int s = side(v);
        bAllBelow = bAllBelow && s < 0;
        bAllAbove = bAllAbove && s > 0;
        bAllWithin = bAllWithin && s == 0;
    }
    if (bAllBelow || bAllAbove) {
        m_polygonCutFlag = true;
        m_status |= kClipStatusCut;
        return true;
    }
    if (bAllWithin) {
        destGeometry().shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
        return true;
    }
    OdInt64 numEdges = 0;
    OdInt64 numFaces = 0;
    for (OdInt32 pos = 0; pos < faceListSize; pos += 1 + std::abs(faceList[pos])) {
        if (faceList[pos] < 0)
            return false;
        numEdges += faceList[pos];
        numFaces += faceList[pos] > 0 ? 1 : 0;
    }
    ClippedShellData out(OdUInt32(numVertices), OdUInt32(numEdges), OdUInt32(numFaces + faceListSize));
    PrismShellWriter writer(out, pEdgeData, pFaceData, pVertexData);
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> newIndex(OdUInt32(numVertices), 1);
    newIndex.resize(OdUInt32(numVertices), -1);
    // The new vertices on an edge, by the edge's (smaller, larger) vertex index: at
    // the lower and at the upper limit.
    std::map<std::pair<OdInt32, OdInt32>, std::array<OdInt32, 2>> crossings;
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> loop;
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> arrivals;
    OdInt32 edgeBase = 0;
    OdInt32 faceIndex = 0;
    for (OdInt32 pos = 0; pos < faceListSize; pos += 1 + faceList[pos]) {
        const OdInt32 n = faceList[pos];
        if (n == 0)
            continue;
        const OdInt32* indices = faceList + pos + 1;
        loop.clear();
        arrivals.clear();
        auto crossing = [&](OdInt32 a, OdInt32 b, bool bAtUpper) {
            const OdInt32 lo = std::min(a, b);
            const OdInt32 hi = std::max(a, b);
            auto found = crossings.try_emplace(std::make_pair(lo, hi), std::array<OdInt32, 2>{-1, -1}).first;
            OdInt32& slot = found->second[bAtUpper ? 1 : 0];
            if (slot < 0) {
                const OdGePoint3d& pa = vertexList[lo];
                const OdGePoint3d& pb = vertexList[hi];
                const double limit = bAtUpper ? upper : lower;
                const OdGePoint3d p = pa + (pb - pa) * ((limit - pa.z) / (pb.z - pa.z));
                slot = OdInt32(out.vertices.size());
                out.vertices.push_back(p);
                writer.interpolateVertex(vertexList, indices, n, p);
            }
            return slot;
        };
        for (OdInt32 k = 0; k < n; ++k) {
            const OdInt32 a = indices[(k + n - 1) % n];
            const OdInt32 b = indices[k];
            const OdInt32 edge = edgeBase + (k + n - 1) % n;
            const int sa = side(a);
            const int sb = side(b);
            if (sa != sb) {
                // Entering the slab: the edge that arrives here runs along a limit.
                if (sa < 0) {
                    loop.push_back(crossing(a, b, false));
                    arrivals.push_back(-1);
                }
                else if (sa > 0) {
                    loop.push_back(crossing(a, b, true));
                    arrivals.push_back(-1);
                }
                if (sb < 0) {
                    loop.push_back(crossing(a, b, false));
                    arrivals.push_back(edge);
                }
                else if (sb > 0) {
                    loop.push_back(crossing(a, b, true));
                    arrivals.push_back(edge);
                }
            }
            if (sb == 0) {
                if (newIndex[b] < 0) {
                    newIndex[b] = OdInt32(out.vertices.size());
                    out.vertices.push_back(vertexList[b]);
                    writer.copyVertexData(b);
                }
                loop.push_back(newIndex[b]);
                arrivals.push_back(edge);
            }
        }
        if (!loop.empty()) {
            const OdInt32 m = OdInt32(loop.size());
            out.faceList.push_back(m);
            out.faceList.insert(out.faceList.end(), loop.begin(), loop.end());
            for (OdInt32 j = 0; j < m; ++j) {
                const OdInt32 arrival = arrivals[(j + 1) % m];
                if (arrival >= 0)
                    writer.copyEdge(arrival);
                else
                    writer.cutEdge();
            }
            writer.copyFace(faceIndex);
        }
        edgeBase += n;
        ++faceIndex;
    }
    if (out.faceList.empty()) {
        m_polygonCutFlag = true;
        m_status |= kClipStatusCut;
        return true;
    }
    m_polygonCutFlag = true;
    m_status |= kClipStatusCut;
    writer.send(destGeometry());
    return true;
}

void OdGiOrthoPrismIntersectorImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                              OdInt32 faceListSize, const OdInt32* faceList,
                                              const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                              const OdGiVertexData* pVertexData)
{
    m_producedFlags[3] = true;
    if (numVertices <= 0 || faceListSize <= 0 || !vertexList || !faceList)
        return;
    prismCheckFaceList(numVertices, faceListSize, faceList);
    if (m_boundaryPoints.empty() &&
        clipShellByLimits(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData))
        return;
    clipShellFaces(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
}

void OdGiOrthoPrismIntersectorImpl::clipShellFaces(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                                   OdInt32 faceListSize, const OdInt32* faceList,
                                                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                                   const OdGiVertexData* pVertexData)
{
    OdInt64 numEdges = 0;
    OdInt64 numFaces = 0;
    for (OdInt32 pos = 0; pos < faceListSize; pos += 1 + std::abs(faceList[pos])) {
        numEdges += std::abs(faceList[pos]);
        numFaces += faceList[pos] > 0 ? 1 : 0;
    }
    ClippedShellData out(OdUInt32(numVertices), OdUInt32(numEdges), OdUInt32(numFaces + faceListSize));
    out.vertices.insert(out.vertices.end(), vertexList, vertexList + numVertices);
    if (pVertexData) {
        if (pVertexData->normals)
            out.vertexNormals.insert(out.vertexNormals.end(), pVertexData->normals, pVertexData->normals + numVertices);
        if (pVertexData->trueColors)
            out.vertexTrueColors.insert(out.vertexTrueColors.end(), pVertexData->trueColors,
                                        pVertexData->trueColors + numVertices);
        if (pVertexData->mappingCoords)
            out.vertexTextureCoords.insert(out.vertexTextureCoords.end(), pVertexData->mappingCoords,
                                           pVertexData->mappingCoords + numVertices);
    }
    PrismShellWriter writer(out, pEdgeData, pFaceData, pVertexData);
    const double lower = m_environment.lowerZ();
    const double upper = m_environment.upperZ();
    const bool bLower = lower != OdGiClip::Environment::kNoLowerLimit;
    const bool bUpper = upper != OdGiClip::Environment::kNoUpperLimit;
    const double lineTol = OdGeContext::gTol.equalPoint();
    OdGeLoop3d facePoints;
    OdInt32 pos = 0;
    OdInt32 edgeBase = 0;
    OdInt32 faceIndex = 0;
    while (pos < faceListSize) {
        const OdInt32 n = faceList[pos];
        if (n <= 0) {
            // A hole or an empty loop without a face before it.
            edgeBase += std::abs(n);
            pos += 1 + std::abs(n);
            continue;
        }
        OdInt32 end = pos + 1 + n;
        while (end < faceListSize && faceList[end] <= 0)
            end += 1 + std::abs(faceList[end]);
        const OdInt32* outer = faceList + pos + 1;
        const bool bComplex = n > 4 || end != pos + 1 + n;
        PrismFaceEmitter emitter(writer, out, vertexList, outer, n);
        OdInt32 entryEdges = 0;
        for (OdInt32 q = pos; q < end; q += 1 + std::abs(faceList[q])) {
            emitter.addLoop(faceList + q + 1, std::abs(faceList[q]), edgeBase + entryEdges);
            entryEdges += std::abs(faceList[q]);
        }
        facePoints.clear();
        for (OdInt32 k = 0; k < n; ++k)
            facePoints.push_back(vertexList[outer[k]]);
        if (!bComplex) {
            OdGeLoop3dArray pieces;
            clipPolygon(n, facePoints.getPtr(), pieces);
            for (const OdGeLoop3d& piece : pieces) {
                emitter.emit(piece.getPtr(), OdInt32(piece.size()), false);
                writer.copyFace(faceIndex);
            }
        }
        else {
            // The face in its own plane.
            OdGeVector3d normal;
            bool bPlane = false;
            if (pFaceData && pFaceData->normals && !pFaceData->normals[faceIndex].isZeroLength(OdGeContext::gTol)) {
                normal = pFaceData->normals[faceIndex];
                normal.normalize();
                bPlane = true;
            }
            else {
                bPlane = geNormalOfPoints(facePoints.getPtr(), n, &normal, OdGeTol(kPrismNormalTol, kPrismNormalTol)) ==
                         kOdGeFitPlaneOk;
            }
            if (bPlane) {
                const OdGePoint3d origin = facePoints[0];
                const OdGePlane plane(origin, normal);
                const OdGeMatrix3d toDrawing = OdGeMatrix3d::planeToWorld(plane);
                const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane);
                PrismSbcInput subject;
                double faceArea = 0.0;
                OdGeLoop2d outer2d;
                OdGeLoop2d loop2d;
                for (OdInt32 q = pos; q < end; q += 1 + std::abs(faceList[q])) {
                    const OdInt32 c = std::abs(faceList[q]);
                    if (c == 0)
                        continue;
                    loop2d.clear();
                    for (OdInt32 k = 0; k < c; ++k) {
                        const OdGePoint3d p = toPlane * vertexList[faceList[q + 1 + k]];
                        loop2d.push_back(OdGePoint2d(p.x, p.y));
                    }
                    const bool bHole = q != pos;
                    subject.add(loop2d.getPtr(), loop2d.size(), bHole);
                    const double area = std::fabs(prismSignedArea(loop2d.getPtr(), loop2d.size()));
                    faceArea += bHole ? -area : area;
                    if (!bHole)
                        outer2d = loop2d;
                }
                const bool bHorizontal = normal.isParallelTo(OdGeVector3d::kZAxis);
                bool bDropped = false;
                bool bCut = false;
                OdGeLoop2dArray section;
                if (!m_boundaryPoints.empty()) {
                    section.push_back(OdGeLoop2d());
                    projectBoundaryToPlane(m_boundaryPoints.getPtr(), int(m_boundaryPoints.size()), section[0],
                                           plane, toPlane);
                }
                if (bHorizontal) {
                    bDropped = (bUpper && origin.z > upper) || (bLower && origin.z < lower);
                }
                else if (bLower || bUpper) {
                    if (section.empty()) {
                        // Without a boundary the limits cut the face's own box.
                        OdGePoint2d lo(1e300, 1e300);
                        OdGePoint2d hi(-1e300, -1e300);
                        for (const OdGePoint2d& p : outer2d) {
                            lo.x = std::min(lo.x, p.x);
                            lo.y = std::min(lo.y, p.y);
                            hi.x = std::max(hi.x, p.x);
                            hi.y = std::max(hi.y, p.y);
                        }
                        const double margin = 0.01 * std::max(1.0, (hi.x - lo.x) + (hi.y - lo.y));
                        lo -= OdGeVector2d(margin, margin);
                        hi += OdGeVector2d(margin, margin);
                        section.push_back(OdGeLoop2d());
                        section[0].push_back(lo);
                        section[0].push_back(OdGePoint2d(hi.x, lo.y));
                        section[0].push_back(hi);
                        section[0].push_back(OdGePoint2d(lo.x, hi.y));
                    }
                    // The height grows along g in the plane's frame.
                    const OdGeVector2d g(toDrawing.getCsXAxis().z, toDrawing.getCsYAxis().z);
                    const double g2 = g.lengthSqrd();
                    if (bUpper) {
                        OdGeLoop2dArray kept;
                        const OdGeVector2d at = g * ((upper - origin.z) / g2);
                        bCut = cutLoopsByLine2d(section, kept, OdGePoint2d(at.x, at.y), -g, lineTol) || bCut;
                        section = kept;
                    }
                    if (bLower) {
                        OdGeLoop2dArray kept;
                        const OdGeVector2d at = g * ((lower - origin.z) / g2);
                        bCut = cutLoopsByLine2d(section, kept, OdGePoint2d(at.x, at.y), g, lineTol) || bCut;
                        section = kept;
                    }
                }
                if (bDropped) {
                    m_polygonCutFlag = true;
                }
                else if (!bCut && m_boundaryPoints.empty()) {
                    OdInt32 e = edgeBase;
                    for (OdInt32 q = pos; q < end; q += 1 + std::abs(faceList[q])) {
                        const OdInt32 c = std::abs(faceList[q]);
                        out.faceList.push_back(faceList[q]);
                        out.faceList.insert(out.faceList.end(), faceList + q + 1, faceList + q + 1 + c);
                        for (OdInt32 k = 0; k < c; ++k)
                            writer.copyEdge(e + k);
                        e += c;
                    }
                    writer.copyFace(faceIndex);
                }
                else {
                    if (bCut)
                        m_polygonCutFlag = true;
                    PrismSbcInput clip;
                    for (const OdGeLoop2d& s : section)
                        clip.add(s.getPtr(), s.size(), false);
                    PrismSbcResult result;
                    sbcClipPolygonsKeepsClip(kSbcIntersection, subject.polygon(), clip.polygon(), &result.polygon);
                    const SbcPolygon& r = result.polygon;
                    OdGeLoop2dArray contours;
                    double resultArea = 0.0;
                    for (OdInt32 c = 0; c < r.numContours; ++c) {
                        contours.push_back(OdGeLoop2d());
                        for (OdInt32 k = 0; k < r.contours[c].numVertices; ++k)
                            contours.last().push_back(OdGePoint2d(r.contours[c].vertices[k].x,
                                                                  r.contours[c].vertices[k].y));
                        const double area = std::fabs(prismSignedArea(contours.last().getPtr(), contours.last().size()));
                        resultArea += r.holes && r.holes[c] ? -area : area;
                    }
                    if (std::fabs(resultArea - faceArea) > 1e-9 * std::max(1.0, std::fabs(faceArea)))
                        m_polygonCutFlag = true;
                    double span = 0.0;
                    for (const OdGeLoop2d& s : section)
                        for (const OdGePoint2d& p : s)
                            span = std::max(span, std::fabs(p.x) + std::fabs(p.y));
                    OdGeLoop2d vertices2d;
                    OdGeShellFaceList faces;
                    buildShellFromLoops(contours, 0, vertices2d, faces,
                                        OdGeTol(6.666666666666666e-12, 2e-11 * std::max(1.0, span)));
                    OdGeLoop3d loopPoints;
                    for (OdUInt32 f = 0; f < faces.size(); f += 1 + OdUInt32(std::abs(faces[f]))) {
                        const OdInt32 c = faces[f];
                        loopPoints.clear();
                        for (OdInt32 k = 0; k < std::abs(c); ++k) {
                            const OdGePoint2d& p = vertices2d[faces[f + 1 + k]];
                            loopPoints.push_back(toDrawing * OdGePoint3d(p.x, p.y, 0.0));
                        }
                        emitter.emit(loopPoints.getPtr(), std::abs(c), c < 0);
                        if (c > 0)
                            writer.copyFace(faceIndex);
                    }
                }
            }
        }
        edgeBase += entryEdges;
        ++faceIndex;
        pos = end;
    }
    if (m_polygonCutFlag)
        m_status |= kClipStatusCut;
    if (!out.faceList.empty())
        writer.send(destGeometry());
}

void OdGiOrthoPrismIntersectorImpl::triangleOut(const OdInt32* vertices, const OdGeVector3d* pNormal)
{
    const OdGePoint3d corners[3] = {m_pVertexList[vertices[0]], m_pVertexList[vertices[1]],
                                    m_pVertexList[vertices[2]]};
    OdGeLoop3dArray pieces;
    clipPolygon(3, corners, pieces);
    const OdGiVertexData* pData = m_pVertexData;
    const bool bData = pData && (pData->normals || pData->trueColors || pData->mappingCoords);
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> faceList;
    OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>> visibility;
    OdArray<OdGeVector3d> normals;
    OdArray<OdCmEntityColor> colors;
    OdArray<OdGePoint3d> coords;
    for (const OdGeLoop3d& piece : pieces) {
        const OdInt32 n = OdInt32(piece.size());
        faceList.clear();
        faceList.push_back(n);
        for (OdInt32 k = 0; k < n; ++k)
            faceList.push_back(k);
        visibility.clear();
        visibility.resize(OdUInt32(n), 0);
        normals.clear();
        colors.clear();
        coords.clear();
        if (bData) {
            for (const OdGePoint3d& p : piece) {
                int corner = -1;
                for (int c = 0; c < 3 && corner < 0; ++c)
                    if (p.isEqualTo(corners[c]))
                        corner = c;
                if (corner < 0) {
                    interpolateVertexData(*pData, m_pVertexList, vertices, 3, p, normals, colors, coords);
                    continue;
                }
                const OdInt32 v = vertices[corner];
                if (pData->normals)
                    normals.push_back(pData->normals[v]);
                if (pData->trueColors)
                    colors.push_back(pData->trueColors[v]);
                if (pData->mappingCoords)
                    coords.push_back(pData->mappingCoords[v]);
            }
        }
        OdGiEdgeData edges;
        edges.visibility = visibility.getPtr();
        OdGiFaceData faces;
        faces.normals = pNormal;
        OdGiVertexData vertexData;
        vertexData.normals = normals.empty() ? nullptr : normals.getPtr();
        vertexData.trueColors = colors.empty() ? nullptr : colors.getPtr();
        vertexData.mappingCoords = coords.empty() ? nullptr : coords.getPtr();
        if (pData)
            vertexData.orientation = pData->orientation;
        destGeometry().shellProc(n, piece.getPtr(), n + 1, faceList.getPtr(), &edges, pNormal ? &faces : nullptr,
                                 bData ? &vertexData : nullptr);
    }
}
