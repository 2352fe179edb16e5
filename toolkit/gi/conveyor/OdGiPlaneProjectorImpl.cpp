/*
 * Switches the two projectors in and out of the chain and holds the plane arithmetic of the
 * general one.
 */
#include "gi/conveyor/OdGiPlaneProjectorImpl.h"

namespace {

// The orthogonal projection onto the XY plane: z of every point becomes 0.
OdGeMatrix3d xyProjection()
{
    // Starts from the default matrix, which has to be the identity for this to be a projection.
    OdGeMatrix3d m;
    m.entry[2][2] = 0.0;
    return m;
}

} // namespace

// The matrix must match the default direction (0, 0, 1) until a plane is set.
OdGiPlaneProjectorImpl::OdGiPlaneProjectorImpl() : m_projection(xyProjection()) {}

void OdGiPlaneProjectorImpl::enable()
{
    if (m_bEnabled)
        return;
    // The flag changes first, because sourcesTarget reads it to choose the new target.
    m_bEnabled = true;
    retargetSources(sourcesTarget());
}

void OdGiPlaneProjectorImpl::disable()
{
    if (!m_bEnabled)
        return;
    m_bEnabled = false;
    retargetSources(sourcesTarget());
}

void OdGiPlaneProjectorImpl::setProjectionPlane(const OdGePlane& plane)
{
    // These four members describe one projection and must change together: points use the plane
    // and direction, curves the matrix.
    m_plane = plane;
    m_direction = plane.normal();
    m_negDirection = -m_direction;
    m_projection = OdGeMatrix3d::projection(m_plane, m_direction);
}

OdGiConveyorGeometry& OdGiPlaneProjectorImpl::sourcesTarget()
{
    if (m_bEnabled)
        return static_cast<OdGiProjectorGeometry&>(*this);
    return destGeometry();
}

OdGePoint3d OdGiPlaneProjectorImpl::projectPoint(const OdGePoint3d& point) const
{
    const OdGePoint3d origin = m_plane.pointOnPlane();
    const OdGeVector3d n = m_direction;
    // Needs a unit normal. For the plane x = 0, point (3, 4, 5) gives -3 along n and lands on (0,
    // 4, 5).
    return point + n * n.dotProduct(origin - point);
}

OdGeVector3d OdGiPlaneProjectorImpl::projectVector(const OdGeVector3d& vector) const
{
    return vector - m_direction * m_direction.dotProduct(vector);
}

OdGeVector3d OdGiPlaneProjectorImpl::projectNormal(const OdGeVector3d& normal) const
{
    // A normal at right angles to the direction gives 0 and takes the positive side.
    return normal.dotProduct(m_direction) < 0.0 ? m_negDirection : m_direction;
}

OdGiXYProjectorImpl::OdGiXYProjectorImpl() : m_projection(xyProjection()) {}

void OdGiXYProjectorImpl::enable()
{
    if (m_bEnabled)
        return;
    m_bEnabled = true;
    retargetSources(sourcesTarget());
}

void OdGiXYProjectorImpl::disable()
{
    if (!m_bEnabled)
        return;
    m_bEnabled = false;
    retargetSources(sourcesTarget());
}

OdGiConveyorGeometry& OdGiXYProjectorImpl::sourcesTarget()
{
    if (m_bEnabled)
        return static_cast<OdGiProjectorGeometry&>(*this);
    return destGeometry();
}
