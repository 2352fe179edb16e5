/*
 * Fills a texture entry from an image file, a procedural description or a dither pattern.
 * loadMapTexture and loadTexture only choose the route. The file and procedural routes first ask
 * the manager, when there is one, for existing data, and link what they made themselves only when
 * it is valid. New data is made by the caller's class and filled while still local; finishLoad
 * then makes it the entry's data, so a throw before that point leaves the old data in place.
 */
#include "gi/material/OdGiMaterialTextureEntryImpl.h"

#include "gi/context/OdGiContext.h"
#include "gi/context/OdGiRasterImageDesc.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/material/OdGiBandedTextureSource.h"
#include "gi/material/OdGiDitherPatterns.h"
#include "gi/material/OdGiMaterialTraitsData.h"
#include "gi/material/OdGiProceduralGenerator.h"
#include "gi/vectorizer/OdGiRasterImageLoader.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include <cmath>

OD_RX_DEFINE_CLASS(OdGiMaterialTextureLoadPE, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiMaterialTextureEntry, OdRxObject)

void OdGiMaterialTextureLoadPE::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiMaterialTextureLoadPE", OdRxObject::desc(), nullptr);
}

void OdGiMaterialTextureLoadPE::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiMaterialTextureEntry::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiMaterialTextureEntry", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiMaterialTextureEntryImpl, OdGiMaterialTextureEntry>);
}

void OdGiMaterialTextureEntry::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiMaterialTextureEntryPtr OdGiMaterialTextureEntry::createObject()
{
    return odgiCreateNode<OdGiMaterialTextureEntry>();
}

namespace {

// The raster image loader's argument for texture files.
constexpr OdUInt32 kTextureLoadArgument = 10;
constexpr OdUInt32 kWhitePixel = 0xFFFFFFFFu;
// Alpha is 0 here and 0xFF in the white pixel, so the two differ in alpha as well as in colour.
constexpr OdUInt32 kBlackPixel = 0x00000000u;

// New texture data of the caller's class: null when the class makes nothing (or
// there is no class), OdError_NotThatKindOfClass for another kind of object.
OdGiMaterialTextureDataPtr textureDataOfClass(const OdRxClass* pDataClass)
{
    if (!pDataClass)
        return OdGiMaterialTextureDataPtr();
    OdRxObjectPtr pObject = pDataClass->create();
    if (pObject.isNull())
        return OdGiMaterialTextureDataPtr();
    OdGiMaterialTextureDataPtr pData = OdGiMaterialTextureData::query(pObject.get());
    if (pData.isNull())
        throw OdError_NotThatKindOfClass(pObject->rxClass(), OdGiMaterialTextureData::desc());
    return pData;
}

// The 32-bit format the entry reads images in: 0xAARRGGBB pixels.
OdGiPixelFormatInfo texturePixelFormat()
{
    // Each offset is the position of the channel's lowest bit: 0xFF336699 is alpha 0xFF, red 0x33,
    // green 0x66 and blue 0x99.
    OdGiPixelFormatInfo f;
    f.redOffset = 16;
    f.numRedBits = 8;
    f.greenOffset = 8;
    f.numGreenBits = 8;
    f.blueOffset = 0;
    f.numBlueBits = 8;
    f.alphaOffset = 24;
    f.numAlphaBits = 8;
    f.bitsPerPixel = 32;
    return f;
}

bool isTextureFormat(const OdGiRasterImage& image)
{
    OdGiPixelFormatInfo f;
    image.format(f);
    const OdGiPixelFormatInfo want = texturePixelFormat();
    // Rows have to be packed as well: 100 pixels must take exactly 400 bytes, because the entry's
    // buffer has no room for padding. The width is widened so that the product cannot wrap.
    return image.bitDepth() == 32 && f.redOffset == want.redOffset && f.numRedBits == want.numRedBits &&
           f.greenOffset == want.greenOffset && f.numGreenBits == want.numGreenBits &&
           f.blueOffset == want.blueOffset && f.numBlueBits == want.numBlueBits &&
           f.alphaOffset == want.alphaOffset && f.numAlphaBits == want.numAlphaBits &&
           f.bitsPerPixel == want.bitsPerPixel && OdUInt64(image.rowByteCount()) == OdUInt64(image.imageWidth()) * 4;
}

// The image in the texture format: the raster processor's conversion, else the
// image itself when it already is in that format, else null.
OdGiRasterImagePtr textureFormatImage(const OdGiRasterImagePtr& pImage)
{
    OdSmartPtr<OdGiRasterImageDesc> pTarget = OdRxObjectImpl<OdGiRasterImageDesc>::createObject();
    pTarget->setImageSize(pImage->imageWidth(), pImage->imageHeight());
    pTarget->setBitDepth(32);
    pTarget->setPixelFormat(texturePixelFormat());
    OdGiRasterImagePtr pConverted;
    try {
        odgiConvertRasterImage(pImage.get(), pConverted, 1, 50.0, 50.0, 0.0, 0, *pTarget);
    } catch (const OdError& error) {
        // No raster processor here.
        if (error.code() != eNotThatKindOfClass && error.code() != eNotInitializedYet)
            throw;
        // Makes sure the fallback below is taken, whatever the conversion left in the pointer
        // before it threw.
        pConverted = nullptr;
    }
    const OdGiRasterImagePtr& pResult = pConverted.isNull() ? pImage : pConverted;
    // Only rows of 32-bit pixels fit the buffer the entry reads them into.
    return isTextureFormat(*pResult) ? pResult : OdGiRasterImagePtr();
}

// A colour of a procedural description as 0x00RRGGBB; methods without a colour of
// their own give the fallback.
OdUInt32 proceduralColour(const OdGiMaterialColorRecord* pRecord, OdUInt32 fallback)
{
    if (!pRecord)
        return fallback;
    const OdCmEntityColor& c = pRecord->color;
    switch (c.colorMethod()) {
    case OdCmEntityColor::kTrueColor:
        // Red 0x12, green 0x34 and blue 0x56 give 0x00123456.
        return OdUInt32(c.red()) << 16 | OdUInt32(c.green()) << 8 | c.blue();
    case OdCmEntityColor::kByIndex:
    case OdCmEntityColor::kByIndexBased:
        return OdCmEntityColor::lookupRGB(c.colorIndex());
    default:
        return fallback;
    }
}

}  // namespace

bool OdGiMaterialTextureEntryImpl::isTextureLoaded() const
{
    // Data can be held and still be invalid, such as default texture data that was given a 0 x 0
    // image.
    return !m_pData.isNull() && m_pData->isValid();
}

void OdGiMaterialTextureEntryImpl::setSize(OdUInt32 width, OdUInt32 height)
{
    // Goes through the virtual setters, so an override of either one takes part.
    setWidth(width);
    setHeight(height);
}

void OdGiMaterialTextureEntryImpl::setTextureData(OdGiMaterialTextureDataPtr pData)
{
    m_pData = pData;
}

// The common end of the loads that make their own data. A null pointer empties the entry, and the
// answer is then false.
bool OdGiMaterialTextureEntryImpl::finishLoad(const OdGiMaterialTextureDataPtr& pData)
{
    m_pData = pData;
    return isTextureLoaded();
}

// Level 0 gives pattern 3 and level 0.5 gives 3 + 50 = 53. Level 1 would give 103 and is clamped
// to the last pattern; level -0.05 would give -2 and is clamped to 0.
int OdGiMaterialTextureEntryImpl::ditherPatternNumber(double level)
{
    // Clamped as a double: no level, however large, overflows the integer.
    const double pattern = 3.0 - std::trunc(level * -100.0);
    // NaN needs its own test: both range comparisons are false for it, and converting it to int is
    // undefined.
    if (std::isnan(pattern) || pattern < 0.0)
        return 0;
    if (pattern > kOdGiDitherPatternCount - 1)
        return kOdGiDitherPatternCount - 1;
    return int(pattern);
}

bool OdGiMaterialTextureEntryImpl::loadDitherPattern(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                                     OdGiContext* /*pContext*/, double level)
{
    OdGiMaterialTextureDataPtr pData = textureDataOfClass(pDataClass);
    if (pData.isNull())
        return finishLoad(pData);
    const int pattern = ditherPatternNumber(level);
    OdUInt32 pixels[64];
    // Stored row by row: x 3, y 2 lands at index 2 * 8 + 3 = 19.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            pixels[y * 8 + x] = odgiDitherBit(pattern, x, y) ? kWhitePixel : kBlackPixel;
    }
    OdGiImageBGRA32 image;
    image.pixels = reinterpret_cast<OdUInt8*>(pixels);
    image.width = 8;
    image.height = 8;
    // The image only points at the local array, so this relies on the data taking its copy during
    // the call.
    pData->setTextureData(deviceInfo, image);
    return finishLoad(pData);
}

bool OdGiMaterialTextureEntryImpl::loadFileTexture(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                                   OdGiContext* pContext, const OdString& fileName,
                                                   OdGiMaterialTextureManager* pManager)
{
    if (pManager) {
        // Data found here is shared with the entry as it is; this method then neither calls the
        // load extension nor opens a file.
        OdGiMaterialTextureDataPtr pFound = pManager->loadByFileName(deviceInfo, pDataClass, pContext, this, fileName);
        if (!pFound.isNull()) {
            m_pData = pFound;
            return true;
        }
    }
    // Made before the file is opened, so a class that makes nothing ends the load without a call
    // to the extension.
    OdGiMaterialTextureDataPtr pData = textureDataOfClass(pDataClass);
    if (pData.isNull())
        return finishLoad(pData);

    OdGiMaterialTextureLoadPEPtr pLoadPE = OdGiMaterialTextureLoadPE::query(this);
    OdDbDatabase* pDatabase = pContext ? pContext->database() : nullptr;
    // A copy, because onLoadStart may change it. If "a.png" becomes "b.png", the second is opened
    // but the data is linked under the first, the name a later load will ask for.
    OdString workingName = fileName;
    if (!pLoadPE.isNull())
        pLoadPE->onLoadStart(workingName, pDatabase);

    OdGiRasterImagePtr pImage;
    {
        // The block ends the loader's reference before the pixels are converted and copied.
        OdGiRasterImageLoaderPtr pLoader = OdGiRasterImageLoader::createObject();
        pLoader->loadRasterImage(pImage, workingName, pContext, kTextureLoadArgument);
    }
    if (!pImage.isNull()) {
        // The extension hears onLoadDone as soon as there is an image. When the conversion below
        // then gives null, it hears onLoadFailed as well.
        if (!pLoadPE.isNull())
            pLoadPE->onLoadDone(workingName, pDatabase);
        pImage = textureFormatImage(pImage);
    }
    if (pImage.isNull()) {
        if (!pLoadPE.isNull())
            pLoadPE->onLoadFailed(workingName, pDatabase);
        // The data object without pixels still replaces the old data, so a failed file load does
        // not keep the earlier texture.
        return finishLoad(pData);
    }

    OdGiImageBGRA32 image;
    image.width = pImage->imageWidth();
    image.height = pImage->imageHeight();
    OdGiTexturePixels buffer;
    // A size that does not fit throws here, before the entry has changed.
    buffer.resize(odgiTexturePixelCount(image.width, image.height));
    // An image without pixels has no buffer to read into, so the copy is skipped.
    if (!buffer.isEmpty()) {
        image.pixels = reinterpret_cast<OdUInt8*>(buffer.asArrayPtr());
        pImage->copyRows(image.pixels, 0, image.height);
    }
    pData->setTextureData(deviceInfo, image);
    buffer.clear();

    const bool bLoaded = finishLoad(pData);
    // Only valid data is linked, so a failed load is not offered to other entries.
    if (pManager && bLoaded)
        pManager->linkByFileName(fileName, m_pData);
    return bLoaded;
}

bool OdGiMaterialTextureEntryImpl::loadTexture(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                               OdGiContext* pContext, OdGiTextureSourcePtr pTexture,
                                               OdGiMaterialTextureManager* pManager)
{
    // With no description the entry's data stays as it was, unlike after a file load that fails.
    if (pTexture.isNull())
        return false;
    // Asked first, so a description that answers both queries is generated and not opened as a
    // file.
    if (!OdGiProceduralTextureSource::query(pTexture.get()).isNull())
        return loadProcedural(deviceInfo, pDataClass, pContext, pTexture, pManager);
    // An image source that is not a file source falls through to false and leaves the data alone.
    if (!OdGiImageTextureSource::query(pTexture.get()).isNull()) {
        OdGiFileTextureSourcePtr pFile = OdGiFileTextureSource::query(pTexture.get());
        if (!pFile.isNull())
            return loadFileTexture(deviceInfo, pDataClass, pContext, pFile->fileName(), pManager);
    }
    return false;
}

bool OdGiMaterialTextureEntryImpl::loadMapTexture(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                                  OdGiContext* pContext, const OdGiMaterialMapRecord& map,
                                                  OdGiMaterialTextureManager* pManager)
{
    if (map.source != 1 && map.source != 2)
        return false;
    // The description wins over the file name: when it cannot be loaded, the file name is not
    // tried instead.
    if (!map.texture.isNull())
        return loadTexture(deviceInfo, pDataClass, pContext, map.texture, pManager);
    // A map of source 2 with only a file name loads nothing.
    if (map.source == 1 && !map.fileName.isEmpty())
        return loadFileTexture(deviceInfo, pDataClass, pContext, map.fileName, pManager);
    return false;
}

bool OdGiMaterialTextureEntryImpl::loadProcedural(const OdGiTextureDeviceInfo& deviceInfo,
                                                  const OdRxClass* pDataClass, OdGiContext* pContext,
                                                  const OdGiTextureSourcePtr& pTexture,
                                                  OdGiMaterialTextureManager* pManager)
{
    if (pManager) {
        // The same order as for files, with the description itself as the key in place of a name.
        OdGiMaterialTextureDataPtr pFound = pManager->loadByTexture(deviceInfo, pDataClass, pContext, this, pTexture);
        if (!pFound.isNull()) {
            m_pData = pFound;
            return true;
        }
    }
    const bool bLoaded = generateProcedural(deviceInfo, pDataClass, pTexture);
    if (bLoaded && pManager)
        pManager->linkByTexture(pTexture, m_pData);
    return bLoaded;
}

bool OdGiMaterialTextureEntryImpl::generateProcedural(const OdGiTextureDeviceInfo& deviceInfo,
                                                      const OdRxClass* pDataClass,
                                                      const OdGiTextureSourcePtr& pTexture)
{
    OdGiMaterialTextureDataPtr pData = textureDataOfClass(pDataClass);
    if (pData.isNull())
        return finishLoad(pData);
    OdGiProceduralGeneratorPtr pGenerator = OdGiProceduralGenerator::createObject();

    OdGiTexturePixels pixels;
    // The first size of 256 x 256 gives 65536 pixels, or 262144 bytes.
    pixels.resize(odgiTexturePixelCount(m_width, m_height));
    OdGiImageBGRA32 image;
    // With a width or height of 0 there is no buffer, and the generator gets a null pointer.
    image.pixels = pixels.isEmpty() ? nullptr : reinterpret_cast<OdUInt8*>(pixels.asArrayPtr());
    image.width = m_width;
    image.height = m_height;

    // The extension is asked before the built-in kinds, so it can also take over banded and veined
    // descriptions. Only when it answers false do the built-in generators get their turn.
    bool bGenerated =
        pGenerator->generateByExtension(OdGiProceduralTextureSource::query(pTexture.get()), &image, m_sampleScale);
    if (!bGenerated) {
        if (OdGiBandedTextureSourcePtr pBanded = OdGiBandedTextureSource::query(pTexture.get()); !pBanded.isNull()) {
            // A colour that is missing, or whose method has no colour of its own, becomes black
            // for the first and white for the second.
            pGenerator->generateBanded(proceduralColour(pBanded->colour1(), kBlackPixel),
                                       proceduralColour(pBanded->colour2(), kWhitePixel), pBanded->bandNoiseAmount(),
                                       pBanded->bandFrequency(), pBanded->bandWidth(), &image, m_sampleScale);
            bGenerated = true;
        } else if (OdGiVeinedTextureSourcePtr pVeined = OdGiVeinedTextureSource::query(pTexture.get());
                   !pVeined.isNull()) {
            pGenerator->generateVeined(proceduralColour(pVeined->colour1(), kBlackPixel),
                                       proceduralColour(pVeined->colour2(), kWhitePixel), pVeined->veinTurbulence(),
                                       pVeined->veinNoiseSize(), &image, m_sampleScale);
            bGenerated = true;
        }
    }
    // For a description that nothing could generate, the data gets no pixels but still replaces
    // the entry's old data.
    if (bGenerated)
        pData->setTextureData(deviceInfo, image);
    return finishLoad(pData);
}
