#pragma once
// OdDbLine: a straight segment from a start point to an end point (world
// coordinates), with a thickness along its normal. Getters begin with the read guard, setters with the write guard.

#include "db/objects/OdDbEntity.h"

class OdDbLineImpl : public OdDbEntityImpl {
public:
    OdGePoint3d m_start;
    OdGePoint3d m_end;
    double m_dThickness = 0.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};

class OdDbLine : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbLine)

    // A new line; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbLine> createObject();

    OdGePoint3d startPoint() const;
    void setStartPoint(const OdGePoint3d& point);
    OdGePoint3d endPoint() const;
    void setEndPoint(const OdGePoint3d& point);
    double thickness() const;
    void setThickness(double thickness);
    OdGeVector3d normal() const;
    // A zero-length normal throws OdError code 5; others are stored at unit length.
    void setNormal(const OdGeVector3d& normal);

    static void rxInit();
    static void rxUninit();

protected:
    OdDbLine();

public:
    OdDbLineImpl* lineImpl() const { return static_cast<OdDbLineImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbLine> OdDbLinePtr;
