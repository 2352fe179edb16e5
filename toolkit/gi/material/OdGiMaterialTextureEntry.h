#pragma once
// OdGiMaterialTextureEntry: one texture channel of a material item. It owns the
// channel's texture data and fills it from an image file, from a procedural
// description (the banded and veined kinds built in, any kind through the
// generator's extension) or as an 8 x 8 dither pattern for a transparency level.
// Given a manager, a load first takes data another entry made, and links what it
// made itself afterwards.
//
// Every load answers isTextureLoaded at its end. A load replaces the entry's data
// with the data it made, valid or not; one that throws (OdError 9 for a size no
// pixel array can hold, 255 for a needed class that is not registered, 63 for a
// data class that makes another kind) leaves the data as it was.
//
// An OdGiMaterialTextureLoadPE on the entry's class follows file loads and may
// rename the file opened; the manager link keeps the caller's name.
//
// The classes "OdGiMaterialTextureLoadPE" (abstract) and
// "OdGiMaterialTextureEntry" (parent OdRxObject) are registered by the module's
// start-up; entries are created only through the second.

#include "gi/material/OdGiMaterialTextureManager.h"

class OdDbDatabase;

class OdGiMaterialTextureLoadPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiMaterialTextureLoadPE)
    static void rxInit();
    static void rxUninit();

    // Before the image is opened; the name may be changed, and the changed one is opened.
    virtual void onLoadStart(OdString& fileName, OdDbDatabase* pDatabase) = 0;
    virtual void onLoadDone(const OdString& fileName, OdDbDatabase* pDatabase) = 0;
    virtual void onLoadFailed(const OdString& fileName, OdDbDatabase* pDatabase) = 0;
};

typedef OdSmartPtr<OdGiMaterialTextureLoadPE> OdGiMaterialTextureLoadPEPtr;

class OdGiMaterialTextureEntry : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiMaterialTextureEntry)
    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiMaterialTextureEntry> createObject();

    virtual OdGiMaterialTextureDataPtr textureData() const = 0;
    // Data is held and valid.
    virtual bool isTextureLoaded() const = 0;
    // The size of a generated procedural texture (256 x 256 at first).
    virtual OdUInt32 width() const = 0;
    virtual void setWidth(OdUInt32 width) = 0;
    virtual OdUInt32 height() const = 0;
    virtual void setHeight(OdUInt32 height) = 0;
    virtual void setSize(OdUInt32 width, OdUInt32 height) = 0;
    // The extent of texture space a generated texture covers (1.0 at first).
    virtual double sampleScale() const = 0;
    virtual void setSampleScale(double scale) = 0;

    // Pattern 3 - trunc(-100 level), clamped to 0 ... 99 (a NaN level gives 0):
    // white where the pattern's bit is set, black elsewhere.
    virtual bool loadDitherPattern(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                   OdGiContext* pContext, double level) = 0;
    virtual bool loadFileTexture(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                 OdGiContext* pContext, const OdString& fileName,
                                 OdGiMaterialTextureManager* pManager) = 0;
    // A procedural description, or a file description by its file name; other
    // descriptions are not loaded.
    virtual bool loadTexture(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass, OdGiContext* pContext,
                             OdGiTextureSourcePtr pTexture, OdGiMaterialTextureManager* pManager) = 0;
    // Maps of source 1 and 2: the description when there is one, else (source 1)
    // the file name.
    virtual bool loadMapTexture(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                OdGiContext* pContext, const OdGiMaterialMapRecord& map,
                                OdGiMaterialTextureManager* pManager) = 0;
    virtual void setTextureData(OdGiMaterialTextureDataPtr pData) = 0;
};

typedef OdSmartPtr<OdGiMaterialTextureEntry> OdGiMaterialTextureEntryPtr;
