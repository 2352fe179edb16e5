#pragma once
// The two culling volumes. Planes are kept as their equation (a unit normal n pointing
// into the volume and d): a point p is on the inner side when n.p + d >= 0. A frustum
// plane whose flag is false (a degenerate side) takes part in nothing; only the first
// plane-count planes are tested. The orthographic volume's block mode tests only the
// block's first two sides; its depth never culls.

#include "gs/cache/OdGsCullingVolume.h"

#include "ge/OdGeExtents2d.h"

// A plane as its equation.
struct OdGsCullingPlane {
    OdGeVector3d normal;
    double d = 0.0;
    double distanceTo(const OdGePoint3d& p) const { return normal.x * p.x + normal.y * p.y + normal.z * p.z + d; }
};

class OdGsFrustumCullingVolumeImpl : public OdGsFrustumCullingVolume {
public:
    enum Plane { kBottom, kRight, kTop, kLeft, kNear, kFar, kNumPlanes };

    bool isPerspective() const override { return true; }
    bool intersects(const OdGsCullingShape& shape) const override;
    OdInt32 classify(const OdGsCullingShape& shape) const override;
    void transformBy(const OdGeMatrix3d& xfm) override;
    void init(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
              double horizontalAngle, bool aspectGiven, double aspectOrVerticalAngle, OdUInt32 numPlanes,
              double nearDistance, double farDistance) override;
    void initFromVerticalFov(const OdGePoint3d& position, const OdGeVector3d& direction,
                             const OdGeVector3d& upVector, double verticalAngle, double aspect, OdUInt32 numPlanes,
                             double nearDistance, double farDistance) override;
    void copyFrom(const OdRxObject* pSource) override;

    OdUInt32 numPlanes() const { return m_numPlanes; }
    bool isPlaneEnabled(OdUInt32 i) const { return i < m_numPlanes && m_enabled[i]; }
    const OdGsCullingPlane& plane(OdUInt32 i) const { return m_planes[i]; }

private:
    // Planes through the near rectangle of half extents w and h.
    void setUp(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
               double halfWidth, double halfHeight, OdUInt32 numPlanes, double nearDistance, double farDistance);
    OdInt32 test(const OdGsCullingShape& shape, bool classifying) const;

    OdUInt32 m_numPlanes = 0;
    OdGsCullingPlane m_planes[kNumPlanes];
    bool m_enabled[kNumPlanes] = {};
};

class OdGsOrthoCullingVolumeImpl : public OdGsOrthoCullingVolume {
public:
    enum Mode : OdInt32 { kRectangle = 0, kBlock = 1 };

    bool isPerspective() const override { return false; }
    bool intersects(const OdGsCullingShape& shape) const override;
    OdInt32 classify(const OdGsCullingShape& shape) const override;
    void transformBy(const OdGeMatrix3d& xfm) override;
    void init(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
              double width, double height) override;
    void copyFrom(const OdRxObject* pSource) override;

    OdInt32 mode() const { return m_mode; }
    const OdGeExtents2d& rectangle() const { return m_rect; }
    double z() const { return m_z; }
    const OdGeBoundBlock3d& block() const { return m_block; }

private:
    OdInt32 test(const OdGsCullingShape& shape, bool classifying) const;
    OdInt32 rectangleAgainstBox(const OdGeExtents3d& box) const;
    // The four side planes of the rectangle or of the block's first two sides.
    void sidePlanes(OdGsCullingPlane planes[4]) const;

    OdInt32 m_mode = kRectangle;
    OdGeExtents2d m_rect;
    double m_z = 0.0;
    OdGeBoundBlock3d m_block;
};
