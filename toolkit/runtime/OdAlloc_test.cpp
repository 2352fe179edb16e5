/*
 * Checks the allocator under injected failures, with the injector refusing one request picked by
 * its zero-based position.
 */
#include "runtime/OdAlloc.h"
#include "runtime/testing/AllocFailureInjector.h"

#include <gtest/gtest.h>

TEST(OdAlloc, FailureHookRefusesTheChosenRequestOnly)
{
    // With 1, request 0 succeeds, request 1 gets null and request 2 succeeds again.
    AllocFailureInjector injector(1);
    void* first = odrxAlloc(16);
    void* second = odrxAlloc(16);
    void* third = odrxAlloc(16);
    EXPECT_NE(nullptr, first);
    EXPECT_EQ(nullptr, second);
    EXPECT_NE(nullptr, third);
    EXPECT_TRUE(injector.failed());
    EXPECT_EQ(3, injector.requests());
    odrxFree(first);
    odrxFree(third);
}

TEST(OdAlloc, FailedReallocKeepsTheBlock)
{
    auto* block = static_cast<char*>(odrxAlloc(4));
    ASSERT_NE(nullptr, block);
    block[0] = 'k';
    {
        // The inner scope ends the injection before the block is read and freed.
        AllocFailureInjector injector(0);
        EXPECT_EQ(nullptr, odrxRealloc(block, 64, 4));
    }
    EXPECT_EQ('k', block[0]);
    // A size of 0 frees without asking the hook.
    EXPECT_EQ(nullptr, odrxRealloc(block, 0, 4));
}
