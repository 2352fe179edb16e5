/*
 * Checks the traits record's start values, its ownership of the mapper and line-style blocks, its
 * packed selection bits and the comparison of those blocks. A record may own the block it points
 * at or only borrow it, so the ownership tests follow both the pointers and ownsMapper() through
 * plain copies, assignment, deepCopyOwned() and setMapper(). Injected allocation failures show
 * that a call which throws leaves the record's pointers as they were. Marker values such as 3, 5
 * and 7 show that a block's contents survived.
 */
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"

#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(OdGiSubEntityTraitsData, NewRecordHoldsTheStartValues)
{
    const OdGiSubEntityTraitsData traits;
    EXPECT_EQ(traits.color.color(), 0xC3000007u);
    EXPECT_EQ(traits.secondaryColor.color(), 0xC3000007u);
    EXPECT_EQ(traits.flags, 0);
    EXPECT_EQ(traits.selectionBits, 0);
    EXPECT_EQ(traits.fillType, 2);
    EXPECT_EQ(traits.lineWeight, 0);
    EXPECT_EQ(traits.plotStyleNameType, 2);
    EXPECT_EQ(traits.lineTypeScale, 1.0);
    EXPECT_EQ(traits.thickness, 0.0);
    EXPECT_EQ(traits.transparency, 0x020000FFu);
    EXPECT_EQ(traits.drawFlags, 0u);
    EXPECT_EQ(traits.shadowFlags, 0u);
    // The pointers have different types, so each is cast to const void* to fit one list.
    for (const void* p : {static_cast<const void*>(traits.layer), static_cast<const void*>(traits.lineType),
                          static_cast<const void*>(traits.plotStyleNameId), static_cast<const void*>(traits.material),
                          static_cast<const void*>(traits.mapper), static_cast<const void*>(traits.visualStyle),
                          static_cast<const void*>(traits.lineStyleModifiers)})
        EXPECT_EQ(p, nullptr);
}

TEST(OdGiSubEntityTraitsData, DeepCopiesAreSeparate)
{
    OdGiMapper mapper;
    mapper.projection = 3;
    OdGiLineStyleModifiersData modifiers;
    modifiers.flags = 5;
    // On the heap so that it can be destroyed before the copy, which is then read on its own.
    OdGiSubEntityTraitsData* pOriginal = new OdGiSubEntityTraitsData();
    pOriginal->setMapper(&mapper);
    // Assigned directly, so the record borrows this local block, while setMapper() above made a
    // block of its own.
    pOriginal->lineStyleModifiers = &modifiers;

    // A plain copy takes over the pointers but not the ownership, so the shared mapper block still
    // has one owner.
    OdGiSubEntityTraitsData copy(*pOriginal);
    EXPECT_EQ(copy.mapper, pOriginal->mapper);
    EXPECT_FALSE(copy.ownsMapper());
    copy.deepCopyOwned();
    EXPECT_NE(copy.mapper, pOriginal->mapper);
    EXPECT_NE(copy.lineStyleModifiers, &modifiers);
    EXPECT_FALSE(copy.mapper->isDifferent(*pOriginal->mapper));
    EXPECT_FALSE(copy.lineStyleModifiers->isDifferent(modifiers));
    // The original goes; the copy's blocks stay whole (the sanitizer build checks the reads).
    delete pOriginal;
    EXPECT_EQ(copy.mapper->projection, 3);
    EXPECT_EQ(copy.lineStyleModifiers->flags, 5u);

    // Null blocks stay null: a deep copy allocates nothing in their place.
    OdGiSubEntityTraitsData empty;
    empty.deepCopyOwned();
    EXPECT_EQ(empty.mapper, nullptr);
    EXPECT_EQ(empty.lineStyleModifiers, nullptr);
}

TEST(OdGiSubEntityTraitsData, SetMapperFreesOnlyWhatItOwns)
{
    OdGiMapper mapper;
    mapper.uTiling = 7;
    OdGiSubEntityTraitsData owner;
    owner.setMapper(&mapper);
    ASSERT_NE(owner.mapper, nullptr);
    EXPECT_NE(owner.mapper, &mapper);
    EXPECT_TRUE(owner.ownsMapper());

    // A plain copy shares the block: replacing or clearing its mapper leaves the owner's alone.
    OdGiSubEntityTraitsData sharer(owner);
    sharer.setMapper(nullptr);
    EXPECT_EQ(sharer.mapper, nullptr);
    EXPECT_EQ(owner.mapper->uTiling, 7);
    OdGiSubEntityTraitsData assigned;
    // Assignment shares in the same way as copy construction, so the next setMapper() must
    // allocate a new block and leave the owner's alone.
    assigned = owner;
    assigned.setMapper(&mapper);
    EXPECT_NE(assigned.mapper, owner.mapper);
    EXPECT_EQ(owner.mapper->uTiling, 7);

    // A record pointing into someone else's buffer never frees it.
    OdGiSubEntityTraitsData borrower;
    borrower.mapper = &mapper;
    borrower.setMapper(nullptr);
    EXPECT_EQ(mapper.uTiling, 7);

    // Its own block handed back in is copied before the old one goes.
    owner.setMapper(owner.mapper);
    EXPECT_EQ(owner.mapper->uTiling, 7);
    owner.setMapper(nullptr);
    EXPECT_EQ(owner.mapper, nullptr);
    EXPECT_FALSE(owner.ownsMapper());
}

TEST(OdGiSubEntityTraitsData, AllocationFailureLeavesTheRecordAsItWas)
{
    OdGiMapper mapper;
    OdGiLineStyleModifiersData modifiers;
    // Fails the first allocation, then the second and so on, until a run finishes with no failure.
    // A failure after the first block was copied must not leave that copy in the record.
    for (long failing = 0;; ++failing) {
        SCOPED_TRACE(failing);
        OdGiSubEntityTraitsData traits;
        traits.mapper = &mapper;
        traits.lineStyleModifiers = &modifiers;
        AllocFailureInjector injector(failing);
        const OdResult code = odErrorCodeOf([&] { traits.deepCopyOwned(); });
        if (!injector.failed()) {
            EXPECT_EQ(code, eOk);
            EXPECT_TRUE(traits.ownsMapper());
            break;
        }
        EXPECT_EQ(code, eOutOfMemory);
        EXPECT_EQ(traits.mapper, &mapper);
        EXPECT_EQ(traits.lineStyleModifiers, &modifiers);
        EXPECT_FALSE(traits.ownsMapper());
        // The injector is still in scope but has already failed its one allocation, so the same
        // record can be used again.
        EXPECT_EQ(odErrorCodeOf([&] { traits.setMapper(&mapper); }), eOk);
    }
    OdGiSubEntityTraitsData traits;
    traits.setMapper(&mapper);
    // The record owns a block here: the new one must be allocated before the old one is freed, or
    // a failure would leave a dangling pointer.
    const OdGiMapper* pBefore = traits.mapper;
    AllocFailureInjector injector(0);
    EXPECT_EQ(odErrorCodeOf([&] { traits.setMapper(&mapper); }), eOutOfMemory);
    EXPECT_EQ(traits.mapper, pBefore);
}

TEST(OdGiSubEntityTraitsData, BitSettersTouchOnlyTheirBit)
{
    OdGiSubEntityTraitsData traits;
    // Bits outside the two under test are set too, so a setter that overwrote the word would show.
    // Sectionable adds 0x0200 and selection geometry 0x0100, giving 0x02A5 and then 0x03A5.
    traits.selectionBits = 0x00A5;
    traits.setSectionableBit(true);
    EXPECT_EQ(traits.selectionBits, 0x02A5);
    traits.setSelectionGeomBit(true);
    EXPECT_EQ(traits.selectionBits, 0x03A5);
    traits.setSectionableBit(false);
    EXPECT_EQ(traits.selectionBits, 0x01A5);
    traits.setSelectionGeomBit(false);
    EXPECT_EQ(traits.selectionBits, 0x00A5);
}

TEST(OdGiSubEntityTraitsData, BlocksCompare)
{
    OdGiLineStyleModifiersData a, b;
    EXPECT_FALSE(a.isDifferent(b));
    // NaN is unequal even to itself, so blocks holding it in the same place count as different.
    a.values[3] = b.values[3] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(a.isDifferent(b));
    OdGiLineStyleModifiersData c, d;
    d.flags = 1;
    EXPECT_TRUE(c.isDifferent(d));

    OdGiMapper m1, m2;
    // Matrix entries are compared with a tolerance: a gap of 1e-11 is ignored, one of 1e-9 is not.
    m2.transform(0, 3) = 1e-11;
    EXPECT_FALSE(m1.isDifferent(m2));
    m2.transform(0, 3) = 1e-9;
    EXPECT_TRUE(m1.isDifferent(m2));
    OdGiMapper m3;
    m3.autoTransform = 0;
    EXPECT_TRUE(m1.isDifferent(m3));
}

}  // namespace
