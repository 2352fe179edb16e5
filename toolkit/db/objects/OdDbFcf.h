#pragma once
// OdDbFcf: a feature control frame (a tolerance) placed at a location in the
// plane of its normal, along its x direction. Its frame is four bounding points:
// B0 to B1 runs along the direction (the frame's width), B0 to B3 across it.
// Getters begin with the read guard, setters with the write guard.

#include "db/objects/OdDbEntity.h"
#include "runtime/OdArray.h"

class OdDbFcfImpl : public OdDbEntityImpl {
public:
    OdGePoint3d m_location;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdGeVector3d m_direction = OdGeVector3d::kXAxis;
    OdGePoint3d m_boundingPoints[4];
};

class OdDbFcf : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbFcf)

    // A new frame; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbFcf> createObject();

    OdGePoint3d location() const;
    void setLocation(const OdGePoint3d& location);
    OdGeVector3d normal() const;
    // A zero-length or non-finite normal throws OdError code 5.
    void setNormal(const OdGeVector3d& normal);
    OdGeVector3d direction() const;
    void setDirection(const OdGeVector3d& direction);
    // Appends B0 to B3.
    void getBoundingPoints(OdArray<OdGePoint3d>& points) const;
    void setBoundingPoints(const OdGePoint3d points[4]);

    static void rxInit();
    static void rxUninit();

    OdDbFcfImpl* fcfImpl() const { return static_cast<OdDbFcfImpl*>(impl()); }

protected:
    OdDbFcf();
};
typedef OdSmartPtr<OdDbFcf> OdDbFcfPtr;
