/*
 * Gathers surviving points in a shared array and hands each finished piece to the destination as
 * one polyline.
 */
#include "gi/clip/OdGiClipReactors.h"

#include "gi/conveyor/OdGiConveyorGeometry.h"

namespace OdGiClip {

void PolylineClipReactor::addPoint(const OdGePoint3d& point, int index)
{
    if (m_baseMarker >= 0 && m_points.isEmpty())
        m_firstIndex = index;
    m_points.append(point);
}

// With base marker 100 and a first point on segment 3 the polyline gets marker 103; the reset
// readies the next piece.
void PolylineClipReactor::endPiece()
{
    const OdInt32 marker = m_baseMarker >= 0 ? m_baseMarker + m_firstIndex : m_baseMarker;
    m_destination.polylineProc(OdInt32(m_points.size()), m_points.getPtr(), m_pNormal, m_pExtrusion, marker);
    m_points.clear();
    m_firstIndex = -1;
}

void PolylineClipReactor::addSinglePoint(const OdGePoint3d& point, int index)
{
    const OdInt32 marker = m_baseMarker >= 0 ? m_baseMarker + index : m_baseMarker;
    m_destination.polylineProc(1, &point, m_pNormal, m_pExtrusion, marker);
}

} // namespace OdGiClip
