/*
 * Copies the arguments of conveyor primitives into records and replays them through
 * OdGiConveyorGeometry. Each constructor takes what it needs from the caller's pointers, so those
 * need to live only until it returns, and play passes on the record's own copies. Optional vectors
 * sit in a storage member, with a pointer beside it that tells whether one was given. Polygons and
 * polyline runs keep their arrays behind the object in the same block, meshes and shells in
 * MetafileArrayCopy members, polypoints in OdArray. Sizes are checked before the memory is
 * requested, and a constructor that throws releases the members already built.
 */
#include "gi/record/OdGiGeometryMetafileRecords.h"

#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/material/OdGiMapper.h"
#include "gi/record/OdGiGeometryRecorder.h"
#include "runtime/OdError.h"
#include "runtime/OdGiRasterImage.h"

#include <cstring>
#include <limits>

// A structure whose element count is 0 is not kept.
void MetafileShellDataCopy::set(const OdGiEdgeData* pEdgeData, OdInt64 numEdges, const OdGiFaceData* pFaceData,
                                OdInt64 numFaces, const OdGiVertexData* pVertexData, OdInt64 numVertices)
{
    // assign answers null for an array that was not given, so the copied structure has the same
    // arrays present and absent as the source. The kept pointer refers to a member of this object,
    // which is why the object must stay where it was built.
    if (pEdgeData && numEdges > 0) {
        m_edgeData.colors = m_edgeColors.assign(pEdgeData->colors, numEdges);
        m_edgeData.trueColors = m_edgeTrueColors.assign(pEdgeData->trueColors, numEdges);
        m_edgeData.layerIds = m_edgeLayers.assign(pEdgeData->layerIds, numEdges);
        m_edgeData.lineTypeIds = m_edgeLinetypes.assign(pEdgeData->lineTypeIds, numEdges);
        m_edgeData.selectionMarkers = m_edgeMarkers.assign(pEdgeData->selectionMarkers, numEdges);
        m_edgeData.visibility = m_edgeVisibilities.assign(pEdgeData->visibility, numEdges);
        m_pEdgeData = &m_edgeData;
    }
    // Each array is read for numFaces elements, so any array given must be at least that long. The
    // layer and material arrays are copied, but the objects their elements point to are not.
    if (pFaceData && numFaces > 0) {
        m_faceData.colors = m_faceColors.assign(pFaceData->colors, numFaces);
        m_faceData.trueColors = m_faceTrueColors.assign(pFaceData->trueColors, numFaces);
        m_faceData.layerIds = m_faceLayers.assign(pFaceData->layerIds, numFaces);
        m_faceData.selectionMarkers = m_faceMarkers.assign(pFaceData->selectionMarkers, numFaces);
        m_faceData.visibility = m_faceVisibilities.assign(pFaceData->visibility, numFaces);
        m_faceData.normals = m_faceNormals.assign(pFaceData->normals, numFaces);
        m_faceData.materialIds = m_faceMaterials.assign(pFaceData->materialIds, numFaces);
        m_faceData.mappers = m_faceMappers.assign(pFaceData->mappers, numFaces);
        m_faceData.transparencies = m_faceTransparencies.assign(pFaceData->transparencies, numFaces);
        m_pFaceData = &m_faceData;
    }
    if (pVertexData && numVertices > 0) {
        m_vertexData.normals = m_vertexNormals.assign(pVertexData->normals, numVertices);
        // The orientation is a single value for the whole structure, so it needs no array copy; it
        // is kept only together with the other vertex data.
        m_vertexData.orientation = pVertexData->orientation;
        m_vertexData.trueColors = m_vertexTrueColors.assign(pVertexData->trueColors, numVertices);
        m_vertexData.mappingCoords = m_vertexMappingCoords.assign(pVertexData->mappingCoords, numVertices);
        m_pVertexData = &m_vertexData;
    }
}

RecExtruded::RecExtruded(const OdGeVector3d* pExtrusion)
{
    // The vector is copied because the caller's may be gone by replay. From here on m_pExtrusion
    // serves only as a present or absent mark: extrusion() answers the address of the storage, or
    // null.
    if (pExtrusion) {
        m_extrusionStorage = *pExtrusion;
        m_pExtrusion = &m_extrusionStorage;
    }
}

RecCircle::RecCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                     const OdGeVector3d* pExtrusion)
    : RecExtruded(pExtrusion), m_center(center), m_radius(radius), m_normal(normal)
{
}

void RecCircle::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    geometry.circleProc(m_center, m_radius, m_normal, extrusion());
}

// The three points are kept as given and not reduced to a centre and radius, so the replay calls
// the three-point form of circleProc with the same input.
RecCircle3pt::RecCircle3pt(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                           const OdGeVector3d* pExtrusion)
    : RecExtruded(pExtrusion), m_points{first, second, third}
{
}

void RecCircle3pt::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    geometry.circleProc(m_points[0], m_points[1], m_points[2], extrusion());
}

RecCircularArc::RecCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                               const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                               const OdGeVector3d* pExtrusion)
    : RecExtruded(pExtrusion), m_center(center), m_radius(radius), m_normal(normal), m_startVector(startVector),
      m_sweepAngle(sweepAngle), m_arcType(arcType)
{
}

void RecCircularArc::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    geometry.circularArcProc(m_center, m_radius, m_normal, m_startVector, m_sweepAngle, m_arcType, extrusion());
}

// As with the three-point circle, no centre, radius or sweep is worked out here; the points are
// replayed in the order start, point, end.
RecCircularArc3pt::RecCircularArc3pt(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                     OdInt32 arcType, const OdGeVector3d* pExtrusion)
    : RecExtruded(pExtrusion), m_points{start, point, end}, m_arcType(arcType)
{
}

void RecCircularArc3pt::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    geometry.circularArcProc(m_points[0], m_points[1], m_points[2], m_arcType, extrusion());
}

// Sizes the array part of a record's block. Negative counts are treated like 0, so callers can
// pass a count through unchecked.
std::size_t metafileInlineBytes(OdInt64 count, std::size_t elementSize)
{
    if (count <= 0)
        return 0;
    // Dividing the limit avoids a product that could wrap. With 24-byte elements the largest count
    // accepted is 178956970, since 4294967295 / 24 is 178956970.6.
    if (OdUInt64(count) > std::numeric_limits<OdUInt32>::max() / elementSize)
        throw OdError(eOutOfMemory);
    return std::size_t(count) * elementSize;
}

// The way to make a RecPolygon: the constructor is private because it writes behind the object,
// which is valid only in a block that was allocated with the extra bytes. An oversized count
// throws before anything is allocated.
RecPolygon* RecPolygon::create(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                               const OdGeVector3d* pExtrusion)
{
    const InlineBytes extra{metafileInlineBytes(vertexList ? numPoints : 0, sizeof(OdGePoint3d))};
    return new (extra) RecPolygon(numPoints, vertexList, pNormal, pExtrusion);
}

// m_numPoints becomes 0 under the same conditions under which create reserves no bytes, a null
// list or a count of 0 or less. The two tests must stay in step, or the copy would run past the
// block.
RecPolygon::RecPolygon(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                       const OdGeVector3d* pExtrusion)
    : RecExtruded(pExtrusion), m_numPoints(vertexList && numPoints > 0 ? numPoints : 0)
{
    if (pNormal) {
        m_normalStorage = *pNormal;
        m_pNormal = &m_normalStorage;
    }
    if (m_numPoints)
        std::memcpy(static_cast<void*>(this + 1), vertexList, std::size_t(m_numPoints) * sizeof(OdGePoint3d));
}

void RecPolygon::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    // With no points the list is passed as null, because this + 1 would then be the end of the
    // block.
    geometry.polygonProc(m_numPoints, m_numPoints ? points() : nullptr, m_pNormal ? &m_normalStorage : nullptr,
                         extrusion());
}

RecPolylineArray* RecPolylineArray::create(OdInt32 numPoints, const OdGePoint3d* points, OdInt32 numCounts,
                                           const OdInt32* counts, const OdGeVector3d* pNormal,
                                           const OdGeVector3d* pExtrusion, OdInt32 marker)
{
    // Each of the two sizes is limited to 32 bits on its own; the sum is formed in size_t.
    const InlineBytes extra{metafileInlineBytes(numPoints, sizeof(OdGePoint3d)) +
                            metafileInlineBytes(counts ? numCounts : 0, sizeof(OdInt32))};
    return new (extra) RecPolylineArray(numPoints, points, numCounts, counts, pNormal, pExtrusion, marker);
}

// m_count has two meanings, chosen by whether counts were given: the number of polylines, or the
// number of points in the single polyline. play tells them apart by m_pCounts.
RecPolylineArray::RecPolylineArray(OdInt32 numPoints, const OdGePoint3d* points, OdInt32 numCounts,
                                   const OdInt32* counts, const OdGeVector3d* pNormal,
                                   const OdGeVector3d* pExtrusion, OdInt32 marker)
    : RecExtruded(pExtrusion), m_marker(marker), m_count(counts ? numCounts : numPoints)
{
    if (pNormal) {
        m_normalStorage = *pNormal;
        m_pNormal = &m_normalStorage;
    }
    // The points come first because they need the stricter alignment; the counts follow directly
    // at pointBytes. Five points of 24 bytes put the counts 120 bytes behind the object. This
    // layout must match the size computed in create.
    auto* pInline = reinterpret_cast<OdUInt8*>(this + 1);
    const std::size_t pointBytes = metafileInlineBytes(numPoints, sizeof(OdGePoint3d));
    if (pointBytes)
        std::memcpy(pInline, points, pointBytes);
    // Both pointers lead into the record's own block. They stay valid because records cannot be
    // copied and are not moved.
    m_pPoints = reinterpret_cast<const OdGePoint3d*>(pInline);
    if (counts) {
        std::memcpy(pInline + pointBytes, counts, metafileInlineBytes(numCounts, sizeof(OdInt32)));
        m_pCounts = reinterpret_cast<const OdInt32*>(pInline + pointBytes);
    }
}

void RecPolylineArray::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    const OdGeVector3d* pNormal = m_pNormal ? &m_normalStorage : nullptr;
    if (!m_pCounts) {
        geometry.polylineProc(m_count, m_pPoints, pNormal, extrusion(), m_marker);
        return;
    }
    // The polylines share one point array, and each starts where the one before ended. Counts of 2
    // and 3 over five points give points 0 to 1, then 2 to 4. The counts must therefore add up to
    // no more than the points copied; nothing here checks the sum.
    const OdGePoint3d* pPoints = m_pPoints;
    for (OdInt32 i = 0; i < m_count; ++i) {
        geometry.polylineProc(m_pCounts[i], pPoints, pNormal, extrusion(), m_marker);
        pPoints += m_pCounts[i];
    }
}

RecEllipArc::RecEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                         const OdGeVector3d* pExtrusion)
    : RecExtruded(pExtrusion), m_arcType(arcType)
{
    m_arc = arc;
    // The overrides are read as exactly two points, start and end. When none are given the replay
    // passes null.
    if (endPointOverrides) {
        m_endPointStorage[0] = endPointOverrides[0];
        m_endPointStorage[1] = endPointOverrides[1];
        m_pEndPoints = m_endPointStorage;
    }
}

void RecEllipArc::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    geometry.ellipArcProc(m_arc, m_pEndPoints ? m_endPointStorage : nullptr, m_arcType, extrusion());
}

RecMesh::RecMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
                 const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
    : m_rows(rows), m_columns(columns)
{
    // The product is formed in 64 bits, since 50000 by 50000 vertices is 2500000000 and would
    // overflow OdInt32. A row or column count of 0 or less gives no vertices, while the original
    // numbers are still replayed.
    const OdInt64 numVertices = rows > 0 && columns > 0 ? OdInt64(rows) * columns : 0;
    OdInt64 numEdges = 0;
    OdInt64 numFaces = 0;
    // The edge and face counts decide how many elements are read from each data array, so they
    // must follow the same rule by which the caller sized those arrays.
    OdGiGeometryRecorder::meshDataCounts(rows, columns, numEdges, numFaces);
    m_vertices.assign(vertexList, numVertices);
    // If a copy fails here, the vertices already copied are released by the destructor of their
    // member.
    m_data.set(pEdgeData, numEdges, pFaceData, numFaces, pVertexData, numVertices);
}

void RecMesh::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    geometry.meshProc(m_rows, m_columns, m_vertices.get(), m_data.edgeData(), m_data.faceData(), m_data.vertexData());
}

RecShell::RecShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
    : m_numVertices(numVertices), m_faceListSize(faceListSize)
{
    OdInt64 numEdges = 0;
    OdInt64 numFaces = 0;
    // A shell's edge and face counts can only be found by walking its face list. Without a list
    // both stay 0, and set then keeps neither edge nor face data, even if they were given.
    if (faceList)
        OdGiGeometryRecorder::shellDataCounts(faceListSize, faceList, numEdges, numFaces);
    m_vertices.assign(vertexList, numVertices);
    m_faceList.assign(faceList, faceListSize);
    m_data.set(pEdgeData, numEdges, pFaceData, numFaces, pVertexData, numVertices);
}

void RecShell::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    geometry.shellProc(m_numVertices, m_vertices.get(), m_faceListSize, m_faceList.get(), m_data.edgeData(),
                       m_data.faceData(), m_data.vertexData());
}

RecMetafile::RecMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdRxObject* pMetafile, bool dcAligned, bool allowClipping)
    : m_origin(origin), m_u(u), m_v(v), m_dcAligned(dcAligned), m_allowClipping(allowClipping)
{
    // A null object is allowed and is replayed as null.
    if (!pMetafile)
        return;
    // The clone separates the record from later changes to the caller's object. It is tested
    // before it is stored, so a finished record holds either null or an object that answers to
    // odMetafileObjectDesc. When cloning itself gave nothing, the error names the class of the
    // source instead.
    OdRxObjectPtr pClone = pMetafile->clone();
    if (pClone.isNull() || pClone->queryExtension(odMetafileObjectDesc()).isNull())
        throw OdError_NotThatKindOfClass(pClone.isNull() ? pMetafile->rxClass() : pClone->rxClass(),
                                         odMetafileObjectDesc());
    m_pMetafile = pClone;
}

void RecMetafile::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    geometry.metafileProc(m_origin, m_u, m_v, m_pMetafile.get(), m_dcAligned, m_allowClipping);
}

RecPolypoint::RecPolypoint(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                           const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                           const OdInt32* pSubEntMarkers)
{
    // One count serves all five arrays, so each array given must have at least n elements. A
    // negative count is clamped because the end pointer would otherwise lie before the start.
    const OdInt32 n = numPoints > 0 ? numPoints : 0;
    if (vertexList)
        m_points.insert(m_points.end(), vertexList, vertexList + n);
    if (pColors)
        m_colors.insert(m_colors.end(), pColors, pColors + n);
    if (pNormals)
        m_normals.insert(m_normals.end(), pNormals, pNormals + n);
    if (pExtrusions)
        m_extrusions.insert(m_extrusions.end(), pExtrusions, pExtrusions + n);
    if (pSubEntMarkers)
        m_markers.insert(m_markers.end(), pSubEntMarkers, pSubEntMarkers + n);
}

void RecPolypoint::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    // The count comes from the points actually kept, so a null vertex list replays as 0 points.
    // Empty arrays go out as null, which is how an absent one was given.
    geometry.polypointProc(OdInt32(m_points.size()), m_points.isEmpty() ? nullptr : m_points.getPtr(),
                           m_colors.isEmpty() ? nullptr : m_colors.getPtr(),
                           m_normals.isEmpty() ? nullptr : m_normals.getPtr(),
                           m_extrusions.isEmpty() ? nullptr : m_extrusions.getPtr(),
                           m_markers.isEmpty() ? nullptr : m_markers.getPtr());
}

// Only the start, the step and the count are kept, not the dots themselves, so the record has the
// same size for ten dots as for a million.
RecRowOfDots::RecRowOfDots(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dirToNextPoint)
    : m_numPoints(numPoints), m_startPoint(startPoint), m_step(dirToNextPoint)
{
}

void RecRowOfDots::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    geometry.rowOfDotsProc(m_numPoints, m_startPoint, m_step);
}
