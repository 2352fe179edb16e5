#pragma once
// The material items a renderer keeps per material: the texture entries of its
// channels, an object a caller attaches and a tag a caller compares. The items
// do no texture work: a channel creates, keeps, hands out and drops an entry,
// and the entry loads.
//
// OdGiMaterialItem holds channel 0; OdGiMaterialRenderItem wraps an item (which
// keeps channel 0, the attached object and the tag) and adds channels 1 to 6.
// Creating a channel's entry always releases the entry it held and makes a new
// one through the class "OdGiMaterialTextureEntry" (OdError 255 while it is not
// registered).
//
// The classes "OdGiMaterialItem" (parent OdRxObject) and
// "OdGiMaterialRenderItem" (parent "OdGiMaterialItem") make the implementations;
// items are created only through them.

#include "gi/material/OdGiMaterialTextureEntry.h"

class OdGiMaterialItem : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiMaterialItem)
    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiMaterialItem> createObject();

    virtual OdGiMaterialTextureEntryPtr textureEntry() = 0;
    virtual OdGiMaterialTextureEntryPtr textureEntry() const = 0;
    virtual OdGiMaterialTextureEntryPtr createTextureEntry() = 0;
    virtual void removeTextureEntry() = 0;
    virtual bool hasTextureEntry() const = 0;
    virtual OdRxObjectPtr attachedObject() const = 0;
    virtual void setAttachedObject(OdRxObjectPtr pObject) = 0;
    virtual OdUInt32 tag() const = 0;
    virtual void setTag(OdUInt32 tag) = 0;
    virtual bool tagDiffers(OdUInt32 tag) const = 0;
};

typedef OdSmartPtr<OdGiMaterialItem> OdGiMaterialItemPtr;

#define OD_GI_MATERIAL_RENDER_ITEM_CHANNEL(N)                                                                \
    virtual OdGiMaterialTextureEntryPtr textureEntry##N() = 0;                                              \
    virtual OdGiMaterialTextureEntryPtr textureEntry##N() const = 0;                                        \
    virtual OdGiMaterialTextureEntryPtr createTextureEntry##N() = 0;                                        \
    virtual void removeTextureEntry##N() = 0;                                                               \
    virtual bool hasTextureEntry##N() const = 0;

class OdGiMaterialRenderItem : public OdGiMaterialItem {
    OD_RX_DECLARE_CLASS(OdGiMaterialRenderItem)
    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiMaterialRenderItem> createObject();

    OD_GI_MATERIAL_RENDER_ITEM_CHANNEL(1)
    OD_GI_MATERIAL_RENDER_ITEM_CHANNEL(2)
    OD_GI_MATERIAL_RENDER_ITEM_CHANNEL(3)
    OD_GI_MATERIAL_RENDER_ITEM_CHANNEL(4)
    OD_GI_MATERIAL_RENDER_ITEM_CHANNEL(5)
    OD_GI_MATERIAL_RENDER_ITEM_CHANNEL(6)
};

#undef OD_GI_MATERIAL_RENDER_ITEM_CHANNEL

typedef OdSmartPtr<OdGiMaterialRenderItem> OdGiMaterialRenderItemPtr;
