#pragma once
// OdDb2dPolyline: a polyline whose vertices are entities of their own, with the
// default start and end widths that a vertex read without widths takes. Getters
// begin with the read guard, setters with the write guard.

#include "db/objects/OdDbEntity.h"

class OdDb2dPolylineImpl : public OdDbEntityImpl {
public:
    double m_dDefaultStartWidth = 0.0;
    double m_dDefaultEndWidth = 0.0;
};

class OdDb2dPolyline : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDb2dPolyline)

    // A new polyline; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDb2dPolyline> createObject();

    double defaultStartWidth() const;
    void setDefaultStartWidth(double width);
    double defaultEndWidth() const;
    void setDefaultEndWidth(double width);

    static void rxInit();
    static void rxUninit();

protected:
    OdDb2dPolyline();

private:
    OdDb2dPolylineImpl* plineImpl() const { return static_cast<OdDb2dPolylineImpl*>(impl()); }
};
typedef OdSmartPtr<OdDb2dPolyline> OdDb2dPolylinePtr;
