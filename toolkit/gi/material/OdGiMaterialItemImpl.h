/*
 * Holds the state of a material item and builds the render item on top of it by composition. A
 * plain item keeps one texture entry, one attached object and a tag; a render item forwards those
 * calls to a wrapped item and adds six channels of its own, stamped out by a macro. Entries are
 * handed out as further references, so a caller can keep one after the item has dropped it.
 */
#pragma once
// The implementations of OdGiMaterialItem and OdGiMaterialRenderItem (see there
// for the contract).

#include "gi/material/OdGiMaterialItem.h"

class OdGiMaterialItemImpl : public OdGiMaterialItem {
public:
    // Releases the entry, then the attached object.
    ~OdGiMaterialItemImpl() override;

    OdGiMaterialTextureEntryPtr textureEntry() override { return m_pEntry; }
    OdGiMaterialTextureEntryPtr textureEntry() const override { return m_pEntry; }
    OdGiMaterialTextureEntryPtr createTextureEntry() override;
    void removeTextureEntry() override { m_pEntry.release(); }
    bool hasTextureEntry() const override { return !m_pEntry.isNull(); }
    OdRxObjectPtr attachedObject() const override { return m_pAttached; }
    // A null pointer empties the slot.
    void setAttachedObject(OdRxObjectPtr pObject) override { m_pAttached = pObject; }
    OdUInt32 tag() const override { return m_tag; }
    void setTag(OdUInt32 tag) override { m_tag = tag; }
    bool tagDiffers(OdUInt32 tag) const override { return tag != m_tag; }

    // A new entry through the entry class (OdError 255 while unregistered).
    static OdGiMaterialTextureEntryPtr newTextureEntry();

private:
    OdGiMaterialTextureEntryPtr m_pEntry;
    OdRxObjectPtr m_pAttached;
    // Starts at 0, so tagDiffers(0) is false on a new item.
    OdUInt32 m_tag = 0;
};

// The overrides for channel N, which counts from 1 while the array counts from 0: channel 6 lives
// in m_pEntries[5]. N is pasted into the method names, so it has to be a literal number. The slot
// is emptied before the new entry is made, so a throw from newTextureEntry leaves the channel
// empty.
#define OD_GI_MATERIAL_RENDER_ITEM_IMPL_CHANNEL(N)                                                           \
    OdGiMaterialTextureEntryPtr textureEntry##N() override { return m_pEntries[N - 1]; }                    \
    OdGiMaterialTextureEntryPtr textureEntry##N() const override { return m_pEntries[N - 1]; }              \
    OdGiMaterialTextureEntryPtr createTextureEntry##N() override                                            \
    {                                                                                                        \
        removeTextureEntry##N();                                                                             \
        return m_pEntries[N - 1] = OdGiMaterialItemImpl::newTextureEntry();                                 \
    }                                                                                                        \
    void removeTextureEntry##N() override { m_pEntries[N - 1].release(); }                                  \
    bool hasTextureEntry##N() const override { return !m_pEntries[N - 1].isNull(); }

class OdGiMaterialRenderItemImpl : public OdGiMaterialRenderItem {
public:
    // The wrapped item is made through the item class.
    OdGiMaterialRenderItemImpl();
    // Releases the wrapped item, then channels 1 to 6 in order.
    ~OdGiMaterialRenderItemImpl() override;

    OdGiMaterialTextureEntryPtr textureEntry() override { return m_pItem->textureEntry(); }
    OdGiMaterialTextureEntryPtr textureEntry() const override
    {
        // The cast makes sure that the wrapped item's const overload is the one called.
        return static_cast<const OdGiMaterialItem*>(m_pItem.get())->textureEntry();
    }
    OdGiMaterialTextureEntryPtr createTextureEntry() override { return m_pItem->createTextureEntry(); }
    void removeTextureEntry() override { m_pItem->removeTextureEntry(); }
    bool hasTextureEntry() const override { return m_pItem->hasTextureEntry(); }
    OdRxObjectPtr attachedObject() const override { return m_pItem->attachedObject(); }
    void setAttachedObject(OdRxObjectPtr pObject) override { m_pItem->setAttachedObject(pObject); }
    OdUInt32 tag() const override { return m_pItem->tag(); }
    void setTag(OdUInt32 tag) override { m_pItem->setTag(tag); }
    bool tagDiffers(OdUInt32 tag) const override { return m_pItem->tagDiffers(tag); }

    OD_GI_MATERIAL_RENDER_ITEM_IMPL_CHANNEL(1)
    OD_GI_MATERIAL_RENDER_ITEM_IMPL_CHANNEL(2)
    OD_GI_MATERIAL_RENDER_ITEM_IMPL_CHANNEL(3)
    OD_GI_MATERIAL_RENDER_ITEM_IMPL_CHANNEL(4)
    OD_GI_MATERIAL_RENDER_ITEM_IMPL_CHANNEL(5)
    OD_GI_MATERIAL_RENDER_ITEM_IMPL_CHANNEL(6)

private:
    // Has to cover the highest number given to the macro above: a channel 7 would index past the
    // array.
    enum { kOwnChannels = 6 };

    // Set by the constructor and kept until the destructor; the forwarding methods use it without
    // a null check.
    OdGiMaterialItemPtr m_pItem;
    OdGiMaterialTextureEntryPtr m_pEntries[kOwnChannels];
};

#undef OD_GI_MATERIAL_RENDER_ITEM_IMPL_CHANNEL
