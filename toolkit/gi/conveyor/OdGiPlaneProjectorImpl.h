/*
 * Each class joins a conveyor node to a geometry face. While enabled, sources call the primitive
 * methods of OdGiProjectorGeometry, which come back to the protected overrides here to map points,
 * vectors and normals, and then send the result to projectorDestination. While disabled,
 * sourcesTarget names the destination itself, so primitives do not pass through this code.
 */
#pragma once
// The two projector nodes over their shared geometry face (OdGiProjectorGeometry).
// OdGiPlaneProjectorImpl projects onto its plane (the XY plane until set), along
// the plane's normal; OdGiXYProjectorImpl onto the XY plane by dropping z. Both
// start out of the chain; the draw context is kept but never read.

#include "ge/OdGePlane.h"
#include "gi/conveyor/OdGiConveyorNodeImpl.h"
#include "gi/conveyor/OdGiPlaneProjector.h"
#include "gi/conveyor/OdGiProjectorGeometry.h"

class OdGiPlaneProjectorImpl : public OdGiConveyorNodeImpl<OdGiPlaneProjectorImpl, OdGiPlaneProjector>,
                               public OdGiProjectorGeometry {
public:
    OdGiPlaneProjectorImpl();

    void enable() override;
    void disable() override;
    bool isEnabled() const override { return m_bEnabled; }
    void setProjectionPlane(const OdGePlane& plane) override;
    const OdGePlane& projectionPlane() const override { return m_plane; }
    const OdGeVector3d& projectionDirection() const override { return m_direction; }
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override
    {
        // The qualified name is needed: an unqualified call would pick this override again and
        // never return.
        OdGiConveyorNodeImpl::assignDestGeometry(pDestGeometry);
    }
    void setDrawContext(OdGiConveyorContext* pDrawContext) override
    {
        OdGiConveyorNodeImpl::setDrawContext(pDrawContext);
    }

protected:
    // Depends on m_bEnabled, so the sources must be retargeted whenever that flag changes.
    OdGiConveyorGeometry& sourcesTarget() override;
    OdGiConveyorGeometry& projectorDestination() const override { return destGeometry(); }
    OdGePoint3d projectPoint(const OdGePoint3d& point) const override;
    OdGeVector3d projectVector(const OdGeVector3d& vector) const override;
    OdGeVector3d projectNormal(const OdGeVector3d& normal) const override;
    const OdGeVector3d& directionOfProjection() const override { return m_direction; }
    const OdGeMatrix3d& projectionMatrix() const override { return m_projection; }

private:
    bool m_bEnabled = false;
    OdGePlane m_plane;
    OdGeVector3d m_direction{0.0, 0.0, 1.0};
    // Kept beside m_direction so that projectNormal only has to choose between the two.
    OdGeVector3d m_negDirection{0.0, 0.0, -1.0};
    // Must describe the same mapping as projectPoint: ellipses, curves and extents go through the
    // matrix, point lists through the method, and the two have to meet.
    OdGeMatrix3d m_projection;
};

class OdGiXYProjectorImpl : public OdGiConveyorNodeImpl<OdGiXYProjectorImpl, OdGiXYProjector>,
                            public OdGiProjectorGeometry {
public:
    OdGiXYProjectorImpl();

    void enable() override;
    void disable() override;
    bool isEnabled() const override { return m_bEnabled; }
    void assignDestGeometry(OdGiConveyorGeometry* pDestGeometry) override
    {
        OdGiConveyorNodeImpl::assignDestGeometry(pDestGeometry);
    }
    void setDrawContext(OdGiConveyorContext* pDrawContext) override
    {
        OdGiConveyorNodeImpl::setDrawContext(pDrawContext);
    }

protected:
    OdGiConveyorGeometry& sourcesTarget() override;
    OdGiConveyorGeometry& projectorDestination() const override { return destGeometry(); }
    OdGePoint3d projectPoint(const OdGePoint3d& point) const override { return OdGePoint3d(point.x, point.y, 0.0); }
    OdGeVector3d projectVector(const OdGeVector3d& vector) const override
    {
        return OdGeVector3d(vector.x, vector.y, 0.0);
    }
    OdGeVector3d projectNormal(const OdGeVector3d& normal) const override
    {
        // The result is a unit vector whatever the length of the input. A normal with z = 0 counts
        // as facing up, so (0, 1, 0) becomes (0, 0, 1).
        return OdGeVector3d(0.0, 0.0, normal.z < 0.0 ? -1.0 : 1.0);
    }
    const OdGeVector3d& directionOfProjection() const override { return m_direction; }
    const OdGeMatrix3d& projectionMatrix() const override { return m_projection; }

private:
    bool m_bEnabled = false;
    // Fixed for this class; the base compares normals with it to find shapes that lie parallel to
    // the XY plane.
    OdGeVector3d m_direction{0.0, 0.0, 1.0};
    OdGeMatrix3d m_projection;
};
