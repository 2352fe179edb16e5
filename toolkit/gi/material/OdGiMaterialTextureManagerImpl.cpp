/*
 * Implements the texture cache and registers its two classes. File names and material maps are
 * first reduced to texture descriptions, so the ByTexture methods do the real searching, loading
 * and linking. Both searching and linking pass through isKeyed, which applies the caching mode. A
 * load that misses turns to the loader extension and offers its result for linking before
 * returning it.
 */
#include "gi/material/OdGiMaterialTextureManagerImpl.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/material/OdGiMaterialTraitsData.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdGiMaterialTextureLoaderExt, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiMaterialTextureManager, OdRxObject)

void OdGiMaterialTextureLoaderExt::rxInit()
{
    // No constructor is given because the class is abstract: its objects come from outside through
    // setLoaderExt.
    odgiRegisterNodeClass(g_pDesc, u"OdGiMaterialTextureLoaderExt", OdRxObject::desc(), nullptr);
}

void OdGiMaterialTextureLoaderExt::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiMaterialTextureManager::rxInit()
{
    // The factory builds the Impl class but is registered under the abstract one, whose pure
    // virtual methods rule out objects of its own.
    odgiRegisterNodeClass(g_pDesc, u"OdGiMaterialTextureManager", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiMaterialTextureManagerImpl, OdGiMaterialTextureManager>);
}

void OdGiMaterialTextureManager::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiMaterialTextureManagerPtr OdGiMaterialTextureManager::createObject()
{
    return odgiCreateNode<OdGiMaterialTextureManager>();
}

namespace {

enum MapSource : OdInt32 { kMapFile = 1, kMapProcedural = 2 };

bool mapIsUsable(const OdGiMaterialMapRecord& map)
{
    return map.source == kMapFile || map.source == kMapProcedural;
}

// A map of source 2 counts as naming no file even when its fileName is filled in.
bool mapNamesFile(const OdGiMaterialMapRecord& map)
{
    return map.source == kMapFile && !map.fileName.isEmpty();
}

}  // namespace

void OdGiMaterialTextureManagerImpl::setLoaderExt(OdGiMaterialTextureLoaderExtPtr pExt)
{
    // Null takes the extension away, and loads that miss then return null.
    m_pLoaderExt = pExt;
}

// Lookup and linking share this gate, so a description the mode would not find is not stored
// either. Null is refused here, which lets both pass their argument on unchecked. An unknown mode
// such as 7 behaves like mode 0: only file textures pass.
bool OdGiMaterialTextureManagerImpl::isKeyed(const OdGiTextureSource* pTexture) const
{
    if (!pTexture || m_cachingMode == kNoCaching)
        return false;
    return m_cachingMode == kAllTextures || !OdGiFileTextureSource::query(pTexture).isNull();
}

OdGiMaterialTextureDataPtr OdGiMaterialTextureManagerImpl::lookupByTexture(OdGiTextureSourcePtr pTexture)
{
    if (!isKeyed(pTexture.get()))
        return OdGiMaterialTextureDataPtr();
    for (const Link& link : m_links) {
        // The stored description is never null here, since linkByTexture adds only those that
        // isKeyed accepts.
        if (link.pTexture->sameTexture(pTexture.get()))
            return link.pData;
    }
    return OdGiMaterialTextureDataPtr();
}

OdGiMaterialTextureDataPtr OdGiMaterialTextureManagerImpl::lookupByFileName(const OdString& fileName)
{
    // Has to come before createNamed, which throws while the file texture class is not registered.
    if (m_cachingMode == kNoCaching)
        return OdGiMaterialTextureDataPtr();
    return lookupByTexture(OdGiFileTextureSource::createNamed(fileName));
}

OdGiMaterialTextureDataPtr OdGiMaterialTextureManagerImpl::lookupByMap(const OdGiMaterialMapRecord& map)
{
    if (!mapIsUsable(map))
        return OdGiMaterialTextureDataPtr();
    // With both a description and a file name, a source 1 map is searched by description in mode 1
    // and by file name in mode 0. A source 2 map finds nothing in mode 0, even if its description
    // is a file texture.
    if (!map.texture.isNull() && m_cachingMode == kAllTextures)
        return lookupByTexture(map.texture);
    if (mapNamesFile(map) && m_cachingMode != kNoCaching)
        return lookupByFileName(map.fileName);
    return OdGiMaterialTextureDataPtr();
}

OdGiMaterialTextureDataPtr OdGiMaterialTextureManagerImpl::loadByTexture(OdGiTextureDeviceInfo deviceInfo,
                                                                         const OdRxClass* pDataClass,
                                                                         OdGiContext* pContext,
                                                                         OdGiMaterialTextureEntry* pEntry,
                                                                         OdGiTextureSourcePtr pTexture)
{
    OdGiMaterialTextureDataPtr pData = lookupByTexture(pTexture);
    if (pData.isNull() && !m_pLoaderExt.isNull() && m_pLoaderExt->canLoadTexture(pTexture)) {
        pData = m_pLoaderExt->loadTextureData(deviceInfo, pDataClass, pContext, pEntry, pTexture);
        // The mode may make linkByTexture ignore the data; the caller receives it all the same.
        if (!pData.isNull())
            linkByTexture(pTexture, pData);
    }
    return pData;
}

OdGiMaterialTextureDataPtr OdGiMaterialTextureManagerImpl::loadByFileName(OdGiTextureDeviceInfo deviceInfo,
                                                                          const OdRxClass* pDataClass,
                                                                          OdGiContext* pContext,
                                                                          OdGiMaterialTextureEntry* pEntry,
                                                                          const OdString& fileName)
{
    // The mode is not tested here as it is in lookupByFileName: with caching off the extension
    // must still be asked, and it needs a description.
    return loadByTexture(deviceInfo, pDataClass, pContext, pEntry, OdGiFileTextureSource::createNamed(fileName));
}

OdGiMaterialTextureDataPtr OdGiMaterialTextureManagerImpl::loadByMap(OdGiTextureDeviceInfo deviceInfo,
                                                                     const OdRxClass* pDataClass,
                                                                     OdGiContext* pContext,
                                                                     OdGiMaterialTextureEntry* pEntry,
                                                                     const OdGiMaterialMapRecord& map)
{
    if (!mapIsUsable(map))
        return OdGiMaterialTextureDataPtr();
    // Differs from lookupByMap: in mode 0 a map with a procedural description and a file name goes
    // by the description, so data linked under the file name is not consulted.
    if (!map.texture.isNull())
        return loadByTexture(deviceInfo, pDataClass, pContext, pEntry, map.texture);
    if (mapNamesFile(map))
        return loadByFileName(deviceInfo, pDataClass, pContext, pEntry, map.fileName);
    return OdGiMaterialTextureDataPtr();
}

void OdGiMaterialTextureManagerImpl::linkByTexture(OdGiTextureSourcePtr pTexture, OdGiMaterialTextureDataPtr pData)
{
    // Refusing null data keeps a null lookup result unambiguous: it means that nothing was found.
    if (pData.isNull() || !isKeyed(pTexture.get()))
        return;
    for (Link& link : m_links) {
        if (link.pTexture->sameTexture(pTexture.get())) {
            // The link keeps its place and its first description. Entries that hold the old data
            // keep it alive through their own references.
            link.pData = pData;
            return;
        }
    }
    m_links.push_back(Link{pTexture, pData});
}

void OdGiMaterialTextureManagerImpl::linkByFileName(const OdString& fileName, OdGiMaterialTextureDataPtr pData)
{
    if (m_cachingMode == kNoCaching)
        return;
    linkByTexture(OdGiFileTextureSource::createNamed(fileName), pData);
}

void OdGiMaterialTextureManagerImpl::linkByMap(const OdGiMaterialMapRecord& map, OdGiMaterialTextureDataPtr pData)
{
    if (!mapIsUsable(map))
        return;
    // Chooses the key exactly as lookupByMap does; if the two differed, data would be stored where
    // the lookup does not search.
    if (!map.texture.isNull() && m_cachingMode == kAllTextures)
        linkByTexture(map.texture, pData);
    else if (mapNamesFile(map) && m_cachingMode != kNoCaching)
        linkByFileName(map.fileName, pData);
}

bool OdGiMaterialTextureManagerImpl::isLinked(const OdGiMaterialTextureData* pData) const
{
    for (const Link& link : m_links) {
        // Another object with equal pixels does not count. Null gives false, as no link is made
        // with null data.
        if (link.pData.get() == pData)
            return true;
    }
    return false;
}

void OdGiMaterialTextureManagerImpl::unlink(const OdGiMaterialTextureData* pData)
{
    for (auto it = m_links.begin(); it != m_links.end(); ++it) {
        if (it->pData.get() == pData) {
            // Erasing invalidates the iterator, so the loop must end here. The same data linked
            // under a second description stays until another call.
            m_links.erase(it);
            return;
        }
    }
}

// The reference points into m_links and is good only until the list changes. linkTexture and
// linkData copy the smart pointer out, so their results survive an unlink.
const OdGiMaterialTextureManagerImpl::Link& OdGiMaterialTextureManagerImpl::checkedLink(OdUInt32 index) const
{
    // The index is unsigned, so one comparison is enough; an empty list refuses even 0.
    if (index >= m_links.size())
        throw OdError_InvalidIndex();
    return m_links[index];
}

OdGiTextureSourcePtr OdGiMaterialTextureManagerImpl::linkTexture(OdUInt32 index) const
{
    return checkedLink(index).pTexture;
}

OdGiMaterialTextureDataPtr OdGiMaterialTextureManagerImpl::linkData(OdUInt32 index) const
{
    return checkedLink(index).pData;
}
