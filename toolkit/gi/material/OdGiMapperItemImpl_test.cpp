/*
 * Checks plain and render items through their public interface, with materials made by a small
 * helper. The helper gives each channel a different projection code, so a test can tell from an
 * entry which channel it was set up from. The cases cover which channels get entries, what makes
 * remembered inputs valid, which entries accept box, object and input data, and how copies are
 * separated from their source.
 */
#include "gi/material/OdGiMapperItemImpl.h"

#include "gi/material/OdGiMapperItemEntryImpl.h"
#include "gi/material/OdGiMaterialTraitsData.h"
#include "gi/testing/MapperClassesFixture.h"
#include "runtime/OdError.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class MapperItems : public MapperClassesFixture {};

// A material whose present channels have the given flags; channel k's mapper has
// projection code 10 + k and the given auto-transform code.
OdGiMaterialTraitsData itemMaterial(OdUInt32 flags, OdInt32 autoTransform = 1)
{
    OdGiMaterialTraitsData traits;
    traits.channelFlags = flags;
    // All channels get a mapper, including those whose flag is off, so only channelFlags decides
    // which ones are present.
    for (int k = 0; k < OdGiMaterialTraitsData::kChannelCount; ++k) {
        traits.channelMap(k).mapper.projection = 10 + k;
        traits.channelMap(k).mapper.autoTransform = autoTransform;
    }
    return traits;
}

// The index in the result is the channel number. The vector holds references, so it keeps entries
// alive that the item has since released.
std::vector<OdGiMapperItemEntryPtr> renderEntries(const OdGiMapperRenderItem& item)
{
    return {item.mapperEntry(),  item.mapperEntry1(), item.mapperEntry2(), item.mapperEntry3(),
            item.mapperEntry4(), item.mapperEntry5(), item.mapperEntry6()};
}

TEST_F(MapperItems, ARenderItemGivesEntriesToThePresentChannels)
{
    OdGiMapperRenderItemPtr p = OdGiMapperRenderItem::createObject();
    for (const auto& pEntry : renderEntries(*p))
        EXPECT_TRUE(pEntry.isNull());
    // 0x05 has bits 0 and 2 set, so channels 0 and 2 are present.
    p->setMapper(itemMaterial(0x05), 7);
    auto entries = renderEntries(*p);
    EXPECT_FALSE(entries[0].isNull());
    EXPECT_TRUE(entries[1].isNull());
    EXPECT_FALSE(entries[2].isNull());
    for (int k = 3; k < 7; ++k)
        EXPECT_TRUE(entries[k].isNull());
    EXPECT_EQ(entries[0]->mapper().projection, 10);
    EXPECT_EQ(entries[2]->mapper().projection, 12);
    EXPECT_TRUE(p->mapperEntry1().isNull());

    OdGiMapperItemEntry* pChannel0 = entries[0].get();
    // Drops the test's own references, so that only the item keeps the entries. The raw pointer is
    // then used just to compare addresses.
    entries.clear();
    p->setMapper(itemMaterial(0x01), 7);
    // The same address shows that a second set-up reuses the entry of a channel that is still
    // present, while channel 2 is released.
    EXPECT_EQ(p->mapperEntry().get(), pChannel0);
    EXPECT_TRUE(p->mapperEntry2().isNull());
}

TEST_F(MapperItems, TheKeyAndTheMapperDecideValidity)
{
    OdGiMapperItemPtr p = OdGiMapperItem::createObject();
    const OdGiMaterialTraitsData traits = itemMaterial(0x01);
    p->setMapper(traits, 9);
    OdGiMapper some;
    EXPECT_TRUE(p->isValidFor(9));
    EXPECT_FALSE(p->isValidFor(8));
    EXPECT_TRUE(p->isValidFor(nullptr, 9));
    // A default mapper is still a mapper, so it doesn't match an item that was set up without one.
    EXPECT_FALSE(p->isValidFor(&some, 9));
    EXPECT_TRUE(p->isValidFor(9, OdGeMatrix3d::kIdentity));

    OdGiMapper m;
    m.projection = 3;
    m.transform = OdGeMatrix3d::translation(OdGeVector3d(1.0, 2.0, 3.0));
    p->setMapper(&m, traits, 9);
    OdGiMapper moved = m;
    // A shift this small is within what the comparison tolerates, so the mapper still counts as
    // the same. The changed vTiling further down does not.
    moved.transform.entry[0][3] += 1e-12;
    EXPECT_TRUE(p->isValidFor(&moved, 9));
    EXPECT_FALSE(p->isValidFor(nullptr, 9));
    OdGiMapper otherCode = m;
    otherCode.vTiling = 2;
    EXPECT_FALSE(p->isValidFor(&otherCode, 9));
    EXPECT_FALSE(p->isValidFor(&moved, 10));
    const OdGeMatrix3d box = OdGeMatrix3d::scaling(3.0);
    p->setMapper(&m, traits, box, 9);
    EXPECT_TRUE(p->isValidFor(&m, 9, box));
    // The mapper and key match here, so only the box can make the answer false.
    EXPECT_FALSE(p->isValidFor(&m, 9, OdGeMatrix3d::kIdentity));
    EXPECT_TRUE(p->isBoxTransformEqual(box));
}

TEST_F(MapperItems, AnItemWithoutAnEntryIsInert)
{
    OdGiMapperItemPtr p = OdGiMapperItem::createObject();
    // No channel is present, yet the key 4 is remembered, which the last check of this test relies
    // on.
    p->setMapper(itemMaterial(0x00), 4);
    EXPECT_TRUE(p->mapperEntry().isNull());
    EXPECT_TRUE(p->isDefaultsDerived());
    EXPECT_FALSE(p->isObjectFit());
    EXPECT_FALSE(p->isBoxFit());
    EXPECT_FALSE(p->acceptsObjectData());
    EXPECT_FALSE(p->acceptsInputTransform());
    const OdGeMatrix3d box = OdGeMatrix3d::scaling(2.0);
    p->setBoxTransform(box, true);
    p->setObjectExtents(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)), true);
    p->setObjectTransform(box, true);
    p->setInputOrigin(OdGePoint3d(1.0, 1.0, 1.0));
    // Even with bOnlyIfAccepted false there is no entry to receive the transform, so nothing
    // happens.
    p->setInputTransform(box, false);
    p->setModelTransform(box, true);
    // objectBoxTransform() is declared only on the implementation class. The box is still the
    // identity that setMapper remembered, as no setter got past its entry check.
    const auto& impl = static_cast<const OdGiMapperItemImpl&>(*p);
    EXPECT_EQ(impl.objectBoxTransform(), OdGeMatrix3d::kIdentity);
    EXPECT_TRUE(p->mapperEntry().isNull());
    EXPECT_TRUE(p->isValidFor(4));
}

TEST_F(MapperItems, OnlyABoxFitEntryTakesABox)
{
    const OdGeMatrix3d box = OdGeMatrix3d::scaling(2.0);
    OdGiMapperItemPtr pPlain = OdGiMapperItem::createObject();
    pPlain->setMapper(itemMaterial(0x01, 1), 1);
    pPlain->setBoxTransform(box, true);
    // The refused box is neither remembered nor passed to the entry.
    EXPECT_TRUE(pPlain->isBoxTransformEqual(OdGeMatrix3d::kIdentity));
    EXPECT_EQ(pPlain->mapperEntry()->boxTransform(), OdGeMatrix3d::kIdentity);

    OdGiMapperItemPtr pBoxFit = OdGiMapperItem::createObject();
    pBoxFit->setMapper(itemMaterial(0x01, 4), 1);
    ASSERT_TRUE(pBoxFit->isBoxFit());
    pBoxFit->setBoxTransform(box, true);
    EXPECT_TRUE(pBoxFit->isBoxTransformEqual(box));
    EXPECT_EQ(pBoxFit->mapperEntry()->boxTransform(), box);

    // Object extents reach an object-fit entry and come back as its box.
    OdGiMapperItemPtr pObjectFit = OdGiMapperItem::createObject();
    pObjectFit->setMapper(itemMaterial(0x01, 2), 1);
    pObjectFit->setObjectExtents(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 2)), true);
    // The extents have edge length 2 and start at the origin, which gives the same matrix as the
    // scaling by 2 in box.
    EXPECT_TRUE(pObjectFit->isBoxTransformEqual(box));
}

TEST_F(MapperItems, ARenderItemAnswersForAllItsChannels)
{
    OdGiMapperRenderItemPtr p = OdGiMapperRenderItem::createObject();
    // Channel 0 from the material's defaults (defaults-derived), channel 3 set up alone.
    OdGiMapper m;
    OdGiMaterialTraitsData traits = itemMaterial(0x01);
    p->setFromMaterial(&m, traits);
    EXPECT_TRUE(p->isDefaultsDerived());
    traits = itemMaterial(0x08, 2);
    p->setFromMaterial3(traits);
    ASSERT_FALSE(p->mapperEntry3().isNull());
    EXPECT_FALSE(p->mapperEntry3()->isDefaultsDerived());
    EXPECT_FALSE(p->isDefaultsDerived());
    // Channel 0 isn't object-fit, so the answer comes from channel 3 alone.
    EXPECT_TRUE(p->isObjectFit());
    EXPECT_FALSE(p->isBoxFit());
    // The object data reach the object-fit channel.
    p->setObjectExtents(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 2)), true);
    EXPECT_EQ(p->mapperEntry3()->objectTransform(), OdGeMatrix3d::scaling(2.0));
    // The same call left channel 0 untouched, because its entry isn't object-fit.
    EXPECT_EQ(p->mapperEntry()->objectTransform(), OdGeMatrix3d::kIdentity);
    // A later set-up without channel 3 releases it.
    p->setFromMaterial3(itemMaterial(0x00));
    EXPECT_TRUE(p->mapperEntry3().isNull());
}

TEST_F(MapperItems, ModelAndInputTransformsFanOut)
{
    OdGiMapperRenderItemPtr p = OdGiMapperRenderItem::createObject();
    // 0x03 makes channels 0 and 1 present, one held by the wrapped item and one by the render
    // item's own array.
    p->setMapper(itemMaterial(0x03), 1);
    const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(1.0, 0.0, 0.0));
    // No update is asked for, and the entries still report the new transform at once.
    p->setModelTransform(move, false);
    EXPECT_EQ(p->mapperEntry()->modelTransform(), move);
    EXPECT_EQ(p->mapperEntry1()->modelTransform(), move);
    p->setInputTransform(move, true);
    EXPECT_EQ(p->mapperEntry()->inputTransform(), move);
    EXPECT_EQ(p->mapperEntry1()->inputTransform(), move);
    p->setInputOrigin(OdGePoint3d(0.0, 2.0, 0.0));
    // The origin replaces the input transform and isn't combined with it: the earlier move by 1
    // along x is gone, and the origin (0, 2, 0) gives a translation by -2 along y.
    EXPECT_EQ(p->mapperEntry1()->inputTransform(), OdGeMatrix3d::translation(OdGeVector3d(0.0, -2.0, 0.0)));
}

TEST_F(MapperItems, CopiesCloneTheEntries)
{
    OdGiMapperRenderItemPtr p = OdGiMapperRenderItem::createObject();
    OdGiMapper m;
    m.projection = 4;
    // 0x41 sets bits 0 and 6, the first and the last channel, so both the item's clone and the end
    // of the array are covered.
    p->setMapper(&m, itemMaterial(0x41), 3);
    OdGiMapperRenderItemPtr pCopy = OdGiMapperRenderItem::createObject();
    pCopy->copyFrom(p.get());
    ASSERT_FALSE(pCopy->mapperEntry().isNull());
    ASSERT_FALSE(pCopy->mapperEntry6().isNull());
    EXPECT_NE(pCopy->mapperEntry().get(), p->mapperEntry().get());
    EXPECT_NE(pCopy->mapperEntry6().get(), p->mapperEntry6().get());
    // The 4 comes from the mapper m that was passed in. Channel 6's own mapper in the material has
    // 16.
    EXPECT_EQ(pCopy->mapperEntry6()->mapper().projection, 4);
    EXPECT_TRUE(pCopy->mapperEntry1().isNull());
    EXPECT_TRUE(pCopy->isValidFor(&m, 3));
    // clone() has to carry over the remembered mapper and key just as copyFrom does.
    OdRxObjectPtr pClone = p->clone();
    EXPECT_TRUE(static_cast<OdGiMapperRenderItem*>(pClone.get())->isValidFor(&m, 3));
}

}  // namespace
