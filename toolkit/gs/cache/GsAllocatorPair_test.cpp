/*
 * Checks that the two heaps are separate and that nodes draw on the node heap, using an override
 * that counts or refuses requests.
 */
#include "gs/cache/GsAllocatorPair.h"

#include "gs/testing/GsTestObjects.h"
#include "runtime/OdAlloc.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Counts what goes through it; fails every request while bFail is set.
class CountingAllocator : public IAllocator {
public:
    void* alloc(OdUInt32 nBytes) override
    {
        // A refused request is not counted, so allocs stands for blocks really handed out.
        if (bFail)
            return nullptr;
        ++allocs;
        return odrxAlloc(nBytes);
    }
    void free(void* pBlock) override
    {
        // Null is passed on but not counted, which keeps frees comparable with allocs.
        if (pBlock)
            ++frees;
        odrxFree(pBlock);
    }

    bool bFail = false;
    int allocs = 0;
    int frees = 0;
};

TEST(GsAllocatorPair, TheTwoHeapsAreDistinctAndStable)
{
    IAllocator* pNodes = GsAllocatorPair::nodeAllocator();
    IAllocator* pMetafiles = GsAllocatorPair::metafileAllocator();
    ASSERT_NE(pNodes, nullptr);
    ASSERT_NE(pMetafiles, nullptr);
    EXPECT_NE(pNodes, pMetafiles);
    EXPECT_EQ(GsAllocatorPair::nodeAllocator(), pNodes);
    void* p = pMetafiles->alloc(80);
    ASSERT_NE(p, nullptr);
    pMetafiles->free(p);
    pMetafiles->free(nullptr);
}

TEST(GsAllocatorPair, NodesTakeAndGiveBackTheirMemoryThroughTheNodeHeap)
{
    CountingAllocator heap;
    {
        // Declared before the model and the drawable and so destroyed after them: a node still
        // alive at the end of the block goes back to the heap it came from.
        GsAllocatorPair::NodeAllocatorOverride useHeap(&heap);
        RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
        TestRootDrawablePtr drawable = OdRxObjectImpl<TestRootDrawable>::createObject();
        OdGsNode* pNode = model->newNode(drawable.get());
        EXPECT_EQ(heap.allocs, 1);
        EXPECT_EQ(drawable->gsNode(), pNode);
        model.release();   // the model owns its nodes
        EXPECT_EQ(heap.frees, 1);
        EXPECT_EQ(drawable->gsNode(), nullptr);
    }
    // The override's destructor has run by now and put the earlier allocator back.
    EXPECT_NE(GsAllocatorPair::nodeAllocator(), &heap);
}

TEST(GsAllocatorPair, ExhaustedNodeHeapThrowsAndConstructsNothing)
{
    CountingAllocator heap;
    heap.bFail = true;
    GsAllocatorPair::NodeAllocatorOverride useHeap(&heap);
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    TestRootDrawablePtr drawable = OdRxObjectImpl<TestRootDrawable>::createObject();
    // The heap answers null and node creation turns that into eOutOfMemory. The checks below show
    // that it fails before anything is linked: no node on the drawable, none counted by the model,
    // none in its entity list.
    EXPECT_EQ(odErrorCodeOf([&] { model->newNode(drawable.get()); }), eOutOfMemory);
    EXPECT_EQ(drawable->gsNode(), nullptr);
    EXPECT_EQ(model->nodesMade, 0);
    EXPECT_EQ(model->firstNode(OdGsNode::kEntityList), nullptr);
}

}  // namespace
