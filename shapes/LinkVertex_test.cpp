// Vertex links: the list's upkeep and the propagation of a move along the links.
#include "shapes/LinkVertex.h"

#include "shapes/LinkVertexContext.h"
#include "shapes/testing/TestShapeView.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Coordinates carry 16 fractional bits, so 10 becomes 655360.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// The list as "link:shape.vertex" entries, shapes named by their index in `shapes`.
std::string Describe(const CLinkVertexList& list, const std::vector<const CVxShape*>& shapes) {
    std::string s;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* e = list.GetNext(pos);
        // A shape that is not in the given list stays '?', so an entry that points somewhere
        // unexpected shows up in the compared text.
        char name = '?';
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (shapes[i] == e->m_shape) name = static_cast<char>('A' + i);
        }
        s += std::to_string(e->m_link) + ":" + name + "." + std::to_string(e->m_vertex) + " ";
    }
    return s;
}

// Four shapes and one list, with the shapes shown as A to D in that order. The entries do not own
// the shapes, which are plain members here, while the list deletes the entries given to it.
class LinkListTest : public ::testing::Test {
protected:
    void Link(int32_t link, CVxShape* shape, int vertex) { list.AddTail(new CLinkVertex(link, shape, vertex)); }
    std::string Text() const { return Describe(list, {&a, &b, &c, &d}); }

    CTestVertexShape a{{P(0, 0), P(10, 0), P(20, 0), P(30, 0), P(40, 0)}};
    CTestVertexShape b{{P(0, 10), P(10, 10)}};
    CTestVertexShape c{{P(0, 20), P(10, 20)}};
    CTestVertexShape d{{P(0, 30), P(10, 30)}};
    CLinkVertexList list;
};

TEST_F(LinkListTest, DeletingALinkedVertexDropsItsLinkAndMovesTheHigherOnesDown) {
    Link(1, &a, 2);
    Link(1, &b, 0);
    Link(2, &a, 4);
    Link(2, &c, 1);
    // Dropping 1:A.2 leaves 1:B.0 alone, so that group goes as well. A.4 moves down to A.3, and
    // C.1 keeps its number because it belongs to another shape.
    list.DeleteVertex(&a, 2, 1);
    EXPECT_EQ(Text(), "2:A.3 2:C.1 ");
}

TEST_F(LinkListTest, RemovingAShapeKeepsOnlyGroupsThatStillLinkSomething) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int>> entries;  // link number, shape index
        int removed;
        const char* after;
    };
    // Index 3 stands for d, which plays the dimension in the negative groups. What is left
    // decides: two entries survive in a vertex group but not in a dimension group, where the
    // dimension needs both of its measured vertices.
    const Case cases[] = {
        {"the only partner of a pair", {{1, 0}, {1, 1}}, 0, ""},
        {"one member of three", {{1, 0}, {1, 1}, {1, 2}}, 0, "1:B.0 1:C.0 "},
        {"a measured vertex of a dimension", {{-1, 3}, {-1, 0}, {-1, 1}}, 0, ""},
        {"the dimension itself", {{-1, 3}, {-1, 1}, {-1, 2}}, 3, ""},
        {"a shape of another group", {{1, 1}, {1, 2}, {2, 0}, {2, 3}}, 0, "1:B.0 1:C.0 "},
    };
    CVxShape* shapes[] = {&a, &b, &c, &d};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share the fixture's list, so each has to start from an empty one.
        list.RemoveAll();
        for (const auto& [link, shape] : k.entries) Link(link, shapes[shape], 0);
        EXPECT_FALSE(list.RemoveShape(shapes[k.removed]));
        EXPECT_EQ(Text(), k.after);
    }
}

TEST_F(LinkListTest, RemoveShapeReportsALockedPartnerOnlyInTheGroupsItLeft) {
    c.SetLocked(TRUE);
    Link(1, &a, 0);
    Link(1, &b, 0);
    Link(2, &c, 0);
    Link(2, &d, 0);
    // The locked shape c is in group 2 only and a is in group 1 only, so nothing is reported.
    // Group 1 is gone afterwards, while group 2 stays for the second half.
    EXPECT_FALSE(list.RemoveShape(&a));
    Link(3, &c, 1);
    Link(3, &a, 1);
    // Now a and the locked c share group 3, which is enough for a report even though group 2 still
    // holds c without a.
    EXPECT_TRUE(list.RemoveShape(&a));
}

TEST_F(LinkListTest, FindLinkNamesTheGroupsFirstShapeOrTheEntryAfterIt) {
    Link(1, &a, 0);
    Link(1, &b, 1);
    Link(2, &c, 0);
    Link(2, &a, 3);
    CVxShape* partner = nullptr;
    // The -1 accepts any vertex of b. Its entry is second in group 1, so the partner is the
    // group's first shape, a.
    EXPECT_TRUE(list.FindLink(&b, -1, &partner));
    EXPECT_EQ(partner, &a);
    // Here a itself opens the group, so the partner comes from the entry after it.
    EXPECT_TRUE(list.FindLink(&a, 0, &partner));
    EXPECT_EQ(partner, &b);
    EXPECT_TRUE(list.FindLink(&a, 3, &partner));
    EXPECT_EQ(partner, &c);
    EXPECT_FALSE(list.FindLink(&a, 2, &partner));
    // A null partner is allowed when the caller only wants to know whether a link exists.
    EXPECT_FALSE(list.FindLink(&d, -1, nullptr));
}

TEST_F(LinkListTest, IndexesShiftSwapAndRetarget) {
    Link(1, &a, 1);
    Link(1, &a, 3);
    Link(1, &b, 0);
    // Only vertices from 2 on move: A.1 stays and A.3 becomes A.5. The list does not check the
    // number against the shape, whose last vertex is 4.
    list.ShiftVertexIndexes(&a, 2, 2);
    EXPECT_EQ(Text(), "1:A.1 1:A.5 1:B.0 ");
    list.SwapVertexIndexes(&a, 1, 5);
    EXPECT_EQ(Text(), "1:A.5 1:A.1 1:B.0 ");
    // Vertex 5 is not below the split at 3 and goes to d, vertex 1 goes to c, and both keep their
    // numbers.
    list.RetargetSplit(&a, 3, &c, &d);
    EXPECT_EQ(Text(), "1:D.5 1:C.1 1:B.0 ");
    list.Retarget(&d, &a);
    EXPECT_EQ(Text(), "1:A.5 1:C.1 1:B.0 ");
    CDWordArray vertices;
    // The group also holds entries of a and b, but only vertices of the shape asked about are
    // collected, which leaves c's own vertex 1.
    list.CollectGroupVertices(vertices, &c, 1);
    ASSERT_EQ(vertices.GetSize(), 1);
    EXPECT_EQ(vertices[0], 1u);
}

TEST_F(LinkListTest, ForcedRemovalIsNeededForDimensionEntries) {
    Link(-1, &d, 0);
    Link(-1, &a, 2);
    Link(-1, &b, 0);
    // Without force an entry with a negative link number is skipped, so the text stays the same.
    list.RemoveVertexLinks(&a, 2, false);
    EXPECT_EQ(Text(), "-1:D.0 -1:A.2 -1:B.0 ");
    // With force the entry goes, and the two that remain are too few for a dimension group, so the
    // list ends up empty.
    list.RemoveVertexLinks(&a, 2, true);
    EXPECT_EQ(Text(), "");
}

TEST_F(LinkListTest, LinksLoadFlaggedAndCopiesTakeOnlyFlaggedOnes) {
    Link(5, &a, 1);
    Link(5, &b, 0);
    // The list's inherited Serialize writes the entries as objects, and each entry writes its
    // shape as an object in turn, so the bytes hold the shapes too.
    const Bytes bytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    CLinkVertexList loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetCount(), 2);
    const CLinkVertex* first = loaded.GetHead();
    EXPECT_EQ(first->m_link, 5);
    EXPECT_EQ(first->m_vertex, 1);
    EXPECT_EQ(first->m_flag, 1);
    ASSERT_NE(first->m_shape, nullptr);
    EXPECT_EQ(loaded.GetTail()->m_flag, 1);
    // The two entries read the same shapes as they were written: one object each.
    std::unique_ptr<CVxShape> shapeA(first->m_shape);
    // Loading created these shapes and the entries do not own them, so the test has to take them
    // over to have them freed.
    std::unique_ptr<CVxShape> shapeB(loaded.GetTail()->m_shape);
    EXPECT_NE(shapeA.get(), shapeB.get());

    CLinkVertexList copy;
    copy.Copy(list);
    // Entries made by the constructor have a flag of 0, so there is nothing to copy from this
    // list.
    EXPECT_TRUE(copy.IsEmpty());
    copy.Copy(loaded);
    EXPECT_EQ(copy.GetCount(), 2);
    // Only the first copy refers to this shape; the second keeps its flag and waits for a call of
    // its own.
    copy.RetargetFlagged(shapeA.get(), &c);
    EXPECT_EQ(copy.GetHead()->m_shape, &c);
    EXPECT_EQ(copy.GetHead()->m_flag, 0);
    EXPECT_EQ(copy.GetTail()->m_flag, 1);
}

TEST(CLinkVertexList, FirstPartnersAnswerAsFindLinkDoesForEveryShape) {
    CTestVertexShape a({P(0, 0), P(10, 0)}), b({P(10, 0), P(20, 0)}), c({P(20, 0), P(30, 0)});
    CTestVertexShape dim({P(0, 5), P(10, 5)}), alone({P(50, 50), P(60, 60)});
    CLinkVertexList list;
    // A dimension group (its first entry is the dimension), then two vertex groups; b's first
    // entry is the second of its group, c's the last of the list.
    list.AddTail(new CLinkVertex(-2, &dim, 0));
    list.AddTail(new CLinkVertex(-2, &a, 0));
    list.AddTail(new CLinkVertex(-2, &a, 1));
    list.AddTail(new CLinkVertex(1, &a, 1));
    list.AddTail(new CLinkVertex(1, &b, 0));
    list.AddTail(new CLinkVertex(2, &b, 1));
    list.AddTail(new CLinkVertex(2, &c, 0));
    // The expected answers follow from each shape's first entry: dim opens its group and gets the
    // a after it, a gets dim, b gets a, and c gets b. The shape called alone has no entry and must
    // be absent from the map.
    const auto partners = list.FirstPartners();
    // The casts give the braced list one element type, which the compiler could not deduce from
    // the addresses otherwise needed to be equal in type.
    for (const CVxShape* shape : {static_cast<const CVxShape*>(&a), static_cast<const CVxShape*>(&b),
                                  static_cast<const CVxShape*>(&c), static_cast<const CVxShape*>(&dim),
                                  static_cast<const CVxShape*>(&alone)}) {
        CVxShape* expected = nullptr;
        const bool linked = list.FindLink(shape, -1, &expected);
        const auto found = partners.find(shape);
        ASSERT_EQ(found != partners.end(), linked);
        if (linked) {
            EXPECT_EQ(found->second, expected);
        }
    }
    // Fixed answers for two shapes, so that the two functions cannot pass merely by agreeing on a
    // wrong result.
    EXPECT_EQ(partners.at(&b), &a);
    EXPECT_EQ(partners.at(&c), &b);
}

// -- Propagation ----------------------------------------------------------------------------

class LinkUpdateTest : public ::testing::Test {
protected:
    // The fixture owns the shape through a unique_ptr, so the pointer returned and the one given
    // to the view stay valid when the vector grows.
    CTestTrackedShape* Add(std::vector<LongPoint> points) {
        shapes.push_back(std::make_unique<CTestTrackedShape>(std::move(points)));
        view.layerShapes.push_back(shapes.back().get());
        return shapes.back().get();
    }
    void Link(int32_t link, CVxShape* shape, int vertex) { view.links.AddTail(new CLinkVertex(link, shape, vertex)); }
    // Moves the shape's vertex and propagates.
    void MoveAndUpdate(CTestTrackedShape* shape, int vertex, const LongPoint& to) {
        shape->SetVertex(vertex, to);
        CLinkVertexContext context(view.links, view);
        // The moved shape counts as moved from the start, so a link that leads back to it does not
        // pull it.
        context.Add(shape);
        shape->UpdateLinks(context);
    }

    CTestShapeView view;
    std::vector<std::unique_ptr<CTestTrackedShape>> shapes;
};

TEST_F(LinkUpdateTest, AShapeTheCallerMovedBeforeIsNotPulledAgain) {
    CTestTrackedShape* a = Add({P(0, 0), P(10, 0)});
    CTestTrackedShape* b = Add({P(10, 0), P(20, 0)});
    CTestTrackedShape* c = Add({P(20, 0), P(30, 0)});
    Link(1, a, 1);
    Link(1, b, 0);
    Link(1, c, 0);
    a->SetVertex(1, P(12, 5));
    // Here b is known as moved only through the function and is not in the array, so both ways of
    // asking come into play.
    CLinkVertexContext context(view.links, view, [b](const CVxShape* shape) { return shape == b; });
    context.Add(a);
    a->UpdateLinks(context);
    // b stays at its old place although it shares the group with a, while c, which nobody moved
    // before, follows a's vertex.
    EXPECT_EQ(b->endTracks, 0);
    EXPECT_EQ(b->m_points[0], P(10, 0));
    EXPECT_EQ(c->m_points[0], P(12, 5));
    EXPECT_TRUE(context.HasMoved(b));
    // The propagation itself added c to the array.
    EXPECT_TRUE(context.HasMoved(c));
}

TEST_F(LinkUpdateTest, AChainMovesEachShapeOnce) {
    CTestTrackedShape* a = Add({P(0, 0), P(10, 0)});
    CTestTrackedShape* b = Add({P(10, 0), P(20, 0)});
    CTestTrackedShape* c = Add({P(20, 0), P(30, 0)});
    Link(1, a, 1);
    Link(1, b, 0);
    Link(2, b, 1);
    Link(2, c, 0);
    // c is reached through b and takes b's vertex 1, which the move left in place.
    MoveAndUpdate(a, 1, P(12, 5));
    EXPECT_EQ(b->m_points[0], P(12, 5));
    EXPECT_EQ(b->endTracks, 1);
    EXPECT_EQ(c->endTracks, 1);
    EXPECT_EQ(c->m_points[0], P(20, 0));
    EXPECT_EQ(a->endTracks, 0);
}

TEST_F(LinkUpdateTest, ACycleEnds) {
    CTestTrackedShape* a = Add({P(0, 0), P(10, 0)});
    CTestTrackedShape* b = Add({P(10, 0), P(0, 0)});
    Link(1, a, 1);
    Link(1, b, 0);
    Link(2, b, 1);
    Link(2, a, 0);
    MoveAndUpdate(a, 1, P(11, 1));
    EXPECT_EQ(b->m_points[0], P(11, 1));
    EXPECT_EQ(b->m_points[1], P(0, 0));
    // b is tied to a at both of its vertices, which gives two finished tracks, while a, already
    // counted as moved, gets none when the links lead back to it.
    EXPECT_EQ(b->endTracks, 2);
    EXPECT_EQ(a->endTracks, 0);
}

TEST_F(LinkUpdateTest, ALockedPartnerStopsTheUpdateWithTheUserException) {
    CTestTrackedShape* a = Add({P(0, 0), P(10, 0)});
    CTestTrackedShape* b = Add({P(10, 0), P(20, 0)});
    b->SetLocked(TRUE);
    Link(1, a, 1);
    Link(1, b, 0);
    bool thrown = false;
    try {
        MoveAndUpdate(a, 1, P(12, 0));
    } catch (CUserException* e) {
        e->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    // The lock is respected before anything changes: b's vertex is still where it was.
    EXPECT_EQ(b->m_points[0], P(10, 0));
}

TEST_F(LinkUpdateTest, ADimensionLinkAsksTheDimensionOnce) {
    struct CDimDouble : CTestTrackedShape {
        using CTestTrackedShape::CTestTrackedShape;
        // Records what it is asked and measures nothing, so the arguments can be compared
        // afterwards.
        void UpdateLinkedDim(CShapeView&, int code, CVxShape* moved, int v1, int v2) override {
            calls.push_back({code, v1, v2});
            movedShape = moved;
        }
        std::vector<std::vector<int>> calls;
        CVxShape* movedShape = nullptr;
    };
    CTestTrackedShape* a = Add({P(0, 0), P(10, 0)});
    auto dim = std::make_unique<CDimDouble>(std::vector<LongPoint>{P(0, 5), P(10, 5)});
    // The vertex number of the dimension's own entry is not a vertex here: the 7 comes back as the
    // code argument, and the two entries after it supply v1 and v2.
    Link(-2, dim.get(), 7);
    Link(-2, a, 0);
    Link(-2, a, 1);
    MoveAndUpdate(a, 1, P(12, 0));
    ASSERT_EQ(dim->calls.size(), 2u);  // once per entry of the moved shape
    EXPECT_EQ(dim->calls[0], (std::vector<int>{7, 0, 1}));
    EXPECT_EQ(dim->movedShape, a);
}

TEST_F(LinkUpdateTest, ALinkedVertexTakesTheHandleAndReportsItsLayer) {
    CTestTrackedShape* a = Add({P(0, 0), P(10, 0)});
    // This shape is not added to the view's layer, which is what the returned values below depend
    // on.
    CTestTrackedShape outside({P(50, 50), P(60, 60)});
    EXPECT_TRUE(shapes[0]->UpdateLinkedVertex(view, 0, &outside, 1));
    EXPECT_EQ(a->m_points[0], P(60, 60));
    // A false result does not mean that nothing moved: the vertex took a's position (10, 0), but
    // the shape is outside the layer.
    EXPECT_FALSE(outside.UpdateLinkedVertex(view, 1, a, 1));
    EXPECT_EQ(outside.m_points[1], P(10, 0));
    EXPECT_FALSE(a->UpdateLinkedVertex(view, -1, &outside, 0));
    a->m_refuseDrag = true;
    // The refused drag leaves a at (60, 60) and does not take it to the other shape's vertex 0 at
    // (50, 50).
    EXPECT_FALSE(a->UpdateLinkedVertex(view, 0, &outside, 0));
    EXPECT_EQ(a->m_points[0], P(60, 60));
}

TEST_F(LinkUpdateTest, CommittingReplacedShapesRetargetsAndDeletes) {
    CTestTrackedShape* a = Add({P(0, 0), P(10, 0)});
    CTestTrackedShape* b = Add({P(10, 0), P(20, 0)});
    // Allocated without an owner because the commit deletes both of these shapes.
    auto* replaced = new CTestTrackedShape({P(0, 0)});
    auto* doomed = new CTestTrackedShape({P(0, 0)});
    Link(1, replaced, 0);
    Link(1, b, 0);
    Link(2, doomed, 0);
    Link(2, b, 1);
    ReplacedShapeMap::Record(replaced, a);
    // The same shape is both recorded and scheduled. Its links have to move to a before it is
    // deleted, or deleting it would drop them and group 1 with them.
    ReplacedShapeMap::ScheduleDeletion(replaced);
    ReplacedShapeMap::ScheduleDeletion(doomed);
    CVxShape::CommitReplacedShapes(view.links);
    // Both lists are process-wide and outlive the test; pairs or pointers left behind would reach
    // the next commit after their shapes are gone.
    EXPECT_TRUE(ReplacedShapeMap::Pairs().empty());
    EXPECT_TRUE(ReplacedShapeMap::PendingDeletions().empty());
    // Group 1 now names a in place of the replaced shape. In group 2 the deleted shape's entry
    // went, and b's entry, left alone, went with it.
    EXPECT_EQ(Describe(view.links, {a, b}), "1:A.0 1:B.0 ");
}

}  // namespace
