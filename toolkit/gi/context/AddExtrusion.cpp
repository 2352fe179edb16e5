/*
 * Passes the six curve primitives on to the destination geometry with the node's stored vector in
 * the extrusion argument. The other arguments go through as they came, so the destination sees the
 * same curve with a different extrusion. The vector travels as the stored pointer, so it must
 * still be alive whenever a source sends a curve.
 */
#include "gi/context/AddExtrusion.h"

// The incoming extrusion is left unnamed because it has no influence, null or not. The marker and
// a null normal reach the destination unchanged.
void AddExtrusion::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                const OdGeVector3d*, OdInt32 baseSubEntMarker)
{
    m_pDestGeometry->polylineProc(numPoints, vertexList, pNormal, m_pExtrusion, baseSubEntMarker);
}

void AddExtrusion::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                              const OdGeVector3d*)
{
    m_pDestGeometry->circleProc(first, second, third, m_pExtrusion);
}

void AddExtrusion::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                              const OdGeVector3d*)
{
    m_pDestGeometry->circleProc(center, radius, normal, m_pExtrusion);
}

void AddExtrusion::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                   OdInt32 arcType, const OdGeVector3d*)
{
    m_pDestGeometry->circularArcProc(start, point, end, arcType, m_pExtrusion);
}

void AddExtrusion::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                   const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                   const OdGeVector3d*)
{
    m_pDestGeometry->circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, m_pExtrusion);
}

// The overrides pointer is handed on without being read, so null stays null for the destination.
void AddExtrusion::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                                const OdGeVector3d*)
{
    m_pDestGeometry->ellipArcProc(arc, endPointOverrides, arcType, m_pExtrusion);
}
