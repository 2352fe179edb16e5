/*
 * Wraps a caller's pixel record as a raster image, answering size, row and address queries
 * straight from that record each time. Since nothing is cached, a change to the record shows at
 * once in the image and in its clones. A null record is allowed and reads as an image of size 0
 * without pixels. The pixel layout and source code are fixed, which leaves the transparency kind
 * as the only state of its own.
 */
#include "gi/context/OdGiRasterImageBGRA32.h"

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include <cstring>

namespace {
// The base constructor is protected, so this subclass supplies the public one that the object
// factory needs.
class BGRA32ImageObject : public OdGiRasterImageBGRA32 {
public:
    BGRA32ImageObject() = default;
};
}  // namespace

OdGiRasterImagePtr OdGiRasterImageBGRA32::createObject(const OdGiImageBGRA32* pImage, OdInt32 transparencyKind)
{
    OdSmartPtr<BGRA32ImageObject> pObject = OdRxObjectImpl<BGRA32ImageObject>::createObject();
    pObject->m_pImage = pImage;
    pObject->m_transparencyKind = transparencyKind;
    return OdGiRasterImagePtr(pObject.get());
}

OdUInt32 OdGiRasterImageBGRA32::imageWidth() const { return m_pImage ? m_pImage->width : 0; }
OdUInt32 OdGiRasterImageBGRA32::imageHeight() const { return m_pImage ? m_pImage->height : 0; }
OdUInt32 OdGiRasterImageBGRA32::bitDepth() const { return 32; }
OdUInt32 OdGiRasterImageBGRA32::paletteColorCount() const { return 0; }
OdUInt32 OdGiRasterImageBGRA32::color(OdUInt32) const { return 0xFF000000u; }
OdUInt32 OdGiRasterImageBGRA32::paletteByteCount() const { return 0; }
void OdGiRasterImageBGRA32::copyPalette(OdUInt8*) const {}
OdUInt32 OdGiRasterImageBGRA32::rowByteCount() const { return imageWidth() * 4; }

void OdGiRasterImageBGRA32::copyRows(OdUInt8* pBuffer, OdUInt32 firstRow, OdUInt32 rowCount) const
{
    const OdUInt64 height = imageHeight();
    // The sum is taken in 64 bits: in 32 bits, row 0xFFFFFFFF plus 2 rows would wrap to 1 and pass
    // the check.
    if (OdUInt64(firstRow) + rowCount > height)
        throw OdError_InvalidIndex();
    // With a null record the height is 0, so only a request for 0 rows gets past the check.
    // Returning here keeps the null record from being read below.
    if (!rowCount)
        return;
    const std::size_t rowBytes = std::size_t(imageWidth()) * 4;
    std::memcpy(pBuffer, m_pImage->pixels + rowBytes * firstRow, rowBytes * rowCount);
}

const OdUInt8* OdGiRasterImageBGRA32::pixelAddress() const { return m_pImage ? m_pImage->pixels : nullptr; }

OdGiPixelFormatInfo& OdGiRasterImageBGRA32::format(OdGiPixelFormatInfo& info) const
{
    // Offsets are bit positions in a little-endian 32-bit pixel: blue is the first byte in memory
    // and so sits at bit 0, alpha is the last and sits at bit 24.
    info.redOffset = 16;
    info.numRedBits = 8;
    info.greenOffset = 8;
    info.numGreenBits = 8;
    info.blueOffset = 0;
    info.numBlueBits = 8;
    info.alphaOffset = 24;
    info.numAlphaBits = 8;
    info.bitsPerPixel = 32;
    return info;
}

OdUInt32 OdGiRasterImageBGRA32::rowAlignment() const { return 4; }
OdInt32 OdGiRasterImageBGRA32::sourceCode() const { return 11; }
OdInt32 OdGiRasterImageBGRA32::transparencyKind() const { return m_transparencyKind; }
OdUInt32 OdGiRasterImageBGRA32::supportedParams() const { return kTransparencyKind; }
void OdGiRasterImageBGRA32::setSourceCode(OdInt32) {}
void OdGiRasterImageBGRA32::setTransparencyKind(OdInt32 value) { m_transparencyKind = value; }

OdRxObjectPtr OdGiRasterImageBGRA32::clone() const
{
    return OdRxObjectPtr(createObject(m_pImage, m_transparencyKind).get());
}

void OdGiRasterImageBGRA32::copyFrom(const OdRxObject*)
{
    throw OdError(eNotApplicable);
}
