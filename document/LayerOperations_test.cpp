// A layer's lists change only through its operations, and after each one every link names a
// shape the layer holds.
#include "document/Layer.h"

#include "shapes/LinkVertex.h"
#include "shapes/VxGroupShape.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/gtest_wine.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The lists are read through const references only: they change through the operations.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<CLayer&>().GetShapes())>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<CLayer&>().GetLinks())>>);

constexpr int32_t U(int v) { return v * 65536; }

// Makes a shape whose vertex i lies at (i, 2i) units, so no two of its vertices coincide: Shape(3)
// has (0, 0), (1, 2) and (2, 4). The caller owns it until a layer or group takes it.
CTestVertexShape* Shape(int vertices) {
    std::vector<LongPoint> points;
    for (int i = 0; i < vertices; ++i) points.push_back({U(i), U(2 * i)});
    return new CTestVertexShape(points);
}

// A layer of a (two vertices), b (one), c (two) and the group g of d and e (two each), from the
// top; a:1 is tied to b:0, c:0 to d:0 inside the group, and d:1 to e:0 within it.
struct LinkedLayer {
    LinkedLayer() {
        CObList members;
        members.AddTail(d);
        members.AddTail(e);
        g = new CVxGroupShape(members);
        // The group has to be in the layer before the links are added: d and e are held only
        // through g, and AddLinks deletes entries naming shapes the layer does not hold. The
        // vector's type is spelled out because the braces mix two pointer types.
        for (CVxShape* shape : std::vector<CVxShape*>{a, b, c, g}) layer.AddShapeAtBottom(shape);
        CLinkVertexList links;
        links.AddTail(new CLinkVertex(1, a, 1));
        links.AddTail(new CLinkVertex(1, b, 0));
        links.AddTail(new CLinkVertex(2, c, 0));
        links.AddTail(new CLinkVertex(2, d, 0));
        links.AddTail(new CLinkVertex(3, d, 1));
        links.AddTail(new CLinkVertex(3, e, 0));
        layer.AddLinks(links);
    }
    // Reads the shapes from the head down, so the expected lists below are written topmost first.
    std::vector<const CVxShape*> Shapes(const CLayer& of) const {
        std::vector<const CVxShape*> out;
        for (POSITION pos = of.GetShapes().GetHeadPosition(); pos != nullptr;) out.push_back(of.GetShapes().GetNext(pos));
        return out;
    }
    // Gives one shape for each link entry, in list order, so a shape linked twice appears twice:
    // the layer starts with a, b, c, d, d, e.
    std::vector<const CVxShape*> Linked(const CLayer& of) const {
        std::vector<const CVxShape*> out;
        for (POSITION pos = of.GetLinks().GetHeadPosition(); pos != nullptr;) out.push_back(of.GetLinks().GetNext(pos)->m_shape);
        return out;
    }

    CLayer layer;
    CLayer other;
    CTestVertexShape* a = Shape(2);
    CTestVertexShape* b = Shape(1);
    CTestVertexShape* c = Shape(2);
    CTestVertexShape* d = Shape(2);
    CTestVertexShape* e = Shape(2);
    // Stays null until the constructor has gathered d and e; the group owns them from then on.
    CVxGroupShape* g = nullptr;
    // An operation keeps the shapes it creates here, so that the expected lists can name them
    // afterwards.
    CVxShape* added = nullptr;
    CVxShape* second = nullptr;
};

using Shapes = std::vector<const CVxShape*>;

// The expected lists are functions and not plain values because the shapes exist only once a
// LinkedLayer is built, and added and second only once operate has run. wantShapes and wantLinked
// must therefore be called after it.
struct OperationCase {
    const char* name;
    std::function<void(LinkedLayer&)> operate;
    std::function<Shapes(LinkedLayer&)> wantShapes;
    std::function<Shapes(LinkedLayer&)> wantLinked;
};

// Each case starts from shapes a, b, c, g and links a, b, c, d, d, e. Where an entry's partner
// goes, the entry left alone in its link group goes too: dropping b and g takes b:0 and the three
// entries of d and e, then a:1 and c:0 as groups of one, so no link remains.
const OperationCase kOperations[] = {
    {"a shape added on top", [](LinkedLayer& t) { t.layer.AddShape(t.added = Shape(1)); },
     [](LinkedLayer& t) { return Shapes{t.added, t.a, t.b, t.c, t.g}; },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.d, t.d, t.e}; }},
    {"a shape removed with its links, its partner's going as a group of one",
     [](LinkedLayer& t) { delete t.layer.RemoveShape(t.b); },
     [](LinkedLayer& t) { return Shapes{t.a, t.c, t.g}; }, [](LinkedLayer& t) { return Shapes{t.c, t.d, t.d, t.e}; }},
    {"a group deleted with the links of its members",
     [](LinkedLayer& t) { EXPECT_TRUE(t.layer.DeleteShape(t.g)); },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c}; }, [](LinkedLayer& t) { return Shapes{t.a, t.b}; }},
    {"a shape the layer does not hold is not removed",
     [](LinkedLayer& t) {
         // The stranger is on the stack, so the layer must neither take nor delete it.
         CTestVertexShape stranger({{0, 0}});
         EXPECT_EQ(t.layer.RemoveShape(&stranger), nullptr);
     },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.g}; },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.d, t.d, t.e}; }},
    {"the bottom restacked to the top",
     [](LinkedLayer& t) { t.layer.Restack(t.layer.GetShapes().GetTailPosition(), t.layer.GetShapes().GetHeadPosition(), true); },
     [](LinkedLayer& t) { return Shapes{t.g, t.a, t.b, t.c}; },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.d, t.d, t.e}; }},
    {"the top restacked below the next",
     [](LinkedLayer& t) {
         // GetNext moves the position on as a side effect, so next ends at b, and its return value
         // is not needed. Putting the head a below b then gives b, a, c, g.
         POSITION next = t.layer.GetShapes().GetHeadPosition();
         t.layer.GetShapes().GetNext(next);
         t.layer.Restack(t.layer.GetShapes().GetHeadPosition(), next, false);
     },
     [](LinkedLayer& t) { return Shapes{t.b, t.a, t.c, t.g}; },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.d, t.d, t.e}; }},
    {"two shapes gathered into a group that stands where the upper stood",
     [](LinkedLayer& t) {
         CObList members;
         members.AddTail(t.b);
         members.AddTail(t.c);
         // At this point b and c are in the layer's list and in the group alike. GatherIntoGroup
         // ends that: the group takes b's place, the upper of the two, and both members leave the
         // list while their links stay.
         auto* group = new CVxGroupShape(members);
         t.added = group;
         t.layer.GatherIntoGroup(group);
     },
     [](LinkedLayer& t) { return Shapes{t.a, t.added, t.g}; },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.d, t.d, t.e}; }},
    {"links naming a shape the layer does not hold are not taken",
     [](LinkedLayer& t) {
         CTestVertexShape stranger({{0, 0}});
         CLinkVertexList links;
         links.AddTail(new CLinkVertex(4, &stranger, 0));
         links.AddTail(new CLinkVertex(4, t.a, 0));
         // e is not in the layer's own list, but it counts as held because it is inside g. Of the
         // three entries in link group 4 only the stranger's is deleted.
         links.AddTail(new CLinkVertex(4, t.e, 1));
         t.layer.AddLinks(links);
         EXPECT_TRUE(links.IsEmpty());
         EXPECT_FALSE(t.layer.AddLink(new CLinkVertex(5, &stranger, 0)));
         // This entry is the only one left of link group 5 and still stays: adding a link does not
         // clean up groups of one, as removing a shape does.
         EXPECT_TRUE(t.layer.AddLink(new CLinkVertex(5, t.c, 1)));
     },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.g}; },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.d, t.d, t.e, t.a, t.e, t.c}; }},
    {"a shape unlinked, its partner's going as a group of one",
     [](LinkedLayer& t) { EXPECT_FALSE(t.layer.UnlinkShape(t.c)); },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.g}; }, [](LinkedLayer& t) { return Shapes{t.a, t.b, t.d, t.e}; }},
    {"a group unlinked with its members",
     [](LinkedLayer& t) { EXPECT_FALSE(t.layer.UnlinkShape(t.g)); },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.g}; }, [](LinkedLayer& t) { return Shapes{t.a, t.b}; }},
    {"a shape replaced, its replacement taking its place and links",
     [](LinkedLayer& t) { EXPECT_TRUE(t.layer.ReplaceShapeKeepingLinks(t.a, t.added = Shape(2))); },
     [](LinkedLayer& t) { return Shapes{t.added, t.b, t.c, t.g}; },
     [](LinkedLayer& t) { return Shapes{t.added, t.b, t.c, t.d, t.d, t.e}; }},
    {"a shape cut in two, its links split at a vertex",
     [](LinkedLayer& t) {
         // Ties c:1 to a:0, so that c has a link on each side of the cut; at the start only c:0 is
         // linked.
         ASSERT_TRUE(t.layer.AddLink(new CLinkVertex(4, t.c, 1)));
         ASSERT_TRUE(t.layer.AddLink(new CLinkVertex(4, t.a, 0)));
         CObList pieces;
         pieces.AddTail(t.added = Shape(2));
         pieces.AddTail(t.second = Shape(2));
         // With the split at 1, c:0 is below it and passes to the first piece, while c:1 passes to
         // the last. The entries keep their places in the link list, which is why second appears
         // near the end of the expected links.
         EXPECT_TRUE(t.layer.ReplaceShapeKeepingLinks(t.c, pieces, 1));
     },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.added, t.second, t.g}; },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.added, t.d, t.d, t.e, t.second, t.a}; }},
    {"a group replaced, the links of its members going",
     [](LinkedLayer& t) { EXPECT_TRUE(t.layer.ReplaceShapeKeepingLinks(t.g, t.added = Shape(2))); },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.added}; }, [](LinkedLayer& t) { return Shapes{t.a, t.b}; }},
    {"a shape the layer does not hold is not replaced",
     [](LinkedLayer& t) {
         // Both shapes are on the stack, so a refused replacement must leave both of them with the
         // caller.
         CTestVertexShape stranger({{0, 0}});
         CTestVertexShape replacement({{0, 0}});
         EXPECT_FALSE(t.layer.ReplaceShapeKeepingLinks(&stranger, &replacement));
     },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.g}; },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.d, t.d, t.e}; }},
    {"a replacement made during an edit committed in the replaced shape's place",
     [](LinkedLayer& t) {
         // The recorded replacements are kept in static state outside any layer, so the commit has
         // to empty both lists; anything left would take effect in a later case.
         ReplacedShapeMap::Record(t.b, t.added = Shape(1));
         // This shape is in no layer's list, yet the commit has to clear it from the pending
         // deletions as well.
         ReplacedShapeMap::ScheduleDeletion(Shape(2));
         t.layer.CommitReplacedShapes();
         EXPECT_TRUE(ReplacedShapeMap::Pairs().empty());
         EXPECT_TRUE(ReplacedShapeMap::PendingDeletions().empty());
     },
     [](LinkedLayer& t) { return Shapes{t.a, t.added, t.c, t.g}; },
     [](LinkedLayer& t) { return Shapes{t.a, t.added, t.c, t.d, t.d, t.e}; }},
    {"shapes a load drops deleted with their links",
     [](LinkedLayer& t) { t.layer.DeleteShapes({t.b, t.g}); },
     [](LinkedLayer& t) { return Shapes{t.a, t.c}; }, [](LinkedLayer&) { return Shapes{}; }},
    {"shapes a load put into a group leave the list, their links staying",
     [](LinkedLayer& t) {
         CObList members;
         members.AddTail(t.b);
         members.AddTail(t.c);
         // The group is added on top while b and c are still in the list, as a reader leaves them.
         // Until SettleGroupMembers takes them out, two owners hold the same shapes, and both
         // would delete them.
         t.layer.AddShape(t.added = new CVxGroupShape(members));
         t.layer.SettleGroupMembers();
     },
     [](LinkedLayer& t) { return Shapes{t.added, t.a, t.g}; },
     [](LinkedLayer& t) { return Shapes{t.a, t.b, t.c, t.d, t.d, t.e}; }},
};

TEST(LayerOperations, EveryLinkNamesAShapeOfTheLayerAfterEachOperation) {
    for (const OperationCase& c : kOperations) {
        SCOPED_TRACE(c.name);
        // A new layer is built for each case, since the operations delete shapes and change both
        // lists.
        LinkedLayer t;
        // Checks the starting state first, so that a failure after the operation can be put down
        // to the operation.
        ASSERT_TRUE(t.layer.LinksNameOwnShapes());
        c.operate(t);
        EXPECT_EQ(t.Shapes(t.layer), c.wantShapes(t));
        EXPECT_EQ(t.Linked(t.layer), c.wantLinked(t));
        EXPECT_TRUE(t.layer.LinksNameOwnShapes());
    }
}

// A move to another layer takes the links of the moved shapes along (also those inside a moved
// group), and link groups left short on either side are cleaned up; a link to a locked shape that
// stays is reported.
TEST(LayerOperations, ShapesMovedToAnotherLayerTakeTheirLinksAlong) {
    LinkedLayer t;
    t.other.AddShape(Shape(1));
    // Each shape in turn is put on top of the target, so g, moved last, ends above c, and both lie
    // above the shape that was there. The result is false because no locked shape is linked with
    // them.
    EXPECT_FALSE(t.layer.MoveShapesTo({t.c, t.g}, t.other));
    EXPECT_EQ(t.Shapes(t.layer), (Shapes{t.a, t.b}));
    // Link groups 2 and 3 leave whole, because c, d and e all move. Only group 1, between a and b,
    // stays behind.
    EXPECT_EQ(t.Linked(t.layer), (Shapes{t.a, t.b}));
    EXPECT_EQ(t.Shapes(t.other).front(), t.g);
    EXPECT_EQ(t.Shapes(t.other)[1], t.c);
    EXPECT_EQ(t.Linked(t.other), (Shapes{t.c, t.d, t.d, t.e}));
    EXPECT_TRUE(t.layer.LinksNameOwnShapes());
    EXPECT_TRUE(t.other.LinksNameOwnShapes());

    LinkedLayer locked;
    locked.b->SetLocked(TRUE);
    // a:1 is tied to b:0, and b is locked and stays, which makes the result true.
    EXPECT_TRUE(locked.layer.MoveShapesTo({locked.a}, locked.other));
    // The move splits link group 1 into a:1 in the target and b:0 here. Each is then a group of
    // one and is deleted, so neither layer keeps it.
    EXPECT_EQ(locked.Linked(locked.layer), (Shapes{locked.c, locked.d, locked.d, locked.e}));
    EXPECT_TRUE(locked.Linked(locked.other).empty());
    EXPECT_TRUE(locked.layer.LinksNameOwnShapes());
    EXPECT_TRUE(locked.other.LinksNameOwnShapes());
}

// Merging layers takes the other's shapes below this layer's; the other's links go.
TEST(LayerOperations, TakingAnotherLayersShapesLeavesNoLinkToThem) {
    LinkedLayer t;
    CTestVertexShape* below = Shape(1);
    t.other.AddShape(below);
    // RemoveShape hands g over with no links left: the entries of d and e go, and c:0 as well,
    // being alone in its group. Added second, g lies above the shape called below, and the merge
    // keeps that order.
    t.other.AddShape(t.layer.RemoveShape(t.g));
    t.layer.TakeShapesOf(t.other);
    EXPECT_EQ(t.Shapes(t.layer), (Shapes{t.a, t.b, t.c, t.g, below}));
    EXPECT_TRUE(t.other.GetShapes().IsEmpty());
    EXPECT_TRUE(t.other.GetLinks().IsEmpty());
    EXPECT_TRUE(t.layer.LinksNameOwnShapes());
}

// Vertices swapped, moved on or deleted in a shape take their links with them; the other shapes'
// links stay as they were.
TEST(LayerOperations, VertexEditsRenumberTheShapesLinks) {
    using Entry = std::pair<const CVxShape*, int32_t>;
    // Pairs each entry's shape with its vertex, since these edits change the vertex numbers and a
    // list of shapes alone would not show it.
    const auto entries = [](const CLayer& layer) {
        std::vector<Entry> out;
        for (POSITION pos = layer.GetLinks().GetHeadPosition(); pos != nullptr;) {
            const CLinkVertex* entry = layer.GetLinks().GetNext(pos);
            out.emplace_back(entry->m_shape, entry->m_vertex);
        }
        return out;
    };
    LinkedLayer t;
    // Turns a:1 into a:0. The entry b:0 has one of the swapped numbers too, but belongs to another
    // shape and must stay.
    t.layer.SwapVertexLinks(t.a, 0, 1);
    // Moves c:0 to c:3. Only the link is renumbered; c itself keeps its two vertices, as the
    // caller is expected to edit the shape.
    t.layer.ShiftVertexLinks(t.c, 0, 3);
    EXPECT_EQ(entries(t.layer), (std::vector<Entry>{{t.a, 0}, {t.b, 0}, {t.c, 3}, {t.d, 0}, {t.d, 1}, {t.e, 0}}));
    // Deleting vertex 0 removes d:0 and moves d:1 down to d:0, still tied to e:0. The entry c:3
    // was tied to the deleted one, so it is left alone and goes too.
    t.layer.DeleteVertexLinks(t.d, 0, 1);
    EXPECT_EQ(entries(t.layer), (std::vector<Entry>{{t.a, 0}, {t.b, 0}, {t.d, 0}, {t.e, 0}}));
    EXPECT_TRUE(t.layer.LinksNameOwnShapes());
}

// A group that hands its members back leaves the layer's links naming shapes it no longer holds:
// the check sees it.
TEST(LayerOperations, TheCheckFindsALinkToAShapeTheLayerDoesNotHold) {
    LinkedLayer t;
    CObList ungrouped;
    // g stays in the layer but is now empty, so the three entries naming d and e point at shapes
    // the layer no longer holds. The members belong to the test from here on, which is why it
    // deletes them at the end.
    t.g->MoveMembersTo(ungrouped);
    EXPECT_FALSE(t.layer.LinksNameOwnShapes());
    // Without links the rule holds again, although d and e are still outside the layer.
    t.layer.RemoveAllLinks();
    EXPECT_TRUE(t.layer.LinksNameOwnShapes());
    while (!ungrouped.IsEmpty()) delete ungrouped.RemoveHead();
}

}  // namespace
