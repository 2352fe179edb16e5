/*
 * Records a raster image for later replay: the constructor settles once which pixels and which
 * brightness, contrast and fade are kept, and play only hands them on. An image that is red-first
 * or has settings of its own goes through odgiConvertRasterImage towards the layout built by
 * conversionTarget; any other image, or one that cannot be converted, is cloned. The boundary is
 * then brought to at least three points, so that play has an explicit outline to pass.
 */
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/context/OdGiRasterImageDesc.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/record/OdGiGeometryMetafileRecords.h"
#include "runtime/OdError.h"
#include "runtime/OdGiRasterImage.h"
#include "runtime/OdRxObjectImpl.h"

#include <cmath>

namespace {

// True only for 8-bit channels with red at bit 0, green at 8 and blue at 16. A 32-bit format must
// also have 8 bits of alpha at 24; without them it does not count as red-first and so does not
// force a conversion.
bool isRedFirst(const OdGiPixelFormatInfo& f)
{
    const bool rgb = f.redOffset == 0 && f.numRedBits == 8 && f.greenOffset == 8 && f.numGreenBits == 8 &&
                     f.blueOffset == 16 && f.numBlueBits == 8;
    if (!rgb)
        return false;
    return f.bitsPerPixel == 24 || (f.bitsPerPixel == 32 && f.alphaOffset == 24 && f.numAlphaBits == 8);
}

// The neutral values are 50, 50 and 0, compared within kOdGeDefaultTol so that rounding noise does
// not set off a conversion.
bool hasOwnSettings(double brightness, double contrast, double fade)
{
    return std::fabs(brightness - 50.0) > kOdGeDefaultTol || std::fabs(contrast - 50.0) > kOdGeDefaultTol ||
           std::fabs(fade) > kOdGeDefaultTol;
}

// The image as the record keeps it when nothing is converted.
OdRxObjectPtr cloneImage(const OdGiRasterImage& image)
{
    OdRxObjectPtr pClone = image.clone();
    // The class is checked here because image() later casts the kept object without a check.
    if (pClone.isNull() || !dynamic_cast<const OdGiRasterImage*>(pClone.get()))
        throw OdError_NotThatKindOfClass(pClone.isNull() ? image.rxClass() : pClone->rxClass(),
                                         OdGiRasterImage::desc());
    return pClone;
}

// The blue-first form of the image's depth that conversion aims at.
OdSmartPtr<OdGiRasterImageDesc> conversionTarget(const OdGiRasterImage& image)
{
    OdSmartPtr<OdGiRasterImageDesc> pDesc = OdRxObjectImpl<OdGiRasterImageDesc>::createObject();
    pDesc->setBitDepth(image.bitDepth());
    pDesc->setImageSize(image.imageWidth(), image.imageHeight());
    pDesc->setRowAlignment(image.rowAlignment());
    OdGiPixelFormatInfo format;
    image.format(format);
    // Only 24 and 32 bits get the fixed layout: blue at bit 0, green at 8, red at 16 and, for 32
    // bits, alpha at 24. Other depths keep the format of the source, so for them the conversion
    // changes no channel order.
    if (image.bitDepth() == 24 || image.bitDepth() == 32) {
        format = OdGiPixelFormatInfo();
        format.redOffset = 16;
        format.numRedBits = 8;
        format.greenOffset = 8;
        format.numGreenBits = 8;
        format.blueOffset = 0;
        format.numBlueBits = 8;
        format.bitsPerPixel = OdUInt8(image.bitDepth());
        if (image.bitDepth() == 32) {
            format.alphaOffset = 24;
            format.numAlphaBits = 8;
        }
    }
    pDesc->setPixelFormat(format);
    return pDesc;
}

}  // namespace

RecRasterImage::RecRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                               const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary,
                               OdUInt32 numBoundPoints, bool transparency, double brightness, double contrast,
                               double fade, const OdGiConveyorContext* pContext)
    : m_origin(origin), m_u(u), m_v(v), m_transparency(transparency)
{
    if (!pImage)
        throw OdError(eInvalidInput);
    OdGiPixelFormatInfo format;
    pImage->format(format);
    // Red-first order alone is enough to convert, even with neutral settings. One-bit images are
    // not converted for their settings.
    const bool convert =
        isRedFirst(format) || (hasOwnSettings(brightness, contrast, fade) && pImage->bitDepth() != 1);
    if (convert) {
        OdSmartPtr<OdGiRasterImageDesc> pTarget = conversionTarget(*pImage);
        // Without a conveyor context, or without a drawing context in it, the conversion runs with
        // image variable flags of 0.
        const OdGiContext* pGiContext = pContext ? pContext->giContext() : nullptr;
        OdGiRasterImagePtr pConverted;
        try {
            odgiConvertRasterImage(pImage, pConverted, 0, brightness, contrast, fade,
                                   pGiContext ? pGiContext->imageVariablesFlag() : 0, *pTarget);
        } catch (const OdError& error) {
            // No service here: the image is kept as it is, with its own settings.
            if (error.code() != eNotThatKindOfClass && error.code() != eNotInitializedYet)
                throw;
            // Cleared so that the test below takes the clone path whatever the call had stored
            // before it threw.
            pConverted = nullptr;
        }
        // The settings are stored only with an unconverted clone. After a conversion they are
        // already in the pixels, so the members stay at 50, 50 and 0; storing them as well would
        // apply them twice at replay.
        if (pConverted.isNull()) {
            m_pImage = cloneImage(*pImage);
            m_brightness = brightness;
            m_contrast = contrast;
            m_fade = fade;
        } else {
            m_pImage = OdRxObjectPtr(pConverted.get());
        }
    } else {
        m_pImage = cloneImage(*pImage);
    }

    if (numBoundPoints > 2 && uvBoundary) {
        m_boundary.insert(m_boundary.end(), uvBoundary, uvBoundary + numBoundPoints);
        return;
    }
    OdGePoint2d corners[4];
    // The corners run round the rectangle, so the outline does not cross itself: (0,0) and (4,3)
    // give (0,0), (0,3), (4,3), (4,0).
    if (numBoundPoints == 2 && uvBoundary) {
        const OdGePoint2d& p = uvBoundary[0];
        const OdGePoint2d& q = uvBoundary[1];
        corners[0] = p;
        corners[1] = OdGePoint2d(p.x, q.y);
        corners[2] = q;
        corners[3] = OdGePoint2d(q.x, p.y);
    } else if (numBoundPoints == 1 && uvBoundary) {
        corners[0] = corners[1] = corners[2] = corners[3] = uvBoundary[0];
    } else {
        // Pixel centres lie on whole numbers, so the outer edge is half a pixel further out. A 4
        // by 3 image gives (-0.5,-0.5), (-0.5,2.5), (3.5,2.5), (3.5,-0.5). This branch also serves
        // a null boundary pointer, whatever count came with it.
        const double w = double(pImage->imageWidth());
        const double h = double(pImage->imageHeight());
        corners[0] = OdGePoint2d(-0.5, -0.5);
        corners[1] = OdGePoint2d(-0.5, h - 0.5);
        corners[2] = OdGePoint2d(w - 0.5, h - 0.5);
        corners[3] = OdGePoint2d(w - 0.5, -0.5);
    }
    m_boundary.insert(m_boundary.end(), corners, corners + 4);
}

const OdGiRasterImage* RecRasterImage::image() const
{
    // The cast relies on the constructor, which stores either a clone checked by cloneImage or the
    // typed result of the conversion.
    return static_cast<const OdGiRasterImage*>(m_pImage.get());
}

void RecRasterImage::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext&) const
{
    geometry.rasterImageProc(m_origin, m_u, m_v, image(), m_boundary.getPtr(), OdUInt32(m_boundary.size()),
                             m_transparency, m_brightness, m_contrast, m_fade);
}
