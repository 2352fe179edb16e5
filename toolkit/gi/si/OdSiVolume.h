#pragma once
// OdSi::Volume: a viewing pyramid as a query shape: four side planes through an
// apex and the corners of a rectangle across the direction, with optional front
// and back planes. The inside of a plane is where normal . p + d >= 0; only
// enabled planes test. Both tests use the tolerance's equalVector as the
// distance a box may lie outside a plane; planeProjection is not used.

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "gi/si/OdSiShape.h"
#include "runtime/OdaCommon.h"

namespace OdSi {

class Volume : public OdSiShape {
public:
    // fieldWidth and fieldHeight are angles in radians, or, where the matching
    // flag is set, the rectangle's width to height ratio (width) or its height
    // to width ratio (height). The rectangle lies at frontDistance when that is
    // greater than 1, else at 1. The vectors need not be unit vectors; the x
    // vector should be direction x up for the inside to face the axis.
    Volume(const OdGePoint3d& apex, const OdGeVector3d& direction, const OdGeVector3d& up, const OdGeVector3d& xAxis,
           double fieldWidth, double fieldHeight, bool widthIsRatio, bool heightIsRatio, bool frontClip,
           double frontDistance, bool backClip, double backDistance);
    // Copies the planes in use only.
    Volume(const Volume& source);
    Volume& operator=(const Volume& source);

    bool contains(const OdGeExtents3d& extents, bool planeProjection, const OdGeTol& tol) const override;
    bool intersects(const OdGeExtents3d& extents, bool planeProjection, const OdGeTol& tol) const override;
    OdSiShape* clone() const override;
    void transform(const OdGeMatrix3d& xfm) override;

    struct Plane {
        OdGePoint3d point;
        OdGeVector3d normal;
        double d = 0.0;

        double distanceTo(const OdGePoint3d& p) const { return normal.x * p.x + normal.y * p.y + normal.z * p.z + d; }
    };
    enum { kFront = 4, kBack = 5, kMaxPlanes = 6 };

    int planeCount() const { return m_planeCount; }
    bool isEnabled(int plane) const { return m_enabled[plane]; }
    const Plane& plane(int index) const { return m_planes[index]; }

private:
    void setPlane(int index, const OdGePoint3d& point, const OdGeVector3d& normal);

    OdInt32 m_planeCount = 4;
    Plane m_planes[kMaxPlanes];
    bool m_enabled[kMaxPlanes] = {};
};

}  // namespace OdSi
