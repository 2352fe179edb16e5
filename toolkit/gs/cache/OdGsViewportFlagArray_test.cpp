/*
 * Checks the growth and bit masking of the viewport flag words by comparing the whole array, as
 * copied out by wordsOf, with literal values. The cases cover reads of an empty array, growth by a
 * write, the separation of bit 31 from the other bits, and ids too large to store.
 */
#include "gs/cache/OdGsViewportFlagArray.h"

#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace viewport_flag_array_test {

std::vector<OdUInt32> wordsOf(const OdGsViewportFlagArray& flags)
{
    std::vector<OdUInt32> words;
    for (OdUInt32 i = 0; i < flags.size(); ++i)
        words.push_back(flags.word(i));
    return words;
}

TEST(ViewportFlagArray, EmptyArrayReadsAllBitsForEveryViewport)
{
    const OdGsViewportFlagArray flags;
    for (OdUInt32 id : {0u, 1u, 5u, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(flags.get(id), 0xFFFFFFFFu);
        EXPECT_FALSE(flags.childrenUpToDate(id));
    }
    EXPECT_EQ(flags.size(), 0u);
}

TEST(ViewportFlagArray, MarkingAViewportPastTheEndGrowsWithAllBitWords)
{
    OdGsViewportFlagArray flags;
    flags.setChildrenUpToDate(true, 5);
    const OdUInt32 all = 0xFFFFFFFF;
    // Writing id 5 grows the array to six words, and only the last loses bit 31: 0xFFFFFFFF
    // becomes 0x7FFFFFFF.
    EXPECT_EQ(wordsOf(flags), (std::vector<OdUInt32>{all, all, all, all, all, 0x7FFFFFFF}));
    EXPECT_TRUE(flags.childrenUpToDate(5));
    EXPECT_EQ(flags.get(5), 0x7FFFFFFFu);

    flags.setChildrenUpToDate(false, 5);
    EXPECT_EQ(flags.word(5), all);
    EXPECT_FALSE(flags.childrenUpToDate(5));
    EXPECT_EQ(flags.size(), 6u);
}

TEST(ViewportFlagArray, GetHidesTheChildrenBitAndAwarenessKeepsIt)
{
    OdGsViewportFlagArray flags;
    flags.setAwareness(1, 0x80000 | 0x80000000);
    // Bit 31 of the result comes from the new word's initial value; the one passed in the flags is
    // masked off.
    EXPECT_EQ(wordsOf(flags), (std::vector<OdUInt32>{0xFFFFFFFF, 0x80080000}));
    EXPECT_EQ(flags.get(1), 0x80000u);
    flags.setChildrenUpToDate(true, 1);
    flags.setAwareness(1, 0x3);
    // With bit 31 cleared first, the same call leaves it clear.
    EXPECT_EQ(flags.word(1), 0x3u);
    EXPECT_TRUE(flags.childrenUpToDate(1));
}

TEST(ViewportFlagArray, HugeViewportIdsChangeNothing)
{
    OdGsViewportFlagArray flags;
    flags.setChildrenUpToDate(true, 2);
    const std::vector<OdUInt32> before = wordsOf(flags);
    EXPECT_EQ(flags.get(0x80000000), 0xFFFFFFFFu);
    EXPECT_EQ(flags.size(), 3u);
    // The first id's count does not fit 32 bits; the second's block does not fit the
    // array's limits.
    EXPECT_EQ(odErrorCodeOf([&] { flags.setChildrenUpToDate(false, 0xFFFFFFFF); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { flags.setAwareness(0x80000000, 1); }), eOutOfMemory);
    // Neither failed write may leave the array partly grown.
    EXPECT_EQ(wordsOf(flags), before);
}

}  // namespace viewport_flag_array_test
