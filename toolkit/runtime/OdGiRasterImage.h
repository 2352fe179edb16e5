#pragma once
// OdGiRasterImage: the raster image interface of the graphics pipeline, and
// OdGiRasterImageParam, the images whose parameters can be set.
//
// Rows ("scan lines") run from the first row down; a row holds imageWidth pixels
// of bitDepth bits, packed from the most significant bit of each byte, and takes
// rowByteCount bytes (a multiple of rowAlignment). The source code is a 32-bit
// value saying where the pixels came from; bit 0x1 of supportedParams says that
// setSourceCode changes it.
//
// crop and withSource present an image differently without copying its pixels
// (see OdGiRasterImageWrapper.h).

#include "runtime/OdGiInterfaceClass.h"

class OdGiRasterImage;
typedef OdSmartPtr<OdGiRasterImage> OdGiRasterImagePtr;

// How the channels sit in one pixel: bit offset and bit count of each, and the
// bits per pixel.
struct OdGiPixelFormatInfo {
    OdUInt8 redOffset = 0;
    OdUInt8 numRedBits = 0;
    OdUInt8 greenOffset = 0;
    OdUInt8 numGreenBits = 0;
    OdUInt8 blueOffset = 0;
    OdUInt8 numBlueBits = 0;
    OdUInt8 alphaOffset = 0;
    OdUInt8 numAlphaBits = 0;
    OdUInt8 bitsPerPixel = 0;
};

class OdGiRasterImage : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGiRasterImage)
    OD_GI_DECLARE_DESC()

    virtual OdUInt32 imageWidth() const = 0;
    virtual OdUInt32 imageHeight() const = 0;
    // Pixels per unit in x and y; answers the unit code. By default none (0, 0, 0).
    virtual OdUInt32 resolution(double& xPerUnit, double& yPerUnit) const;
    virtual OdUInt32 bitDepth() const = 0;
    virtual OdUInt32 paletteColorCount() const = 0;
    // A query that nothing here gives a meaning to; -1 by default.
    virtual OdInt32 reservedValue() const;
    virtual OdUInt32 color(OdUInt32 index) const = 0;
    virtual OdUInt32 paletteByteCount() const = 0;
    virtual void copyPalette(OdUInt8* pBuffer) const = 0;
    virtual OdUInt32 rowByteCount() const = 0;
    // Copies rowCount rows from firstRow on into consecutive rows of rowByteCount
    // bytes in pBuffer.
    virtual void copyRows(OdUInt8* pBuffer, OdUInt32 firstRow, OdUInt32 rowCount) const = 0;
    // The rows themselves, or null when they cannot be addressed directly.
    virtual const OdUInt8* pixelAddress() const = 0;
    // Fills and answers info.
    virtual OdGiPixelFormatInfo& format(OdGiPixelFormatInfo& info) const = 0;
    virtual OdUInt32 rowAlignment() const = 0;
    virtual OdInt32 sourceCode() const = 0;
    virtual OdInt32 transparencyKind() const = 0;

    // The part of the image from pixel (x, y) with the given size, clamped to the
    // image; the pixels stay the image's own.
    virtual OdGiRasterImagePtr crop(OdUInt32 x, OdUInt32 y, OdUInt32 width, OdUInt32 height) const;
    // A query that nothing here gives a meaning to; 0 by default.
    virtual OdUInt32 reservedFlag() const;
    // An image that reports source code value: this image when it already does or
    // can be told so in place, else a wrapper around it.
    OdGiRasterImagePtr withSource(OdInt32 value) const;
};

// Every raster class answers rxClass and queryExtension through this class: a
// cast to OdGiRasterImageParam is answered first (the object itself), any other
// request is OdGiRasterImage's, whether or not this class is registered.
class OdGiRasterImageParam : public OdGiRasterImage {
    OD_GI_DECLARE_SLOT(OdGiRasterImageParam)
    OD_GI_DECLARE_DESC()
    OD_GI_DECLARE_RXCLASS()

    enum ParamType : OdUInt32 { kSourceCode = 0x1, kTransparencyKind = 0x2 };

    // The parameters the setters change, as ParamType bits.
    virtual OdUInt32 supportedParams() const = 0;
    virtual void setSourceCode(OdInt32 value) = 0;
    virtual void setTransparencyKind(OdInt32 value) = 0;
};
typedef OdSmartPtr<OdGiRasterImageParam> OdGiRasterImageParamPtr;

// pObject as a parameter image, or null for null or another kind of object. While
// the parameter class has no description the object's C++ type decides.
OdGiRasterImageParamPtr odCastToRasterParam(const OdRxObject* pObject);

// The answer of an image without a resolution: both 0, unit code 0.
OdUInt32 odDefaultResolution(double& xPerUnit, double& yPerUnit);

// The raster services (image loading and saving) are reached through this class.
class OdRxRasterServices : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdRxRasterServices)
    OD_GI_DECLARE_DESC()

    // The image of the file (one reference), or null when it cannot be read;
    // flags 0 asks for a plain load.
    virtual void loadRasterImage(OdGiRasterImagePtr& result, const OdString& fileName, OdUInt32 flags) = 0;
};

// The class of the metafile objects that the metafiler records: its slot, and
// the accessor of the slot.
extern OdRxClass* g_pOdMetafileObjectDesc;
OdRxClass* odMetafileObjectDesc();
