#pragma once
// The mapper items a renderer keeps per material: the mapper entries of the
// material's channels, set up from its traits record, and the inputs they were
// set up from, so that a renderer can ask whether an item still fits a drawable.
//
// OdGiMapperItem holds channel 0 (the map flagged 0x01); OdGiMapperRenderItem
// wraps an item and adds channels 1 to 6 (flags 0x02 to 0x40), and its set-up
// operations fan out to all seven. A channel holds an entry while the material
// has its map and is empty otherwise; object-data operations on an empty channel
// do nothing. The forms that take a mapper need one for every channel the
// material has (OdError 5, nothing changed, when it is null).
//
// The classes "OdGiMapperItem" (parent OdRxObject) and "OdGiMapperRenderItem"
// (parent "OdGiMapperItem") make the implementations; items are created only
// through them.

#include "gi/material/OdGiMapperItemEntry.h"

class OdGiMaterialTraitsData;

class OdGiMapperItem : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiMapperItem)
    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiMapperItem> createObject();

    // Channel 0 set up from the material (the entry's setMapper form of the same
    // shape, the channel's mapper as default or as the mapper), then updated.
    virtual void setFromMaterial(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,
                                 const OdGeMatrix3d& boxTransform) = 0;
    virtual void setFromMaterial(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits) = 0;
    virtual void setFromMaterial(const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform) = 0;
    virtual void setFromMaterial(const OdGiMaterialTraitsData& traits) = 0;
    virtual OdGiMapperItemEntryPtr mapperEntry() = 0;
    virtual OdGiMapperItemEntryPtr mapperEntry() const = 0;
    // setFromMaterial of the same shape, then the inputs are remembered: the mapper
    // (a copy; a null mapper remembers none), the key and the box transform
    // (identity for the forms without one).
    virtual void setMapper(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,
                           const OdGeMatrix3d& boxTransform, OdInt32 key) = 0;
    virtual void setMapper(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits, OdInt32 key) = 0;
    virtual void setMapper(const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform, OdInt32 key) = 0;
    virtual void setMapper(const OdGiMaterialTraitsData& traits, OdInt32 key) = 0;
    // Only for a box-fit entry.
    virtual void setBoxTransform(const OdGeMatrix3d& transform, bool bUpdateNow) = 0;
    // These three only for an object-fit entry.
    virtual void setObjectExtents(const OdGeExtents3d& extents, bool bUpdateNow) = 0;
    virtual void setObjectPoints(OdInt32 count, const OdGePoint3d* pPoints, bool bUpdateNow) = 0;
    virtual void setObjectTransform(const OdGeMatrix3d& transform, bool bUpdateNow) = 0;
    virtual void setModelTransform(const OdGeMatrix3d& transform, bool bUpdateNow) = 0;
    // Within the global tolerance.
    virtual bool isBoxTransformEqual(const OdGeMatrix3d& transform) const = 0;
    // The mapper matches when both remembered none and none is given, or the codes
    // are equal and the transforms equal within the global tolerance.
    virtual bool isValidFor(const OdGiMapper* pMapper, OdInt32 key, const OdGeMatrix3d& boxTransform) const = 0;
    virtual bool isValidFor(const OdGiMapper* pMapper, OdInt32 key) const = 0;
    virtual bool isValidFor(OdInt32 key, const OdGeMatrix3d& boxTransform) const = 0;
    virtual bool isValidFor(OdInt32 key) const = 0;
    // The entry's answers; without one: defaults-derived, and nothing else.
    virtual bool isDefaultsDerived() const = 0;
    virtual bool isObjectFit() const = 0;
    virtual bool isBoxFit() const = 0;
    virtual bool acceptsObjectData() const = 0;
    virtual bool acceptsInputTransform() const = 0;
    // Only for an entry that accepts an input transform.
    virtual void setInputOrigin(const OdGePoint3d& origin) = 0;
    virtual void setInputOrigin(OdInt32 count, const OdGePoint3d* pPoints) = 0;
    // With bOnlyIfAccepted, only for an entry that accepts it; else for any entry.
    virtual void setInputTransform(const OdGeMatrix3d& transform, bool bOnlyIfAccepted) = 0;
};

typedef OdSmartPtr<OdGiMapperItem> OdGiMapperItemPtr;

#define OD_GI_MAPPER_RENDER_ITEM_CHANNEL(N)                                                                  \
    virtual void setFromMaterial##N(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,        \
                                    const OdGeMatrix3d& boxTransform) = 0;                                  \
    virtual void setFromMaterial##N(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits) = 0;   \
    virtual void setFromMaterial##N(const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform) = 0; \
    virtual void setFromMaterial##N(const OdGiMaterialTraitsData& traits) = 0;                              \
    virtual OdGiMapperItemEntryPtr mapperEntry##N() = 0;                                                    \
    virtual OdGiMapperItemEntryPtr mapperEntry##N() const = 0;

// The item's operations reach channel 0 only (setFromMaterial, mapperEntry) or
// all seven channels (setMapper and the object-data operations); the queries
// answer for all: defaults-derived only when every present entry is, the others
// as soon as one is.
class OdGiMapperRenderItem : public OdGiMapperItem {
    OD_RX_DECLARE_CLASS(OdGiMapperRenderItem)
    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiMapperRenderItem> createObject();

    OD_GI_MAPPER_RENDER_ITEM_CHANNEL(1)
    OD_GI_MAPPER_RENDER_ITEM_CHANNEL(2)
    OD_GI_MAPPER_RENDER_ITEM_CHANNEL(3)
    OD_GI_MAPPER_RENDER_ITEM_CHANNEL(4)
    OD_GI_MAPPER_RENDER_ITEM_CHANNEL(5)
    OD_GI_MAPPER_RENDER_ITEM_CHANNEL(6)
};

#undef OD_GI_MAPPER_RENDER_ITEM_CHANNEL

typedef OdSmartPtr<OdGiMapperRenderItem> OdGiMapperRenderItemPtr;
