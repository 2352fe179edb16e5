#pragma once
// OdDb2dPolyline: a polyline whose vertices are entities of their own, with the
// default start and end widths that a vertex read without widths takes, its
// polyline flags (0x01 closed), curve type, normal, thickness and elevation.
// Getters begin with the read guard, setters with the write guard.

#include "db/objects/OdDbEntity.h"

class OdDb2dPolylineImpl : public OdDbEntityImpl {
public:
    double m_dDefaultStartWidth = 0.0;
    double m_dDefaultEndWidth = 0.0;
    OdUInt8 m_polyFlags = 0;
    OdInt16 m_curveType = 0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_dThickness = 0.0;
    double m_dElevation = 0.0;
};

class OdDb2dPolyline : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDb2dPolyline)

    // A new polyline; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDb2dPolyline> createObject();

    double defaultStartWidth() const;
    void setDefaultStartWidth(double width);
    double defaultEndWidth() const;
    void setDefaultEndWidth(double width);
    OdUInt8 polyFlags() const;
    void setPolyFlags(OdUInt8 flags);
    OdInt16 curveType() const;
    void setCurveType(OdInt16 type);
    OdGeVector3d normal() const;
    void setNormal(const OdGeVector3d& normal);
    double thickness() const;
    void setThickness(double thickness);
    double elevation() const;
    void setElevation(double elevation);

    static void rxInit();
    static void rxUninit();

    OdDb2dPolylineImpl* plineImpl() const { return static_cast<OdDb2dPolylineImpl*>(impl()); }

protected:
    OdDb2dPolyline();
};
typedef OdSmartPtr<OdDb2dPolyline> OdDb2dPolylinePtr;
