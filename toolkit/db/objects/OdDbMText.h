#pragma once
// OdDbMText: multi-line text: its location (world coordinates), the width and
// height it is defined to fill, its text height, how it attaches to its location
// and in which direction it runs, and its columns (count, kind, whether their
// height follows the text, and manual column heights). Getters begin with the
// read guard, setters with the write guard.

#include "db/objects/OdDbEntity.h"

class OdDbMTextImpl : public OdDbEntityImpl {
public:
    double m_definedWidth = 0.0;
    double m_definedHeight = 0.0;
    double m_textHeight = 0.2;
    OdUInt8 m_attachment = 1;  // top left
    OdUInt8 m_drawingDirection = 1;  // left to right
    OdInt32 m_columnCount = 0;
    OdInt32 m_columnType = 0;
    OdUInt8 m_bAutoHeight = 0;
    OdArray<double> m_columnHeights;  // manual heights, one per column
    OdGePoint3d m_location;
};

class OdDbMText : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbMText)

    // A new text; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbMText> createObject();

    double width() const;
    double definedHeight() const;
    double textHeight() const;
    OdUInt8 attachment() const;
    void setAttachment(OdUInt8 attachment);
    OdUInt8 flowDirection() const;
    OdInt32 columnCount() const;
    OdInt32 columnType() const;
    bool columnAutoHeight() const;
    void setColumnAutoHeight(bool bAuto);
    // The manual height of a column; OdError_InvalidIndex outside the heights.
    double columnHeight(OdInt32 index) const;
    OdGePoint3d location() const;
    void setLocation(const OdGePoint3d& location);

    // The record, for the layout code that fills it; no guard.
    OdDbMTextImpl* mtextImpl() const { return static_cast<OdDbMTextImpl*>(impl()); }

    static void rxInit();
    static void rxUninit();

protected:
    OdDbMText();
};
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;
