#pragma once
// The hand-over of an image to the separately loaded "RasterProcessor" module.
//
// The module attaches an OdGiRasterProcessor protocol extension to the image
// classes it can convert; odGiRasterProcessorCall finds it on the image and lets
// it convert. Without the module no image carries the extension.

#include "runtime/OdGiRasterImage.h"

class OdGiRasterProcessor : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGiRasterProcessor)
    OD_GI_DECLARE_DESC()

    // Fills result with pImage converted as the values say.
    virtual void convert(OdGiRasterImagePtr& result, const OdGiRasterImage* pImage, OdUInt32 flag,
                         double brightness, double contrast, double fade, OdUInt32 value1, OdUInt32 value2,
                         OdUInt32 value3, OdUInt32 value4, OdUInt32 value5, OdUInt32 value6) = 0;
};

// Loads "RasterProcessor" silently when it can, then hands the image and the
// values unchanged to the image's OdGiRasterProcessor extension. An image
// without one throws OdError_NotThatKindOfClass (the image's class, the
// processor's class); without system services eNotInitializedYet.
void odGiRasterProcessorCall(const OdGiRasterImage* pImage, OdGiRasterImagePtr& result, OdUInt32 flag,
                             double brightness, double contrast, double fade, OdUInt32 value1, OdUInt32 value2,
                             OdUInt32 value3, OdUInt32 value4, OdUInt32 value5, OdUInt32 value6);
