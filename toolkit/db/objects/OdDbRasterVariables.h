#pragma once
// OdDbRasterVariables: the drawing-wide settings of raster images, kept under
// "ACAD_IMAGE_VARS" in the named-objects dictionary: whether image frames are
// shown (1, the default) or hidden (0). Getters begin with the read guard,
// setters with the write guard.

#include "db/core/OdDbObject.h"

class OdDbRasterVariablesImpl : public OdDbObjectImpl {
public:
    OdInt16 m_imageFrame = 1;
};

class OdDbRasterVariables : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbRasterVariables)

    // A new object; OdError 255 while the class is not registered.
    static OdSmartPtr<OdDbRasterVariables> createObject();

    OdInt16 imageFrame() const;
    void setImageFrame(OdInt16 frame);

    static void rxInit();
    static void rxUninit();

protected:
    OdDbRasterVariables();

private:
    OdDbRasterVariablesImpl* varsImpl() const { return static_cast<OdDbRasterVariablesImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbRasterVariables> OdDbRasterVariablesPtr;
