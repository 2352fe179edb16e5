#pragma once
// OdDbBlockRefScaleData: a block reference's datum for one annotation scale:
// the scale factors, the position (in the plane of the reference's normal) and
// the rotation the reference takes while that scale is current.

#include "db/objects/OdDbObjectContextData.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeScale3d.h"

class OdDbBlockRefScaleDataImpl : public OdDbObjectContextDataImpl {
public:
    OdGeScale3d m_scaleFactors;
    OdGePoint3d m_position;
    double m_dRotation = 0.0;
};

class OdDbBlockRefScaleData : public OdDbObjectContextData {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbBlockRefScaleData)

    // A new datum; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbBlockRefScaleData> createObject();

    OdGeScale3d scaleFactors() const;
    void setScaleFactors(const OdGeScale3d& scale);
    // In the plane of the reference's normal.
    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    double rotation() const;
    void setRotation(double rotation);

    // The base datum's values, and this class's own when the source has them.
    void copyFrom(const OdRxObject* pSource) override;

    static void rxInit();
    static void rxUninit();

protected:
    OdDbBlockRefScaleData();

private:
    OdDbBlockRefScaleDataImpl* scaleDataImpl() const { return static_cast<OdDbBlockRefScaleDataImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbBlockRefScaleData> OdDbBlockRefScaleDataPtr;
