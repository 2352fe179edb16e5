#include "runtime/OdSharedBlock.h"

#include <gtest/gtest.h>

namespace {

// Counts the blocks alive, so that a test sees when one is freed.
struct CountedBlock {
    static inline int s_nAlive = 0;
    CountedBlock() { ++s_nAlive; }
    ~CountedBlock() { --s_nAlive; }
};

}  // namespace

TEST(SharedBlock, TakingHandsTheBlockOverWithItsUseAndEmptiesTheHolder)
{
    OdSharedBlock<CountedBlock> held(new CountedBlock);
    OdSharedBlock<CountedBlock> other(held);
    CountedBlock* pBlock = held.get();
    ASSERT_EQ(held.useCount(), 2u);

    OdSharedBlock<CountedBlock> taken = held.takeSharedBlock();
    EXPECT_TRUE(held.isNull());
    EXPECT_EQ(held.useCount(), 0u);
    EXPECT_EQ(taken.get(), pBlock);
    EXPECT_EQ(taken.useCount(), 2u);  // one more for the caller, one less for the holder

    other.release();
    EXPECT_EQ(CountedBlock::s_nAlive, 1);
    taken.release();
    EXPECT_EQ(CountedBlock::s_nAlive, 0);
}

TEST(SharedBlock, TheOnlyHolderTakingItKeepsTheBlockAlive)
{
    OdSharedBlock<CountedBlock> held(new CountedBlock);
    {
        OdSharedBlock<CountedBlock> taken = held.takeSharedBlock();
        EXPECT_EQ(taken.useCount(), 1u);
        EXPECT_EQ(CountedBlock::s_nAlive, 1);
    }
    EXPECT_EQ(CountedBlock::s_nAlive, 0);
    // An empty holder hands over nothing.
    EXPECT_TRUE(held.takeSharedBlock().isNull());
}
