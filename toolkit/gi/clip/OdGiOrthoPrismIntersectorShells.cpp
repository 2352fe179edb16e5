// The shell operations of the prism intersector: shells cut by the z limits alone
// (one new vertex per crossing edge, shared by its faces) or face by face by the
// boundary and the limits, and the triangles of meshes.

#include "gi/clip/OdGiOrthoPrismIntersectorImpl.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeFitPlane.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePlane.h"
#include "ge/clip/OdGeShellLoopGraph.h"
#include "gi/clip/OdGiPrismAreaSupport.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/record/ClippedShellData.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// A clipped face whose area differs from the face's by more than this share of it (of 1 for a
// small face) was cut: relative, since areas grow with the square of the drawing's size.
constexpr double kCutAreaShare = 1e-9;

// The data of the edges, faces and vertices of a shell being built; arrays are
// filled only where the input had them. Edge visibility is always kept, so that
// cut edges can be hidden.
class PrismShellWriter {
public:
    // Keeps only the addresses of its arguments, so the input data and the shell being built must
    // outlive the writer. A null data pointer means that the matching records are neither filled
    // nor sent.
    PrismShellWriter(ClippedShellData& out, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                     const OdGiVertexData* pVertexData)
        : m_out(out), m_pEdgeData(pEdgeData), m_pFaceData(pFaceData), m_pVertexData(pVertexData)
    {
    }

    // Appends the record of input edge e, where e counts the edges over all loops in face list
    // order. Edge records are matched to edges by position alone, so there must be exactly one
    // copyEdge or cutEdge call per output edge, in the order of the output face list.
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
        // An input edge without a visibility array counts as visible. The value is stored even
        // then, so that a cut edge coming later gets its 0 at the right position.
        const OdUInt8 visibility = d && d->visibility ? d->visibility[e] : OdUInt8(1);
        m_out.edgeVisibilities.push_back(visibility);
        m_bInvisible = m_bInvisible || visibility == 0;
    }
    // Appends a neutral record for an edge that the clipping made. It fills the same arrays under
    // the same tests as copyEdge; if one array were skipped here, the data of the edges after it
    // would shift by one.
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
    // Appends the record of input face f. It is called once per output loop with a positive count,
    // so a face split into three pieces has its record written three times, while holes get none.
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
    // Must go together with appending vertex v to the output vertices, because the data arrays run
    // parallel to the vertex list.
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
    // Appends data for a new vertex at p, computed from the corners of one input loop; indices and
    // count give that loop and points is the whole vertex list. Like copyVertexData, it belongs
    // right beside the append of the vertex itself.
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
        // When no edge is hidden the array would hold nothing but visible edges, so it is left
        // out. Cut edges set the flag, which makes an edge record go out even for a shell that
        // came without edge data.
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
        // The orientation is one value for the whole shell, so it comes straight from the input
        // and not from the output arrays.
        if (m_pVertexData)
            vertices.orientation = m_pVertexData->orientation;
        // The face list size counts integers, not faces: a single quadrilateral takes 5, its count
        // and four indices.
        destination.shellProc(OdInt32(m_out.vertices.size()), m_out.vertices.getPtr(), OdInt32(m_out.faceList.size()),
                              m_out.faceList.getPtr(), m_pEdgeData || m_bInvisible ? &edges : nullptr,
                              m_pFaceData ? &faces : nullptr, m_pVertexData ? &vertices : nullptr);
    }

private:
    // Turns an empty array into a null pointer, which stands for absent data in these records.
    template <class TArray>
    static auto filled(const TArray& a) -> decltype(a.getPtr())
    {
        return a.empty() ? nullptr : a.getPtr();
    }

    ClippedShellData& m_out;
    const OdGiEdgeData* m_pEdgeData;
    const OdGiFaceData* m_pFaceData;
    const OdGiVertexData* m_pVertexData;
    // True once an edge with visibility 0 has been written, whether it was copied that way or made
    // by a cut.
    bool m_bInvisible = false;
};

// One input edge of a face: its end vertices and its number in the shell.
struct PrismFaceEdge {
    OdInt32 a;
    OdInt32 b;
    // Counted over all loops of the input face list, which is how the edge data arrays are
    // indexed.
    OdInt32 number;
};

// The loops of one input face as the general path writes them: vertices that
// equal a face vertex keep it, others are new with data interpolated over the
// outer loop; edges on the line of a face edge copy its data, others are cut.
class PrismFaceEmitter {
public:
    // One emitter serves one input face. It keeps pointers into the input vertex and face lists,
    // and the outer loop is the one used to interpolate the data of new vertices.
    PrismFaceEmitter(PrismShellWriter& writer, ClippedShellData& out, const OdGePoint3d* vertexList,
                     const OdInt32* outer, OdInt32 outerCount)
        : m_writer(writer), m_out(out), m_vertexList(vertexList), m_outer(outer), m_outerCount(outerCount)
    {
    }
    // Registers an input loop, outer or hole, before anything is emitted. Edge k runs from vertex
    // k to the next and the last one closes the loop: with count 4 and firstEdge 8, edge 11 joins
    // indices[3] to indices[0].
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
            // The input index found here is written unchanged as an output index. That holds
            // because clipShellFaces puts all input vertices at the front of the output in their
            // input order. If two face vertices coincide, the first one registered is taken.
            for (OdInt32 v : m_vertices) {
                if (points[k].isEqualTo(m_vertexList[v], tol)) {
                    index = v;
                    break;
                }
            }
            // New vertices are not looked up among those added earlier, so neighbouring faces each
            // get their own vertex at a shared cut point.
            if (index < 0) {
                index = OdInt32(m_out.vertices.size());
                m_out.vertices.push_back(points[k]);
                m_writer.interpolateVertex(m_vertexList, m_outer, m_outerCount, points[k]);
            }
            m_out.faceList.push_back(index);
        }
        // A separate pass writes one edge record per side of the loop, from point k to the next,
        // the last side closing the loop.
        for (OdInt32 k = 0; k < count; ++k) {
            const OdGePoint3d& p0 = points[k];
            const OdGePoint3d& p1 = points[(k + 1) % count];
            OdInt32 edge = -1;
            for (const PrismFaceEdge& e : m_edges) {
                const OdGePoint3d& a = m_vertexList[e.a];
                const OdGePoint3d& b = m_vertexList[e.b];
                const bool bSameEnds = (p0.isEqualTo(a, tol) && p1.isEqualTo(b, tol)) ||
                                       (p0.isEqualTo(b, tol) && p1.isEqualTo(a, tol));
                // An edge matches if it has the same two ends, in either direction, or if both its
                // ends lie on the line of the face edge. The second case covers shortened edges:
                // (2,0)-(7,0) left from (0,0)-(10,0) keeps that edge's data. The scan goes on
                // after a match, so the last matching edge decides.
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
    // Positions and counts are 64-bit so that neither the absolute value of the smallest 32-bit
    // count nor the sum below can overflow. The later walks over the list use 32-bit positions and
    // index the vertices without tests, so they rely on this check.
    OdInt64 pos = 0;
    while (pos < faceListSize) {
        const OdInt64 n = std::llabs(OdInt64(faceList[pos]));
        // A loop must end inside the list. The list 4 0 1 2 3 has size 5 and fits exactly, since 0
        // + 1 + 4 = 5; given with size 4 it throws.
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

// Returns true when the shell has been dealt with, whether sent, cut or dropped. It returns false
// only for a face list with holes, and does so before sending anything or setting a flag, so the
// caller can start over with clipShellFaces.
bool OdGiOrthoPrismIntersectorImpl::clipShellByLimits(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                                      OdInt32 faceListSize, const OdInt32* faceList,
                                                      const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                                      const OdGiVertexData* pVertexData)
{
    const double lower = m_environment.lowerZ();
    const double upper = m_environment.upperZ();
    const bool bLower = lower != OdGiClip::Environment::kNoLowerLimit;
    const bool bUpper = upper != OdGiClip::Environment::kNoUpperLimit;
    // With neither limit set there is nothing to cut, and the input arrays are passed on as they
    // are.
    if (!bLower && !bUpper) {
        destGeometry().shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
        return true;
    }
    // -1 below, 0 within, 1 above.
    auto side = [&](OdInt32 v) {
        // The comparisons are strict, so a vertex lying exactly on a limit counts as within.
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
    // With all vertices beyond the same limit no face can reach the slab between the limits, so
    // the shell is dropped and only the cut is recorded. Vertices on both outer sides do not
    // qualify, as a face may span the slab.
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
        // A negative count marks a hole. The walk below handles each loop as a face of its own, so
        // such shells are left to the other path.
        if (faceList[pos] < 0)
            return false;
        numEdges += faceList[pos];
        numFaces += faceList[pos] > 0 ? 1 : 0;
    }
    ClippedShellData out(OdUInt32(numVertices), OdUInt32(numEdges), OdUInt32(numFaces + faceListSize));
    PrismShellWriter writer(out, pEdgeData, pFaceData, pVertexData);
    // Maps an input vertex to its output index, -1 while it has not been written. Vertices are
    // written on first use, so those outside the limits or used by no face do not reach the
    // output.
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> newIndex(OdUInt32(numVertices), 1);
    newIndex.resize(OdUInt32(numVertices), -1);
    // The new vertices on an edge, by the edge's (smaller, larger) vertex index: at
    // the lower and at the upper limit.
    std::map<std::pair<OdInt32, OdInt32>, std::array<OdInt32, 2>> crossings;
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> loop;
    // Parallel to loop: for each output vertex, the number of the input edge that leads to it, or
    // -1 where the way to it runs along a limit.
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> arrivals;
    OdInt32 edgeBase = 0;
    OdInt32 faceIndex = 0;
    // The step needs no absolute value here, since negative counts have already returned.
    for (OdInt32 pos = 0; pos < faceListSize; pos += 1 + faceList[pos]) {
        const OdInt32 n = faceList[pos];
        // An empty loop advances neither the face number nor the edge number, so face data is
        // counted over non-empty loops only.
        if (n == 0)
            continue;
        const OdInt32* indices = faceList + pos + 1;
        loop.clear();
        arrivals.clear();
        auto crossing = [&](OdInt32 a, OdInt32 b, bool bAtUpper) {
            // Ordering the ends gives both faces of an edge the same key whichever way they run
            // along it: 7 to 3 and 3 to 7 both look up (3, 7). The point is also computed from the
            // same end each time.
            const OdInt32 lo = std::min(a, b);
            const OdInt32 hi = std::max(a, b);
            auto found = crossings.try_emplace(std::make_pair(lo, hi), std::array<OdInt32, 2>{-1, -1}).first;
            OdInt32& slot = found->second[bAtUpper ? 1 : 0];
            // The first face to meet the crossing creates the vertex and its data is interpolated
            // over that face's loop; later faces reuse the index.
            if (slot < 0) {
                const OdGePoint3d& pa = vertexList[lo];
                const OdGePoint3d& pb = vertexList[hi];
                const double limit = bAtUpper ? upper : lower;
                // The ends lie on different sides of the limit, so their heights differ and the
                // divisor is not zero. With ends at z 2 and 10 and a limit of 4, the factor is (4
                // - 2) / (10 - 2) = 0.25, a quarter of the way.
                const OdGePoint3d p = pa + (pb - pa) * ((limit - pa.z) / (pb.z - pa.z));
                slot = OdInt32(out.vertices.size());
                out.vertices.push_back(p);
                writer.interpolateVertex(vertexList, indices, n, p);
            }
            return slot;
        };
        for (OdInt32 k = 0; k < n; ++k) {
            // Step k handles the edge that ends at vertex k, so the walk starts with the closing
            // edge: for n = 4 and k = 0 that is edge 3, from vertex 3 to vertex 0.
            const OdInt32 a = indices[(k + n - 1) % n];
            const OdInt32 b = indices[k];
            const OdInt32 edge = edgeBase + (k + n - 1) % n;
            const int sa = side(a);
            const int sb = side(b);
            // One edge can both enter and leave. With limits 0 and 10, an edge from z -5 to 15
            // adds the point at the lower limit, a quarter of the way along, then the one at the
            // upper limit at three quarters. Entry has to come before exit to keep the loop in
            // order.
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
                // Leaving the slab: the piece up to the limit is still part of the input edge and
                // keeps its number.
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
        // A face with no part inside leaves the loop empty and writes neither a loop nor a face
        // record.
        if (!loop.empty()) {
            const OdInt32 m = OdInt32(loop.size());
            out.faceList.push_back(m);
            out.faceList.insert(out.faceList.end(), loop.begin(), loop.end());
            for (OdInt32 j = 0; j < m; ++j) {
                // Output edge j leaves vertex j and arrives at vertex j + 1, so its origin is
                // stored with the next vertex; for the last edge that is vertex 0.
                const OdInt32 arrival = arrivals[(j + 1) % m];
                if (arrival >= 0)
                    writer.copyEdge(arrival);
                else
                    writer.cutEdge();
            }
            writer.copyFace(faceIndex);
        }
        // Both counters move on for dropped faces too, since they index the input data and not the
        // output.
        edgeBase += n;
        ++faceIndex;
    }
    // Reached when some vertices lie outside or on different sides but no face has a part between
    // the limits. Nothing is sent, and true keeps the caller from clipping the shell again.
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
    // Set before the tests below, so a shell with nothing in it also counts.
    m_producedFlags[3] = true;
    if (numVertices <= 0 || faceListSize <= 0 || !vertexList || !faceList)
        return;
    // Throws on a malformed list before any geometry has been sent.
    prismCheckFaceList(numVertices, faceListSize, faceList);
    // The shortcut applies only without a boundary. If it declines because of holes, the limits
    // are applied face by face below.
    if (m_boundaryPoints.empty() &&
        clipShellByLimits(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData))
        return;
    clipShellFaces(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
}

// Clips each face on its own and gathers the results in one shell that is sent at the end. Faces
// of up to four vertices without further loops go through clipPolygon; the others are moved into
// their own plane, clipped there in two dimensions and moved back. An input face may give none,
// one or several output faces.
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
    // All input vertices come first and in order, so input indices stay valid in the output and
    // new vertices follow after numVertices. The vertex data below is copied whole for the same
    // reason.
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
        // An entry is an outer loop and the loops with zero or negative count behind it. In 4 0 1
        // 2 3 -3 4 5 6 the outer loop ends at 5 and the hole at 9, so pos 0 and end 9 enclose one
        // face.
        OdInt32 end = pos + 1 + n;
        while (end < faceListSize && faceList[end] <= 0)
            end += 1 + std::abs(faceList[end]);
        const OdInt32* outer = faceList + pos + 1;
        const bool bComplex = n > 4 || end != pos + 1 + n;
        PrismFaceEmitter emitter(writer, out, vertexList, outer, n);
        OdInt32 entryEdges = 0;
        // Holes are registered as well, so that clipped loops can find hole corners and hole edges
        // again. Edge numbers run on through the entry from edgeBase.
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
            // A given normal is used unless its length is zero; otherwise one is fitted to the
            // outer loop. If that fails too, the face adds nothing to the output, but the counters
            // still move past it.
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
                        // Only x and y are kept, so a vertex slightly off the plane is projected
                        // onto it.
                        const OdGePoint3d p = toPlane * vertexList[faceList[q + 1 + k]];
                        loop2d.push_back(OdGePoint2d(p.x, p.y));
                    }
                    const bool bHole = q != pos;
                    subject.add(loop2d.getPtr(), loop2d.size(), bHole);
                    // Loops may run either way round, so the sign is dropped and the position in
                    // the entry decides: a 10 by 10 outer loop with a 2 by 2 hole gives 100 - 4 =
                    // 96.
                    const double area = std::fabs(prismSignedArea(loop2d.getPtr(), loop2d.size()));
                    faceArea += bHole ? -area : area;
                    if (!bHole)
                        outer2d = loop2d;
                }
                const bool bHorizontal = normal.isParallelTo(OdGeVector3d::kZAxis);
                bool bDropped = false;
                bool bCut = false;
                // The region to keep, in the plane's coordinates: the projected boundary, or a box
                // around the face, trimmed by the limits.
                OdGeLoop2dArray section;
                if (!m_boundaryPoints.empty()) {
                    section.push_back(OdGeLoop2d());
                    projectBoundaryToPlane(m_boundaryPoints.getPtr(), int(m_boundaryPoints.size()), section[0],
                                           plane, toPlane);
                }
                // A horizontal face has one height, so it is kept or dropped by the limits as a
                // whole. It has to be split off here because the gradient used below would be zero
                // and g2 a zero divisor.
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
                        // The margin keeps the sides of the box clear of the face's own edges. A
                        // face 30 by 20 gives 0.01 * 50 = 0.5 on each side, and small faces get at
                        // least 0.01.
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
                        // The direction passed is -g, down the slope, for the upper limit and g,
                        // up the slope, for the lower one. The second cut works on what the first
                        // one kept.
                        bCut = cutLoopsByLine2d(section, kept, OdGePoint2d(at.x, at.y), -g, lineTol) || bCut;
                        section = kept;
                    }
                    if (bLower) {
                        OdGeLoop2dArray kept;
                        const OdGeVector2d at = g * ((lower - origin.z) / g2);
                        // The call stands before the || so that it is made even when the upper
                        // limit has already cut; the other way round, the lower limit would be
                        // skipped.
                        bCut = cutLoopsByLine2d(section, kept, OdGePoint2d(at.x, at.y), g, lineTol) || bCut;
                        section = kept;
                    }
                }
                if (bDropped) {
                    m_polygonCutFlag = true;
                }
                else if (!bCut && m_boundaryPoints.empty()) {
                    // The entry is copied with its holes and its original indices and edge
                    // numbers, which avoids the rounding of a trip through the plane.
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
                        // Without a holes array every contour counts as an outer one.
                        resultArea += r.holes && r.holes[c] ? -area : area;
                    }
                    // The areas reveal a cut made by the boundary. For a face of area 4e6 the
                    // difference has to exceed 0.004, and for any face smaller than 1 it has to
                    // exceed 1e-9.
                    if (std::fabs(resultArea - faceArea) > kCutAreaShare * std::max(1.0, std::fabs(faceArea)))
                        m_polygonCutFlag = true;
                    // The largest |x| + |y| in the section sets the tolerance for building the
                    // shell, so it follows the size of the coordinates.
                    double span = 0.0;
                    for (const OdGeLoop2d& s : section)
                        for (const OdGePoint2d& p : s)
                            span = std::max(span, std::fabs(p.x) + std::fabs(p.y));
                    OdGeLoop2d vertices2d;
                    OdGeShellFaceList faces;
                    buildShellFromLoops(contours, 0, vertices2d, faces, prismShellTol(span));
                    OdGeLoop3d loopPoints;
                    // The result has the same form as a shell's face list: a count, negative for a
                    // hole, followed by that many indices.
                    for (OdUInt32 f = 0; f < faces.size(); f += 1 + OdUInt32(std::abs(faces[f]))) {
                        const OdInt32 c = faces[f];
                        loopPoints.clear();
                        for (OdInt32 k = 0; k < std::abs(c); ++k) {
                            const OdGePoint2d& p = vertices2d[faces[f + 1 + k]];
                            // Points return to the drawing at height 0 of the plane. The trip
                            // there and back rounds them, which is why emit compares points with a
                            // tolerance to find the input vertices again.
                            loopPoints.push_back(toDrawing * OdGePoint3d(p.x, p.y, 0.0));
                        }
                        emitter.emit(loopPoints.getPtr(), std::abs(c), c < 0);
                        // A hole belongs to the face before it, so only outer loops get a face
                        // record.
                        if (c > 0)
                            writer.copyFace(faceIndex);
                    }
                }
            }
        }
        // The counters pass the whole entry, hole edges included, whatever became of the face.
        edgeBase += entryEdges;
        ++faceIndex;
        pos = end;
    }
    if (m_polygonCutFlag)
        m_status |= kClipStatusCut;
    // If no face is left, nothing is sent, although the copied vertices are still in the output
    // arrays.
    if (!out.faceList.empty())
        writer.send(destGeometry());
}

// Clips one triangle, given as three indices into m_pVertexList, and sends each remaining piece as
// a shell with a single face. A null pNormal means that no face record is sent.
void OdGiOrthoPrismIntersectorImpl::triangleOut(const OdInt32* vertices, const OdGeVector3d* pNormal)
{
    const OdGePoint3d corners[3] = {m_pVertexList[vertices[0]], m_pVertexList[vertices[1]],
                                    m_pVertexList[vertices[2]]};
    OdGeLoop3dArray pieces;
    clipPolygon(3, corners, pieces);
    const OdGiVertexData* pData = m_pVertexData;
    // An orientation alone does not count as vertex data; without normals, colours or texture
    // coordinates no vertex record is sent.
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
        // The points of the piece are themselves the vertex list, so the indices simply count up:
        // a piece of four points gives 4 0 1 2 3.
        for (OdInt32 k = 0; k < n; ++k)
            faceList.push_back(k);
        visibility.clear();
        // All edges of a piece are hidden, those along the triangle's sides as well as those made
        // by a cut.
        visibility.resize(OdUInt32(n), 0);
        normals.clear();
        colors.clear();
        coords.clear();
        if (bData) {
            // Each point adds one entry to every array the input has, in the order of the piece:
            // copied if the point is a corner, interpolated otherwise. This keeps the arrays
            // parallel to the points.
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
        // The records only point into the arrays above, which are refilled for the next piece, so
        // they hold just for this one call.
        OdGiEdgeData edges;
        edges.visibility = visibility.getPtr();
        OdGiFaceData faces;
        // The shell has a single face, so one normal makes up the whole array.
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
