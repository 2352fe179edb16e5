#pragma once
// Texture data: the decoded pixels of one texture, 32-bit 0xAARRGGBB values row
// by row. OdGiMaterialTextureData is the interface (class
// "OdGiMaterialTextureData", abstract); OdGiDefaultMaterialTextureDataImpl keeps
// the pixels in memory (class "OdGiDefaultMaterialTextureDataImpl", derived from
// it, made with one reference). A caller may hand a texture entry the class of
// other texture data, which the entry then creates.
//
// OdGiTextureDeviceInfo travels by value with every load, unread by the toolkit,
// down to the texture data.

#include "gi/context/OdGiRasterImageBGRA32.h"
#include "runtime/OdArray.h"
#include "runtime/OdArrayAllocators.h"
#include "runtime/OdRxObject.h"

struct OdGiTextureDeviceInfo {
    OdUInt32 value1 = 0;
    OdUInt32 value2 = 0;
    OdRxObjectPtr pObject;
};

typedef OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>> OdGiTexturePixels;

class OdGiMaterialTextureData : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiMaterialTextureData)
    static void rxInit();
    static void rxUninit();

    // Takes a copy of the image's width x height pixels.
    virtual void setTextureData(OdGiTextureDeviceInfo deviceInfo, const OdGiImageBGRA32& image) = 0;
    // Gives the pixels back (the array is emptied first).
    virtual void textureData(OdGiTexturePixels& pixels, OdUInt32& width, OdUInt32& height) const = 0;
    // True when the data holds pixels.
    virtual bool isValid() const = 0;
};

typedef OdSmartPtr<OdGiMaterialTextureData> OdGiMaterialTextureDataPtr;

class OdGiDefaultMaterialTextureDataImpl : public OdGiMaterialTextureData {
    OD_RX_DECLARE_CLASS(OdGiDefaultMaterialTextureDataImpl)
    static void rxInit();
    static void rxUninit();

    // width x height is counted in 64 bits: more pixels than an array holds, or a
    // block that cannot be had, throws OdError 9 and keeps the pixels held before;
    // an image without pixels for a size that is not empty throws OdError 5.
    void setTextureData(OdGiTextureDeviceInfo deviceInfo, const OdGiImageBGRA32& image) override;
    // The height is the pixel count over the width (0 for width 0).
    void textureData(OdGiTexturePixels& pixels, OdUInt32& width, OdUInt32& height) const override;
    bool isValid() const override { return !m_pixels.isEmpty(); }

private:
    OdGiTexturePixels m_pixels;
    OdUInt32 m_width = 0;
};

// The pixel count of a width x height texture, counted in 64 bits; OdError 9
// (eOutOfMemory) when no pixel array can hold it.
OdUInt32 odgiTexturePixelCount(OdUInt32 width, OdUInt32 height);
