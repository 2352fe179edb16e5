/*
 * Registers the texture data classes and implements the one that keeps a copy of the pixels in
 * memory. The interface is registered without a constructor, the default implementation with one.
 * Only the width is stored beside the pixels, so the height is worked out again when they are read
 * back.
 */
#include "gi/material/OdGiMaterialTextureData.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdError.h"

#include <cstring>
#include <limits>

OD_RX_DEFINE_CLASS(OdGiMaterialTextureData, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiDefaultMaterialTextureDataImpl, OdGiMaterialTextureData)

void OdGiMaterialTextureData::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiMaterialTextureData", OdRxObject::desc(), nullptr);
}

void OdGiMaterialTextureData::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiDefaultMaterialTextureDataImpl::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiDefaultMaterialTextureDataImpl", OdGiMaterialTextureData::desc(),
                          &odgiNodePseudoConstructor<OdGiDefaultMaterialTextureDataImpl, OdGiMaterialTextureData>);
}

void OdGiDefaultMaterialTextureDataImpl::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdUInt32 odgiTexturePixelCount(OdUInt32 width, OdUInt32 height)
{
    // Widened before multiplying, since 65536 x 65536 would wrap to 0 in 32 bits. The limit is
    // 4294967295 / 4 = 1073741823 pixels, so 32768 x 32768 is one too many.
    const OdUInt64 count = OdUInt64(width) * height;
    // An array's block of 32-bit pixels is counted in 32-bit bytes.
    if (count > std::numeric_limits<OdUInt32>::max() / sizeof(OdUInt32))
        throw OdError(eOutOfMemory);
    return OdUInt32(count);
}

void OdGiDefaultMaterialTextureDataImpl::setTextureData(OdGiTextureDeviceInfo /*deviceInfo*/,
                                                        const OdGiImageBGRA32& image)
{
    const OdUInt32 count = odgiTexturePixelCount(image.width, image.height);
    if (count && !image.pixels)
        throw OdError(eInvalidInput);
    // Filled as a local first, so a failed allocation leaves the old pixels and width together.
    OdGiTexturePixels pixels;
    pixels.resize(count);
    if (count)
        std::memcpy(pixels.asArrayPtr(), image.pixels, std::size_t(count) * sizeof(OdUInt32));
    m_pixels = pixels;
    m_width = image.width;
}

void OdGiDefaultMaterialTextureDataImpl::textureData(OdGiTexturePixels& pixels, OdUInt32& width,
                                                     OdUInt32& height) const
{
    pixels.clear();
    pixels.append(m_pixels);
    width = m_width;
    // 12 pixels at width 4 give height 3. A 0 x 5 image comes back as 0 x 0.
    height = m_width ? m_pixels.size() / m_width : 0;
}
