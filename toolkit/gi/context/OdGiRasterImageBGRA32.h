#pragma once
// OdGiRasterImageBGRA32: presents a caller's 32-bit BGRA pixel buffer as a
// raster image so that it can travel down the conveyor. Pixels are 4 bytes (blue,
// green, red, alpha), rows width x 4 bytes one after the other, first row first.
// The image record and its pixels stay the caller's: the image neither copies nor
// frees them, and they must outlive it. Only the transparency kind can be set.

#include "runtime/OdGiRasterImage.h"

// The caller's image: pixels, width and height in pixels.
struct OdGiImageBGRA32 {
    OdUInt8* pixels = nullptr;
    OdUInt32 width = 0;
    OdUInt32 height = 0;
};

class OdGiRasterImageBGRA32 : public OdGiRasterImageParam {
public:
    // A new image (count 1) over pImage with the transparency kind given.
    static OdGiRasterImagePtr createObject(const OdGiImageBGRA32* pImage, OdInt32 transparencyKind);

    OdUInt32 imageWidth() const override;
    OdUInt32 imageHeight() const override;
    OdUInt32 bitDepth() const override;
    OdUInt32 paletteColorCount() const override;
    OdUInt32 color(OdUInt32 index) const override;
    OdUInt32 paletteByteCount() const override;
    void copyPalette(OdUInt8* pBuffer) const override;
    OdUInt32 rowByteCount() const override;
    // Rows past the height throw OdError_InvalidIndex before anything is copied.
    void copyRows(OdUInt8* pBuffer, OdUInt32 firstRow, OdUInt32 rowCount) const override;
    const OdUInt8* pixelAddress() const override;
    OdGiPixelFormatInfo& format(OdGiPixelFormatInfo& info) const override;
    OdUInt32 rowAlignment() const override;
    OdInt32 sourceCode() const override;
    OdInt32 transparencyKind() const override;
    // The transparency kind only.
    OdUInt32 supportedParams() const override;
    // Does nothing: the source code is always 11.
    void setSourceCode(OdInt32 value) override;
    void setTransparencyKind(OdInt32 value) override;

    // Shares the image record and copies the transparency kind.
    OdRxObjectPtr clone() const override;
    // Throws OdError eNotApplicable.
    void copyFrom(const OdRxObject* pSource) override;

protected:
    OdGiRasterImageBGRA32() = default;

private:
    const OdGiImageBGRA32* m_pImage = nullptr;
    OdInt32 m_transparencyKind = 2;
};
