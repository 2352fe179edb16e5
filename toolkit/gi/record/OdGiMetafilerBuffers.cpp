/*
 * Collects consecutive polylines or plain shells in flat arrays, so that a whole run becomes one
 * metafile record. An append either adds to the run or returns false. For polylines, false means
 * the run must be written out first, and the same call then succeeds on the cleared buffer; a
 * shell that is refused can never be merged. Making a record leaves the buffer filled, so the
 * caller has to clear it afterwards.
 */
#include "gi/record/OdGiMetafilerBuffers.h"

#include "gi/conveyor/OdGiFaceData.h"
#include "gi/record/OdGiGeometryRecorder.h"

#include <cmath>

namespace {

// Null matches only null: a missing normal differs from an explicit (0, 0, 1).
bool sameOptionalVector(const OdGeVector3d* pA, const OdGeVector3d* pB)
{
    if (!pA || !pB)
        return pA == pB;
    const double tolerance = OdGeContext::gTol.equalVector();
    return std::fabs(pA->x - pB->x) <= tolerance && std::fabs(pA->y - pB->y) <= tolerance &&
           std::fabs(pA->z - pB->z) <= tolerance;
}

}  // namespace

bool OdGiMetafilerPlineBuffer::tryAppend(OdInt32 numPoints, const OdGePoint3d* points, const OdGeVector3d* pNormal,
                                         const OdGeVector3d* pExtrusion, OdInt32 marker)
{
    // Later polylines are compared with the vectors of the first one, so small differences cannot
    // add up along a run.
    if (!isEmpty()) {
        if (!sameOptionalVector(m_pNormal, pNormal) || !sameOptionalVector(m_pExtrusion, pExtrusion) ||
            m_marker != marker)
            return false;
    } else {
        m_pNormal = nullptr;
        m_pExtrusion = nullptr;
        if (pNormal) {
            m_normalStorage = *pNormal;
            // The pointer refers to the buffer's own copy, because the caller's vector need not
            // outlive the call.
            m_pNormal = &m_normalStorage;
        }
        if (pExtrusion) {
            m_extrusionStorage = *pExtrusion;
            m_pExtrusion = &m_extrusionStorage;
        }
        m_marker = marker;
    }
    try {
        m_points.append(points, numPoints);
        m_counts.append(&numPoints, 1);
    } catch (...) {
        // If the second append fails, the points are already in without their count, so the whole
        // run is dropped.
        clear();
        throw;
    }
    return true;
}

void OdGiMetafilerPlineBuffer::clear()
{
    m_points.clear();
    m_counts.clear();
    m_pNormal = nullptr;
    m_pExtrusion = nullptr;
    m_marker = -1;
}

RecPolylineArray* OdGiMetafilerPlineBuffer::makeRecord() const
{
    // Polylines of 3 and 2 points give 5 points with counts 3 and 2; for a single one the point
    // total is enough.
    const bool single = m_counts.size() == 1;
    return RecPolylineArray::create(m_points.size(), m_points.data(), m_counts.size(),
                                    single ? nullptr : m_counts.data(), m_pNormal, m_pExtrusion, m_marker);
}

bool OdGiMetafilerShellBuffer::tryAppend(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                         const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                         const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData,
                                         const OdUInt8* pointTypes)
{
    if (pEdgeData || pVertexData)
        return false;
    if (pFaceData && (pFaceData->colors || pFaceData->trueColors || pFaceData->layerIds ||
                      pFaceData->selectionMarkers || pFaceData->visibility || pFaceData->materialIds ||
                      pFaceData->mappers || pFaceData->transparencies))
        return false;
    // Negative sizes become 0, as the arrays ignore them too, so the descriptors' sums match the
    // array lengths.
    shellDescriptor shell{numVertices > 0 ? numVertices : 0, faceListSize > 0 ? faceListSize : 0, 0, 0};
    try {
        if (vertexList)
            m_vertices.append(vertexList, shell.numVertices);
        else
            shell.numVertices = 0;
        if (faceList)
            m_faceLists.append(faceList, shell.faceListSize);
        else
            shell.faceListSize = 0;
        if (pFaceData && pFaceData->normals && faceList) {
            OdInt64 numEdges = 0;
            OdInt64 numFaces = 0;
            // Normals come one per face, not per loop: with the list 4, 0, 1, 2, 3, -3, 4, 5, 6
            // only one is copied.
            OdGiGeometryRecorder::shellDataCounts(faceListSize, faceList, numEdges, numFaces);
            shell.numFaceNormals = OdInt32(numFaces);
            m_faceNormals.append(pFaceData->normals, shell.numFaceNormals);
        }
        // This relies on the vertex count having been set to 0 when there is no vertex list.
        if (pointTypes && shell.numVertices) {
            shell.numPointTypes = shell.numVertices;
            m_pointTypes.append(pointTypes, shell.numPointTypes);
        }
        // The descriptor goes in last, once its counts are final.
        m_descriptors.append(&shell, 1);
    } catch (...) {
        clear();
        throw;
    }
    return true;
}

void OdGiMetafilerShellBuffer::clear()
{
    m_vertices.clear();
    m_faceLists.clear();
    m_descriptors.clear();
    m_faceNormals.clear();
    m_pointTypes.clear();
}

RecShellArray* OdGiMetafilerShellBuffer::makeRecord(const OdGiConveyorContext* pContext, OdInt32 extentsMode) const
{
    // The run only points into the buffers, and the next append may move them.
    MetafileShellRun run;
    run.numShells = m_descriptors.size();
    run.descriptors = m_descriptors.data();
    run.numVertices = m_vertices.size();
    run.vertices = m_vertices.data();
    run.faceListSize = m_faceLists.size();
    run.faceLists = m_faceLists.data();
    run.numFaceNormals = m_faceNormals.size();
    run.faceNormals = m_faceNormals.data();
    run.numPointTypes = m_pointTypes.size();
    run.pointTypes = m_pointTypes.data();
    return RecShellArray::create(run, pContext, extentsMode);
}
