/*
 * Holds the description of a wanted image as plain values and hands them out through the raster
 * image interface, with no pixels behind it. The palette is the only resource: setPalette, clone
 * and the destructor work together through the ownership flag to decide whether its bytes get
 * freed. Palette colours are cut out of those bytes with the stored pixel format, so the format
 * has to be set before colours are read. The conversion function at the end flattens a descriptor
 * into the plain numbers the raster processor takes.
 */
#include "gi/context/OdGiRasterImageDesc.h"

#include "runtime/OdError.h"
#include "runtime/OdGiRasterProcessor.h"
#include "runtime/OdRxObjectImpl.h"

#include <cstring>

OdGiRasterImageDesc::~OdGiRasterImageDesc()
{
    freePalette();
}

// Clears pointer, count and flag together, so a second call frees nothing and the colour count
// drops to 0.
void OdGiRasterImageDesc::freePalette()
{
    if (m_bOwnsPalette)
        delete[] m_pPalette;
    m_pPalette = nullptr;
    m_paletteByteCount = 0;
    m_bOwnsPalette = false;
}

void OdGiRasterImageDesc::setImageSize(OdUInt32 width, OdUInt32 height)
{
    m_width = width;
    m_height = height;
}

// Leaves the format's bitsPerPixel alone. Palette entries are measured by that format value, not
// by this depth, so a caller who needs both must set both.
void OdGiRasterImageDesc::setBitDepth(OdUInt32 bitDepth) { m_bitDepth = bitDepth; }
void OdGiRasterImageDesc::setPixelFormat(const OdGiPixelFormatInfo& format) { m_format = format; }
void OdGiRasterImageDesc::setRowAlignment(OdUInt32 alignment) { m_rowAlignment = alignment; }

void OdGiRasterImageDesc::setResolution(OdUInt32 units, double xPerUnit, double yPerUnit)
{
    m_resolutionUnits = units;
    m_xResolution = xPerUnit;
    m_yResolution = yPerUnit;
}

void OdGiRasterImageDesc::setPalette(OdUInt32 byteCount, const OdUInt8* pPalette, bool bCopy)
{
    const OdUInt8* pNew = pPalette;
    // The copy is made before the old palette is freed. The source may therefore lie inside the
    // palette now owned, and a failed allocation leaves the old palette in place.
    if (bCopy && byteCount && pPalette) {
        OdUInt8* pCopy = new OdUInt8[byteCount];
        std::memcpy(pCopy, pPalette, byteCount);
        pNew = pCopy;
    }
    freePalette();
    if (!byteCount || !pPalette)
        return;
    m_pPalette = pNew;
    m_paletteByteCount = byteCount;
    // Reached only with a non-empty palette, where bCopy means that pNew is the array allocated
    // above.
    m_bOwnsPalette = bCopy;
}

OdUInt32 OdGiRasterImageDesc::imageWidth() const { return m_width; }
OdUInt32 OdGiRasterImageDesc::imageHeight() const { return m_height; }

OdUInt32 OdGiRasterImageDesc::resolution(double& xPerUnit, double& yPerUnit) const
{
    xPerUnit = m_xResolution;
    yPerUnit = m_yResolution;
    return m_resolutionUnits;
}

OdUInt32 OdGiRasterImageDesc::bitDepth() const { return m_bitDepth; }

OdUInt32 OdGiRasterImageDesc::paletteColorCount() const
{
    if (!m_format.bitsPerPixel)
        return 0;
    // Multiplied in 64 bits, since a large byte count times 8 would overflow 32. The division
    // drops a partial entry: 9 bytes at 24 bits give 72 / 24 = 3 entries, and 10 bytes still give
    // 3.
    return OdUInt32(OdUInt64(m_paletteByteCount) * 8 / m_format.bitsPerPixel);
}

namespace {
// Extracts one channel of the given width. Shifting a 32-bit value by 32 or more is undefined in
// C++, hence the guards on both the offset and the width. A width of 0 gives a mask of 0 and so a
// channel of 0.
OdUInt32 odgiDescChannel(OdUInt32 value, OdUInt8 offset, OdUInt8 bits)
{
    if (offset >= 32)
        return 0;
    const OdUInt32 mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    return (value >> offset) & mask;
}
}  // namespace

OdUInt32 OdGiRasterImageDesc::color(OdUInt32 index) const
{
    if (index >= paletteColorCount())
        throw OdError_InvalidIndex();
    // The entry is read as four little-endian bytes; the bytes of a short last
    // entry beyond the palette read as 0.
    const OdUInt64 offset = OdUInt64(index) * m_format.bitsPerPixel / 8;
    OdUInt32 value = 0;
    for (OdUInt64 i = 0; i < 4 && offset + i < m_paletteByteCount; ++i)
        value |= OdUInt32(m_pPalette[offset + i]) << (8 * i);
    const OdUInt32 red = odgiDescChannel(value, m_format.redOffset, m_format.numRedBits);
    const OdUInt32 green = odgiDescChannel(value, m_format.greenOffset, m_format.numGreenBits);
    const OdUInt32 blue = odgiDescChannel(value, m_format.blueOffset, m_format.numBlueBits);
    const OdUInt32 alpha = odgiDescChannel(value, m_format.alphaOffset, m_format.numAlphaBits);
    // Channels are cut to 8 bits but not scaled up: a 5-bit channel stays in the range 0 to 31.
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16 | (alpha & 0xFF) << 24;
}

OdUInt32 OdGiRasterImageDesc::paletteByteCount() const { return m_paletteByteCount; }

void OdGiRasterImageDesc::copyPalette(OdUInt8* pBuffer) const
{
    // Without a palette the source pointer is null, which memcpy must not be given even for 0
    // bytes.
    if (m_paletteByteCount)
        std::memcpy(pBuffer, m_pPalette, m_paletteByteCount);
}

OdUInt32 OdGiRasterImageDesc::rowByteCount() const { return 0; }

void OdGiRasterImageDesc::copyRows(OdUInt8*, OdUInt32, OdUInt32) const
{
    throw OdError(eNotApplicable);
}

const OdUInt8* OdGiRasterImageDesc::pixelAddress() const { return nullptr; }

OdGiPixelFormatInfo& OdGiRasterImageDesc::format(OdGiPixelFormatInfo& info) const
{
    info = m_format;
    return info;
}

OdUInt32 OdGiRasterImageDesc::rowAlignment() const { return m_rowAlignment; }
OdInt32 OdGiRasterImageDesc::sourceCode() const { return m_sourceCode; }
OdInt32 OdGiRasterImageDesc::transparencyKind() const { return m_transparencyKind; }
OdUInt32 OdGiRasterImageDesc::supportedParams() const { return kSourceCode | kTransparencyKind; }
void OdGiRasterImageDesc::setSourceCode(OdInt32 value) { m_sourceCode = value; }
void OdGiRasterImageDesc::setTransparencyKind(OdInt32 value) { m_transparencyKind = value; }

OdRxObjectPtr OdGiRasterImageDesc::clone() const
{
    OdSmartPtr<OdGiRasterImageDesc> pClone = OdRxObjectImpl<OdGiRasterImageDesc>::createObject();
    pClone->m_width = m_width;
    pClone->m_height = m_height;
    pClone->m_bitDepth = m_bitDepth;
    pClone->m_rowAlignment = m_rowAlignment;
    pClone->m_format = m_format;
    pClone->m_resolutionUnits = m_resolutionUnits;
    pClone->m_xResolution = m_xResolution;
    pClone->m_yResolution = m_yResolution;
    pClone->m_sourceCode = m_sourceCode;
    pClone->m_transparencyKind = m_transparencyKind;
    // The ownership flag doubles as bCopy, so an owned palette is duplicated and the two objects
    // never free the same array. A borrowed one must outlive the clone as well.
    pClone->setPalette(m_paletteByteCount, m_pPalette, m_bOwnsPalette);
    return OdRxObjectPtr(pClone.get());
}

void OdGiRasterImageDesc::copyFrom(const OdRxObject*)
{
    throw OdError(eNotApplicable);
}

namespace {

// Puts the first argument in the lowest byte. Offsets 16, 8, 0 and 24 pack to 0x18000810, and four
// sizes of 8 to 0x08080808.
OdUInt32 odgiPackBytes(OdUInt8 a, OdUInt8 b, OdUInt8 c, OdUInt8 d)
{
    return OdUInt32(a) | (OdUInt32(b) << 8) | (OdUInt32(c) << 16) | (OdUInt32(d) << 24);
}

}  // namespace

void odgiConvertRasterImage(const OdGiRasterImage* pImage, OdGiRasterImagePtr& result, OdUInt32 flag,
                            double brightness, double contrast, double fade, OdUInt32 value1,
                            const OdGiRasterImageDesc& target)
{
    OdGiPixelFormatInfo f;
    target.format(f);
    // Depth and bits per pixel travel as separate arguments because the descriptor stores them
    // separately and does not make them agree.
    odGiRasterProcessorCall(pImage, result, flag, brightness, contrast, fade, value1, target.bitDepth(),
                            odgiPackBytes(f.redOffset, f.greenOffset, f.blueOffset, f.alphaOffset),
                            odgiPackBytes(f.numRedBits, f.numGreenBits, f.numBlueBits, f.numAlphaBits),
                            f.bitsPerPixel, target.rowAlignment());
}
