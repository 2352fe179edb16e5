/*
 * Checks which calls reach the allocation observer and in what order. AllocTrace records the
 * events while it is in scope, and AllocFailureInjector makes requests fail.
 */
#include "runtime/OdAlloc.h"
#include "runtime/OdAllocObserver.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/AllocTrace.h"

#include <gtest/gtest.h>

namespace {

TEST(OdAllocObserver, EveryBlockHandedOutAndTakenBackIsReported)
{
    AllocTrace trace;
    void* p = odrxAlloc(16);
    void* q = odrxRealloc(p, 4096, 16);
    odrxFree(q);
    odrxFree(nullptr);
    EXPECT_EQ(odrxAlloc(0), nullptr);
    // One event for the alloc, two for the realloc and one for the free; freeing null and asking
    // for 0 bytes add none.
    ASSERT_EQ(trace.events().size(), 4u);
    EXPECT_EQ(trace.events()[0].pBlock, p);
    EXPECT_EQ(trace.events()[0].nBytes, 16u);
    EXPECT_TRUE(trace.events()[0].bAllocated);
    // A moved or grown block: the old one taken back, the new one handed out.
    EXPECT_EQ(trace.events()[1].pBlock, p);
    EXPECT_FALSE(trace.events()[1].bAllocated);
    EXPECT_EQ(trace.events()[2].pBlock, q);
    EXPECT_EQ(trace.events()[2].nBytes, 4096u);
    EXPECT_EQ(trace.freed().back(), q);
}

TEST(OdAllocObserver, RefusedRequestsAreNotReported)
{
    AllocTrace trace;
    void* p = odrxAlloc(8);
    {
        AllocFailureInjector refuse(0);
        EXPECT_EQ(odrxAlloc(8), nullptr);
    }
    {
        AllocFailureInjector refuse(0);
        EXPECT_EQ(odrxRealloc(p, 64, 8), nullptr);
    }
    // The refused realloc left p valid and still owned here, so it is freed once.
    odrxFree(p);
    EXPECT_EQ(trace.allocated().size(), 1u);
    EXPECT_EQ(trace.freed().size(), 1u);
}

}  // namespace
