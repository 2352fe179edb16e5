#pragma once
// OdGsCullingVolume: the region of model space a view can see. A frustum volume
// ("OdGsFrustumCullingVolume", perspective views) bounds it by up to six planes whose
// normals point inwards (bottom, right, top, left, near, far); an orthographic volume
// ("OdGsOrthoCullingVolume", parallel views) by an XY rectangle, or by an oriented
// slab once it is set up or transformed off the axes. classify answers 0 outside,
// 1 partly inside, 2 wholly inside; intersects answers whether the shape may be seen.
// Angles are full opening angles in radians; distances run from the position along
// the direction. copyFrom of a volume of the other kind raises OdError(eNotApplicable).

#include "gs/cache/OdGsCullingShape.h"
#include "runtime/OdRxObject.h"

class OdGeMatrix3d;

class OdGsCullingVolume : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGsCullingVolume)

public:
    virtual bool isPerspective() const = 0;
    virtual bool intersects(const OdGsCullingShape& shape) const = 0;
    virtual OdInt32 classify(const OdGsCullingShape& shape) const = 0;
    virtual void transformBy(const OdGeMatrix3d& xfm) = 0;

    // Registers the three classes (OdError 313 when registered), and unregisters them
    // (OdError 255 when not).
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGsCullingVolume> OdGsCullingVolumePtr;

class OdGsFrustumCullingVolume : public OdGsCullingVolume {
    OD_RX_DECLARE_CLASS(OdGsFrustumCullingVolume)

public:
    // A count above 6 keeps 6; 4 keeps only the side planes. Without aspectGiven the
    // last angle is the vertical opening angle, else the width over height.
    virtual void init(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                      double horizontalAngle, bool aspectGiven, double aspectOrVerticalAngle, OdUInt32 numPlanes,
                      double nearDistance, double farDistance) = 0;
    virtual void initFromVerticalFov(const OdGePoint3d& position, const OdGeVector3d& direction,
                                     const OdGeVector3d& upVector, double verticalAngle, double aspect,
                                     OdUInt32 numPlanes, double nearDistance, double farDistance) = 0;

    static OdSmartPtr<OdGsFrustumCullingVolume> createObject();
};
typedef OdSmartPtr<OdGsFrustumCullingVolume> OdGsFrustumCullingVolumePtr;

class OdGsOrthoCullingVolume : public OdGsCullingVolume {
    OD_RX_DECLARE_CLASS(OdGsOrthoCullingVolume)

public:
    virtual void init(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                      double width, double height) = 0;

    static OdSmartPtr<OdGsOrthoCullingVolume> createObject();
};
typedef OdSmartPtr<OdGsOrthoCullingVolume> OdGsOrthoCullingVolumePtr;
