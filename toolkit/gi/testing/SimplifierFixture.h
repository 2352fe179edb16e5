#pragma once
// Test support: a recording simplifier over a test draw context whose graphics
// context, view and viewport the test sets (render mode 0, closed-curve fill on,
// silhouettes off, viewing along +z, until changed); TNode is the recording node.

#include "gi/testing/ProcRecordingSimplifier.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "gi/testing/TestViewport.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

#include <vector>

template <class TNode>
class SimplifierTestOf : public ::testing::Test {
protected:
    SimplifierTestOf()
    {
        context.traits().setContext(&giContext);
        context.pView = &view;
        context.pViewport = &viewport;
        node.setDrawContext(&context);
    }

    // Takes the render mode (and the context's answers) anew, as a node's set-up does.
    void setRenderMode(OdInt32 mode)
    {
        view.renderMode = mode;
        node.setDrawContext(&context);
    }
    OdGiWorldDrawImpl& traits() { return context.traits(); }

    static std::vector<OdInt32> ints(std::initializer_list<OdInt32> values) { return values; }

    OdStaticRxObject<TestGiContext> giContext;
    OdStaticRxObject<TestGsView> view;
    OdStaticRxObject<TestViewport> viewport;
    TestDrawContext context;
    TNode node{&context};
};

using SimplifierTest = SimplifierTestOf<RecordingSimplifier>;
// The same, recording also what the simplifier sends to itself.
using ProcSimplifierTest = SimplifierTestOf<ProcRecordingSimplifier>;
