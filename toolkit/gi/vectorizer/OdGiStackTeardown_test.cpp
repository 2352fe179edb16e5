/*
 * Checks which heap blocks an extents calculator and a transforming world draw give back when
 * destroyed, in what order, and in what order the world draw's parts are torn down. The ordering
 * tests copy the trace's allocated list, clear the trace and let an inner scope end, so what the
 * trace then holds comes from the teardown alone. The destroy hook and the allocation observer are
 * shared globals, so the tests that set them also set them back to null.
 */
#include "gi/vectorizer/OdGiFastExtCalc.h"
#include "gi/vectorizer/OdGiTransformed.h"
#include "gi/vectorizer/OdGiWorldDrawImpl.h"
#include "runtime/OdAllocObserver.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/AllocTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using TransformedDraw = OdStaticRxObject<OdGiTransformed<OdGiWorldDrawImpl>>;
using FastExtCalc = OdStaticRxObject<OdGiFastExtCalc>;

OdGeMatrix3d shift(double x)
{
    return OdGeMatrix3d::translation(OdGeVector3d(x, 0, 0));
}

TEST(StackTeardown, AFreshCalculatorFreesNothingAndKeepsItsBox)
{
    AllocTrace trace;
    {
        FastExtCalc calc;
        OdGeExtents3d box;
        calc.getExtents(box);
        EXPECT_EQ(box.minPoint(), OdGePoint3d(1e20, 1e20, 1e20));
        EXPECT_EQ(box.maxPoint(), OdGePoint3d(-1e20, -1e20, -1e20));
    }
    // The own box is a member: nothing is handed out or taken back for it.
    EXPECT_TRUE(trace.events().empty());
}

TEST(StackTeardown, ThreePushedTransformsAreFreedBoxesFirstTopFirst)
{
    // With -1 the injector lets the requests through and serves as a counter: three pushes of two
    // nodes make 6.
    AllocFailureInjector counter(-1);
    AllocTrace trace;
    std::vector<void*> allocated;
    {
        FastExtCalc calc;
        for (double x : {1.0, 2.0, 3.0})
            calc.pushModelTransform(shift(x));
        EXPECT_EQ(counter.requests(), 6);
        allocated = trace.allocated();
        trace.clear();
    }
    ASSERT_EQ(allocated.size(), 6u);
    // Each push takes a box node, then a transform node.
    const std::vector<void*> boxes = {allocated[0], allocated[2], allocated[4]};
    const std::vector<void*> transforms = {allocated[1], allocated[3], allocated[5]};
    // Box nodes sit at the even places and transform nodes at the odd ones, so the expected order
    // by place in the allocated list is 4, 2, 0, 5, 3, 1.
    const std::vector<void*> want = {boxes[2], boxes[1], boxes[0], transforms[2], transforms[1], transforms[0]};
    EXPECT_EQ(trace.freed(), want);
    EXPECT_EQ(trace.allocated().size(), 0u);
}

TEST(StackTeardown, ATransformingWorldDrawFreesOnlyItsTransforms)
{
    AllocTrace trace;
    std::vector<void*> allocated;
    {
        TransformedDraw draw;
        draw.pushModelTransform(shift(1));
        draw.pushModelTransform(OdGeVector3d(0, 1, 0));
        allocated = trace.allocated();
        trace.clear();
    }
    // One block per push: this class keeps no box beside a transform, and the vector overload also
    // takes a single node.
    ASSERT_EQ(allocated.size(), 2u);
    const std::vector<void*> want = {allocated[1], allocated[0]};
    EXPECT_EQ(trace.freed(), want);
}

TEST(StackTeardown, PopsWithNothingPushedDoNothing)
{
    AllocTrace trace;
    FastExtCalc calc;
    TransformedDraw draw;
    calc.popModelTransform();
    draw.popModelTransform();
    EXPECT_TRUE(trace.events().empty());
    OdGeExtents3d box;
    calc.getExtents(box);
    EXPECT_FALSE(box.isValidExtents());
    // A later push and pop pair still works.
    calc.pushModelTransform(shift(5));
    calc.popModelTransform();
    // This pop finds the stacks empty again, so the counts stay at two blocks taken and two freed.
    calc.popModelTransform();
    EXPECT_EQ(trace.allocated().size(), 2u);
    EXPECT_EQ(trace.freed().size(), 2u);
}

// The world-draw parts are torn down traits first, then geometry, then the world draw.
std::vector<OdRxObject*> g_destroyed;
void noteDestroyed(OdRxObject* pObject)
{
    g_destroyed.push_back(pObject);
}

TEST(StackTeardown, TheWorldDrawPartsGoInReverseOrder)
{
    g_destroyed.clear();
    auto pDraw = std::make_unique<TransformedDraw>();
    // The three base addresses are taken while the object is alive; after the reset they are only
    // compared, not followed.
    const std::vector<OdRxObject*> want = {
        static_cast<OdGiSubEntityTraits*>(pDraw.get()),
        static_cast<OdGiWorldGeometry*>(pDraw.get()),
        static_cast<OdGiWorldDraw_*>(pDraw.get()),
    };
    // Set just before the reset, so that no earlier destruction is noted.
    odrxDestroyHook = &noteDestroyed;
    pDraw.reset();
    odrxDestroyHook = nullptr;
    EXPECT_EQ(g_destroyed, want);
}

// A million nodes on both stacks are freed once each, in a loop.
long g_live = 0;
long g_freed = 0;
void countBlocks(void*, std::size_t, bool bAllocated)
{
    if (bAllocated) {
        ++g_live;
    } else {
        // The two counters together catch a lost block (g_live stays above 0) and a wrong number
        // of frees (g_freed differs from two per push).
        --g_live;
        ++g_freed;
    }
}

TEST(StackTeardown, AMillionPushesAreFreedWithoutDeepRecursion)
{
    constexpr int kPushes = 1000000;
    g_live = 0;
    g_freed = 0;
    odrxSetAllocObserver(&countBlocks);
    {
        auto pCalc = std::make_unique<FastExtCalc>();
        const OdGeMatrix3d step = shift(1e-6);
        for (int i = 0; i < kPushes; ++i)
            pCalc->pushModelTransform(step);
        // Two nodes a push give 2,000,000 live blocks; the calculator's own memory is not among
        // them.
        EXPECT_EQ(g_live, 2L * kPushes);
    }
    odrxSetAllocObserver(nullptr);
    EXPECT_EQ(g_live, 0);
    EXPECT_EQ(g_freed, 2L * kPushes);
}

}  // namespace
