#pragma once
// OdDbPoint: a point entity at a world position, with a thickness along its
// normal and the angle of its x axis (radians) in the plane of the normal.
// Getters begin with the read guard, setters with the write guard.

#include "db/objects/OdDbEntity.h"

class OdDbPointImpl : public OdDbEntityImpl {
public:
    OdGePoint3d m_position;
    double m_dThickness = 0.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_dEcsRotation = 0.0;
};

class OdDbPoint : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbPoint)

    // A new point; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbPoint> createObject();

    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    double thickness() const;
    void setThickness(double thickness);
    OdGeVector3d normal() const;
    // A zero-length normal throws OdError code 5; others are stored at unit length.
    void setNormal(const OdGeVector3d& normal);
    double ecsRotation() const;
    void setEcsRotation(double angle);

    static void rxInit();
    static void rxUninit();

    OdDbPointImpl* pointImpl() const { return static_cast<OdDbPointImpl*>(impl()); }

protected:
    OdDbPoint();
};
typedef OdSmartPtr<OdDbPoint> OdDbPointPtr;
