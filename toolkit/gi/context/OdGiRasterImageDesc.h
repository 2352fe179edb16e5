#pragma once
// OdGiRasterImageDesc: describes a raster image without holding pixels: size,
// bits per pixel, pixel format, row alignment, resolution and an optional palette.
// It says what image a texture loader or a raster conversion wants; it has no
// rows (rowByteCount 0, no pixel address, copyRows not supported).
//
// The palette is either borrowed (the caller keeps it alive and frees it) or an
// owned copy that the descriptor frees; its byte count is kept exactly either
// way. Palette entries are bitDepth bits, read through the pixel format.
// Heap objects are made as OdRxObjectImpl<OdGiRasterImageDesc> with a count of 1.

#include "runtime/OdGiRasterImage.h"

class OdGiRasterImageDesc : public OdGiRasterImageParam {
public:
    OdGiRasterImageDesc() = default;
    ~OdGiRasterImageDesc() override;
    OdGiRasterImageDesc(const OdGiRasterImageDesc&) = delete;
    OdGiRasterImageDesc& operator=(const OdGiRasterImageDesc&) = delete;

    void setImageSize(OdUInt32 width, OdUInt32 height);
    void setBitDepth(OdUInt32 bitDepth);
    void setPixelFormat(const OdGiPixelFormatInfo& format);
    void setRowAlignment(OdUInt32 alignment);
    void setResolution(OdUInt32 units, double xPerUnit, double yPerUnit);
    // Replaces the palette (an owned one is freed): with bCopy the descriptor
    // keeps its own copy of the byteCount bytes, else it borrows pPalette. A
    // count of 0 or a null palette leaves none.
    void setPalette(OdUInt32 byteCount, const OdUInt8* pPalette, bool bCopy);
    bool ownsPalette() const { return m_bOwnsPalette; }

    OdUInt32 imageWidth() const override;
    OdUInt32 imageHeight() const override;
    OdUInt32 resolution(double& xPerUnit, double& yPerUnit) const override;
    OdUInt32 bitDepth() const override;
    // 0 without bits per pixel in the format; else the palette's whole entries.
    OdUInt32 paletteColorCount() const override;
    // The entry decoded by the pixel format: red in the low byte, then green,
    // blue and alpha. An index at or beyond paletteColorCount throws
    // OdError_InvalidIndex.
    OdUInt32 color(OdUInt32 index) const override;
    OdUInt32 paletteByteCount() const override;
    void copyPalette(OdUInt8* pBuffer) const override;
    OdUInt32 rowByteCount() const override;
    // Throws OdError eNotApplicable: a descriptor has no pixels.
    void copyRows(OdUInt8* pBuffer, OdUInt32 firstRow, OdUInt32 rowCount) const override;
    const OdUInt8* pixelAddress() const override;
    OdGiPixelFormatInfo& format(OdGiPixelFormatInfo& info) const override;
    OdUInt32 rowAlignment() const override;
    OdInt32 sourceCode() const override;
    OdInt32 transparencyKind() const override;
    // Both the source code and the transparency kind.
    OdUInt32 supportedParams() const override;
    void setSourceCode(OdInt32 value) override;
    void setTransparencyKind(OdInt32 value) override;

    // Copies every field; an owned palette is copied again, a borrowed one shared.
    OdRxObjectPtr clone() const override;
    // Throws OdError eNotApplicable.
    void copyFrom(const OdRxObject* pSource) override;

private:
    void freePalette();

    OdUInt32 m_width = 0;
    OdUInt32 m_height = 0;
    OdUInt32 m_bitDepth = 0;
    OdUInt32 m_paletteByteCount = 0;
    OdUInt32 m_rowAlignment = 1;
    OdGiPixelFormatInfo m_format;
    OdUInt32 m_resolutionUnits = 0;
    double m_xResolution = 0.0;
    double m_yResolution = 0.0;
    const OdUInt8* m_pPalette = nullptr;
    OdInt32 m_sourceCode = -1;
    OdInt32 m_transparencyKind = -1;
    bool m_bOwnsPalette = false;
};

// Asks the raster processor (odGiRasterProcessorCall, which throws as it says)
// to convert pImage into the target's depth, pixel format and row alignment. The
// target travels as the values after value1: the depth, the red, green, blue and
// alpha offsets packed a byte each from the lowest, their sizes packed alike, the
// bits per pixel and the row alignment.
void odgiConvertRasterImage(const OdGiRasterImage* pImage, OdGiRasterImagePtr& result, OdUInt32 flag,
                            double brightness, double contrast, double fade, OdUInt32 value1,
                            const OdGiRasterImageDesc& target);
