/*
 * Forwards each supported primitive to the matching procedure of the destination conveyor
 * geometry, so code that draws into a world geometry can feed a conveyor. Coordinates pass through
 * unchanged, and where the conveyor procedure also takes an extrusion, which the world interface
 * has no parameter for, it gets null. Calls that would need a stack, text handling or a nested
 * drawable throw rather than being dropped. Nothing is stored between calls, so primitives may
 * come in whatever order the caller likes.
 */
#include "gi/conveyor/OdGiConveyorWorldGeometry.h"

#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "runtime/OdError.h"

// Throws before anything changes, so a caller that catches the error has no pop to make up for;
// the pop throws as well.
void OdGiConveyorWorldGeometry::pushModelTransform(const OdGeMatrix3d&)
{
    throw OdError(eNotImplementedYet);
}

void OdGiConveyorWorldGeometry::pushModelTransform(const OdGeVector3d&)
{
    throw OdError(eNotImplementedYet);
}

void OdGiConveyorWorldGeometry::popModelTransform()
{
    throw OdError(eNotImplementedYet);
}

void OdGiConveyorWorldGeometry::circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
    m_destination.circleProc(first, second, third, nullptr);
}

void OdGiConveyorWorldGeometry::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
    m_destination.circleProc(center, radius, normal, nullptr);
}

void OdGiConveyorWorldGeometry::circularArc(const OdGePoint3d& start, const OdGePoint3d& point,
                                            const OdGePoint3d& end, OdInt32 arcType)
{
    m_destination.circularArcProc(start, point, end, arcType, nullptr);
}

void OdGiConveyorWorldGeometry::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                            const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType)
{
    m_destination.circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, nullptr);
}

// The null between pNormal and baseMarker stands for the extrusion; the marker comes last in the
// conveyor's argument order.
void OdGiConveyorWorldGeometry::polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormal,
                                         OdInt32 baseMarker)
{
    m_destination.polylineProc(count, points, pNormal, nullptr, baseMarker);
}

// The first null is the normal and the second the extrusion, so a receiver that needs the
// polygon's plane has to work it out from the points.
void OdGiConveyorWorldGeometry::polygon(OdInt32 count, const OdGePoint3d* points)
{
    m_destination.polygonProc(count, points, nullptr, nullptr);
}

void OdGiConveyorWorldGeometry::mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices,
                                     const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                     const OdGiVertexData* pVertexData)
{
    m_destination.meshProc(rows, columns, vertices, pEdgeData, pFaceData, pVertexData);
}

void OdGiConveyorWorldGeometry::shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                      const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                      const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    m_destination.shellProc(vertexCount, vertices, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
}

void OdGiConveyorWorldGeometry::text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*,
                                     OdInt32, bool, const OdGiTextStyleData*)
{
    throw OdError(eNotImplementedYet);
}

void OdGiConveyorWorldGeometry::text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double,
                                     double, const OdString&)
{
    throw OdError(eNotImplementedYet);
}

// The second argument is another point on the line, not a direction; the conveyor has an overload
// for each, and the argument type selects the point form.
void OdGiConveyorWorldGeometry::xline(const OdGePoint3d& first, const OdGePoint3d& second)
{
    m_destination.xlineProc(first, second);
}

void OdGiConveyorWorldGeometry::ray(const OdGePoint3d& base, const OdGePoint3d& through)
{
    m_destination.rayProc(base, through);
}

void OdGiConveyorWorldGeometry::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdInt32 arcType)
{
    m_destination.ellipArcProc(arc, endPoints, arcType, nullptr);
}

void OdGiConveyorWorldGeometry::draw(const OdGiDrawable*)
{
    throw OdError(eNotImplementedYet);
}

void OdGiConveyorWorldGeometry::pushClipBoundary(OdGiClipBoundaryData*)
{
    throw OdError(eNotImplementedYet);
}

void OdGiConveyorWorldGeometry::popClipBoundary()
{
    throw OdError(eNotImplementedYet);
}

void OdGiConveyorWorldGeometry::setExtents(const OdGePoint3d* newExtents)
{
    // Null is stopped here. Otherwise the pointer must lead to two corner points, since the
    // extents accumulator reads entries 0 and 1.
    if (newExtents)
        m_destination.extentsProc(newExtents, false);
}
