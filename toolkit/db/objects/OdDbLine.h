#pragma once
// OdDbLine: a straight segment from a start point to an end point (world
// coordinates). Getters begin with the read guard, setters with the write guard.

#include "db/objects/OdDbEntity.h"

class OdDbLineImpl : public OdDbEntityImpl {
public:
    OdGePoint3d m_start;
    OdGePoint3d m_end;
    double m_thickness = 0.0;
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

    static void rxInit();
    static void rxUninit();

protected:
    OdDbLine();

private:
    OdDbLineImpl* lineImpl() const { return static_cast<OdDbLineImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbLine> OdDbLinePtr;
