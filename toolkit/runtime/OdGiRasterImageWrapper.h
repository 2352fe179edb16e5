#pragma once
// Images that present another image differently without copying its pixels.
//
// OdGiRasterImageWrapperItl holds a counted reference to the wrapped image (never
// null) and answers every image operation with the wrapped image's answer; its
// parameter operations go to the wrapped image when that is a parameter image
// (else nothing is supported and the setters do nothing).
//
// OdGiRasterImageCropWrapper is the rectangle of the wrapped image from (x, y)
// with the crop's width and height, always inside the wrapped image. Its rows are
// built on request from the wrapped image's rows; only a crop of the whole image
// gives direct access to the pixels.
//
// OdGiRasterImageSourceWrapper reports a source code of its own and lets it be set.

#include "runtime/OdGiRasterImage.h"

class OdGiRasterImageWrapperItl : public OdGiRasterImageParam {
public:
    OdUInt32 imageWidth() const override { return m_pOrig->imageWidth(); }
    OdUInt32 imageHeight() const override { return m_pOrig->imageHeight(); }
    OdUInt32 resolution(double& xPerUnit, double& yPerUnit) const override
    {
        return m_pOrig->resolution(xPerUnit, yPerUnit);
    }
    OdUInt32 bitDepth() const override { return m_pOrig->bitDepth(); }
    OdUInt32 paletteColorCount() const override { return m_pOrig->paletteColorCount(); }
    OdInt32 reservedValue() const override { return m_pOrig->reservedValue(); }
    OdUInt32 color(OdUInt32 index) const override { return m_pOrig->color(index); }
    OdUInt32 paletteByteCount() const override { return m_pOrig->paletteByteCount(); }
    void copyPalette(OdUInt8* pBuffer) const override { m_pOrig->copyPalette(pBuffer); }
    OdUInt32 rowByteCount() const override { return m_pOrig->rowByteCount(); }
    void copyRows(OdUInt8* pBuffer, OdUInt32 firstRow, OdUInt32 rowCount) const override
    {
        m_pOrig->copyRows(pBuffer, firstRow, rowCount);
    }
    const OdUInt8* pixelAddress() const override { return m_pOrig->pixelAddress(); }
    OdGiPixelFormatInfo& format(OdGiPixelFormatInfo& info) const override
    {
        m_pOrig->format(info);
        return info;
    }
    OdUInt32 rowAlignment() const override { return m_pOrig->rowAlignment(); }
    OdInt32 sourceCode() const override { return m_pOrig->sourceCode(); }
    OdInt32 transparencyKind() const override { return m_pOrig->transparencyKind(); }
    OdUInt32 reservedFlag() const override { return m_pOrig->reservedFlag(); }

    OdUInt32 supportedParams() const override;
    void setSourceCode(OdInt32 value) override;
    void setTransparencyKind(OdInt32 value) override;

    // The wrapped image; a null image throws eInvalidInput.
    void setOriginal(const OdGiRasterImage* pImage);
    OdGiRasterImagePtr original() const { return m_pOrig; }

protected:
    explicit OdGiRasterImageWrapperItl(const OdGiRasterImage* pImage) { setOriginal(pImage); }

private:
    OdGiRasterImagePtr m_pOrig;
};

// A clone of pWrapper's wrapped image, or null for a null wrapper. An image that
// cannot be cloned throws (eNotApplicable when its class makes no clone).
OdGiRasterImagePtr odCloneWrapped(const OdGiRasterImageWrapperItl* pWrapper);

class OdGiRasterImageCropWrapper : public OdGiRasterImageWrapperItl {
public:
    // The crop of pImage clamped to it: x and y at most the image's size, and the
    // width and height cut at its right and bottom edges.
    static OdGiRasterImagePtr createObject(const OdGiRasterImage* pImage, OdUInt32 x, OdUInt32 y,
                                           OdUInt32 width, OdUInt32 height);

    OdUInt32 imageWidth() const override { return m_width; }
    OdUInt32 imageHeight() const override { return m_height; }
    // The crop's width in bits rounded up to whole bytes, then to the alignment.
    OdUInt32 rowByteCount() const override;
    // Rows firstRow to firstRow + rowCount - 1 of the crop; rows past the crop
    // throw OdError_InvalidIndex before anything is copied. Bytes of a row that
    // would come from past the wrapped image's row are left as they are.
    void copyRows(OdUInt8* pBuffer, OdUInt32 firstRow, OdUInt32 rowCount) const override;
    // The wrapped image's pixels when the crop is the whole image, else null.
    const OdUInt8* pixelAddress() const override;
    OdRxObjectPtr clone() const override;

    OdUInt32 x() const { return m_x; }
    OdUInt32 y() const { return m_y; }

protected:
    OdGiRasterImageCropWrapper(const OdGiRasterImage* pImage, OdUInt32 x, OdUInt32 y, OdUInt32 width,
                               OdUInt32 height);

private:
    OdUInt32 m_x;
    OdUInt32 m_y;
    OdUInt32 m_width;
    OdUInt32 m_height;
};

class OdGiRasterImageSourceWrapper : public OdGiRasterImageWrapperItl {
public:
    static OdGiRasterImagePtr createObject(const OdGiRasterImage* pImage, OdInt32 sourceCode);

    OdInt32 sourceCode() const override { return m_sourceCode; }
    void setSourceCode(OdInt32 value) override { m_sourceCode = value; }
    // The wrapped image's parameters and the source code.
    OdUInt32 supportedParams() const override;
    OdRxObjectPtr clone() const override;

protected:
    OdGiRasterImageSourceWrapper(const OdGiRasterImage* pImage, OdInt32 sourceCode)
        : OdGiRasterImageWrapperItl(pImage), m_sourceCode(sourceCode)
    {
    }

private:
    OdInt32 m_sourceCode;
};
