#pragma once
// OdDbCircle: a circle given by its centre and radius in the plane of its normal.
// Its implementation record is shared with the arc (OdDbArc.h), which adds
// meaning to the two angles: radians in [0, 2 pi), counter-clockwise from the
// plane's x axis. Getters begin with the read guard, setters with the write guard.

#include "db/objects/OdDbEntity.h"

class OdDbCircleImpl : public OdDbEntityImpl {
public:
    OdGePoint3d* storedPoint() override { return &m_centre; }

    double m_dRadius = 0.0;
    OdGePoint3d m_centre;
    double m_dStartAngle = 0.0;
    double m_dEndAngle = 0.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_dThickness = 0.0;
};

class OdDbCircle : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbCircle)

    // A new circle; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbCircle> createObject();

    OdGePoint3d center() const;
    void setCenter(const OdGePoint3d& centre);
    double radius() const;
    // A negative or non-finite radius throws OdError code 5.
    void setRadius(double radius);
    OdGeVector3d normal() const;
    // A zero-length normal throws OdError code 5; others are stored at unit length.
    void setNormal(const OdGeVector3d& normal);
    double thickness() const;
    void setThickness(double thickness);

    static void rxInit();
    static void rxUninit();

protected:
    OdDbCircle();

public:
    OdDbCircleImpl* circleImpl() const { return static_cast<OdDbCircleImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbCircle> OdDbCirclePtr;

// The radius check both circles and arcs make: OdError code 5 unless finite and
// not negative.
void odDbCheckRadius(double radius);
