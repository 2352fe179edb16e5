#pragma once
// OdGsBackgroundCallback: how a device draws view backgrounds natively. A device
// that has one hands it to the view's background drawing; the backgrounds use an
// operation only when supportedFeatures names it, and draw through the view's own
// geometry otherwise. Points are always world coordinates. Not an OdRxObject: the
// device owns it.

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "runtime/OdCmEntityColor.h"

class OdGiDrawable;
class OdGiRasterImage;

class OdGsBackgroundCallback {
public:
    // Bits of supportedFeatures.
    enum Features : OdUInt32 {
        kFillPolygon = 0x20,
        kFillGradientPolygon = 0x40,
        kDrawImage = 0x80,
    };

    // What drawImage is given besides the corners: the (u, v) of each corner
    // (null: the image once over the quadrilateral) and the background drawable.
    struct ImageContext {
        const OdGePoint2d* uv = nullptr;
        const OdGiDrawable* drawable = nullptr;
    };

    virtual ~OdGsBackgroundCallback() = default;

    // The device's own operations, called by the device's views around drawing.
    virtual void beginBackground() = 0;
    virtual void endBackground() = 0;
    virtual void setViewportClip(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) = 0;
    virtual void resetViewportClip() = 0;
    virtual void flush() = 0;

    // A polygon filled with colors[0].
    virtual void fillPolygon(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor* colors) = 0;
    // A polygon whose vertices carry colors[0..count-1], interpolated between them.
    virtual void fillGradientPolygon(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor* colors) = 0;
    // The image on the quadrilateral corners[0..3]: lower-left, lower-right,
    // upper-right, upper-left.
    virtual void drawImage(const OdGePoint3d* corners, const OdGiRasterImage* pImage,
                           const ImageContext& context) = 0;
    virtual OdUInt32 supportedFeatures() const = 0;
};
