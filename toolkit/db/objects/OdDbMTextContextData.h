#pragma once
// OdDbMTextContextData: an MText's datum for one annotation scale: the location,
// attachment and direction the text takes at that scale, its two measured sizes,
// its defined width, and its column settings.

#include "db/objects/OdDbObjectContextData.h"
#include "db/text/MTextLayout.h"

class OdDbMTextContextDataImpl : public OdDbObjectContextDataImpl {
public:
    OdGePoint3d m_location;
    OdGeVector3d m_direction = OdGeVector3d::kXAxis;
    double m_actualWidth = 0.0;
    double m_actualHeight = 0.0;
    double m_width = 0.0;  // the defined width at this scale
    MTextColumnSettings m_columns;
    OdUInt8 m_attachment = 1;
    OdUInt8 m_flowFlag = 0;
};

class OdDbMTextContextData : public OdDbObjectContextData {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbMTextContextData)

    // A new datum; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbMTextContextData> createObject();

    // Getters begin with the read guard, setters with the write guard.
    OdGePoint3d location() const;
    void setLocation(const OdGePoint3d& location);
    OdUInt8 attachment() const;
    void setAttachment(OdUInt8 attachment);
    OdGeVector3d direction() const;
    void setDirection(const OdGeVector3d& direction);
    double actualWidth() const;
    double actualHeight() const;
    void setActualSize(double width, double height);
    double width() const;
    void setWidth(double width);
    // The column settings at this scale (type, auto height, count, flow flag, gutter,
    // column width, manual heights).
    OdUInt32 columnType() const;
    bool columnAutoHeight() const;
    OdInt32 columnCount() const;
    OdUInt8 columnFlowFlag() const;
    double columnGutter() const;
    double columnWidth() const;
    MTextDoubleArray columnHeights() const;
    MTextColumnSettings columnSettings() const;
    void setColumnSettings(const MTextColumnSettings& settings, OdUInt8 flowFlag = 0);

    void copyFrom(const OdRxObject* pSource) override;

    static void rxInit();
    static void rxUninit();

protected:
    OdDbMTextContextData();

private:
    OdDbMTextContextDataImpl* mtextDataImpl() const { return static_cast<OdDbMTextContextDataImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbMTextContextData> OdDbMTextContextDataPtr;
