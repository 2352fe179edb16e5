/*
 * Checks how the entry, item and render item classes behave when something goes wrong: refused
 * arguments, classes that are unregistered or make the wrong objects, and failing allocations. The
 * classes are already registered when a test starts; it creates objects through them, provokes an
 * error, then compares the code and what the objects still hold. Creation forms a chain, a render
 * item needing the item class and a present channel needing the entry class, so the order of
 * unregistering and registering matters.
 */
#include "gi/material/OdGiMapperItemImpl.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/material/OdGiMaterialTraitsData.h"
#include "gi/testing/MapperClassesFixture.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

class MapperClasses : public MapperClassesFixture {};

// An object of no mapper class.
class NoMapperObject : public OdRxObject {};

// A class that registers under a mapper class's slot but makes plain objects.
OdRxObjectPtr makeNoMapperObject()
{
    return OdRxObjectImpl<NoMapperObject>::createObject();
}

// One bit per channel: 0x01 is channel 0, 0x02 channel 1, up to 0x40 for channel 6. Flags 0x03
// therefore give a render item entries for channels 0 and 1 only.
OdGiMaterialTraitsData classesMaterial(OdUInt32 flags)
{
    OdGiMaterialTraitsData traits;
    traits.channelFlags = flags;
    return traits;
}

TEST_F(MapperClasses, BadInputIsRefusedAndChangesNothing)
{
    OdGiMapperItemEntryPtr pEntry = OdGiMapperItemEntry::createObject();
    OdGiMapperItemPtr pItem = OdGiMapperItem::createObject();
    OdGiMapperRenderItemPtr pRender = OdGiMapperRenderItem::createObject();
    OdSmartPtr<NoMapperObject> pPlain = OdRxObjectImpl<NoMapperObject>::createObject();
    pItem->setMapper(classesMaterial(0x01), 5);
    pRender->setMapper(classesMaterial(0x03), 6);
    // Kept to show at the end that the very same entry is still there, not an equal one made anew.
    OdGiMapperItemEntry* pItemEntry = pItem->mapperEntry().get();

    struct BadCall {
        const char* name;
        std::function<void()> call;
        OdResult code;
    };
    // A render item refuses a plain item as copy source even though the item class is its parent.
    // The failing setMapper calls pass key 8, which must not replace the remembered 5 and 6.
    const BadCall calls[] = {
        {"entry copy from a plain object", [&] { pEntry->copyFrom(pPlain.get()); }, eNotApplicable},
        {"entry copy from an item", [&] { pEntry->copyFrom(pItem.get()); }, eNotApplicable},
        {"item copy from an entry", [&] { pItem->copyFrom(pEntry.get()); }, eNotApplicable},
        {"render item copy from a plain item", [&] { pRender->copyFrom(pItem.get()); }, eNotApplicable},
        {"entry class registered twice", [] { OdGiMapperItemEntry::rxInit(); }, eExtendedError},
        {"item class registered twice", [] { OdGiMapperItem::rxInit(); }, eExtendedError},
        {"render item class registered twice", [] { OdGiMapperRenderItem::rxInit(); }, eExtendedError},
        {"null mapper for a present channel",
         [&] { pItem->setMapper(nullptr, classesMaterial(0x01), 8); }, eInvalidInput},
        {"null mapper for a present channel with a box",
         [&] { pItem->setFromMaterial(nullptr, classesMaterial(0x01), OdGeMatrix3d::kIdentity); }, eInvalidInput},
        {"null mapper for a render item's own channel",
         [&] { pRender->setMapper(nullptr, classesMaterial(0x40), 8); }, eInvalidInput},
        {"null mapper for a render channel", [&] { pRender->setFromMaterial2(nullptr, classesMaterial(0x04)); },
         eInvalidInput},
    };
    for (const BadCall& c : calls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(odErrorCodeOf(c.call), c.code);
    }
    // Nothing changed.
    EXPECT_EQ(pItem->mapperEntry().get(), pItemEntry);
    EXPECT_TRUE(pItem->isValidFor(nullptr, 5));
    EXPECT_TRUE(pRender->isValidFor(6));
    EXPECT_FALSE(pRender->mapperEntry1().isNull());
    // Channels 2 and 6 were asked for with a null mapper (flags 0x04 and 0x40), so they must still
    // be empty.
    EXPECT_TRUE(pRender->mapperEntry2().isNull());
    EXPECT_TRUE(pRender->mapperEntry6().isNull());
    // A null mapper is fine for channels the material lacks.
    pItem->setMapper(nullptr, classesMaterial(0x02), 9);
    // Flag 0x02 is not channel 0, the only one a plain item holds, so the call succeeds, drops the
    // old entry and still remembers key 9.
    EXPECT_TRUE(pItem->mapperEntry().isNull());
    EXPECT_TRUE(pItem->isValidFor(nullptr, 9));
}

TEST_F(MapperClasses, UnregisteredOrWrongClassesAreRefused)
{
    // The derived render item class goes first, before its parent, the item class.
    OdGiMapperRenderItem::rxUninit();
    EXPECT_EQ(odErrorCodeOf(&OdGiMapperRenderItem::rxUninit), eNotInitializedYet);
    OdGiMapperItem::rxUninit();
    OdGiMapperItemEntry::rxUninit();
    EXPECT_EQ(odErrorCodeOf(&OdGiMapperItemEntry::rxUninit), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiMapperItemEntry::createObject(); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiMapperItem::createObject(); }), eNotInitializedYet);

    // An item set up for a present channel needs the entry class.
    OdGiMapperItem::rxInit();
    // Creating the item works without the entry class, since an entry is made only once a material
    // has the channel.
    OdGiMapperItemPtr pItem = OdGiMapperItem::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { pItem->setMapper(classesMaterial(0x01), 1); }), eNotInitializedYet);
    EXPECT_TRUE(pItem->mapperEntry().isNull());
    // A render item needs the item class.
    OdGiMapperItem::rxUninit();
    OdGiMapperRenderItem::rxInit();
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiMapperRenderItem::createObject(); }), eNotInitializedYet);
    OdGiMapperRenderItem::rxUninit();

    // A class that makes objects of another kind.
    odgiRegisterNodeClass(OdGiMapperItemEntry::g_pDesc, u"OdGiMapperItemEntry", OdRxObject::desc(),
                          &makeNoMapperObject);
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiMapperItemEntry::createObject(); }), eNotThatKindOfClass);
    OdGiMapperItemEntry::rxUninit();
    // The render item class registered next is the real one; its creation fails because the item
    // it wraps comes back as a plain object.
    odgiRegisterNodeClass(OdGiMapperItem::g_pDesc, u"OdGiMapperItem", OdRxObject::desc(), &makeNoMapperObject);
    OdGiMapperRenderItem::rxInit();
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiMapperRenderItem::createObject(); }), eNotThatKindOfClass);
    OdGiMapperRenderItem::rxUninit();
    OdGiMapperItem::rxUninit();

    // Puts back the registrations the test started with, the item class before the render item
    // class that names it as parent.
    OdGiMapperItemEntry::rxInit();
    OdGiMapperItem::rxInit();
    OdGiMapperRenderItem::rxInit();
}

TEST_F(MapperClasses, AFailedAllocationMakesNothing)
{
    OdRxClass* (*const classes[])() = {&OdGiMapperItemEntry::desc, &OdGiMapperItem::desc,
                                       &OdGiMapperRenderItem::desc};
    for (auto desc : classes) {
        SCOPED_TRACE(desc()->name().c_str() ? "class" : "");
        // Fails a later allocation in each round until creation completes without reaching the
        // failing one. If a class needed two allocations, rounds 0 and 1 would throw and round 2
        // would end the loop.
        for (long failing = 0;; ++failing) {
            bool badAlloc = false;
            bool failed = false;
            {
                AllocFailureInjector injector(failing);
                try {
                    OdRxObjectPtr p = desc()->create();
                    EXPECT_EQ(p->refCount(), 1);
                } catch (const std::bad_alloc&) {
                    badAlloc = true;
                }
                // Read while the injector still exists, as it ends with this block.
                failed = injector.failed();
            }
            if (!failed)
                break;
            EXPECT_TRUE(badAlloc);
        }
    }
    // A failure while a channel's entry is made leaves the item without it.
    OdGiMapperItemPtr pItem = OdGiMapperItem::createObject();
    {
        AllocFailureInjector injector(0);
        EXPECT_THROW(pItem->setMapper(classesMaterial(0x01), 2), std::bad_alloc);
    }
    EXPECT_TRUE(pItem->mapperEntry().isNull());
    // The inputs are remembered only after the set-up succeeds, so the item still answers to key 0
    // as when new, not to 2.
    EXPECT_TRUE(pItem->isValidFor(0));
}

}  // namespace
