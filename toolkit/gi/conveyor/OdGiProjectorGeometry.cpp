/*
 * Flattens primitives and sends them on, leaving the mapping itself to the derived node through
 * projectPoint, projectVector, projectNormal and projectionMatrix. Point lists are mapped one by
 * one, while ellipses, curves and extents go through the matrix. Circles and arcs keep their kind
 * when they lie parallel to the plane; otherwise they pass through m_arc and m_ellipse and leave
 * as elliptical arcs. Results are kept in member buffers that the next primitive overwrites, so
 * the pointers handed to the destination hold only for that call.
 */
#include "gi/conveyor/OdGiProjectorGeometry.h"

#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeNurbCurve3d.h"
#include "runtime/OdError.h"

namespace {

// A full turn in radians.
constexpr double kProjectorFullCircle = 6.283185307179586;

} // namespace

// Fills m_projectedPoints and returns a pointer into it, which the next call makes stale. A count
// of zero or less empties the buffer and gives null without reading points.
const OdGePoint3d* OdGiProjectorGeometry::projectPoints(OdInt32 count, const OdGePoint3d* points)
{
    const OdUInt32 n = count > 0 ? OdUInt32(count) : 0;
    m_projectedPoints.resize(n);
    if (n == 0)
        return nullptr;
    OdGePoint3d* pOut = m_projectedPoints.asArrayPtr();
    for (OdUInt32 i = 0; i < n; ++i)
        pOut[i] = projectPoint(points[i]);
    return pOut;
}

// Returns null for no extrusion, also when it runs exactly along the projection: (0, 0, 5) on the
// XY plane becomes (0, 0, 0) and the shape is sent as a flat one. The comparison is exact, so the
// smallest sideways part keeps the extrusion. The pointer leads to a member and holds until the
// next call.
const OdGeVector3d* OdGiProjectorGeometry::projectExtrusion(const OdGeVector3d* pExtrusion)
{
    if (!pExtrusion)
        return nullptr;
    m_projectedExtrusion = projectVector(*pExtrusion);
    if (m_projectedExtrusion.x == 0.0 && m_projectedExtrusion.y == 0.0 && m_projectedExtrusion.z == 0.0)
        return nullptr;
    return &m_projectedExtrusion;
}

// Replaces the normals of face or vertex data without touching the caller's structure. The other
// fields are copied as they are, and only the normals pointer of the copy leads to the new array.
// With no data, no normals or no elements the original pointer is returned, so the destination
// gets exactly what came in.
template <class TData>
const TData* OdGiProjectorGeometry::projectNormals(const TData* pData, OdInt64 count, OdArray<OdGeVector3d>& normals,
                                                  TData& copy)
{
    if (!pData || !pData->normals || count <= 0)
        return pData;
    // The narrowing holds because callers pass counts that fit in 32 bits: a checked mesh size, a
    // vertex count, or faces counted from a list with a 32-bit size.
    normals.resize(OdUInt32(count));
    OdGeVector3d* pOut = normals.asArrayPtr();
    for (OdInt64 i = 0; i < count; ++i)
        pOut[i] = projectNormal(pData->normals[i]);
    copy = *pData;
    copy.normals = pOut;
    return &copy;
}

// Faces and vertices each have their own array and copy, because a mesh or shell hands both to the
// destination in one call.
const OdGiFaceData* OdGiProjectorGeometry::projectFaceData(const OdGiFaceData* pFaceData, OdInt64 faces)
{
    return projectNormals(pFaceData, faces, m_faceNormals, m_faceDataCopy);
}

const OdGiVertexData* OdGiProjectorGeometry::projectVertexData(const OdGiVertexData* pVertexData, OdInt64 vertices)
{
    return projectNormals(pVertexData, vertices, m_vertexNormals, m_vertexDataCopy);
}

// Either sense counts as parallel. Such a shape keeps its true form under the projection, so a
// circle stays a circle with the same radius.
bool OdGiProjectorGeometry::isFaceOn(const OdGeVector3d& normal) const
{
    return normal.isParallelTo(directionOfProjection());
}

// Maps the base as a point and the sides as vectors. A side along the direction shrinks to zero: a
// unit cube on the XY plane keeps (1, 0, 0) and (0, 1, 0), and its third side becomes (0, 0, 0).
OdGeBoundBlock3d OdGiProjectorGeometry::projectBlock(const OdGeBoundBlock3d& block) const
{
    OdGePoint3d base;
    OdGeVector3d side1, side2, side3;
    block.getParallelepiped(base, side1, side2, side3);
    return OdGeBoundBlock3d(projectPoint(base), projectVector(side1), projectVector(side2), projectVector(side3));
}

// Takes its input from m_arc, which must be set first, and leaves the result in m_ellipse.
void OdGiProjectorGeometry::projectArcIntoEllipse()
{
    const OdGeVector3d refVec = m_arc.refVec();
    const double radius = m_arc.radius();
    // The circle is written as an ellipse with two equal radii. The second axis is normal x
    // refVec, so that the angles run the same way as in the arc: with normal z and refVec x it is
    // y. Only then can the matrix squeeze it.
    m_ellipse.set(m_arc.center(), refVec, m_arc.normal().crossProduct(refVec), radius, radius, m_arc.startAngle(),
                  m_arc.endAngle());
    m_ellipse.transformBy(projectionMatrix());
}

void OdGiProjectorGeometry::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                                      OdUInt32 toIndex)
{
    OdGeMatrix3d xfm = projectionMatrix();
    // Gives projection * pXfm, so the caller's transform acts first. The polyline itself is passed
    // on unread, and the destination applies the matrix.
    if (pXfm)
        xfm.rightMultiplyBy(*pXfm);
    projectorDestination().plineProc(polyline, &xfm, fromIndex, toIndex);
}

// Expects unprojected points and extrusion, also from the circle and arc methods below, which use
// it for their degenerate cases. The destination gets a null normal whether or not one was given.
void OdGiProjectorGeometry::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                         const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                                         OdInt32 baseSubEntMarker)
{
    if (pNormal)
        m_projectedNormal = projectNormal(*pNormal);
    const OdGePoint3d* pPoints = projectPoints(numPoints, vertexList);
    projectorDestination().polylineProc(numPoints, pPoints, nullptr, projectExtrusion(pExtrusion), baseSubEntMarker);
}

// Works like polylineProc, but without a marker; closed arcs that have no circle also end up here.
void OdGiProjectorGeometry::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                        const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
{
    if (pNormal)
        m_projectedNormal = projectNormal(*pNormal);
    const OdGePoint3d* pPoints = projectPoints(numPoints, vertexList);
    projectorDestination().polygonProc(numPoints, pPoints, nullptr, projectExtrusion(pExtrusion));
}

// Two points above each other project to the same point: (1, 2, 3) and (1, 2, 9) both become (1,
// 2, 0) on the XY plane, and the pair is passed on like this.
void OdGiProjectorGeometry::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    projectorDestination().xlineProc(projectPoint(first), projectPoint(second));
}

void OdGiProjectorGeometry::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    projectorDestination().rayProc(projectPoint(base), projectPoint(through));
}

// The base is mapped as a point and the direction as a vector, so the position of the plane
// affects only the base. The length of the direction is not restored.
void OdGiProjectorGeometry::xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    projectorDestination().xlineProc(projectPoint(base), projectVector(direction));
}

void OdGiProjectorGeometry::rayProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    projectorDestination().rayProc(projectPoint(base), projectVector(direction));
}

void OdGiProjectorGeometry::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                     const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                     const OdGiVertexData* pVertexData)
{
    // An empty mesh has nothing to project and goes on with the caller's own pointers.
    if (rows <= 0 || columns <= 0) {
        projectorDestination().meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
        return;
    }
    // Multiplied in 64 bits, since 65536 rows by 65536 columns would wrap to 0 in 32. The limit
    // below is what the 32-bit count of projectPoints can hold.
    const OdInt64 count = OdInt64(rows) * columns;
    if (count > 0x7FFFFFFF)
        throw OdError(eInvalidInput);
    const OdGePoint3d* pPoints = projectPoints(OdInt32(count), vertexList);
    const OdGiVertexData* pVertices = projectVertexData(pVertexData, count);
    // A grid has one face between each pair of neighbouring rows and columns: 3 by 4 vertices give
    // 2 * 3 = 6. A single row or column gives 0, and the face data then passes unchanged.
    const OdGiFaceData* pFaces = projectFaceData(pFaceData, OdInt64(rows - 1) * (columns - 1));
    projectorDestination().meshProc(rows, columns, pPoints, pEdgeData, pFaces, pVertices);
}

void OdGiProjectorGeometry::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                      const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                      const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    // Faces (holes not counted) of the face list, as far as it is well formed.
    OdInt64 faces = 0;
    // Each entry is a count followed by that many indices, negative for a hole. For {4, 0, 1, 2,
    // 3, -3, 4, 5, 6} the position goes 0, 5, 9 and one face is counted.
    for (OdInt64 pos = 0; pos < faceListSize;) {
        const OdInt64 n = faceList[pos];
        if (n > 0)
            ++faces;
        // Moves on by at least one even for a count of 0, so the loop ends. The 64-bit position
        // cannot overflow on a large count.
        pos += (n < 0 ? -n : n) + 1;
    }
    const OdGePoint3d* pPoints = projectPoints(numVertices, vertexList);
    const OdGiVertexData* pVertices = projectVertexData(pVertexData, numVertices);
    const OdGiFaceData* pFaces = projectFaceData(pFaceData, faces);
    // Projection neither adds nor drops vertices, so the face list and edge data still match and
    // go on as they came.
    projectorDestination().shellProc(numVertices, pPoints, faceListSize, faceList, pEdgeData, pFaces, pVertices);
}

void OdGiProjectorGeometry::circleProc(const OdGePoint3d& first, const OdGePoint3d& second,
                                       const OdGePoint3d& third, const OdGeVector3d* pExtrusion)
{
    int status = 0;
    // The status decides the result: 0 gives an ellipse, 8 (points on one line take this way) a
    // polyline through all three, and any other value just the first point.
    m_arc.set(first, second, third, status);
    if (status == 0) {
        // The arc set from three points ends at the third; it has to be widened to a full turn
        // before the ellipse takes over its angles.
        m_arc.setAngles(0.0, kProjectorFullCircle);
        projectArcIntoEllipse();
        projectorDestination().ellipArcProc(m_ellipse, nullptr, 2, projectExtrusion(pExtrusion));
        return;
    }
    if (status == 8) {
        const OdGePoint3d points[3] = {first, second, third};
        // The points go in unprojected, because polylineProc projects them together with the
        // extrusion.
        polylineProc(3, points, nullptr, pExtrusion, -1);
        return;
    }
    polylineProc(1, &first, nullptr, pExtrusion, -1);
}

void OdGiProjectorGeometry::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                       const OdGeVector3d* pExtrusion)
{
    // Comes before the test of the radius, so a circle of radius 0 parallel to the plane still
    // leaves as a circle.
    if (isFaceOn(normal)) {
        projectorDestination().circleProc(projectPoint(center), radius, projectNormal(normal),
                                          projectExtrusion(pExtrusion));
        return;
    }
    // Without a radius there is no ellipse to build, so the centre is sent as a polyline of one
    // point.
    if (radius == 0.0) {
        polylineProc(1, &center, nullptr, pExtrusion, -1);
        return;
    }
    m_arc.set(center, normal, radius);
    projectArcIntoEllipse();
    OdGePoint3d ends[2];
    OdGeInterval range;
    m_ellipse.getInterval(range);
    // Start and end are one and the same point, taken where the range of the projected ellipse
    // begins, so the curve closes exactly.
    ends[0] = ends[1] = m_ellipse.evalPoint(range.lowerBound());
    projectorDestination().ellipArcProc(m_ellipse, ends, 2, projectExtrusion(pExtrusion));
}

void OdGiProjectorGeometry::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point,
                                            const OdGePoint3d& end, OdInt32 arcType,
                                            const OdGeVector3d* pExtrusion)
{
    int status = 0;
    // Any status but 0 means that no arc could be set; unlike the circle through three points,
    // this method does not tell the causes apart.
    m_arc.set(start, point, end, status);
    if (status == 0) {
        projectArcIntoEllipse();
        // Projected from the given points instead of evaluated on the ellipse, so the arc ends
        // exactly where neighbouring lines through the same points do.
        const OdGePoint3d ends[2] = {projectPoint(start), projectPoint(end)};
        projectorDestination().ellipArcProc(m_ellipse, ends, arcType, projectExtrusion(pExtrusion));
        return;
    }
    const OdGePoint3d points[3] = {start, point, end};
    // Arc type 0 is an open arc and stays an open line; the other types are closed and become a
    // polygon.
    if (arcType != 0)
        polygonProc(3, points, nullptr, pExtrusion);
    else
        polylineProc(3, points, nullptr, pExtrusion, -1);
}

void OdGiProjectorGeometry::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                            const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                            const OdGeVector3d* pExtrusion)
{
    if (isFaceOn(normal)) {
        // projectNormal keeps the side that the normal points to, so sweepAngle still turns the
        // same way. A start vector in the arc's plane is at right angles to the direction and
        // comes through unchanged.
        projectorDestination().circularArcProc(projectPoint(center), radius, projectNormal(normal),
                                               projectVector(startVector), sweepAngle, arcType,
                                               projectExtrusion(pExtrusion));
        return;
    }
    // Angles count from startVector, so the arc starts at 0 and the sweep is also its end angle.
    m_arc.set(center, normal, startVector, radius, 0.0, sweepAngle);
    projectArcIntoEllipse();
    projectorDestination().ellipArcProc(m_ellipse, nullptr, arcType, projectExtrusion(pExtrusion));
}

void OdGiProjectorGeometry::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides,
                                         OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    // Works on a member copy, so the caller's arc is left alone.
    m_ellipse = arc;
    m_ellipse.transformBy(projectionMatrix());
    OdGePoint3d ends[2];
    // Given end points are projected on their own; when there are none, null is passed on and no
    // ends are made up.
    if (endPointOverrides) {
        ends[0] = projectPoint(endPointOverrides[0]);
        ends[1] = projectPoint(endPointOverrides[1]);
    }
    projectorDestination().ellipArcProc(m_ellipse, endPointOverrides ? ends : nullptr, arcType,
                                        projectExtrusion(pExtrusion));
}

void OdGiProjectorGeometry::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    // The curve is const and belongs to the caller, so a local copy is changed; the destination
    // may use it only during the call.
    OdGeNurbCurve3d copy(nurbsCurve);
    // Drops the fit data of the copy before the transform; the caller's curve keeps its own.
    copy.purgeFitData();
    copy.transformBy(projectionMatrix());
    projectorDestination().nurbsProc(copy);
}

void OdGiProjectorGeometry::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                     const OdChar* msg, OdInt32 length, bool raw,
                                     const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    // u and v carry the foreshortening, because their lengths are not restored: on the XY plane u
    // = (1, 0, 1) becomes (1, 0, 0). The string and style stay as they are. Shapes, images and
    // metafiles are handled the same way.
    projectorDestination().textProc(projectPoint(position), projectVector(u), projectVector(v), msg, length, raw,
                                    pTextStyle, projectExtrusion(pExtrusion));
}

void OdGiProjectorGeometry::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                       const OdChar* msg, OdInt32 length, bool raw,
                                       const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                                       const OdGeExtents3d* pTextBoxes)
{
    // The text boxes go on as given and are not projected.
    projectorDestination().textProcEx(projectPoint(position), projectVector(u), projectVector(v), msg, length, raw,
                                      pTextStyle, projectExtrusion(pExtrusion), pTextBoxes);
}

void OdGiProjectorGeometry::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                      OdInt32 shapeNumber, const OdGiTextStyleData* pTextStyle,
                                      const OdGeVector3d* pExtrusion)
{
    projectorDestination().shapeProc(projectPoint(position), projectVector(u), projectVector(v), shapeNumber,
                                     pTextStyle, projectExtrusion(pExtrusion));
}

void OdGiProjectorGeometry::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u,
                                            const OdGeVector3d& v, const OdGiRasterImage* pImage,
                                            const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                                            bool transparency, double brightness, double contrast, double fade)
{
    // The clip boundary is two-dimensional and has no place in space, so it needs no projection;
    // the image follows its projected origin and axes.
    projectorDestination().rasterImageProc(projectPoint(origin), projectVector(u), projectVector(v), pImage,
                                           uvBoundary, numBoundPoints, transparency, brightness, contrast, fade);
}

void OdGiProjectorGeometry::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                         const OdRxObject* pMetafile, bool dcAligned, bool allowClipping)
{
    projectorDestination().metafileProc(projectPoint(origin), projectVector(u), projectVector(v), pMetafile,
                                        dcAligned, allowClipping);
}

void OdGiProjectorGeometry::extentsProc(const OdGePoint3d* extents, bool transformed)
{
    // Extents that do not follow transforms keep their z values, and a null pointer must not be
    // read below.
    if (!transformed || !extents) {
        projectorDestination().extentsProc(extents, transformed);
        return;
    }
    OdGeExtents3d box(extents[0], extents[1]);
    // Transforming the box gives new corners in min and max order: (0, 0, 3) to (1, 1, 4) becomes
    // (0, 0, 0) to (1, 1, 0) on the XY plane.
    box.transformBy(projectionMatrix());
    const OdGePoint3d projected[2] = {box.minPoint(), box.maxPoint()};
    projectorDestination().extentsProc(projected, true);
}

OdUInt32 OdGiProjectorGeometry::processingKindQuery()
{
    // The projection has no say in this; the answer is the destination's own.
    return projectorDestination().processingKindQuery();
}

bool OdGiProjectorGeometry::boundedBlockProc(OdUInt32 code, const OdGePoint3d& point, const OdGeBoundBlock3d* pBlock)
{
    if (!pBlock)
        return projectorDestination().boundedBlockProc(code, projectPoint(point), nullptr);
    // The block is a local that lives until the call returns. The point is projected with or
    // without a block.
    const OdGeBoundBlock3d block = projectBlock(*pBlock);
    return projectorDestination().boundedBlockProc(code, projectPoint(point), &block);
}

void OdGiProjectorGeometry::bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                               OdInt32 faceListSize, const OdInt32* faceList,
                                               const OdUInt8* pointTypes, const OdGiFaceData* pFaceData)
{
    OdInt64 faces = 0;
    // Walks the list as in shellProc: holes are stepped over and not counted, so the number
    // matches the face normals to be read.
    for (OdInt64 pos = 0; pos < faceListSize;) {
        const OdInt64 n = faceList[pos];
        if (n > 0)
            ++faces;
        pos += (n < 0 ? -n : n) + 1;
    }
    const OdGePoint3d* pPoints = projectPoints(numVertices, vertexList);
    // The number and order of the points do not change, so the face list and point types still fit
    // them.
    projectorDestination().bezierPolyDrawProc(numVertices, pPoints, faceListSize, faceList, pointTypes,
                                              projectFaceData(pFaceData, faces));
}

void OdGiProjectorGeometry::boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags)
{
    // Added before the call so that the destination sees them, and to the bits already there: 0x10
    // becomes 0x17. As flags is a reference, the caller gets them too.
    flags |= 0x7;
    const OdGeBoundBlock3d projected = projectBlock(block);
    projectorDestination().boundaryInfoProc(projected, flags);
}

void OdGiProjectorGeometry::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                          const OdCmEntityColor* pColors, const OdGeVector3d* pNormals,
                                          const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers)
{
    const OdGePoint3d* pPoints = projectPoints(numPoints, vertexList);
    // Without points both arrays stay null, even when the caller passed pointers.
    const OdUInt32 n = numPoints > 0 ? OdUInt32(numPoints) : 0;
    const OdGeVector3d* pNewNormals = nullptr;
    const OdGeVector3d* pNewExtrusions = nullptr;
    if (pNormals && n) {
        m_vertexNormals.resize(n);
        for (OdUInt32 i = 0; i < n; ++i)
            m_vertexNormals[i] = projectNormal(pNormals[i]);
        pNewNormals = m_vertexNormals.getPtr();
    }
    if (pExtrusions && n) {
        // This call has no faces, so their array is free to hold the extrusions; the vertex array
        // is already in use for the normals. Extrusions that project to zero keep their place,
        // unlike a single extrusion, because entry i belongs to point i.
        m_faceNormals.resize(n);
        for (OdUInt32 i = 0; i < n; ++i)
            m_faceNormals[i] = projectVector(pExtrusions[i]);
        pNewExtrusions = m_faceNormals.getPtr();
    }
    projectorDestination().polypointProc(numPoints, pPoints, pColors, pNewNormals, pNewExtrusions, pSubEntMarkers);
}

void OdGiProjectorGeometry::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                          const OdGeVector3d& dirToNextPoint)
{
    // Even spacing survives the projection, so start and step are enough. From (1, 2, 3) with step
    // (1, 0, 1) the third dot is (3, 2, 5); on the XY plane that is (3, 2, 0), or (1, 2, 0) plus
    // twice (1, 0, 0).
    projectorDestination().rowOfDotsProc(numPoints, projectPoint(startPoint), projectVector(dirToNextPoint));
}
