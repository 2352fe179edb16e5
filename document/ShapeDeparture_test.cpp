// Every way a shape leaves the top level of a drawing's layer tells the drawing's views first,
// once per operation, while the shapes are still whole; shapes that stay are not named.
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/ShapeDeparture.h"
#include "document/testing/TestKestraneDoc.h"
#include "shapes/LinkVertex.h"
#include "shapes/VxGroupShape.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/gtest_wine.h"

#include <functional>
#include <set>
#include <unordered_set>
#include <vector>

namespace shape_departure_test {

// Turns whole units into 16.16 fixed point: U(3) is 196608. From 32768 on the product overflows.
constexpr int32_t U(int v) { return v * 65536; }

// The shape is new and belongs to the caller until a layer, list or document takes it.
CTestVertexShape* Dot(int x, int y) { return new CTestVertexShape({{U(x), U(y)}}); }

// A view that reads each departure as it is told: the runtime identities of the leaving shapes
// (read from the shapes themselves, so a shape deleted before the telling would show).
class CDepartureRecorder : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject* object) override {
        // Other hints also arrive here while the drawing changes, and they must not count as
        // departures.
        if (hint != kHintShapesLeaving) return;
        const auto* leaving = dynamic_cast<const CShapeDeparture*>(object);
        // A failed ASSERT returns from OnUpdate, so the loop below does not run on a null pointer.
        ASSERT_NE(leaving, nullptr);
        std::set<uint64_t> ids;
        for (const CVxShape* shape : leaving->GetShapes()) ids.insert(shape->GetRuntimeId());
        // Each notice adds one entry, even an empty one, so the vector's size is the number of
        // tellings.
        tellings.push_back(ids);
    }
    std::vector<std::set<uint64_t>> tellings;
};

struct Drawing {
    CTestKestraneDoc doc;
    CDepartureRecorder recorder;
    CTestVertexShape* a = nullptr;
    CTestVertexShape* b = nullptr;
    CTestVertexShape* c = nullptr;
    // Shapes a and b on layer 0 (c between them), layer 1 holding d, layer 0 active.
    CTestVertexShape* d = nullptr;
    Drawing() {
        doc.MakeNewDrawing();
        // An MFC document deletes itself when its last view is removed. This one is a member of
        // Drawing, so that must be off before the destructor removes the recorder.
        doc.m_bAutoDelete = FALSE;
        doc.AddView(&recorder);
        a = Dot(1, 1);
        c = Dot(2, 2);
        b = Dot(3, 3);
        for (CVxShape* s : {a, c, b}) doc.AddShape(s, nullptr);
        doc.NewLayer("other");
        d = Dot(4, 4);
        doc.AddShape(d, nullptr);
        // Makes Active() the layer of a, b and c again, which the cases work on.
        doc.SetActiveLayer(0);
        // Drops whatever the set-up told, so that a case counts its own tellings from zero.
        recorder.tellings.clear();
    }
    // The recorder is destroyed before doc, as members go in reverse order, so it is detached
    // while both still exist.
    ~Drawing() { doc.RemoveView(&recorder); }
    CLayer& Active() { return *doc.GetActiveLayer(); }
};

struct DepartureCase {
    const char* name;
    // Makes the shapes leave; the identities that must be named, in one telling.
    std::function<std::set<uint64_t>(Drawing&)> leave;
};

std::set<uint64_t> Ids(std::initializer_list<const CVxShape*> shapes) {
    std::set<uint64_t> ids;
    for (const CVxShape* s : shapes) ids.insert(s->GetRuntimeId());
    return ids;
}

// Each case reads the wanted identities before it acts, because the operation may delete the
// shapes.
const DepartureCase kCases[] = {
    {"RemoveShape", [](Drawing& t) {
         const auto want = Ids({t.a});
         t.doc.RemoveShape(t.a);
         return want;
     }},
    {"RemoveShapes", [](Drawing& t) {
         const auto want = Ids({t.a, t.b});
         t.doc.RemoveShapes({t.a, t.b});
         return want;
     }},
    {"AddShape in place of one", [](Drawing& t) {
         const auto want = Ids({t.a});
         // Only the shape replaced is expected in the notice; the new one arrives and does not
         // leave.
         t.doc.AddShape(Dot(9, 9), t.a);
         return want;
     }},
    {"AddShapes in place of one", [](Drawing& t) {
         const auto want = Ids({t.b});
         CObList list;
         list.AddTail(Dot(8, 8));
         list.AddTail(Dot(9, 9));
         t.doc.AddShapes(list, t.b);
         return want;
     }},
    {"ReplaceShapeKeepingLinks", [](Drawing& t) {
         const auto want = Ids({t.c});
         CObList list;
         list.AddTail(Dot(8, 8));
         t.doc.ReplaceShapeKeepingLinks(t.c, list, 0);
         return want;
     }},
    {"a replacement committed", [](Drawing& t) {
         const auto want = Ids({t.a});
         // The replacement takes two steps, recording the pair and committing it on the layer.
         // Together they may tell the views only once.
         ReplacedShapeMap::Record(t.a, Dot(7, 7));
         t.Active().CommitReplacedShapes();
         return want;
     }},
    {"Move to another layer", [](Drawing& t) {
         const auto want = Ids({t.a, t.b});
         t.Active().MoveShapesTo({t.a, t.b}, *t.doc.GetLayer(1));
         return want;
     }},
    {"gathered into a group", [](Drawing& t) {
         const auto want = Ids({t.a, t.b});
         CObList members;
         members.AddTail(t.a);
         // Shape c lies between the two members and stays on the layer, so it must not be named.
         members.AddTail(t.b);
         t.Active().GatherIntoGroup(new CVxGroupShape(members));
         return want;
     }},
    {"merged into another layer", [](Drawing& t) {
         const auto want = Ids({t.d});
         const int indexes[] = {0, 1};
         // Only d is expected: the shapes of layer 0 stay where they are, and those of layer 1
         // move.
         t.doc.MergeLayers(2, indexes);
         return want;
     }},
    {"its layer deleted", [](Drawing& t) {
         const auto want = Ids({t.d});
         t.doc.DeleteLayer(1);
         return want;
     }},
    {"the layer taken whole", [](Drawing& t) {
         const auto want = Ids({t.a, t.b, t.c});
         std::vector<CVxShape*> taken;
         t.Active().TakeAll(taken);
         // TakeAll hands the shapes over to the caller, which has to delete them.
         for (CVxShape* s : taken) delete s;
         return want;
     }},
};

TEST(ShapeDeparture, EveryWayOutTellsTheViewsOnceWithTheShapesStillWhole) {
    for (const DepartureCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh drawing, since the one before has removed shapes or layers.
        Drawing t;
        const std::set<uint64_t> want = c.leave(t);
        // Stops the test on a wrong count, as the next line reads the first entry.
        ASSERT_EQ(t.recorder.tellings.size(), 1u);
        EXPECT_EQ(t.recorder.tellings[0], want);
    }
}

TEST(ShapeDeparture, EmptyingTheDrawingTellsOfEveryLayersShapes) {
    Drawing t;
    const auto want = Ids({t.a, t.b, t.c, t.d});
    t.doc.DeleteContents();
    // The tellings are joined because the layers may be told one by one. A set hides repeats, so
    // this test does not check how often a shape was named.
    std::set<uint64_t> told;
    for (const auto& ids : t.recorder.tellings) told.insert(ids.begin(), ids.end());
    EXPECT_EQ(told, want);
}

TEST(ShapeDeparture, ALayerNoDrawingHoldsTellsNobody) {
    Drawing t;
    // The layer now belongs to the test. Neither taking it out nor deleting it may produce a
    // notice.
    CLayer* last = t.doc.TakeLastLayer();
    delete last;  // d goes with it, told to no view
    // This layer never joins a drawing, so emptying it has no views to tell.
    CLayer loose;
    loose.AddShape(Dot(1, 1));
    loose.DeleteAll();
    EXPECT_TRUE(t.recorder.tellings.empty());
}

TEST(ShapeDeparture, AmongNamesOnlyTheHeldShapesThatLeave) {
    // The three have the same geometry, so only their addresses tell them apart. They can live on
    // the stack because the notice owns nothing.
    CTestVertexShape a({{0, 0}}), b({{0, 0}}), c({{0, 0}});
    const CShapeDeparture many(std::vector<const CVxShape*>{&a, &b});
    // Two held and two leaving take the branch that walks the leaving shapes. The next call holds
    // three and the last holds two against one, so both take the branch that hashes them; the
    // empty set returns at once.
    EXPECT_EQ(many.Among({&b, &c}), (std::unordered_set<const CVxShape*>{&b}));
    EXPECT_EQ(many.Among({&a, &b, &c}), (std::unordered_set<const CVxShape*>{&a, &b}));
    EXPECT_TRUE(many.Among({}).empty());
    EXPECT_EQ(CShapeDeparture(&c).Among({&a, &c}), (std::unordered_set<const CVxShape*>{&c}));
}

// The runtime identity: each shape its own, a copy one of its own.
TEST(ShapeDeparture, EveryShapeHasARuntimeIdentityOfItsOwn) {
    CTestVertexShape a({{0, 0}});
    CTestVertexShape b({{0, 0}});
    EXPECT_NE(a.GetRuntimeId(), b.GetRuntimeId());
    // The identity is a stored value that can be set, after which both shapes report the same one.
    b.SetRuntimeId(a.GetRuntimeId());
    EXPECT_EQ(a.GetRuntimeId(), b.GetRuntimeId());
}

}  // namespace shape_departure_test
