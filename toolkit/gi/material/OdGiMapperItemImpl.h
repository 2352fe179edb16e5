/*
 * Declares the storage and the class layout behind mapper items. OdGiMapperChannel owns one entry
 * and the rules for setting it up. OdGiMapperItemImpl has one such channel plus the remembered
 * inputs for its validity checks. OdGiMapperRenderItemImpl holds a complete item for channel 0 and
 * an array of six more channels, and a macro writes out the numbered methods for them. Calls that
 * concern validity go to the wrapped item, while calls that change entries go to the item and then
 * to the array.
 */
#pragma once
// The implementations of OdGiMapperItem and OdGiMapperRenderItem (see there for
// the contract).

#include "gi/material/OdGiMapperItem.h"

// How a channel is set up: which of the mapper and the box transform the
// operation passes on.
enum class OdGiMapperSetUp { kMapperAndBox, kMapper, kBox, kPlain };

// One material channel's entry, created on demand and released when the
// material lacks the channel.
class OdGiMapperChannel {
public:
    // OdError 5 when the form takes a mapper, none is given and the material has
    // the channel: checked before anything changes.
    static void checkMapper(OdGiMapperSetUp form, const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,
                            int channel);
    // Brings the entry in line with the material: it is released if the channel is absent,
    // otherwise created or reused, given the mapper and updated. The channel argument selects the
    // material's channel and isn't stored, so the caller has to pass the same number for the same
    // object each time.
    void setUp(OdGiMapperSetUp form, const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,
               const OdGeMatrix3d& boxTransform, int channel);

    // Null until a set-up finds the channel in the material, and null again after one that
    // doesn't. Users test it before each access.
    OdGiMapperItemEntryPtr m_entry;
};

// An item for the material's channel 0. The setMapper overloads set up the entry and remember
// their arguments; the setFromMaterial overloads only set up the entry. The setters for box and
// object data change the remembered box as well, but only when the entry takes the data.
class OdGiMapperItemImpl : public OdGiMapperItem {
public:
    // From another item of this kind (OdError 4 for anything else): a clone of its
    // entry and its remembered inputs.
    void copyFrom(const OdRxObject* pSource) override;

    void setFromMaterial(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,
                         const OdGeMatrix3d& boxTransform) override;
    void setFromMaterial(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits) override;
    void setFromMaterial(const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform) override;
    void setFromMaterial(const OdGiMaterialTraitsData& traits) override;
    // Returns the item's own entry and not a clone, so changes made through it act on the item,
    // but the remembered box doesn't follow them. It may be null.
    OdGiMapperItemEntryPtr mapperEntry() override { return m_channel.m_entry; }
    // The const form hands out the same modifiable entry.
    OdGiMapperItemEntryPtr mapperEntry() const override { return m_channel.m_entry; }
    void setMapper(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform,
                   OdInt32 key) override;
    void setMapper(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits, OdInt32 key) override;
    void setMapper(const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform, OdInt32 key) override;
    void setMapper(const OdGiMaterialTraitsData& traits, OdInt32 key) override;
    void setBoxTransform(const OdGeMatrix3d& transform, bool bUpdateNow) override;
    void setObjectExtents(const OdGeExtents3d& extents, bool bUpdateNow) override;
    void setObjectPoints(OdInt32 count, const OdGePoint3d* pPoints, bool bUpdateNow) override;
    void setObjectTransform(const OdGeMatrix3d& transform, bool bUpdateNow) override;
    void setModelTransform(const OdGeMatrix3d& transform, bool bUpdateNow) override;
    // Compares with the remembered box, which exists even when there is no entry.
    bool isBoxTransformEqual(const OdGeMatrix3d& transform) const override;
    bool isValidFor(const OdGiMapper* pMapper, OdInt32 key, const OdGeMatrix3d& boxTransform) const override;
    bool isValidFor(const OdGiMapper* pMapper, OdInt32 key) const override;
    bool isValidFor(OdInt32 key, const OdGeMatrix3d& boxTransform) const override;
    bool isValidFor(OdInt32 key) const override;
    bool isDefaultsDerived() const override;
    bool isObjectFit() const override;
    bool isBoxFit() const override;
    bool acceptsObjectData() const override;
    bool acceptsInputTransform() const override;
    void setInputOrigin(const OdGePoint3d& origin) override;
    void setInputOrigin(OdInt32 count, const OdGePoint3d* pPoints) override;
    void setInputTransform(const OdGeMatrix3d& transform, bool bOnlyIfAccepted) override;

    bool hasObjectMapper() const { return m_hasObjectMapper != 0; }
    // Meaningful only while hasObjectMapper() is true. After a set-up without a mapper, it still
    // returns the mapper of an earlier one.
    const OdGiMapper& objectMapper() const { return m_objectMapper; }
    OdInt32 key() const { return m_key; }
    const OdGeMatrix3d& objectBoxTransform() const { return m_objectBoxTransform; }

private:
    // Shared by the two isValidFor overloads that take a mapper. A null argument asks whether the
    // last setMapper had no mapper.
    bool mapperMatches(const OdGiMapper* pMapper) const;
    // Called by each setMapper after its set-up has succeeded, and not by setFromMaterial.
    void remember(const OdGiMapper* pMapper, OdInt32 key, const OdGeMatrix3d& boxTransform);

    // Set up with channel number 0 throughout.
    OdGiMapperChannel m_channel;
    // Used as a flag, 1 or 0, telling whether m_objectMapper counts.
    OdInt32 m_hasObjectMapper = 0;
    OdGiMapper m_objectMapper;
    // The caller's key from the last setMapper, compared only for equality. It starts at 0, so a
    // fresh item already matches key 0.
    OdInt32 m_key = 0;
    // The box of the last setMapper, or the identity for the forms without one. It is later
    // replaced by the box or object transform that a fitting entry accepts.
    OdGeMatrix3d m_objectBoxTransform;
};

// Writes the four setFromMaterial forms and both mapperEntry getters for channel N. N is pasted
// into the method names and also used as a number, so it has to be a plain literal from 1 to 6:
// for 3, setFromMaterial3 sets up material channel 3 and mapperEntry3 reads m_channels[2]. Like
// the unnumbered forms, these don't change the remembered inputs.
#define OD_GI_MAPPER_RENDER_ITEM_CHANNEL_IMPL(N)                                                           \
    void setFromMaterial##N(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,              \
                            const OdGeMatrix3d& boxTransform) override                                    \
    {                                                                                                     \
        setUpChannel(N, OdGiMapperSetUp::kMapperAndBox, pMapper, traits, boxTransform);                    \
    }                                                                                                     \
    void setFromMaterial##N(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits) override     \
    {                                                                                                     \
        setUpChannel(N, OdGiMapperSetUp::kMapper, pMapper, traits, OdGeMatrix3d::kIdentity);               \
    }                                                                                                     \
    void setFromMaterial##N(const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform) override \
    {                                                                                                     \
        setUpChannel(N, OdGiMapperSetUp::kBox, nullptr, traits, boxTransform);                             \
    }                                                                                                     \
    void setFromMaterial##N(const OdGiMaterialTraitsData& traits) override                                \
    {                                                                                                     \
        setUpChannel(N, OdGiMapperSetUp::kPlain, nullptr, traits, OdGeMatrix3d::kIdentity);                \
    }                                                                                                     \
    OdGiMapperItemEntryPtr mapperEntry##N() override { return m_channels[N - 1].m_entry; }                 \
    OdGiMapperItemEntryPtr mapperEntry##N() const override { return m_channels[N - 1].m_entry; }

// Covers seven channels: m_item has channel 0 and m_channels has 1 to 6. The unnumbered
// setFromMaterial and mapperEntry concern channel 0 alone, whereas setMapper and the setters for
// box, object, model and input data reach all seven.
class OdGiMapperRenderItemImpl : public OdGiMapperRenderItem {
public:
    // The wrapped item comes from the class "OdGiMapperItem".
    OdGiMapperRenderItemImpl();
    ~OdGiMapperRenderItemImpl() override;

    // From another render item (OdError 4 for anything else): clones of its item
    // and of its channels' entries.
    void copyFrom(const OdRxObject* pSource) override;

    // Sets up channel 0 only. Channels 1 to 6 keep their entries until their own numbered method
    // or a setMapper is called.
    void setFromMaterial(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,
                         const OdGeMatrix3d& boxTransform) override
    {
        m_item->setFromMaterial(pMapper, traits, boxTransform);
    }
    void setFromMaterial(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits) override
    {
        m_item->setFromMaterial(pMapper, traits);
    }
    void setFromMaterial(const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform) override
    {
        m_item->setFromMaterial(traits, boxTransform);
    }
    void setFromMaterial(const OdGiMaterialTraitsData& traits) override { m_item->setFromMaterial(traits); }
    OdGiMapperItemEntryPtr mapperEntry() override { return m_item->mapperEntry(); }
    // The cast selects the const overload of the item's mapperEntry, which the smart pointer's
    // non-const access wouldn't pick.
    OdGiMapperItemEntryPtr mapperEntry() const override { return static_cast<const OdGiMapperItem&>(*m_item).mapperEntry(); }
    void setMapper(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform,
                   OdInt32 key) override;
    void setMapper(const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits, OdInt32 key) override;
    void setMapper(const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform, OdInt32 key) override;
    void setMapper(const OdGiMaterialTraitsData& traits, OdInt32 key) override;
    void setBoxTransform(const OdGeMatrix3d& transform, bool bUpdateNow) override;
    void setObjectExtents(const OdGeExtents3d& extents, bool bUpdateNow) override;
    void setObjectPoints(OdInt32 count, const OdGePoint3d* pPoints, bool bUpdateNow) override;
    void setObjectTransform(const OdGeMatrix3d& transform, bool bUpdateNow) override;
    void setModelTransform(const OdGeMatrix3d& transform, bool bUpdateNow) override;
    bool isBoxTransformEqual(const OdGeMatrix3d& transform) const override
    {
        return m_item->isBoxTransformEqual(transform);
    }
    // The item's answer stands for all channels, since setMapper gives them the same mapper, key
    // and box. A channel changed afterwards through a numbered setFromMaterial isn't noticed.
    bool isValidFor(const OdGiMapper* pMapper, OdInt32 key, const OdGeMatrix3d& boxTransform) const override
    {
        return m_item->isValidFor(pMapper, key, boxTransform);
    }
    bool isValidFor(const OdGiMapper* pMapper, OdInt32 key) const override { return m_item->isValidFor(pMapper, key); }
    bool isValidFor(OdInt32 key, const OdGeMatrix3d& boxTransform) const override
    {
        return m_item->isValidFor(key, boxTransform);
    }
    bool isValidFor(OdInt32 key) const override { return m_item->isValidFor(key); }
    bool isDefaultsDerived() const override;
    bool isObjectFit() const override;
    bool isBoxFit() const override;
    bool acceptsObjectData() const override;
    bool acceptsInputTransform() const override;
    void setInputOrigin(const OdGePoint3d& origin) override;
    void setInputOrigin(OdInt32 count, const OdGePoint3d* pPoints) override;
    void setInputTransform(const OdGeMatrix3d& transform, bool bOnlyIfAccepted) override;

    OD_GI_MAPPER_RENDER_ITEM_CHANNEL_IMPL(1)
    OD_GI_MAPPER_RENDER_ITEM_CHANNEL_IMPL(2)
    OD_GI_MAPPER_RENDER_ITEM_CHANNEL_IMPL(3)
    OD_GI_MAPPER_RENDER_ITEM_CHANNEL_IMPL(4)
    OD_GI_MAPPER_RENDER_ITEM_CHANNEL_IMPL(5)
    OD_GI_MAPPER_RENDER_ITEM_CHANNEL_IMPL(6)

    const OdGiMapperItemPtr& item() const { return m_item; }

private:
    // The size of m_channels and also the highest channel number, as channel 0 isn't counted.
    // Loops over channel numbers therefore run up to and including it, while loops over the array
    // stop before it.
    enum { kOwnChannels = 6 };

    // Takes the material's channel number, 1 to 6, and not an array index.
    void setUpChannel(int channel, OdGiMapperSetUp form, const OdGiMapper* pMapper,
                      const OdGiMaterialTraitsData& traits, const OdGeMatrix3d& boxTransform);
    // The item's setMapper of the same shape, then channels 1 to 6; the mapper is
    // checked for all seven channels first.
    template <class TItemCall>
    void setMapperEverywhere(OdGiMapperSetUp form, const OdGiMapper* pMapper, const OdGiMaterialTraitsData& traits,
                             const OdGeMatrix3d& boxTransform, TItemCall itemCall);
    // The item's operation, then each present channel entry for which the test holds.
    template <class TTest, class TItemCall, class TEntryCall>
    void forChannels(TTest test, TItemCall itemCall, TEntryCall entryCall, bool bUpdateNow);

    // Set in the constructor and replaced only by copyFrom, in both cases with an object that this
    // render item doesn't share with its source.
    OdGiMapperItemPtr m_item;
    // Element i belongs to channel i + 1.
    OdGiMapperChannel m_channels[kOwnChannels];
};

#undef OD_GI_MAPPER_RENDER_ITEM_CHANNEL_IMPL
