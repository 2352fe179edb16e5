/*
 * Checks the defaults of a new traits record, the order of its channels and what a copy shares
 * with its original. Channels are compared by address, since freshly made map records hold equal
 * values and would hide a mix-up.
 */
#include "gi/material/OdGiMaterialTraitsData.h"

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// A texture description that counts as the same as any other.
class SharedTexture : public OdGiTextureSource {
public:
    bool sameTexture(const OdGiTextureSource*) const override { return true; }
};

TEST(OdGiMaterialTraitsData, ANewRecordHasItsDefaultsAndNoChannel)
{
    const OdGiMaterialTraitsData traits;
    EXPECT_EQ(traits.channelFlags, 0u);
    EXPECT_EQ(traits.color1.method, 0);
    EXPECT_EQ(traits.color1.factor, 1.0);
    // Follows from the colour record's constructor, which sets the true colour method on a new
    // colour.
    EXPECT_EQ(traits.color3.color.color(), 0xC2000000u);
    EXPECT_EQ(traits.integer2, 1);
    EXPECT_EQ(traits.real4, 100.0);
    EXPECT_EQ(traits.real7, 100.0);
    EXPECT_EQ(traits.switchValue, 1);
    EXPECT_EQ(traits.real9, 1.0);
    EXPECT_EQ(traits.integer6, 3);
    EXPECT_EQ(traits.integer7, 3);
    for (int k = 0; k < OdGiMaterialTraitsData::kChannelCount; ++k) {
        // Adds the channel number to the message of a failing check.
        SCOPED_TRACE(k);
        const OdGiMaterialMapRecord& map = traits.channelMap(k);
        EXPECT_FALSE(traits.hasChannel(k));
        EXPECT_EQ(map.source, 1);
        EXPECT_TRUE(map.fileName.isEmpty());
        EXPECT_EQ(map.blendFactor, 1.0);
        EXPECT_EQ(map.mapper.projection, 1);
        EXPECT_EQ(map.mapper.autoTransform, 1);
        EXPECT_EQ(map.mapper.transform, OdGeMatrix3d::kIdentity);
        EXPECT_TRUE(map.texture.isNull());
    }
    // 7 equals kChannelCount, the first number past the last channel.
    EXPECT_EQ(odErrorCodeOf([&] { (void)traits.channelMap(7); }), eInvalidIndex);
}

TEST(OdGiMaterialTraitsData, TheChannelsAreTheMapsInMemberOrder)
{
    OdGiMaterialTraitsData traits;
    // Written out by hand, so that a changed case in channelMap shows up here.
    const OdGiMaterialMapRecord* const maps[] = {&traits.map2, &traits.map3, &traits.map4, &traits.map5,
                                                 &traits.map6, &traits.map7, &traits.map8};
    for (int k = 0; k < OdGiMaterialTraitsData::kChannelCount; ++k) {
        EXPECT_EQ(&traits.channelMap(k), maps[k]);
        // Assigned and not or-ed in, so that exactly one channel is present on each turn.
        traits.channelFlags = OdGiMaterialTraitsData::channelFlag(k);
        EXPECT_EQ(traits.channelFlags, 0x01u << k);
        EXPECT_TRUE(traits.hasChannel(k));
        // Probes a channel other than k: channel 1 when k is 0, otherwise channel 0.
        EXPECT_FALSE(traits.hasChannel(k == 0 ? 1 : 0));
    }
}

TEST(OdGiMaterialTraitsData, ACopySharesTexturesAndCopiesNames)
{
    OdSmartPtr<SharedTexture> pTexture = OdRxObjectImpl<SharedTexture>::createObject();
    OdGiMaterialTraitsData traits;
    traits.map5.fileName = OdString(u"wood.png");
    traits.map5.texture = pTexture.get();
    traits.map5.mapper.projection = 4;
    // Bit 3 belongs to map5. It is set by hand, because filling a map leaves the flags alone.
    traits.channelFlags = 0x08;
    {
        const OdGiMaterialTraitsData copy = traits;
        EXPECT_EQ(copy.map5.texture.get(), pTexture.get());
        // The three owners are pTexture, the original's map5 and the copy's map5.
        EXPECT_EQ(pTexture->refCount(), 3);
        EXPECT_EQ(copy.map5.fileName, OdString(u"wood.png"));
        EXPECT_EQ(copy.map5.mapper.projection, 4);
        EXPECT_EQ(copy.channelFlags, 0x08u);
    }
    // The copy went out of scope and gave back its reference.
    EXPECT_EQ(pTexture->refCount(), 2);
}

}  // namespace
