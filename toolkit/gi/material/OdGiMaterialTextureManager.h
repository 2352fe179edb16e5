#pragma once
// OdGiMaterialTextureManager: the cache through which materials share decoded
// textures. It keeps an ordered list of links {texture description, texture
// data}; lookups by file name, description or material map scan it from the
// start and the first description that answers sameTexture wins. A load that
// finds nothing may ask the optional loader extension, whose data is then
// linked. The manager never decodes anything itself.
//
// Caching modes: 0 (and any value but 1 and 2) keys file textures only, 1 keys
// every description, 2 keys nothing (lookups give null, links are ignored).
// File names become descriptions through OdGiFileTextureSource's class (OdError
// 255 while it is not registered, except where mode 2 answers first).
//
// The classes "OdGiMaterialTextureLoaderExt" (abstract) and
// "OdGiMaterialTextureManager" (parent OdRxObject) are registered by the
// module's start-up; managers are created only through the second.

#include "gi/material/OdGiMaterialTextureData.h"
#include "gi/material/OdGiTextureSource.h"
#include "runtime/OdRxClass.h"

class OdGiContext;
class OdGiMaterialMapRecord;
class OdGiMaterialTextureEntry;

// The optional loader extension, implemented outside the toolkit.
class OdGiMaterialTextureLoaderExt : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiMaterialTextureLoaderExt)
    static void rxInit();
    static void rxUninit();

    // True when the extension will produce data for the description.
    virtual bool canLoadTexture(OdGiTextureSourcePtr pTexture) = 0;
    // The data made for the description, or null.
    virtual OdGiMaterialTextureDataPtr loadTextureData(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                                       OdGiContext* pContext, OdGiMaterialTextureEntry* pEntry,
                                                       OdGiTextureSourcePtr pTexture) = 0;
};

typedef OdSmartPtr<OdGiMaterialTextureLoaderExt> OdGiMaterialTextureLoaderExtPtr;

class OdGiMaterialTextureManager : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiMaterialTextureManager)
    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiMaterialTextureManager> createObject();

    enum CachingMode : OdUInt32 { kFileNames = 0, kAllTextures = 1, kNoCaching = 2 };

    virtual void setCachingMode(OdUInt32 mode) = 0;
    virtual OdUInt32 cachingMode() const = 0;
    virtual void setLoaderExt(OdGiMaterialTextureLoaderExtPtr pExt) = 0;
    virtual OdGiMaterialTextureLoaderExtPtr loaderExt() const = 0;

    virtual OdGiMaterialTextureDataPtr lookupByFileName(const OdString& fileName) = 0;
    virtual OdGiMaterialTextureDataPtr lookupByTexture(OdGiTextureSourcePtr pTexture) = 0;
    // Maps of source 1 (a file name or a description) and 2 (a description) only;
    // a description goes first in mode 1, else the file name.
    virtual OdGiMaterialTextureDataPtr lookupByMap(const OdGiMaterialMapRecord& map) = 0;

    // A lookup, else the loader extension's data (linked when there is some). The
    // data class, context and entry go to the extension unread.
    virtual OdGiMaterialTextureDataPtr loadByFileName(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                                      OdGiContext* pContext, OdGiMaterialTextureEntry* pEntry,
                                                      const OdString& fileName) = 0;
    virtual OdGiMaterialTextureDataPtr loadByTexture(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                                     OdGiContext* pContext, OdGiMaterialTextureEntry* pEntry,
                                                     OdGiTextureSourcePtr pTexture) = 0;
    // By the map's description whatever the mode, else by its file name.
    virtual OdGiMaterialTextureDataPtr loadByMap(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                                 OdGiContext* pContext, OdGiMaterialTextureEntry* pEntry,
                                                 const OdGiMaterialMapRecord& map) = 0;

    // Replaces the data of the first link whose description matches, else appends
    // a link. Null data, or a description the mode does not key, links nothing.
    virtual void linkByFileName(const OdString& fileName, OdGiMaterialTextureDataPtr pData) = 0;
    virtual void linkByTexture(OdGiTextureSourcePtr pTexture, OdGiMaterialTextureDataPtr pData) = 0;
    virtual void linkByMap(const OdGiMaterialMapRecord& map, OdGiMaterialTextureDataPtr pData) = 0;

    // By identity of the data object.
    virtual bool isLinked(const OdGiMaterialTextureData* pData) const = 0;
    // Removes the first link holding the data.
    virtual void unlink(const OdGiMaterialTextureData* pData) = 0;
    virtual void unlinkAll() = 0;
    virtual OdUInt32 linkCount() const = 0;
    // OdError_InvalidIndex for an index not below linkCount.
    virtual OdGiTextureSourcePtr linkTexture(OdUInt32 index) const = 0;
    virtual OdGiMaterialTextureDataPtr linkData(OdUInt32 index) const = 0;
};

typedef OdSmartPtr<OdGiMaterialTextureManager> OdGiMaterialTextureManagerPtr;
