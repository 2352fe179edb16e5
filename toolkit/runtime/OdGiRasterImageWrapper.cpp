/*
 * Implements views that forward to a wrapped image and replace only what differs. A crop is
 * clamped once, in createObject, and the later methods build on that: pixelAddress compares sizes
 * alone, and copyRows turns crop rows into image rows without checking them against the image.
 * Cloning a view clones the wrapped image first, so the copy shares nothing with the original.
 */
#include "runtime/OdGiRasterImageWrapper.h"

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include <algorithm>
#include <cstring>
#include <vector>

// ---- OdGiRasterImageWrapperItl ----

void OdGiRasterImageWrapperItl::setOriginal(const OdGiRasterImage* pImage)
{
    // The constructors pass through here too, which is why the other methods use m_pOrig without a
    // null check.
    if (!pImage)
        throw OdError(eInvalidInput);
    m_pOrig = const_cast<OdGiRasterImage*>(pImage);
}

OdUInt32 OdGiRasterImageWrapperItl::supportedParams() const
{
    OdGiRasterImageParamPtr pParam = odCastToRasterParam(m_pOrig);
    return pParam ? pParam->supportedParams() : 0;
}

void OdGiRasterImageWrapperItl::setSourceCode(OdInt32 value)
{
    if (OdGiRasterImageParamPtr pParam = odCastToRasterParam(m_pOrig))
        pParam->setSourceCode(value);
}

void OdGiRasterImageWrapperItl::setTransparencyKind(OdInt32 value)
{
    if (OdGiRasterImageParamPtr pParam = odCastToRasterParam(m_pOrig))
        pParam->setTransparencyKind(value);
}

OdGiRasterImagePtr odCloneWrapped(const OdGiRasterImageWrapperItl* pWrapper)
{
    if (!pWrapper)
        return OdGiRasterImagePtr();
    OdRxObjectPtr pClone = pWrapper->original()->clone();
    // A missing clone and a clone that is no raster image both come out null here and are refused
    // together.
    OdGiRasterImage* pImage = dynamic_cast<OdGiRasterImage*>(pClone.get());
    if (!pImage)
        throw OdError(eNotApplicable);
    return OdGiRasterImagePtr(pImage);
}

// ---- OdGiRasterImageCropWrapper ----

OdGiRasterImageCropWrapper::OdGiRasterImageCropWrapper(const OdGiRasterImage* pImage, OdUInt32 x, OdUInt32 y,
                                                       OdUInt32 width, OdUInt32 height)
    : OdGiRasterImageWrapperItl(pImage), m_x(x), m_y(y), m_width(width), m_height(height)
{
}

OdGiRasterImagePtr OdGiRasterImageCropWrapper::createObject(const OdGiRasterImage* pImage, OdUInt32 x, OdUInt32 y,
                                                            OdUInt32 width, OdUInt32 height)
{
    if (!pImage)
        throw OdError(eInvalidInput);
    const OdUInt32 imageWidth = pImage->imageWidth();
    const OdUInt32 imageHeight = pImage->imageHeight();
    // The corner is clamped before the size, so that the subtractions below cannot go under zero:
    // on an image 100 wide, x 120 becomes 100 and the width 0.
    x = std::min(x, imageWidth);
    y = std::min(y, imageHeight);
    // Summed in 64 bits: a size that wraps past 2^32 still passes the edge.
    if (OdUInt64(x) + width >= imageWidth)
        width = imageWidth - x;
    if (OdUInt64(y) + height >= imageHeight)
        height = imageHeight - y;
    return OdRxObjectImpl<OdGiRasterImageCropWrapper, OdGiRasterImage>::createObject(pImage, x, y, width, height);
}

OdUInt32 OdGiRasterImageCropWrapper::rowByteCount() const
{
    const OdUInt64 bits = OdUInt64(bitDepth()) * m_width;
    // An empty row has to leave here, because bits - 1 below would wrap around.
    if (bits == 0)
        return 0;
    // An alignment of 0 counts as 1, which keeps the division below valid.
    const OdUInt64 alignment = std::max<OdUInt32>(rowAlignment(), 1);
    // Both steps round up: 5 pixels of 24 bits are 120 bits or 15 bytes, and 16 bytes at an
    // alignment of 4.
    const OdUInt64 bytes = (bits - 1) / 8 + 1;
    return OdUInt32((bytes + alignment - 1) / alignment * alignment);
}

const OdUInt8* OdGiRasterImageCropWrapper::pixelAddress() const
{
    const OdGiRasterImagePtr pImage = original();
    // Equal sizes suffice, because a clamped crop as large as the image can only start at (0, 0).
    if (m_width != pImage->imageWidth() || m_height != pImage->imageHeight())
        return nullptr;
    return pImage->pixelAddress();
}

void OdGiRasterImageCropWrapper::copyRows(OdUInt8* pBuffer, OdUInt32 firstRow, OdUInt32 rowCount) const
{
    // Added in 64 bits, since 1 + 0xFFFFFFFF would wrap to 0 and pass. The check precedes the
    // empty case, so a bad range throws for an empty crop as well.
    if (OdUInt64(firstRow) + rowCount > m_height)
        throw OdError_InvalidIndex();
    if (m_width == 0 || m_height == 0 || rowCount == 0)
        return;
    const OdGiRasterImagePtr pImage = original();
    const OdUInt64 rowBytes = rowByteCount();
    const OdUInt64 sourceBytes = pImage->rowByteCount();
    // A 1-bit crop at x 20 starts at bit 20, which is byte 2 with a shift of 4. Depths that are
    // multiples of 8 give a shift of 0.
    const OdUInt64 firstBit = OdUInt64(m_x) * pImage->bitDepth();
    const OdUInt64 firstByte = firstBit / 8;
    const unsigned bitShift = unsigned(firstBit % 8);
    // Bytes of the source row from the crop's first byte on; an output byte past
    // them is not written.
    const OdUInt64 available = sourceBytes > firstByte ? sourceBytes - firstByte : 0;
    // Padding can make the crop's row longer than what is left of the source row. With 8-byte
    // source rows, 1 bit per pixel and an alignment of 4, a crop of 16 pixels at x 48 has 4-byte
    // rows but only 2 bytes to take.
    const OdUInt64 count = std::min(rowBytes, available);

    std::vector<OdUInt8> row(sourceBytes);
    for (OdUInt32 i = 0; i < rowCount; ++i) {
        pImage->copyRows(row.data(), firstRow + i + m_y, 1);
        OdUInt8* pOut = pBuffer + i * rowBytes;
        const OdUInt8* pIn = row.data() + firstByte;
        if (bitShift == 0) {
            std::memcpy(pOut, pIn, count);
            continue;
        }
        // Pixels are packed from the most significant bit: each output byte takes
        // the low bits of one source byte and the high bits of the next one.
        for (OdUInt64 j = 0; j < count; ++j) {
            // With a shift of 3, the bytes 00010110 and 10100000 give 10110000 | 101 = 10110101.
            // The last source byte has no successor, so its low bits stay 0.
            OdUInt8 value = OdUInt8(pIn[j] << bitShift);
            if (j + 1 < available)
                value |= OdUInt8(pIn[j + 1] >> (8 - bitShift));
            pOut[j] = value;
        }
    }
}

OdRxObjectPtr OdGiRasterImageCropWrapper::clone() const
{
    OdGiRasterImagePtr pImage = odCloneWrapped(this);
    // Built directly, without clamping again, as the stored rectangle was already clamped to the
    // image that was cloned.
    return OdRxObjectImpl<OdGiRasterImageCropWrapper, OdGiRasterImage>::createObject(pImage.get(), m_x, m_y, m_width,
                                                                                    m_height);
}

// ---- OdGiRasterImageSourceWrapper ----

OdGiRasterImagePtr OdGiRasterImageSourceWrapper::createObject(const OdGiRasterImage* pImage, OdInt32 sourceCode)
{
    // A null image needs no check here; the base constructor throws for it.
    return OdRxObjectImpl<OdGiRasterImageSourceWrapper, OdGiRasterImage>::createObject(pImage, sourceCode);
}

OdUInt32 OdGiRasterImageSourceWrapper::supportedParams() const
{
    // The bit is added even over a plain image, because this class stores the code itself.
    return OdGiRasterImageWrapperItl::supportedParams() | kSourceCode;
}

OdRxObjectPtr OdGiRasterImageSourceWrapper::clone() const
{
    OdGiRasterImagePtr pImage = odCloneWrapped(this);
    return createObject(pImage.get(), m_sourceCode);
}
