/*
 * Keeps a list of links, each pairing a texture description with its loaded data, and lets the
 * caching mode decide which descriptions may serve as keys. The three ways in, by file name, by
 * description and by map record, share this one list, and a load may add to it what the loader
 * extension made. Link indices run from 0 to linkCount() - 1.
 */
#pragma once
// The implementation of OdGiMaterialTextureManager (see there for the contract).

#include "gi/material/OdGiMaterialTextureManager.h"

#include <vector>

class OdGiMaterialTextureManagerImpl : public OdGiMaterialTextureManager {
public:
    // Leaves m_links alone: links made under an earlier mode stay counted and can still be read by
    // index, even when lookups in the new mode pass them over.
    void setCachingMode(OdUInt32 mode) override { m_cachingMode = mode; }
    OdUInt32 cachingMode() const override { return m_cachingMode; }
    void setLoaderExt(OdGiMaterialTextureLoaderExtPtr pExt) override;
    OdGiMaterialTextureLoaderExtPtr loaderExt() const override { return m_pLoaderExt; }

    OdGiMaterialTextureDataPtr lookupByFileName(const OdString& fileName) override;
    OdGiMaterialTextureDataPtr lookupByTexture(OdGiTextureSourcePtr pTexture) override;
    OdGiMaterialTextureDataPtr lookupByMap(const OdGiMaterialMapRecord& map) override;
    OdGiMaterialTextureDataPtr loadByFileName(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                              OdGiContext* pContext, OdGiMaterialTextureEntry* pEntry,
                                              const OdString& fileName) override;
    OdGiMaterialTextureDataPtr loadByTexture(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                             OdGiContext* pContext, OdGiMaterialTextureEntry* pEntry,
                                             OdGiTextureSourcePtr pTexture) override;
    OdGiMaterialTextureDataPtr loadByMap(OdGiTextureDeviceInfo deviceInfo, const OdRxClass* pDataClass,
                                         OdGiContext* pContext, OdGiMaterialTextureEntry* pEntry,
                                         const OdGiMaterialMapRecord& map) override;
    void linkByFileName(const OdString& fileName, OdGiMaterialTextureDataPtr pData) override;
    void linkByTexture(OdGiTextureSourcePtr pTexture, OdGiMaterialTextureDataPtr pData) override;
    void linkByMap(const OdGiMaterialMapRecord& map, OdGiMaterialTextureDataPtr pData) override;
    bool isLinked(const OdGiMaterialTextureData* pData) const override;
    void unlink(const OdGiMaterialTextureData* pData) override;
    // Drops the references to descriptions and data; the mode and the extension stay.
    void unlinkAll() override { m_links.clear(); }
    OdUInt32 linkCount() const override { return OdUInt32(m_links.size()); }
    OdGiTextureSourcePtr linkTexture(OdUInt32 index) const override;
    OdGiMaterialTextureDataPtr linkData(OdUInt32 index) const override;

private:
    // Both members are smart pointers, so a linked description and its data live at least as long
    // as the link.
    struct Link {
        OdGiTextureSourcePtr pTexture;
        OdGiMaterialTextureDataPtr pData;
    };

    // Whether the mode keys this description at all.
    bool isKeyed(const OdGiTextureSource* pTexture) const;
    // The reference goes stale once a link is added or removed; copy the pointers out before
    // changing the list.
    const Link& checkedLink(OdUInt32 index) const;

    OdUInt32 m_cachingMode = kFileNames;
    OdGiMaterialTextureLoaderExtPtr m_pLoaderExt;
    // Destroyed before the extension.
    std::vector<Link> m_links;
};
