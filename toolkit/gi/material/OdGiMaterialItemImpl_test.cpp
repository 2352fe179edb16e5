/*
 * Checks items and render items through their public interfaces: what a new one holds, how entries
 * are replaced, and what is let go at the end. Ownership is read from refCount, where 2 means that
 * the item and the test both hold the object and 1 that only the test does. The last test takes
 * class registrations apart and then restores them, since creating objects depends on them.
 */
#include "gi/material/OdGiMaterialItemImpl.h"

#include "gi/testing/MaterialClassesFixture.h"
#include "runtime/OdError.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class MaterialItems : public MaterialClassesFixture {};

// One flag per channel with the unnumbered entry first, so index N stands for channel N.
std::vector<bool> channelsHeld(const OdGiMaterialRenderItem& item)
{
    return {item.hasTextureEntry(),  item.hasTextureEntry1(), item.hasTextureEntry2(), item.hasTextureEntry3(),
            item.hasTextureEntry4(), item.hasTextureEntry5(), item.hasTextureEntry6()};
}

TEST_F(MaterialItems, ANewRenderItemHoldsNoEntry)
{
    OdGiMaterialRenderItemPtr p = OdGiMaterialRenderItem::createObject();
    EXPECT_EQ(p->refCount(), 1);
    EXPECT_EQ(channelsHeld(*p), std::vector<bool>(7, false));
    EXPECT_TRUE(p->textureEntry1().isNull());
    EXPECT_TRUE(p->textureEntry().isNull());
    EXPECT_EQ(p->tag(), 0u);
    EXPECT_TRUE(p->attachedObject().isNull());
    // A render item is an item too.
    EXPECT_EQ(OdGiMaterialItem::cast(p.get()).get(), static_cast<OdGiMaterialItem*>(p.get()));

    p->createTextureEntry5();
    p->createTextureEntry();
    const std::vector<bool> want = {true, false, false, false, false, true, false};
    EXPECT_EQ(channelsHeld(*p), want);
    p->removeTextureEntry5();
    EXPECT_FALSE(p->hasTextureEntry5());
}

TEST_F(MaterialItems, CreatingAnEntryReplacesTheOldOne)
{
    OdGiMaterialRenderItemPtr p = OdGiMaterialRenderItem::createObject();
    OdGiMaterialTextureEntryPtr pFirst = p->createTextureEntry3();
    EXPECT_EQ(pFirst->refCount(), 2);
    OdGiMaterialTextureEntryPtr pSecond = p->createTextureEntry3();
    EXPECT_NE(pFirst.get(), pSecond.get());
    // The channel has let go of the first entry, so pFirst is its last owner.
    EXPECT_EQ(pFirst->refCount(), 1);
    EXPECT_EQ(p->textureEntry3().get(), pSecond.get());

    OdGiMaterialItemPtr pItem = OdGiMaterialItem::createObject();
    OdGiMaterialTextureEntryPtr pEntry = pItem->createTextureEntry();
    EXPECT_EQ(pItem->textureEntry().get(), pEntry.get());
    pItem->removeTextureEntry();
    EXPECT_FALSE(pItem->hasTextureEntry());
    // The caller's reference keeps the entry alive.
    EXPECT_EQ(pEntry->refCount(), 1);
}

TEST_F(MaterialItems, TagsAndAttachedObjectsAreKept)
{
    OdGiMaterialItemPtr pItem = OdGiMaterialItem::createObject();
    OdGiMaterialRenderItemPtr pRender = OdGiMaterialRenderItem::createObject();
    // The same checks run on a plain item and on a render item, which forwards the calls to its
    // wrapped item.
    for (OdGiMaterialItem* p : {pItem.get(), static_cast<OdGiMaterialItem*>(pRender.get())}) {
        p->setTag(7);
        EXPECT_EQ(p->tag(), 7u);
        EXPECT_FALSE(p->tagDiffers(7));
        EXPECT_TRUE(p->tagDiffers(8));
        // The temporary pointer is gone after this line, which leaves pObject as the only owner
        // until the item takes its reference.
        OdRxObjectPtr pObject(OdGiMaterialTextureManager::createObject().get());
        p->setAttachedObject(pObject);
        EXPECT_EQ(pObject->refCount(), 2);
        // Setting the object already held must not add a second reference.
        p->setAttachedObject(pObject);
        EXPECT_EQ(pObject->refCount(), 2);
        EXPECT_EQ(p->attachedObject().get(), pObject.get());
    }
}

TEST_F(MaterialItems, ARenderItemReleasesEverythingItHolds)
{
    OdGiMaterialRenderItemPtr p = OdGiMaterialRenderItem::createObject();
    OdGiMaterialTextureEntryPtr pChannel0 = p->createTextureEntry();
    OdGiMaterialTextureEntryPtr pChannel6 = p->createTextureEntry6();
    OdRxObjectPtr pObject(OdGiMaterialTextureManager::createObject().get());
    p->setAttachedObject(pObject);
    // Drops the only reference to the render item, so its destructor runs here.
    p = nullptr;
    EXPECT_EQ(pChannel0->refCount(), 1);
    EXPECT_EQ(pChannel6->refCount(), 1);
    EXPECT_EQ(pObject->refCount(), 1);
}

TEST_F(MaterialItems, MissingClassesAreReported)
{
    OdGiMaterialRenderItemPtr p = OdGiMaterialRenderItem::createObject();
    OdGiMaterialTextureEntry::rxUninit();
    // Channel 2 reaches newTextureEntry directly, the unnumbered entry through the wrapped item;
    // both have to report the missing class.
    EXPECT_EQ(odErrorCodeOf([&] { (void)p->createTextureEntry2(); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([&] { (void)p->createTextureEntry(); }), eNotInitializedYet);
    OdGiMaterialTextureEntry::rxInit();

    // The item class now makes a texture manager, so the render item's constructor gets the wrong
    // kind of object for its wrapped item.
    OdGiMaterialItem::desc()->setConstructor(
        [] { return OdRxObjectPtr(OdGiMaterialTextureManager::createObject().get()); });
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiMaterialRenderItem::createObject(); }), eNotThatKindOfClass);
    // The derived class goes first and comes back last, because its rxInit passes the item's
    // descriptor as parent. Registering the item class again also passes its normal constructor in
    // place of the one set above.
    OdGiMaterialRenderItem::rxUninit();
    OdGiMaterialItem::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiMaterialItem::createObject(); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf(&OdGiMaterialItem::rxUninit), eNotInitializedYet);
    OdGiMaterialItem::rxInit();
    OdGiMaterialRenderItem::rxInit();
    EXPECT_EQ(odErrorCodeOf(&OdGiMaterialRenderItem::rxInit), eExtendedError);
}

}  // namespace
