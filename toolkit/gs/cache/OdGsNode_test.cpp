/*
 * Checks that a node and a drawable it holds by pointer can be let go in either order, or parted
 * by detach. The drawable raises a flag from its destructor, and the tests read that flag together
 * with the link and the reference count.
 */
#include "gs/cache/OdGsNode.h"

#include "gs/testing/GsTestObjects.h"

#include <gtest/gtest.h>

namespace {

// A drawable held by pointer that tells when it goes.
class MortalDrawable : public TestRootDrawable {
public:
    ~MortalDrawable() override
    {
        // Stays null unless a test sets it, so the drawable can also be used without a flag.
        if (pGone)
            *pGone = true;
    }
    bool* pGone = nullptr;
};

TEST(OdGsNodeLink, TheDrawableMayBeLetGoBeforeItsNode)
{
    bool gone = false;
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    OdSmartPtr<MortalDrawable> drawable = OdRxObjectImpl<MortalDrawable>::createObject();
    drawable->pGone = &gone;
    // A plain pointer keeps the address for the later checks without adding a reference that would
    // keep the drawable alive.
    MortalDrawable* pDrawable = drawable.get();
    OdGsNode* pNode = model->newNode(pDrawable);
    ASSERT_EQ(pDrawable->gsNode(), pNode);
    drawable.release();
    EXPECT_FALSE(gone);  // the node still caches it
    EXPECT_EQ(pNode->underlyingDrawablePtr(), pDrawable);
    model.release();     // the node goes, clearing the link, and the drawable with it
    EXPECT_TRUE(gone);
}

TEST(OdGsNodeLink, TheNodeMayGoBeforeItsDrawable)
{
    bool gone = false;
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    OdSmartPtr<MortalDrawable> drawable = OdRxObjectImpl<MortalDrawable>::createObject();
    drawable->pGone = &gone;
    model->newNode(drawable.get());
    // One reference is the test's smart pointer, the other the node's.
    EXPECT_EQ(drawable->refCount(), 2);
    model.release();
    EXPECT_EQ(drawable->gsNode(), nullptr);
    EXPECT_EQ(drawable->refCount(), 1);
    EXPECT_FALSE(gone);
    drawable.release();
    EXPECT_TRUE(gone);
}

TEST(OdGsNodeLink, ADetachedNodeLetsItsDrawableGo)
{
    bool gone = false;
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    OdSmartPtr<MortalDrawable> drawable = OdRxObjectImpl<MortalDrawable>::createObject();
    drawable->pGone = &gone;
    OdGsNode* pNode = model->newNode(drawable.get());
    // The model and its node stay alive here, so the drawable can go only because detach dropped
    // the node's reference.
    pNode->detach();
    EXPECT_EQ(drawable->gsNode(), nullptr);
    EXPECT_EQ(pNode->underlyingDrawablePtr(), nullptr);
    drawable.release();
    EXPECT_TRUE(gone);
}

}  // namespace
