// The attach context chains open shapes that meet end to end, whatever their order and
// direction, and refuses junctions, closed, locked and area-showing shapes.
#include "view/tools/AttachContext.h"

#include "shapes/Edge.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxRectangle.h"

#include "platform/testing/gtest_wine.h"

#include <memory>
#include <vector>

namespace {

// Shifting left by 16 bits turns whole units into 16.16 fixed point, so P(10, 0) has x = 655360.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// B lies on the line from A to E but is no end of it, which the T junction case relies on.
const LongPoint A = P(0, 0), B = P(10, 0), C = P(10, 10), D = P(0, 20), E = P(20, 0);

struct Segment {
    LongPoint from;
    LongPoint to;
};

struct AttachCase {
    const char* name;
    std::vector<Segment> lines;
    bool attachable;
    std::vector<LongPoint> chain;  // the path's points when attachable
};

// The chain column fixes order and direction too; a refused case expects no points, as the context
// must then be empty.
const AttachCase kCases[] = {
    {"A-B with B-C", {{A, B}, {B, C}}, true, {A, B, C}},
    {"A-B with C-B: the second reversed", {{A, B}, {C, B}}, true, {A, B, C}},
    {"A-B, C-D, B-C in that order", {{A, B}, {C, D}, {B, C}}, true, {A, B, C, D}},
    {"B-C before A-B: onto the head", {{B, C}, {A, B}}, true, {A, B, C}},
    {"a T junction", {{A, E}, {B, C}}, false, {}},
    {"a T of three", {{A, B}, {B, C}, {B, E}}, false, {}},
    {"one line", {{A, B}}, false, {}},
};

// Takes the first edge's start and then each edge's end, so an edge left unreversed shows up: A-B
// followed by C-B would read A, B, B.
std::vector<LongPoint> PathPoints(const CAttachContext& context) {
    std::vector<LongPoint> out;
    const CEdgeList& path = context.GetPath();
    for (POSITION pos = path.GetHeadPosition(); pos != nullptr;) {
        const CEdge* edge = path.GetNext(pos);
        if (out.empty()) out.push_back(edge->GetStart());
        out.push_back(edge->GetEnd());
    }
    return out;
}

TEST(AttachContext, ChainsLinesMeetingEndToEnd) {
    for (const AttachCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The selection holds plain pointers, so the shapes are owned here and outlive it.
        std::vector<std::unique_ptr<CVxLineShape>> lines;
        CTypedPtrList<CObList, CVxShape*> selection;
        for (const Segment& s : c.lines) {
            lines.push_back(std::make_unique<CVxLineShape>(s.from, s.to, 0));
            selection.AddTail(lines.back().get());
        }
        CAttachContext context;
        EXPECT_EQ(context.CanAttach(selection), c.attachable);
        EXPECT_EQ(PathPoints(context), c.chain);
        // The caller's list must keep its shapes, whether or not they chain.
        EXPECT_EQ(selection.GetCount(), static_cast<INT_PTR>(c.lines.size()));
    }
}

TEST(AttachContext, ClosedLockedAndAreaShowingShapesCannotAttach) {
    CVxLineShape ab(A, B, 0);
    CVxLineShape bc(B, C, 0);
    CVxRectangle closed(0);
    CTypedPtrList<CObList, CVxShape*> selection;
    selection.AddTail(&ab);
    selection.AddTail(&bc);
    CAttachContext context;
    ASSERT_TRUE(context.CanAttach(selection));

    // The context still holds the chain from the call above, so this also checks that a refusal
    // empties it.
    bc.SetLocked(TRUE);
    EXPECT_FALSE(context.CanAttach(selection));
    EXPECT_TRUE(context.GetPath().IsEmpty());
    // Unlocked again, so that only the rectangle can cause the refusal below.
    bc.SetLocked(FALSE);

    EXPECT_FALSE(CAttachContext::CanChain(closed));
    selection.AddTail(&closed);
    EXPECT_FALSE(context.CanAttach(selection));
}

}  // namespace
