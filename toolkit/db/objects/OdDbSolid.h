#pragma once
// OdDbSolid: a filled shape of four corners in the plane of its normal (three
// distinct ones make a triangle). Corners are kept in plane coordinates; the
// world queries turn them by the plane's arbitrary-axis frame when the normal is
// not the Z axis. Getters begin with the read guard, setters with the write guard.

#include "db/objects/OdDbEntity.h"

class OdDbSolidImpl : public OdDbEntityImpl {
public:
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdGePoint3d m_corners[4];
    double m_dThickness = 0.0;
};

class OdDbSolid : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbSolid)

    // A new solid; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbSolid> createObject();

    // Corner 0 to 3 as stored; an index above 3 throws OdError_InvalidIndex.
    OdGePoint3d getPointAt(OdUInt16 index) const;
    void setPointAt(OdUInt16 index, const OdGePoint3d& point);
    // Corner 0 to 3 in world coordinates; OdError_InvalidIndex above 3.
    OdGePoint3d getPointAtWorld(OdUInt16 index) const;
    // The four corners in world coordinates.
    void cornersToWorld(OdGePoint3d corners[4]) const;
    OdGeVector3d normal() const;
    // A zero-length normal throws OdError code 5; others are stored at unit length.
    void setNormal(const OdGeVector3d& normal);
    double thickness() const;
    void setThickness(double thickness);

    static void rxInit();
    static void rxUninit();

    OdDbSolidImpl* solidImpl() const { return static_cast<OdDbSolidImpl*>(impl()); }

protected:
    OdDbSolid();
};
typedef OdSmartPtr<OdDbSolid> OdDbSolidPtr;

// OdDbTrace: a solid drawn as the trace of a wide line; it keeps the same data.
class OdDbTrace : public OdDbSolid {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbTrace)

    // A new trace; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbTrace> createObject();
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbTrace> OdDbTracePtr;
