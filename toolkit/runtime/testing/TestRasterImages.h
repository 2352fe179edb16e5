#pragma once
// Test support: small raster images that own their pixels. TestRasterImage is a
// plain image, TestParamRasterImage one whose parameters can be set (the bits of
// supportedParams chosen by the test). Rows are packed from the most significant
// bit and padded to the alignment; copyRows refuses rows past the image.

#include "runtime/OdError.h"
#include "runtime/OdGiRasterImage.h"
#include "runtime/OdRxObjectImpl.h"

#include <cstring>
#include <vector>

template <class TBase>
class TestRasterImageT : public TBase {
public:
    TestRasterImageT(OdUInt32 width, OdUInt32 height, OdUInt32 bitDepth, OdUInt32 alignment = 1)
        : m_width(width), m_height(height), m_bitDepth(bitDepth), m_alignment(alignment)
    {
        const OdUInt32 bytes = (width * bitDepth + 7) / 8;
        m_rowBytes = (bytes + alignment - 1) / alignment * alignment;
        m_pixels.resize(std::size_t(m_rowBytes) * height);
        // A pattern that differs in every byte of the first 255.
        for (std::size_t i = 0; i < m_pixels.size(); ++i)
            m_pixels[i] = OdUInt8(i * 37 + 11);
    }

    OdUInt32 imageWidth() const override { return m_width; }
    OdUInt32 imageHeight() const override { return m_height; }
    OdUInt32 bitDepth() const override { return m_bitDepth; }
    OdUInt32 paletteColorCount() const override { return 2; }
    OdUInt32 color(OdUInt32 index) const override { return index * 0x010101; }
    OdUInt32 paletteByteCount() const override { return 8; }
    void copyPalette(OdUInt8* pBuffer) const override { std::memset(pBuffer, 0x5A, 8); }
    OdUInt32 rowByteCount() const override { return m_rowBytes; }
    void copyRows(OdUInt8* pBuffer, OdUInt32 firstRow, OdUInt32 rowCount) const override
    {
        if (OdUInt64(firstRow) + rowCount > m_height)
            throw OdError_InvalidIndex();
        std::memcpy(pBuffer, m_pixels.data() + std::size_t(firstRow) * m_rowBytes, std::size_t(rowCount) * m_rowBytes);
    }
    const OdUInt8* pixelAddress() const override { return m_pixels.data(); }
    OdGiPixelFormatInfo& format(OdGiPixelFormatInfo& info) const override
    {
        info.bitsPerPixel = OdUInt8(m_bitDepth);
        return info;
    }
    OdUInt32 rowAlignment() const override { return m_alignment; }
    OdInt32 sourceCode() const override { return m_sourceCode; }
    OdInt32 transparencyKind() const override { return m_transparencyKind; }
    // The pixel at (x, y) of a 1-bit image.
    bool bit(OdUInt32 x, OdUInt32 y) const
    {
        return (m_pixels[std::size_t(y) * m_rowBytes + x / 8] >> (7 - x % 8)) & 1;
    }

    OdUInt32 m_width;
    OdUInt32 m_height;
    OdUInt32 m_bitDepth;
    OdUInt32 m_alignment;
    OdUInt32 m_rowBytes = 0;
    OdInt32 m_sourceCode = 7;
    OdInt32 m_transparencyKind = 2;
    std::vector<OdUInt8> m_pixels;
};

class TestRasterImage : public TestRasterImageT<OdGiRasterImage> {
public:
    using TestRasterImageT<OdGiRasterImage>::TestRasterImageT;
    OdRxObjectPtr clone() const override { return OdRxObjectImpl<TestRasterImage>::createObject(*this); }
};

class TestParamRasterImage : public TestRasterImageT<OdGiRasterImageParam> {
public:
    TestParamRasterImage(OdUInt32 width, OdUInt32 height, OdUInt32 bitDepth, OdUInt32 supported)
        : TestRasterImageT<OdGiRasterImageParam>(width, height, bitDepth), m_supported(supported)
    {
    }
    OdUInt32 supportedParams() const override { return m_supported; }
    void setSourceCode(OdInt32 value) override { m_sourceCode = value; }
    void setTransparencyKind(OdInt32 value) override { m_transparencyKind = value; }
    OdRxObjectPtr clone() const override { return OdRxObjectImpl<TestParamRasterImage>::createObject(*this); }

    OdUInt32 m_supported;
};

// A new image with its creating reference.
template <class TImage, class... Args>
OdSmartPtr<TImage> makeTestImage(Args... args)
{
    return OdRxObjectImpl<TImage>::createObject(args...);
}
