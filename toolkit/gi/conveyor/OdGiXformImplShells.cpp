// The transform node's meshes, shells and Bezier polygons: normals mapped into
// copies of the attribute records, loops reversed under a mirror.
#include "gi/conveyor/OdGiXformImpl.h"

#include "runtime/OdError.h"

namespace {
// Walks the loops of a face list, checking every count against the list's size
// (and every index against the vertex count when one is given) before anything
// reads past them.
template <class F>
void xformWalkLoops(OdInt32 faceListSize, const OdInt32* faceList, OdInt32 numVertices, F&& onLoop)
{
    // An empty list is valid and gives no callbacks, even with a null pointer; a null pointer with
    // a positive size is an error.
    if (faceListSize <= 0)
        return;
    if (!faceList)
        throw OdError(eInvalidIndex);
    // Positions and counts are held in 64 bits, so negating the smallest 32-bit count and stepping
    // past the end of a very long list cannot overflow.
    OdInt64 at = 0;
    while (at < faceListSize) {
        const OdInt64 count = faceList[at];
        const OdInt64 n = count < 0 ? -count : count;
        // After the count at position at, faceListSize - at - 1 entries remain. In {9, 0, 1, 2, 3}
        // that is 4, so a count of 9 throws before an index is read.
        if (n > faceListSize - at - 1)
            throw OdError(eInvalidIndex);
        // A negative numVertices switches the index check off, for callers that need only the loop
        // structure.
        if (numVertices >= 0) {
            for (OdInt64 i = 1; i <= n; ++i) {
                const OdInt32 index = faceList[at + i];
                if (index < 0 || index >= numVertices)
                    throw OdError(eInvalidIndex);
            }
        }
        onLoop(OdInt32(at), OdInt32(count), OdInt32(n));
        // The step is at least 1 even for a zero count, so the walk ends.
        at += n + 1;
    }
}

// Copies one value per edge into buffer, reversed within each loop and with the loops in their old
// order. numEdges must be the sum of the loop lengths, or the writes run past the buffer. The
// result points into buffer and is good until that buffer changes; null input stays null.
template <class T, class A>
const T* xformReversedLoops(const T* values, OdInt32 faceListSize, const OdInt32* faceList, OdInt32 numEdges,
                            OdArray<T, A>& buffer)
{
    if (!values)
        return nullptr;
    buffer.resize(OdUInt32(numEdges));
    T* pOut = buffer.asArrayPtr();
    OdInt32 edge = 0;
    // Loop i0 i1 ... ik-1 becomes i0 ik-1 ... i1: its edge j is the old edge k-1-j.
    xformWalkLoops(faceListSize, faceList, -1, [&](OdInt32, OdInt32, OdInt32 n) {
        // For a loop of four, 10 11 12 13 becomes 13 12 11 10.
        for (OdInt32 j = 0; j < n; ++j)
            pOut[edge + j] = values[edge + n - 1 - j];
        edge += n;
    });
    return pOut;
}
}  // namespace

// Counts the loops with a positive count. A negative count adds a loop to a face without starting
// a new one, so {4, 0, 1, 2, 3, -3, 4, 5, 6} holds one face.
OdInt32 OdGiXformImpl::faceCount(OdInt32 faceListSize, const OdInt32* faceList) const
{
    OdInt32 faces = 0;
    xformWalkLoops(faceListSize, faceList, -1, [&](OdInt32, OdInt32 count, OdInt32) {
        if (count > 0)
            ++faces;
    });
    return faces;
}

// Returns the list with each loop turned round, held in m_faceList until the next call. A negative
// vertex count is checked as 0, since passing it on would switch the index check off.
const OdInt32* OdGiXformImpl::mirroredFaceList(OdInt32 numVertices, OdInt32 faceListSize, const OdInt32* faceList)
{
    // Checked whole before the buffer changes.
    xformWalkLoops(faceListSize, faceList, numVertices < 0 ? 0 : numVertices, [](OdInt32, OdInt32, OdInt32) {});
    if (faceListSize <= 0)
        return faceList;
    m_faceList.resize(OdUInt32(faceListSize));
    OdInt32* pOut = m_faceList.asArrayPtr();
    xformWalkLoops(faceListSize, faceList, -1, [&](OdInt32 at, OdInt32 count, OdInt32 n) {
        pOut[at] = count;
        // A zero count has no first index, and reading one could run past the list.
        if (n == 0)
            return;
        pOut[at + 1] = faceList[at + 1];
        // The first index stays in place and the rest are reversed: 4, 0, 1, 2, 3 becomes 4, 0, 3,
        // 2, 1. Keeping the first index fixed is what the edge order in xformReversedLoops depends
        // on.
        for (OdInt32 j = 1; j < n; ++j)
            pOut[at + 1 + j] = faceList[at + 1 + n - j];
    });
    return pOut;
}

// Reorders the edge attributes to match mirroredFaceList. Each array has its own buffer, and
// m_edgeData points into them, so the result lasts until the next call.
const OdGiEdgeData* OdGiXformImpl::mirroredEdgeData(OdInt32 faceListSize, const OdInt32* faceList,
                                                    const OdGiEdgeData* pEdgeData)
{
    if (!pEdgeData)
        return nullptr;
    OdInt32 numEdges = 0;
    // A loop has as many edges as indices, so loops of 4 and 3 need room for 7 values.
    xformWalkLoops(faceListSize, faceList, -1, [&](OdInt32, OdInt32, OdInt32 n) { numEdges += n; });
    m_edgeData.colors = xformReversedLoops(pEdgeData->colors, faceListSize, faceList, numEdges, m_edgeColors);
    m_edgeData.trueColors =
        xformReversedLoops(pEdgeData->trueColors, faceListSize, faceList, numEdges, m_edgeTrueColors);
    m_edgeData.layerIds = xformReversedLoops(pEdgeData->layerIds, faceListSize, faceList, numEdges, m_edgeLayers);
    m_edgeData.lineTypeIds =
        xformReversedLoops(pEdgeData->lineTypeIds, faceListSize, faceList, numEdges, m_edgeLineTypes);
    m_edgeData.selectionMarkers =
        xformReversedLoops(pEdgeData->selectionMarkers, faceListSize, faceList, numEdges, m_edgeMarkers);
    m_edgeData.visibility =
        xformReversedLoops(pEdgeData->visibility, faceListSize, faceList, numEdges, m_edgeVisibility);
    return &m_edgeData;
}

// Only the normals need mapping, so without them the caller's record is returned as it is.
// Otherwise a member copy takes the mapped pointer and the caller's record stays unchanged.
const OdGiFaceData* OdGiXformImpl::mappedFaceData(OdInt32 numFaces, const OdGiFaceData* pFaceData)
{
    if (!pFaceData || !pFaceData->normals)
        return pFaceData;
    m_faceData = *pFaceData;
    m_faceData.normals = mapVectors(numFaces, pFaceData->normals, m_faceNormals);
    return &m_faceData;
}

const OdGiVertexData* OdGiXformImpl::mappedVertexData(OdInt32 numVertices, const OdGiVertexData* pVertexData)
{
    if (!pVertexData || !pVertexData->normals)
        return pVertexData;
    m_vertexData = *pVertexData;
    m_vertexData.normals = mapVectors(numVertices, pVertexData->normals, m_vertexNormals);
    return &m_vertexData;
}

void OdGiXformImpl::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                             const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                             const OdGiVertexData* pVertexData)
{
    if (passesThrough()) {
        dest().meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
        return;
    }
    // The products are formed in 64 bits: 65536 rows by 65536 columns would wrap in 32. A grid of
    // 3 by 4 has 12 vertices and 6 faces.
    const OdInt64 numVertices = rows > 0 && columns > 0 ? OdInt64(rows) * columns : 0;
    const OdInt64 numFaces = rows > 1 && columns > 1 ? OdInt64(rows - 1) * (columns - 1) : 0;
    // Checked before the casts below. The face count is never larger than the vertex count, so
    // this one test covers both.
    if (numVertices > 0x7FFFFFFF)
        throw OdError(eInvalidIndex);
    const OdGiVertexData* pVertices = mappedVertexData(OdInt32(numVertices), pVertexData);
    const OdGiFaceData* pFaces = mappedFaceData(OdInt32(numFaces), pFaceData);
    dest().meshProc(rows, columns, mapPoints(OdInt32(numVertices), vertexList), pEdgeData, pFaces, pVertices);
}

void OdGiXformImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                              const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                              const OdGiVertexData* pVertexData)
{
    if (passesThrough()) {
        dest().shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
        return;
    }
    const OdInt32* faces = faceList;
    const OdGiEdgeData* pEdges = pEdgeData;
    // A mirror turns the winding round. A face in the xy plane wound about z would be wound about
    // -z after mirroring x, while its mapped normal stays z; reversing the loops makes the two
    // agree again.
    if (m_bMirrored) {
        faces = mirroredFaceList(numVertices, faceListSize, faceList);
        // Takes the original list. mirroredFaceList has already checked it and keeps the loop
        // lengths, which are what the edge order is worked out from.
        pEdges = mirroredEdgeData(faceListSize, faceList, pEdgeData);
    }
    // Face normals come without a length, so the faces are counted first; the list is walked for
    // this only when there are normals to map.
    const OdGiFaceData* pFaces =
        pFaceData && pFaceData->normals ? mappedFaceData(faceCount(faceListSize, faceList), pFaceData) : pFaceData;
    const OdGiVertexData* pVertices = mappedVertexData(numVertices, pVertexData);
    dest().shellProc(numVertices, mapPoints(numVertices, vertexList), faceListSize, faces, pEdges, pFaces, pVertices);
}

void OdGiXformImpl::bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                       const OdInt32* faceList, const OdUInt8* pointTypes,
                                       const OdGiFaceData* pFaceData)
{
    if (passesThrough()) {
        dest().bezierPolyDrawProc(numVertices, vertexList, faceListSize, faceList, pointTypes, pFaceData);
        return;
    }
    // Reversed as in shellProc, and a bad list throws here before anything is sent to the
    // destination.
    const OdInt32* faces = m_bMirrored ? mirroredFaceList(numVertices, faceListSize, faceList) : faceList;
    const OdGiFaceData* pFaces =
        pFaceData && pFaceData->normals ? mappedFaceData(faceCount(faceListSize, faceList), pFaceData) : pFaceData;
    dest().bezierPolyDrawProc(numVertices, mapPoints(numVertices, vertexList), faceListSize, faces, pointTypes,
                              pFaces);
}
